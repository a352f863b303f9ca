// SPDX-License-Identifier: GPL-3.0-or-later

#include "progress/RecordSet.hpp"

#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>

namespace
{
/// First line of each revision of the record file: the revision written, and the one without keys.
const std::string FirstLine = "quarantide records 2";
const std::string FirstLineWithoutKeys = "quarantide records 1";

/// Key field of a first-revision record, which has no content key.
const std::string NoKey = "-";

/// What a text editor may put before the first line: the UTF-8 byte-order mark.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

/// Digits of a content key.
constexpr std::size_t KeyDigits = 16;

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

/// True for a content key as mapContentKey gives it: 16 lower-case hex digits.
bool isContentKey(std::string_view text)
{
    return text.size() == KeyDigits && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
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

/// The next line of the text, without its line feed or a carriage return before it; the text
/// keeps what follows.
std::string_view takeLine(std::string_view& text)
{
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

/// Takes the field up to the next space off the line; none when no space follows it.
std::optional<std::string_view> takeField(std::string_view& line)
{
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos)
        return std::nullopt;
    const std::string_view field = line.substr(0, space);
    line.remove_prefix(space + 1);
    return field;
}

/// One line of the record file, with its line feed.
std::string formatLine(const GameResult& result, const std::string& key, const std::string& name)
{
    return std::string(result.won ? "won " : "lost ") + std::to_string(result.humansSaved) + ' ' +
           std::to_string(result.startingHumans) + ' ' + std::to_string(result.steps) + ' ' + key + ' ' + escape(name) +
           '\n';
}

} // namespace

std::optional<RecordSet> RecordSet::parse(std::string_view text)
{
    if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark)
        text.remove_prefix(ByteOrderMark.size());
    RecordSet records;
    if (text.empty())
        return records;

    const std::string_view first = takeLine(text);
    if (first != FirstLine && first != FirstLineWithoutKeys)
        return std::nullopt;
    // Each line stands on its own, so a damaged line (a hand edit, a stray byte) costs only its
    // own map's record.
    while (!text.empty())
        records.parseLine(takeLine(text), first == FirstLine);
    records.dropReplacedByName();
    return records;
}

bool RecordSet::parseLine(std::string_view line, bool withKey)
{
    const std::optional<std::string_view> outcome = takeField(line);
    const std::optional<std::string_view> saved = takeField(line);
    const std::optional<std::string_view> starting = takeField(line);
    const std::optional<std::string_view> steps = takeField(line);
    const std::optional<std::string_view> key = withKey ? takeField(line) : std::optional<std::string_view>(NoKey);
    if (!outcome || !saved || !starting || !steps || !key || (*key != NoKey && !isContentKey(*key)))
        return false;

    GameResult result;
    if (*outcome == "won")
        result.won = true;
    else if (*outcome != "lost")
        return false;
    constexpr std::uint64_t MaxCount = std::numeric_limits<int>::max();
    const auto savedCount = parseNumber(*saved, MaxCount);
    const auto startingCount = parseNumber(*starting, MaxCount);
    const auto stepCount = parseNumber(*steps, std::numeric_limits<std::uint32_t>::max());
    std::optional<std::string> name = unescape(line);
    if (!savedCount || !startingCount || !stepCount || !name)
        return false;
    result.humansSaved = static_cast<int>(*savedCount);
    result.startingHumans = static_cast<int>(*startingCount);
    result.steps = static_cast<std::uint32_t>(*stepCount);
    if (!result.isValid())
        return false;

    if (*key == NoKey)
        keepBetter(m_byName, *name, Kept{*name, result});
    else
        keepBetter(m_byContent, std::string(*key), Kept{std::move(*name), result});
    return true;
}

std::string RecordSet::text() const
{
    std::string text = FirstLine + '\n';
    for (const auto& [key, kept] : m_byContent)
        text += formatLine(kept.result, key, kept.name);
    for (const auto& [name, kept] : m_byName)
        text += formatLine(kept.result, NoKey, name);
    return text;
}

std::optional<GameResult> RecordSet::best(const MapIdentity& map) const
{
    if (const auto kept = m_byContent.find(map.contentKey); kept != m_byContent.end())
        return kept->second.result;
    if (const auto kept = m_byName.find(map.name); kept != m_byName.end())
        return kept->second.result;
    return std::nullopt;
}

bool RecordSet::offer(const MapIdentity& map, const GameResult& result)
{
    if (!result.isValid() || !isContentKey(map.contentKey))
        return false;
    const std::optional<GameResult> current = best(map);
    if (current && !result.beats(*current))
        return false;
    m_byContent[map.contentKey] = Kept{map.name, result};
    dropReplacedByName();
    return true;
}

void RecordSet::merge(const RecordSet& other)
{
    for (const auto& [key, kept] : other.m_byContent)
        keepBetter(m_byContent, key, kept);
    for (const auto& [name, kept] : other.m_byName)
        keepBetter(m_byName, name, kept);
    dropReplacedByName();
}

void RecordSet::dropReplacedByName()
{
    for (const auto& [key, kept] : m_byContent)
    {
        const auto byName = m_byName.find(kept.name);
        if (byName != m_byName.end() && !byName->second.result.beats(kept.result))
            m_byName.erase(byName);
    }
}

void RecordSet::keepBetter(std::map<std::string, Kept>& records, const std::string& key, Kept kept)
{
    const auto [place, added] = records.try_emplace(key, kept);
    if (!added && kept.result.beats(place->second.result))
        place->second = std::move(kept);
}
