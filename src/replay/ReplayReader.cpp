// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/ReplayReader.hpp"

#include "files/PrintableText.hpp"
#include "files/RegularFile.hpp"
#include "progress/MapCatalog.hpp"
#include "replay/ReplayChecksum.hpp"
#include "replay/ReplayFormat.hpp"
#include "sim/TileType.hpp"
#include "timeline/TimelineRules.hpp"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace
{
/// Most characters of the file's own text that an error quotes, escapes counted as written.
constexpr std::size_t MostQuoted = 40;

/// A piece of the file's text as an error quotes it: written with escapes and cut to its first
/// characters, so that a line of any length or any bytes reaches the terminal as one short
/// readable line.
std::string quoted(std::string_view text)
{
    // Cutting by bytes first bounds the work below, however long the text is.
    std::size_t bytes = std::min(text.size(), MostQuoted);
    std::string shown = printableText(std::string(text.substr(0, bytes)));
    // Escapes can make the written form longer than its bytes, so bytes are dropped from the end
    // until it fits. The last byte stays, whatever the length of its escape.
    while (shown.size() > MostQuoted && bytes > 1)
        shown = printableText(std::string(text.substr(0, --bytes)));
    // With no byte left out the quote stands alone. Otherwise the full length is told too: 100
    // characters end as "...' (100 characters)".
    if (bytes == text.size())
        return "'" + shown + "'";
    return "'" + shown + "...' (" + std::to_string(text.size()) + " characters)";
}

/// The text with the carriage return before each line feed taken out: a file whose line ends
/// were changed to another system's on its way.
std::string withoutCarriageReturns(std::string_view text)
{
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // A carriage return with no line feed right after it is kept, so it still counts in the
        // checksum.
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            plain.push_back(text[i]);
    }
    return plain;
}

/// The words of one line, split at single spaces.
std::vector<std::string_view> wordsOf(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t start = 0;
    // The end itself is a valid start, so an empty line gives one empty word and "a b " gives "a",
    // "b" and "". The result therefore has at least one word, which lets callers read the first
    // without a check.
    while (start <= line.size())
    {
        const std::size_t end = std::min(line.find(' ', start), line.size());
        words.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

/// A whole decimal number from 0 to max, digits only.
std::uint64_t number(std::string_view word, std::uint64_t max, const char* what)
{
    std::uint64_t value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    // Parsing stops at the first character that is no digit, so "12x" fails on stop, and a value
    // too big for 64 bits fails on error. Leading zeros pass. Callers choose max to fit the type
    // they cast the result to.
    if (word.empty() || error != std::errc() || stop != end || value > max)
        throw ReplayError("its " + std::string(what) + " " + quoted(word) + " is not a number from 0 to " +
                          std::to_string(max));
    return value;
}

/// The file's lines, one at a time, each ending with a line feed.
class Lines
{
public:
    // Only a view is kept, and the lines and words handed out are views into the same text, so
    // that text must outlive them all.
    explicit Lines(std::string_view text) : m_text(text) {}

    /// The next line, without its line feed.
    std::string_view next(const char* what)
    {
        const std::size_t end = m_text.find('\n', m_position);
        // A last piece without a line feed is refused, not returned as a line.
        if (end == std::string_view::npos)
            throw ReplayError(std::string("it ends before its ") + what);
        const std::string_view line = m_text.substr(m_position, end - m_position);
        m_position = end + 1;
        ++m_number;
        return line;
    }

    /// The next line's words after its keyword, exactly `count` of them.
    std::vector<std::string_view> keyed(const char* keyword, std::size_t count)
    {
        std::vector<std::string_view> words = wordsOf(next(keyword));
        // The keyword is itself a word, hence count + 1. Two spaces in a row make an empty word,
        // so they fail the count as well.
        if (words.front() != keyword || words.size() != count + 1)
            throw ReplayError("line " + std::to_string(m_number) + " is not its '" + keyword + "' line");
        words.erase(words.begin());
        return words;
    }

    // The number of the line last read, counted from 1.
    int number() const { return m_number; }
    bool atEnd() const { return m_position == m_text.size(); }

private:
    std::string_view m_text;
    std::size_t m_position = 0;
    int m_number = 0;
};

/// The map block: a row of codes per line, read through the game's own map reader.
TileMap readMap(Lines& lines)
{
    const unsigned side = static_cast<unsigned>(number(lines.keyed("tiles", 1)[0], TileMap::MaxSide, "map side"));
    // Building columns and rows are later bounded by the side less one, which means nothing for a
    // side of 0.
    if (side == 0)
        throw ReplayError("its map has no tiles");
    // The map reader is given the side on a line of its own, then the rows as they stand in the
    // file.
    std::string mapText = std::to_string(side) + '\n';
    for (unsigned row = 0; row < side; ++row)
    {
        const std::string_view line = lines.next("map");
        const std::vector<std::string_view> codes = wordsOf(line);
        if (codes.size() != side)
            throw ReplayError("its map row " + std::to_string(row) + " does not hold " + std::to_string(side) +
                              " tiles");
        // Called for its check alone: the value is dropped, and the row goes on to the map reader
        // as text.
        for (const std::string_view code : codes)
            number(code, MineSite, "tile code");
        mapText.append(line.data(), line.size()).push_back('\n');
    }
    std::istringstream in(mapText);
    TileMap map;
    if (!map.loadFromStream(in))
        throw ReplayError("its map cannot be read");
    return map;
}

// Reads one action line: its step, its kind, then the numbers that kind takes. The word counts
// tested below include the step and the kind, so a build with type, column and row has 5. The map
// bounds the building's tile, and entering tells whether the file's first line allows "enter"
// actions.
TimedCommand readAction(std::string_view line, const TileMap& map, std::uint32_t previousStep, bool entering)
{
    const std::vector<std::string_view> words = wordsOf(line);
    TimedCommand action;
    Command& command = action.command;
    action.step = static_cast<std::uint32_t>(number(words[0], Replay::MaxSteps, "action step"));
    // Equal steps are fine, as several commands may come before the same step. A smaller one would
    // hold up ReplayPlayer::takeDue, which compares only the next command's step with the steps
    // played.
    if (action.step < previousStep)
        throw ReplayError("its actions are not in the order of their steps");
    // A line with a step alone gets an empty kind and ends in the refusal below.
    const std::string_view kind = words.size() > 1 ? words[1] : std::string_view();
    if (kind == "build" && words.size() == 5)
    {
        command.kind = Command::Kind::Build;
        command.buildType = static_cast<int>(number(words[2], MineSite, "building type"));
        // The call above sets the upper bound and this the lower: only codes from TurretSite to
        // MineSite pass.
        if (command.buildType < static_cast<int>(TurretSite))
            throw ReplayError("its building type " + std::to_string(command.buildType) + " is no building");
        // Columns and rows count from 0, so a map of side 20 takes 0 to 19.
        command.tile.column = static_cast<unsigned>(number(words[3], map.side - 1, "building column"));
        command.tile.row = static_cast<unsigned>(number(words[4], map.side - 1, "building row"));
    }
    else if (kind == "jump" && words.size() == 3)
    {
        command.kind = Command::Kind::Jump;
        // The bound comes from the longest game a replay can hold, in whole entries of
        // StepsPerEntry steps, plus one.
        command.entry = static_cast<int>(number(words[2], Replay::MaxSteps / StepsPerEntry + 1, "jump entry"));
    }
    else if (kind == "enter" && words.size() == 4 && entering)
    {
        command.kind = Command::Kind::EnterBranch;
        command.branch = static_cast<int>(number(words[2], Replay::MaxActions, "future left behind"));
        command.entry = static_cast<int>(number(words[3], Replay::MaxSteps / StepsPerEntry + 1, "entry entered"));
    }
    else if (kind == "speed" && words.size() == 2)
        command.kind = Command::Kind::Speed;
    else if (kind == "pause" && words.size() == 2)
        command.kind = Command::Kind::Pause;
    else
        throw ReplayError(quoted(line) + " is no action");
    return action;
}

/// The content above the checksum line, once the checksum is found to match it.
std::string_view checkedContent(std::string_view text)
{
    // The search below skips the closing line feed, so there must be one.
    if (text.empty() || text.back() != '\n')
        throw ReplayError("it is cut short");
    // Starting two from the end passes over the closing line feed and finds the one before the
    // last line. In "a\nb\n" the search starts at 2 and finds 1, so the last line starts at 2.
    const std::size_t lastLine = text.rfind('\n', text.size() - 2);
    const std::size_t start = lastLine == std::string_view::npos ? 0 : lastLine + 1;
    const std::vector<std::string_view> words = wordsOf(text.substr(start, text.size() - 1 - start));
    if (words.size() != 2 || words[0] != ReplayFormat::Checksum || words[1].size() != 16)
        throw ReplayError("it is cut short (its last line is not its checksum)");
    // Sixteen hexadecimal digits are exactly 64 bits, so the value cannot overflow.
    std::uint64_t written = 0;
    const auto [stop, error] = std::from_chars(words[1].data(), words[1].data() + 16, written, 16);
    // The content keeps the line feed before the checksum line, and the checksum is taken over
    // that too.
    const std::string_view content = text.substr(0, start);
    if (error != std::errc() || stop != words[1].data() + 16 || written != replayChecksum(content))
        throw ReplayError("it was changed or damaged (its checksum does not match)");
    return content;
}
} // namespace

Replay ReplayReader::read(std::string_view text)
{
    // Line ends of another system are read as the game's own: the checksum is of the text as
    // the game wrote it.
    std::string plain;
    // The first line end alone decides whether the whole text is converted.
    if (const std::size_t firstEnd = text.find('\n');
        firstEnd != std::string_view::npos && firstEnd > 0 && text[firstEnd - 1] == '\r')
    {
        plain = withoutCarriageReturns(text);
        // The view now points into plain, which is declared outside this block so that it lives as
        // long as the reading.
        text = plain;
    }
    // Searched again, since the conversion moves the line end.
    const std::size_t firstEnd = text.find('\n');
    const std::string_view first = text.substr(0, firstEnd);
    const std::string_view prefix = ReplayFormat::FirstLinePrefix;
    if (first.substr(0, prefix.size()) != prefix)
        throw ReplayError("it is not a Quarantide replay");
    const bool entering = first == ReplayFormat::FirstLine;
    if (!entering && first != ReplayFormat::FirstLineWithoutEntering)
    {
        const std::string_view revision = first.substr(prefix.size());
        // One to nine digits after the prefix count as another revision's number; anything else
        // counts as damage.
        const bool number = !revision.empty() && revision.size() <= 9 &&
                            revision.find_first_not_of("0123456789") == std::string_view::npos;
        throw ReplayError(number ? "it is a replay of another version of the game (" + quoted(first) + ")"
                                 : "its first line " + quoted(first) + " is damaged");
    }

    // The first line is judged before the checksum, so a foreign file or another revision gets its
    // own message. No field is read until the checksum matches.
    Lines lines(checkedContent(text));
    // Already checked above; it is read here to move on and keep the line numbers right.
    lines.next("first line");
    Replay replay;
    // Taken whole, not split into words, because a name may hold spaces: "map Open halls" gives
    // "Open halls".
    const std::string_view mapLine = lines.next("map name");
    if (mapLine.substr(0, 4) != "map " || mapLine.size() == 4)
        throw ReplayError("line 2 is not its map's name");
    if (mapLine.size() - 4 > Replay::MaxMapNameBytes)
        throw ReplayError("its map's name is " + std::to_string(mapLine.size() - 4) + " characters long, more than " +
                          std::to_string(Replay::MaxMapNameBytes));
    replay.mapName = std::string(mapLine.substr(4));

    const std::vector<std::string_view> random = lines.keyed("random", 4);
    replay.random.x = static_cast<std::uint32_t>(number(random[0], UINT32_MAX, "random value"));
    replay.random.carry = static_cast<std::uint32_t>(number(random[1], UINT32_MAX, "random carry"));
    replay.playRandom.x = static_cast<std::uint32_t>(number(random[2], UINT32_MAX, "random value"));
    replay.playRandom.carry = static_cast<std::uint32_t>(number(random[3], UINT32_MAX, "random carry"));

    replay.speed = static_cast<unsigned>(number(lines.keyed("speed", 1)[0], 4, "speed"));
    if (replay.speed != 1 && replay.speed != 2 && replay.speed != 4)
        throw ReplayError("its speed " + std::to_string(replay.speed) + " is not 1, 2 or 4");

    const std::vector<std::string_view> result = lines.keyed("result", 4);
    if (result[0] != "won" && result[0] != "lost")
        throw ReplayError("its result is neither won nor lost");
    replay.result.won = result[0] == "won";
    // No more humans than the largest map has tiles. The side is widened first so that the product
    // is worked out in 64 bits.
    const std::uint64_t mostHumans = std::uint64_t(TileMap::MaxSide) * TileMap::MaxSide;
    replay.result.humansSaved = static_cast<int>(number(result[1], mostHumans, "humans saved"));
    replay.result.startingHumans = static_cast<int>(number(result[2], mostHumans, "starting humans"));
    replay.result.steps = static_cast<std::uint32_t>(number(result[3], Replay::MaxSteps, "game time"));
    if (!replay.result.isValid())
        throw ReplayError("its result saves more humans than there were");

    // The map comes before the actions because readAction checks building tiles against it.
    replay.map = readMap(lines);
    // A map the command line refuses is no game to watch either.
    if (const std::string lack = MapCatalog::shortcoming(replay.map); !lack.empty())
        throw ReplayError("its map " + lack + ", so there is no game to play");

    const auto count =
        static_cast<std::size_t>(number(lines.keyed("actions", 1)[0], Replay::MaxActions, "action count"));
    std::uint32_t previousStep = 0;
    // The list grows only as lines are found, so a count larger than the file's lines ends in an
    // error from next().
    for (std::size_t i = 0; i < count; ++i)
    {
        replay.actions.push_back(readAction(lines.next("actions"), replay.map, previousStep, entering));
        previousStep = replay.actions.back().step;
    }
    // A saved game says how far it was played: not before its last action.
    if (!lines.atEnd())
    {
        const std::string_view line = lines.next("steps played");
        const std::vector<std::string_view> words = wordsOf(line);
        if (words.size() != 2 || words[0] != ReplayFormat::Played)
            throw ReplayError("line " + std::to_string(lines.number()) + " follows its last action");
        // Set only when this line is present. ReplayPlayer::givenUpAt relies on it being empty for
        // a game that has ended.
        replay.playedSteps = static_cast<std::uint32_t>(number(words[1], Replay::MaxSteps, "steps played"));
        // Equal is allowed: a game may be saved right after its last action, before another step.
        if (*replay.playedSteps < previousStep)
            throw ReplayError("it was played less far than its last action");
    }
    if (!lines.atEnd())
        throw ReplayError("line " + std::to_string(lines.number() + 1) + " follows its last action");
    return replay;
}

Replay ReplayReader::readFile(const std::string& path)
{
    // Tested before opening, as opening a named pipe, for one, could wait without end.
    if (!isRegularFile(path))
        throw ReplayError("it is missing or not a regular file");
    std::error_code error;
    // This form reports failure through error instead of throwing, so callers see a ReplayError
    // here too.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        throw ReplayError("it cannot be read");
    // Refused by its size before any of it is loaded into memory.
    if (size > MaxFileBytes)
        throw ReplayError("it is too large to be a replay");
    // Binary mode brings the line ends in unchanged; read() deals with them.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file)
        throw ReplayError("it cannot be read");
    return read(text.str());
}
