// SPDX-License-Identifier: GPL-3.0-or-later

#include "progress/MapCatalog.hpp"

#include "files/PrintableText.hpp"
#include "files/RegularFile.hpp"
#include "progress/MapIdentity.hpp"
#include "sim/TileMap.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace
{
/// Most of a map's description that is read: a description is a few short lines, and a larger
/// file is read only this far.
constexpr std::size_t MaxDescriptionSize = 4096;

/// A line of a description without the blanks around it, each control character (a tab, a
/// carriage return) made a space.
std::string cleanLine(std::string value)
{
    for (char& c : value)
    {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
            c = ' ';
    }
    const std::size_t first = value.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return value.substr(first, value.find_last_not_of(' ') - first + 1);
}

/// Fills the map's label and hint from the description beside its file, if there is one: a
/// regular file, so that a folder or a pipe in its place is passed over without waiting.
void readDescription(MapChoice& map)
{
    std::filesystem::path description(map.path);
    description.replace_extension(".info");
    if (!isRegularFile(description.string()))
        return;
    std::ifstream file(description, std::ios::binary);
    std::string content(MaxDescriptionSize, '\0');
    file.read(content.data(), static_cast<std::streamsize>(content.size()));
    content.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));

    // A line is a key, blanks, and the value to the end of the line.
    std::istringstream lines(content);
    for (std::string raw; std::getline(lines, raw);)
    {
        const std::string line = cleanLine(raw);
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos)
            continue;
        const std::string key = line.substr(0, blank);
        const std::string value = line.substr(line.find_first_not_of(' ', blank));
        if (key == "difficulty")
            map.difficulty = value;
        else if (key == "hint")
            map.hint = value;
    }
}
} // namespace

MapCatalog::MapCatalog(const std::string& defaultMapPath, const std::string& folder, std::ostream& warnings)
{
    MapChoice classic;
    classic.path = defaultMapPath;
    classic.name = DefaultMapName;
    classic.difficulty = DefaultMapLabel;
    classic.contentKey = mapFileContentKey(defaultMapPath);
    m_maps.push_back(classic);

    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
    {
        // Whatever the entry is, the map reader decides: a folder or a pipe is refused like
        // any other file that cannot be read, with its warning.
        if (entry->path().extension() == ".txt")
            files.push_back(entry->path());
    }
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });

    int number = 0;
    for (const fs::path& file : files)
    {
        // The same reader the World loads its map with decides whether a map can be played.
        TileMap tileMap;
        if (!tileMap.loadFromFile(file.string()))
        {
            warnings << "Map " << printableText(file.string()) << " could not be loaded; it is left out of the choice."
                     << std::endl;
            continue;
        }
        const std::string lack = shortcoming(tileMap);
        if (!lack.empty())
        {
            warnings << "Map " << printableText(file.string()) << " " << lack << "; it is left out of the choice."
                     << std::endl;
            continue;
        }
        MapChoice map = choiceOf(file.string());
        map.number = ++number;
        map.contentKey = mapContentKey(tileMap);
        m_maps.push_back(map);
    }
}

MapChoice MapCatalog::choiceOf(const std::string& path)
{
    MapChoice map;
    map.path = path;
    map.name = shownName(std::filesystem::path(path).filename().string());
    map.difficulty = CustomLabel;
    readDescription(map);
    return map;
}

std::string MapCatalog::shortcoming(const TileMap& map)
{
    const bool humans = std::find(map.tiles.begin(), map.tiles.end(), HumanStart) != map.tiles.end();
    const bool zombies = std::find(map.tiles.begin(), map.tiles.end(), ZombieStart) != map.tiles.end();
    if (!humans && !zombies)
        return "has neither humans nor zombies";
    if (!humans)
        return "has no humans";
    if (!zombies)
        return "has no zombies";
    return "";
}

std::optional<std::string> MapCatalog::refusal(const std::string& path)
{
    TileMap map;
    if (!map.loadFromFile(path))
        return std::nullopt;
    const std::string lack = shortcoming(map);
    if (lack.empty())
        return std::nullopt;
    return "quarantide: map '" + path + "' " + lack + ", so there is no game to play";
}

std::string MapCatalog::shownName(const std::string& fileName)
{
    std::string name = std::filesystem::path(fileName).stem().string();

    // A leading number followed by a hyphen only orders the files.
    const std::size_t digits = name.find_first_not_of("0123456789");
    if (digits != std::string::npos && digits > 0 && name[digits] == '-' && digits + 1 < name.size())
        name.erase(0, digits + 1);

    // Leading dots and hyphens (a hidden file's, or those of a name written to pass for an
    // option) are no part of the name; a name of nothing else keeps them.
    if (const std::size_t start = name.find_first_not_of(".-"); start != std::string::npos)
        name.erase(0, start);

    std::replace(name.begin(), name.end(), '-', ' ');
    name = printableText(name);
    if (!name.empty())
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}
