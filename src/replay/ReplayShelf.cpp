// SPDX-License-Identifier: GPL-3.0-or-later

#include "replay/ReplayShelf.hpp"

#include "files/WriteAll.hpp"
#include "progress/RecordBook.hpp"
#include "replay/ReplayReader.hpp"
#include "replay/ReplayWriter.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace
{
constexpr const char* Extension = ".qrp";

/// A saved replay of one map: where it is and when it was saved, as its name tells.
struct ShelvedReplay
{
    std::filesystem::path path;
    std::string date;      ///< "YYYYMMDD-HHMMSS"
    unsigned sequence = 1; ///< 1, or the number after the result of a later game of the same second
};

/// The date and sequence of a replay file of the map with that stem; none for any other file.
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
    ShelvedReplay replay{path, rest.substr(0, 15)};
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
    return data.empty() ? data : data / "replays";
}

std::string ReplayShelf::fileStem(const std::string& mapName)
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
    while (!stem.empty() && stem.back() == '-')
        stem.pop_back();
    return stem.empty() ? "map" : stem;
}

std::optional<std::filesystem::path> ReplayShelf::save(const Replay& replay, std::time_t when) const
{
    namespace fs = std::filesystem;
    if (m_folder.empty())
        return std::nullopt;
    std::error_code error;
    fs::create_directories(m_folder, error);
    if (error)
        return std::nullopt;

    std::tm local{};
    localtime_r(&when, &local);
    char date[16];
    std::strftime(date, sizeof date, "%Y%m%d-%H%M%S", &local);
    const std::string stem = fileStem(replay.mapName);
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
    prune(stem);
    return path;
}

void ReplayShelf::prune(const std::string& stem) const
{
    namespace fs = std::filesystem;
    std::vector<ShelvedReplay> replays;
    std::error_code error;
    for (fs::directory_iterator entry(m_folder, error), end; !error && entry != end; entry.increment(error))
    {
        if (const std::optional<ShelvedReplay> replay = shelved(entry->path(), stem))
            replays.push_back(*replay);
    }
    if (error || replays.size() <= KeptPerMap)
        return;
    // Newest first.
    std::sort(replays.begin(), replays.end(),
              [](const ShelvedReplay& a, const ShelvedReplay& b)
              { return a.date != b.date ? a.date > b.date : a.sequence > b.sequence; });

    // The best of the older ones is kept unless a newer one kept is as good; a file that cannot
    // be read is left alone.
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
            replays[i].path.clear();
        }
    }
    for (std::size_t i = KeptPerMap; i < replays.size(); ++i)
    {
        if (i != olderBest && !replays[i].path.empty())
            fs::remove(replays[i].path, error);
    }
}
