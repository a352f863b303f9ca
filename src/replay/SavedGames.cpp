// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/SavedGames.hpp"

#include "files/PrintableText.hpp"
#include "files/WholeFile.hpp"
#include "progress/RecordBook.hpp"
#include "replay/ReplayFormat.hpp"
#include "replay/ReplayReader.hpp"
#include "replay/ReplayShelf.hpp"
#include "replay/ReplayWriter.hpp"

#include <charconv>
#include <string_view>
#include <system_error>

namespace
{
/// The revision number of a replay file's first line, if it is one.
std::optional<unsigned> revisionOf(const std::string& start)
{
    const std::string_view prefix = ReplayFormat::FirstLinePrefix;
    // A start shorter than the prefix compares unequal too, so the `substr` below never begins
    // past the end of the line.
    if (start.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    // Without a line break `end` is npos, and the whole start is taken as the line.
    const std::size_t end = start.find('\n');
    const std::string_view line = std::string_view(start).substr(0, end);
    const std::string_view digits = line.substr(prefix.size());
    unsigned revision = 0;
    const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), revision);
    // The number must fill the rest of the line: "2x" is refused because parsing stops before the
    // x, and a number too large for `unsigned` because it gives an error.
    if (digits.empty() || error != std::errc() || stop != digits.data() + digits.size())
        return std::nullopt;
    return revision;
}
} // namespace

SavedGames::SavedGames() : SavedGames(RecordBook::playerFolder()) {}

SavedGames::SavedGames(std::filesystem::path folder, std::ostream& warnings)
    : m_folder(std::move(folder)), m_warnings(warnings)
{
}

std::filesystem::path SavedGames::fileOf(const std::string& mapName) const
{
    // The empty path tells `keep`, `forget` and `find` that there is nowhere to look or write.
    if (m_folder.empty())
        return {};
    return m_folder / (Prefix + ReplayShelf::fileStem(mapName, 200) + Extension);
}

bool SavedGames::keep(const Replay& game, Write write) const
{
    const std::filesystem::path file = fileOf(game.mapName);
    // Without a folder this is false before any text is made.
    return !file.empty() && writeWholeFile(file, ReplayWriter::text(game), 0644, write == Write::Durable);
}

void SavedGames::forget(const std::string& mapName) const
{
    const std::filesystem::path file = fileOf(mapName);
    std::error_code ignored;
    // The error code keeps a failed removal from throwing; a file that is not there is no error at
    // all.
    if (!file.empty())
        std::filesystem::remove(file, ignored);
}

std::optional<Replay> SavedGames::find(const MapIdentity& map)
{
    const std::filesystem::path file = fileOf(map.name);
    std::error_code error;
    // The link itself is looked at, not its target, so a dangling link counts as a saved game that
    // cannot be read and not as none.
    if (file.empty() || !std::filesystem::exists(std::filesystem::symlink_status(file, error)))
        return std::nullopt;
    // A newer game's saved game is its own: left for it, not set aside.
    const std::optional<std::string> start = readFileStart(file, 64);
    const std::optional<unsigned> revision = start ? revisionOf(*start) : std::nullopt;
    // This has to come before the reader, as whatever the reader refuses with a ReplayError is
    // renamed. A start without a revision number goes on to the reader.
    if (revision && *revision > ReplayFormat::Revision)
    {
        say(file, "quarantide: saved game '" + printableText(file.string()) +
                      "' is of a newer version of the game: it is not continued.");
        return std::nullopt;
    }
    try
    {
        Replay game = ReplayReader::readFile(file.string());
        if (!game.playedSteps)
        {
            setAside(file, "it is a finished game's replay");
            return std::nullopt;
        }
        // The file was found by the map's name alone, so the content of the map it holds is
        // compared as well.
        if (mapContentKey(game.map) != map.contentKey)
        {
            setAside(file, "its map has changed since");
            return std::nullopt;
        }
        return game;
    }
    catch (const ReplayError& refusal)
    {
        setAside(file, refusal.what());
        return std::nullopt;
    }
}

void SavedGames::say(const std::filesystem::path& file, const std::string& line)
{
    // `insert` tells whether the file is new to the set, so asking for the same saved game again
    // prints nothing more.
    if (m_said.insert(file).second)
        m_warnings << line << std::endl;
}

void SavedGames::setAside(const std::filesystem::path& file, const std::string& why)
{
    std::filesystem::path aside = file;
    // `+=` joins the text on without a separator, where `/=` would make a folder of the file's
    // name.
    aside += SetAsideExtension;
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    m_warnings << ("quarantide: saved game '" + printableText(file.string()) + "' cannot be continued (" + why + "): " +
                   (error ? "it is left where it is." : "it is set aside as '" + printableText(aside.string()) + "'."))
               << std::endl;
}
