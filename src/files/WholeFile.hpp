// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

/// The first `maxBytes` bytes of a regular file (all of it when it is shorter); none when it is
/// missing, not a regular file or cannot be read. A file of any size costs no more than that.
std::optional<std::string> readFileStart(const std::filesystem::path& file, std::uintmax_t maxBytes);

/// Replaces the file by the text, creating its folder if needed: the text is written to a
/// temporary file beside it with the given permissions, put on the disk, then renamed over it, so
/// that a reader (or a game stopped half-way through the write, or a machine that loses power)
/// sees either the old file or the new one, never a part. True when written; on any failure
/// nothing changes on disk and no temporary file is left.
///
/// Not `durable`, the text is not put on the disk before the rename: a process that dies at any
/// moment still leaves the old file or the new one (the system holds what was written), but a
/// machine that loses power may not. That write takes no wait for the disk.
bool writeWholeFile(const std::filesystem::path& file, const std::string& text, mode_t mode = 0644,
                    bool durable = true);
