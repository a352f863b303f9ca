// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/EnvironmentVariable.hpp"
#include "support/TemporaryFolder.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

/// A temporary working directory laid out like the game's own: a copy of the repository's
/// assets and a map file of the test's choosing. The test runs inside it and it is removed after.
class GameDirectory
{
public:
    /// Whether the real assets are copied in.
    enum class Assets
    {
        Copied,
        None
    };

    /// Creates the directory with the real assets and the given map text, and enters it.
    explicit GameDirectory(const std::string& mapText = defaultMap(), Assets assets = Assets::Copied)
    {
        namespace fs = std::filesystem;
        m_previous = fs::current_path();
        if (assets == Assets::Copied)
            fs::copy(sourceDir() / "assets", path() / "assets", fs::copy_options::recursive);
        writeMap(mapText);
        fs::current_path(path());

        // The game keeps its best results under the player's data directory and its settings
        // under the player's configuration directory: both here, inside.
        m_dataHome = std::make_unique<EnvironmentVariable>("XDG_DATA_HOME", (path() / "data").string());
        m_configHome = std::make_unique<EnvironmentVariable>("XDG_CONFIG_HOME", (path() / "config").string());
    }

    ~GameDirectory()
    {
        std::error_code ignored;
        std::filesystem::current_path(m_previous, ignored);
    }

    GameDirectory(const GameDirectory&) = delete;
    GameDirectory& operator=(const GameDirectory&) = delete;

    /// The directory's path.
    const std::filesystem::path& path() const { return m_folder.path(); }

    /// The settings file the game reads and writes here.
    std::filesystem::path settingsFile() const { return path() / "config" / "quarantide" / "settings.txt"; }

    /// Replaces "TileMap.txt".
    void writeMap(const std::string& mapText) const { std::ofstream(path() / "TileMap.txt") << mapText; }

    /// Removes one asset, given relative to assets/ ("music/music1.ogg").
    void removeAsset(const std::string& relative) const { std::filesystem::remove(path() / "assets" / relative); }

    /// Replaces one asset, given relative to assets/, by the bytes given.
    void writeAsset(const std::string& relative, const std::string& bytes) const
    {
        std::ofstream(path() / "assets" / relative, std::ios::binary | std::ios::trunc) << bytes;
    }

    /// Replaces every sound effect under assets/sounds/ by a millisecond of silence (16-bit mono
    /// PCM at 44 100 Hz). A game played much faster than real time then never has more sounds
    /// playing at once than the sound device can take, and each one stops as soon as the device
    /// has played its first millisecond.
    void shortenSounds() const
    {
        const std::uint32_t rate = 44100;
        const std::uint32_t dataSize = 44 * 2;
        std::string wav = "RIFF" + littleEndian(36 + dataSize, 4) + "WAVEfmt " + littleEndian(16, 4) +
                          littleEndian(1, 2) + littleEndian(1, 2) + littleEndian(rate, 4) + littleEndian(rate * 2, 4) +
                          littleEndian(2, 2) + littleEndian(16, 2) + "data" + littleEndian(dataSize, 4);
        wav.append(dataSize, '\0');
        for (const auto& entry : std::filesystem::directory_iterator(path() / "assets" / "sounds"))
        {
            if (entry.path().extension() == ".wav")
                std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << wav;
        }
    }

    /// Removes "TileMap.txt".
    void removeMap() const { std::filesystem::remove(path() / "TileMap.txt"); }

    /// The repository root.
    static std::filesystem::path sourceDir()
    {
        const char* dir = std::getenv("QUARANTIDE_SOURCE_DIR");
        return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
    }

    /// A small closed room: a zombie start on the left, a human start on the right.
    static std::string defaultMap()
    {
        return "8\n"
               "1 1 1 1 1 1 1 1\n"
               "1 2 0 0 0 0 0 1\n"
               "1 0 0 0 0 0 0 1\n"
               "1 0 0 0 0 0 0 1\n"
               "1 0 0 0 0 0 0 1\n"
               "1 0 0 0 0 0 3 1\n"
               "1 0 0 0 0 0 0 1\n"
               "1 1 1 1 1 1 1 1\n";
    }

private:
    /// The value as that many bytes, least significant first.
    static std::string littleEndian(std::uint32_t value, int bytes)
    {
        std::string text;
        for (int i = 0; i < bytes; ++i)
            text += static_cast<char>((value >> (8 * i)) & 0xff);
        return text;
    }

    TemporaryFolder m_folder;                          ///< The temporary directory, removed with the object
    std::filesystem::path m_previous;                  ///< Working directory to return to
    std::unique_ptr<EnvironmentVariable> m_dataHome;   ///< XDG_DATA_HOME inside, until the directory goes
    std::unique_ptr<EnvironmentVariable> m_configHome; ///< XDG_CONFIG_HOME inside, until the directory goes
};
