// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <system_error>

/// A fresh folder under the system's temporary folder, its name starting with the prefix,
/// removed with all it holds when the object goes. Permissions a test took away inside are given
/// back first, so that everything can be removed.
class TemporaryFolder
{
public:
    /// Creates the folder; throws std::runtime_error when it cannot.
    explicit TemporaryFolder(const std::string& prefix = "quarantide")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        m_path = pattern;
    }

    ~TemporaryFolder()
    {
        namespace fs = std::filesystem;
        std::error_code ignored;
        for (auto entry = fs::recursive_directory_iterator(m_path, ignored);
             entry != fs::recursive_directory_iterator(); entry.increment(ignored))
            fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(m_path, ignored);
    }

    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    /// Where the folder lies.
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path; ///< Where the folder lies
};
