#include "app/MapCatalog.hpp"

#include "sim/PrintableText.hpp"
#include "sim/TileMap.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

MapCatalog::MapCatalog(const std::string& defaultMapPath, const std::string& folder, std::ostream& warnings)
{
    m_maps.push_back({defaultMapPath, DefaultMapName});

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

    for (const fs::path& file : files)
    {
        // The same reader the World loads its map with decides whether a map can be played.
        TileMap tileMap;
        if (tileMap.loadFromFile(file.string()))
            m_maps.push_back({file.string(), shownName(file.filename().string())});
        else
            warnings << "Map " << printableText(file.string()) << " could not be loaded; it is left out of the choice."
                     << std::endl;
    }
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
