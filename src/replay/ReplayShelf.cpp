// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/ReplayShelf.hpp"

#include "files/WriteAll.hpp"
#include "progress/MapCatalog.hpp"
#include "progress/RecordBook.hpp"
#include "replay/ReplayFormat.hpp"
#include "replay/ReplayReader.hpp"
#include "replay/ReplayWriter.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
constexpr const char* Extension = ".qrp";

/// Longest file name when the folder's file system does not tell.
constexpr long DefaultNameMax = 255;

/// Characters a replay's name adds after the map's stem, at most: "-YYYYMMDD-HHMMSS-lost", then
/// "-999" or ".XXXXXX" (the temporary file's), and ".qrp".
constexpr std::size_t NameAfterStem = 21 + 7 + 4;

/// A saved replay of one map: where it is and when it was written.
struct ShelvedReplay
{
    std::filesystem::path path;
    timespec written{};    ///< When the file system last changed it: set by the system, never by a program
    std::string date;      ///< "YYYYMMDD-HHMMSS" as its name tells
    unsigned sequence = 1; ///< 1, or the number after the result of a later game of the same second
};

/// True when the file starts as a replay file of any revision does: a file of this game's.
/// Only its first bytes are read, however large it is.
bool startsAsReplay(const std::filesystem::path& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        return false;
    const std::string_view prefix = ReplayFormat::FirstLinePrefix;
    std::string head(prefix.size(), '\0');
    ssize_t count;
    do
        count = ::read(descriptor, head.data(), head.size());
    while (count < 0 && errno == EINTR);
    ::close(descriptor);
    return count == static_cast<ssize_t>(prefix.size()) && head == prefix;
}

/// True when a was written after b; of two written at once (the system's clock moves in steps
/// of a few milliseconds), the later by the names' date and sequence.
bool writtenAfter(const ShelvedReplay& a, const ShelvedReplay& b)
{
    if (a.written.tv_sec != b.written.tv_sec)
        return a.written.tv_sec > b.written.tv_sec;
    if (a.written.tv_nsec != b.written.tv_nsec)
        return a.written.tv_nsec > b.written.tv_nsec;
    return a.date != b.date ? a.date > b.date : a.sequence > b.sequence;
}

std::optional<ShelvedReplay> shelved(const std::filesystem::path& path, const std::string& stem)
{
    const std::string name = path.filename().string();
    const std::string prefix = stem + '-';
    if (path.extension() != Extension || name.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    // What follows the stem: "YYYYMMDD-HHMMSS-won" or "-lost", perhaps with "-N".
    const std::string rest = name.substr(prefix.size(), name.size() - prefix.size() - std::string(Extension).size());
    const auto digits = [&rest](std::size_t from, std::size_t count)
    {
        return rest.size() >= from + count &&
               std::all_of(rest.begin() + from, rest.begin() + from + count, [](char c) { return std::isdigit(c); });
    };
    if (!digits(0, 8) || rest.size() < 16 || rest[8] != '-' || !digits(9, 6) || rest[15] != '-')
        return std::nullopt;
    ShelvedReplay replay{path, {}, rest.substr(0, 15)};
    std::string result = rest.substr(16);
    const std::size_t dash = result.find('-');
    if (dash != std::string::npos)
    {
        const std::string number = result.substr(dash + 1);
        const auto [stop, error] = std::from_chars(number.data(), number.data() + number.size(), replay.sequence);
        if (number.empty() || error != std::errc() || stop != number.data() + number.size())
            return std::nullopt;
        result.resize(dash);
    }
    if (result != "won" && result != "lost")
        return std::nullopt;
    return replay;
}
} // namespace

std::filesystem::path ReplayShelf::playerShelf()
{
    const std::filesystem::path data = RecordBook::playerFolder();
    // An empty folder stays empty; appending to it would give "replays" relative to the working
    // directory.
    return data.empty() ? data : data / "replays";
}

std::string ReplayShelf::fileStem(const std::string& mapName, std::size_t maxLength)
{
    std::string stem;
    for (const char c : mapName)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 128 && std::isalnum(byte))
            stem += static_cast<char>(std::tolower(byte));
        else if (!stem.empty() && stem.back() != '-')
            stem += '-';
    }
    if (stem.size() > maxLength)
        stem.resize(maxLength);
    while (!stem.empty() && stem.back() == '-')
        stem.pop_back();
    return stem.empty() ? "map" : stem;
}

std::optional<std::filesystem::path> ReplayShelf::save(const Replay& replay, std::time_t when) const
{
    namespace fs = std::filesystem;
    // A map without humans or without zombies is no game to watch: its replay would be refused.
    if (m_folder.empty() || !MapCatalog::shortcoming(replay.map).empty())
        return std::nullopt;
    std::error_code error;
    fs::create_directories(m_folder, error);
    if (error)
        return std::nullopt;

    std::tm local{};
    localtime_r(&when, &local);
    char date[16];
    std::strftime(date, sizeof date, "%Y%m%d-%H%M%S", &local);
    // A long map name is cut so that the replay's name fits the file system.
    const long nameMax = ::pathconf(m_folder.c_str(), _PC_NAME_MAX);
    const std::size_t longestName = nameMax > 0 ? static_cast<std::size_t>(nameMax) : DefaultNameMax;
    const std::string stem =
        fileStem(replay.mapName, longestName > NameAfterStem + 1 ? longestName - NameAfterStem : 1);
    const std::string name = stem + '-' + date + '-' + (replay.result.won ? "won" : "lost");
    fs::path path = m_folder / (name + Extension);
    for (unsigned sequence = 2; fs::exists(path, error) && sequence < 1000; ++sequence)
        path = m_folder / (name + '-' + std::to_string(sequence) + Extension);

    // A temporary file beside the replay, renamed into place once whole: a replay is never seen
    // half written.
    std::string temporary = (m_folder / (name + ".XXXXXX")).string();
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0)
        return std::nullopt;
    bool saved = writeAll(descriptor, ReplayWriter::text(replay));
    saved = ::close(descriptor) == 0 && saved;
    if (saved && !fs::exists(path, error))
    {
        fs::rename(temporary, path, error);
        saved = !error;
    }
    else
        saved = false;
    if (!saved)
    {
        fs::remove(temporary, error);
        return std::nullopt;
    }
    prune(stem, path);
    return path;
}

void ReplayShelf::prune(const std::string& stem, const std::filesystem::path& newest) const
{
    namespace fs = std::filesystem;
    // Only the files of this game's take part: a file named like a replay that does not start as
    // one is someone else's, never read further and never removed. The files are ordered by when
    // they were written, which their names (anyone may name a file) cannot change.
    std::vector<ShelvedReplay> replays;
    std::error_code error;
    for (fs::directory_iterator entry(m_folder, error), end; !error && entry != end; entry.increment(error))
    {
        std::optional<ShelvedReplay> replay = shelved(entry->path(), stem);
        struct stat info;
        if (!replay || ::lstat(replay->path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
            !startsAsReplay(replay->path))
            continue;
        replay->written = info.st_ctim;
        replays.push_back(std::move(*replay));
    }
    if (error || replays.size() <= KeptPerMap)
        return;
    std::sort(replays.begin(), replays.end(), writtenAfter);
    // The replay just saved is the newest, whatever the clock says of the others.
    const auto justSaved = std::find_if(replays.begin(), replays.end(),
                                        [&newest](const ShelvedReplay& replay) { return replay.path == newest; });
    if (justSaved != replays.end())
        std::rotate(replays.begin(), justSaved, justSaved + 1);

    // The best of the older ones is kept unless a newer one kept is as good. A replay of this
    // game's that cannot be read among the older ones is removed with them.
    std::optional<GameResult> best;
    for (std::size_t i = 0; i < KeptPerMap; ++i)
    {
        try
        {
            const GameResult result = ReplayReader::readFile(replays[i].path.string()).result;
            if (!best || result.beats(*best))
                best = result;
        }
        catch (const ReplayError&)
        {
        }
    }
    std::optional<std::size_t> olderBest;
    for (std::size_t i = KeptPerMap; i < replays.size(); ++i)
    {
        try
        {
            const GameResult result = ReplayReader::readFile(replays[i].path.string()).result;
            if (!best || result.beats(*best))
            {
                best = result;
                olderBest = i;
            }
        }
        catch (const ReplayError&)
        {
        }
    }
    for (std::size_t i = KeptPerMap; i < replays.size(); ++i)
    {
        if (i != olderBest)
            fs::remove(replays[i].path, error);
    }
}
