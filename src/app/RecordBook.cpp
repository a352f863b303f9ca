#include "app/RecordBook.hpp"

#include "app/WholeFile.hpp"
#include "resources/RegularFile.hpp"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string_view>
#include <utility>

namespace
{
/// First line of every record file: names the format and its revision.
const std::string FirstLine = "quarantide records 1";

/// A record file larger than this is not read: it cannot be ours, and reading it would slow the start.
constexpr std::uintmax_t MaxFileBytes = 1024 * 1024;

/// A whole decimal number of at most `max`, digits only; none for anything else.
std::optional<std::uint64_t> parseNumber(std::string_view text, std::uint64_t max)
{
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value > max)
        return std::nullopt;
    return value;
}

/// The map name as written in the file: backslashes and line breaks escaped, so one line holds it.
std::string escape(const std::string& name)
{
    std::string text;
    for (const char c : name)
    {
        if (c == '\\')
            text += "\\\\";
        else if (c == '\n')
            text += "\\n";
        else if (c == '\r')
            text += "\\r";
        else
            text += c;
    }
    return text;
}

/// The map name back from its written form; none when an escape is unknown or cut off.
std::optional<std::string> unescape(std::string_view text)
{
    std::string name;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '\\')
        {
            name += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        if (text[i] == '\\')
            name += '\\';
        else if (text[i] == 'n')
            name += '\n';
        else if (text[i] == 'r')
            name += '\r';
        else
            return std::nullopt;
    }
    return name;
}

/// One line of the record file: four fields each followed by one space, then the map's name.
std::optional<std::pair<std::string, GameResult>> parseLine(std::string_view line)
{
    std::string_view fields[4];
    for (std::string_view& field : fields)
    {
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos)
            return std::nullopt;
        field = line.substr(0, space);
        line.remove_prefix(space + 1);
    }
    GameResult result;
    if (fields[0] == "won")
        result.won = true;
    else if (fields[0] != "lost")
        return std::nullopt;
    constexpr std::uint64_t MaxCount = std::numeric_limits<int>::max();
    const auto saved = parseNumber(fields[1], MaxCount);
    const auto starting = parseNumber(fields[2], MaxCount);
    const auto steps = parseNumber(fields[3], std::numeric_limits<std::uint32_t>::max());
    std::optional<std::string> name = unescape(line);
    if (!saved || !starting || !steps || !name)
        return std::nullopt;
    result.humansSaved = static_cast<int>(*saved);
    result.startingHumans = static_cast<int>(*starting);
    result.steps = static_cast<std::uint32_t>(*steps);
    if (!result.isValid())
        return std::nullopt;
    return std::make_pair(std::move(*name), result);
}

/// One line of the record file, with its line feed.
std::string formatLine(const std::string& name, const GameResult& result)
{
    return std::string(result.won ? "won " : "lost ") + std::to_string(result.humansSaved) + ' ' +
           std::to_string(result.startingHumans) + ' ' + std::to_string(result.steps) + ' ' + escape(name) + '\n';
}
} // namespace

RecordBook::RecordBook() : RecordBook(playerFolder()) {}

RecordBook::RecordBook(std::filesystem::path folder) : m_folder(std::move(folder))
{
    load();
}

std::filesystem::path RecordBook::playerFolder(const char* xdgDataHome, const char* home)
{
    namespace fs = std::filesystem;
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome) / "quarantide";
    if (home && fs::path(home).is_absolute())
        return fs::path(home) / ".local" / "share" / "quarantide";
    return {};
}

std::filesystem::path RecordBook::playerFolder()
{
    return playerFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::filesystem::path RecordBook::file() const
{
    return m_folder.empty() ? std::filesystem::path() : m_folder / FileName;
}

void RecordBook::load()
{
    m_records = read();
}

std::optional<GameResult> RecordBook::best(const std::string& mapName) const
{
    const auto found = m_records.find(mapName);
    if (found == m_records.end())
        return std::nullopt;
    return found->second;
}

bool RecordBook::offer(const std::string& mapName, const GameResult& result)
{
    return result.isValid() && keepBetter(m_records, mapName, result);
}

bool RecordBook::save()
{
    if (m_folder.empty())
        return false;
    for (const auto& [name, result] : read())
        keepBetter(m_records, name, result);

    std::string text = FirstLine + '\n';
    for (const auto& [name, result] : m_records)
        text += formatLine(name, result);
    return writeWholeFile(file(), text);
}

std::string RecordBook::describeBest(const std::string& mapName) const
{
    const std::optional<GameResult> result = best(mapName);
    return result ? describe(*result) : "No result yet";
}

std::string RecordBook::describe(const GameResult& result)
{
    return "Best: " + std::to_string(result.humansSaved) + " of " + std::to_string(result.startingHumans) + " saved, " +
           (result.won ? "won in " : "lost after ") + clockText(result.steps);
}

std::map<std::string, GameResult> RecordBook::read() const
{
    namespace fs = std::filesystem;
    std::map<std::string, GameResult> records;
    if (m_folder.empty())
        return records;
    // Only a regular file of a sensible size is opened: opening a pipe would wait for a writer.
    const fs::path path = file();
    if (!isRegularFile(path.string()))
        return records;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error || size > MaxFileBytes)
        return records;

    // Each line stands on its own, so a damaged line (a hand edit, a stray byte) costs only its
    // own map's record. A file whose first line is not ours, or that could not be read to the end,
    // is not trusted at all.
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line != FirstLine)
        return {};
    while (std::getline(in, line))
    {
        if (auto record = parseLine(line))
            keepBetter(records, record->first, record->second);
    }
    if (in.bad())
        return {};
    return records;
}

bool RecordBook::keepBetter(std::map<std::string, GameResult>& records, const std::string& mapName,
                            const GameResult& result)
{
    const auto [place, added] = records.try_emplace(mapName, result);
    if (added)
        return true;
    if (!result.beats(place->second))
        return false;
    place->second = result;
    return true;
}
