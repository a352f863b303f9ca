// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <optional>

/// The file a path ends at once its symbolic links are followed (which need not exist), so that
/// a player's file kept as a link is written through to its target and the link stays; none for
/// a chain of links that does not end.
std::optional<std::filesystem::path> linkTarget(std::filesystem::path path);
