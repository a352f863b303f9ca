// SPDX-License-Identifier: GPL-3.0-or-later

#include "progress/RecordBook.hpp"

#include "files/LinkTarget.hpp"
#include "files/PrintableText.hpp"
#include "files/WholeFile.hpp"
#include "progress/RecordFileLock.hpp"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace
{
/// Permissions of a record file the game creates: the player's to change, everyone's to read.
constexpr mode_t NewFileMode = 0644;

/// Characters mkstemp puts in place of "XXXXXX" in a temporary file's name.
constexpr std::string_view TemporaryNameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

/// What lies at the record file's path.
enum class FileState
{
    Missing,  ///< Nothing, or a symbolic link to nothing: saving creates the file
    Read,     ///< A record file, read whole
    Unusable, ///< Something that cannot be read whole as a record file: never written over
    Folder    ///< A folder: nothing a save may touch
};

/// The record file as read.
struct FileContents
{
    FileState state = FileState::Missing;
    RecordSet records;         ///< Its records, when read
    mode_t mode = NewFileMode; ///< Its permissions, when read
};

/// A record file with no records to read: missing or unusable.
FileContents without(FileState state)
{
    FileContents contents;
    contents.state = state;
    return contents;
}

/// An open file, closed when it goes.
struct OpenFile
{
    explicit OpenFile(int descriptor) : descriptor(descriptor) {}
    ~OpenFile()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int descriptor;
};

/// Reads the record file through any symbolic links. Opened without waiting, so that a pipe in
/// its place cannot hold the game up.
FileContents readRecordFile(const fs::path& path)
{
    const OpenFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.descriptor < 0)
        return without(errno == ENOENT ? FileState::Missing : FileState::Unusable);
    struct stat info;
    if (::fstat(file.descriptor, &info) != 0)
        return without(FileState::Unusable);
    if (S_ISDIR(info.st_mode))
        return without(FileState::Folder);
    if (!S_ISREG(info.st_mode) || static_cast<std::uintmax_t>(info.st_size) > RecordBook::MaxFileBytes)
        return without(FileState::Unusable);

    // Read to its end, even if it grew since: a file that outgrows the limit is not ours.
    std::string bytes;
    char buffer[1 << 16];
    while (true)
    {
        const ssize_t count = ::read(file.descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return without(FileState::Unusable);
        if (count == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(count));
        if (bytes.size() > RecordBook::MaxFileBytes)
            return without(FileState::Unusable);
    }
    std::optional<RecordSet> records = RecordSet::parse(bytes);
    if (!records)
        return without(FileState::Unusable);
    return {FileState::Read, std::move(*records), info.st_mode & 07777};
}

/// True for the name mkstemp gives a temporary file beside the file: its name, a dot and six
/// letters or digits.
bool isTemporaryName(const std::string& name, const std::string& fileName)
{
    const std::size_t prefix = fileName.size() + 1;
    return name.size() == prefix + 6 && name.compare(0, fileName.size(), fileName) == 0 &&
           name[fileName.size()] == '.' && name.find_first_not_of(TemporaryNameCharacters, prefix) == std::string::npos;
}

/// Removes the temporary files beside the file left by saves that never finished (a game killed
/// while saving). Called under the lock: no save is under way, so every one of them is stale.
void removeStaleTemporaries(const fs::path& file)
{
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const std::string fileName = file.filename().string();
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
    {
        std::error_code ignored;
        if (isTemporaryName(entry->path().filename().string(), fileName) && entry->is_regular_file(ignored))
            fs::remove(entry->path(), ignored);
    }
}

/// A name beside the record file, dated now, for a record file kept aside:
/// "records-2026-12-16-141502.txt", with "-2", "-3"... added while one of that name is there.
fs::path asideName(const fs::path& folder)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d-%H%M%S", &local);
    const std::string stem = std::string("records-") + date;
    fs::path name = folder / (stem + ".txt");
    std::error_code error;
    for (int copy = 2; fs::exists(fs::symlink_status(name, error)); ++copy)
        name = folder / (stem + '-' + std::to_string(copy) + ".txt");
    return name;
}
} // namespace

RecordBook::RecordBook() : RecordBook(playerFolder()) {}

RecordBook::RecordBook(std::filesystem::path folder, std::ostream& warnings)
    : m_folder(std::move(folder)), m_warnings(warnings)
{
    load();
}

std::filesystem::path RecordBook::playerFolder(const char* xdgDataHome, const char* home)
{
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
    return m_folder.empty() ? fs::path() : m_folder / FileName;
}

void RecordBook::load()
{
    FileContents contents;
    if (!m_folder.empty())
        contents = readRecordFile(file());
    m_records = contents.state == FileState::Read ? std::move(contents.records) : RecordSet();
}

std::optional<GameResult> RecordBook::best(const MapIdentity& map) const
{
    return m_records.best(map);
}

bool RecordBook::offer(const MapIdentity& map, const GameResult& result)
{
    const bool kept = m_records.offer(map, result);
    m_unsaved = m_unsaved || kept;
    return kept;
}

RecordBook::~RecordBook()
{
    if (!m_unsaved || m_folder.empty())
        return;
    if (const std::optional<std::string> failure = write(false))
        m_warnings << "The records could not be saved to " << printableText(file().string()) << " (" << *failure
                   << "); the results of this run are lost." << std::endl;
}

bool RecordBook::save()
{
    if (m_folder.empty())
        return false;
    const std::optional<std::string> failure = write(true);
    if (!failure)
    {
        m_failureSaid = false;
        return true;
    }
    if (m_unsaved && !m_failureSaid)
    {
        m_warnings << "The records could not be saved to " << printableText(file().string()) << " (" << *failure
                   << "); they are kept and saved at the next game's end or when the game quits." << std::endl;
        m_failureSaid = true;
    }
    return false;
}

std::optional<std::string> RecordBook::write(bool lockRequired)
{
    std::error_code error;
    fs::create_directories(m_folder, error);
    if (error)
        return "its folder could not be made";
    const RecordFileLock lock(m_folder / LockFileName, LockWait);
    if (!lock.held() && lockRequired)
        return lock.busy() ? std::string("another game holds ") + LockFileName
                           : std::string(LockFileName) + " could not be opened";

    FileContents current = readRecordFile(file());
    if (current.state == FileState::Folder)
        return "a folder is in its place";
    if (current.state == FileState::Unusable && !keepAside())
        return "it cannot be read, nor kept aside";
    // Read or missing, the file is written where its links lead; kept aside, a fresh one takes
    // its place.
    const std::optional<fs::path> target = current.state == FileState::Unusable ? file() : linkTarget(file());
    if (!target)
        return "its symbolic links lead round in a loop";
    if (current.state == FileState::Read)
        m_records.merge(current.records);
    removeStaleTemporaries(*target);
    if (!writeWholeFile(*target, m_records.text(), current.state == FileState::Read ? current.mode : NewFileMode))
        return "it could not be written";
    m_unsaved = false;
    return std::nullopt;
}

bool RecordBook::keepAside()
{
    const fs::path aside = asideName(m_folder);
    if (::rename(file().c_str(), aside.c_str()) != 0)
        return false;
    m_warnings << "The record file " << file().string() << " could not be read; it is kept as " << aside.string()
               << " and the new records go to a fresh file." << std::endl;
    return true;
}

std::string RecordBook::describeBest(const MapIdentity& map) const
{
    const std::optional<GameResult> result = best(map);
    return result ? describe(*result) : "No result yet";
}

std::string RecordBook::describe(const GameResult& result)
{
    return "Best: " + std::to_string(result.humansSaved) + " of " + std::to_string(result.startingHumans) + " saved, " +
           (result.won ? "won in " : "lost after ") + clockText(result.steps);
}
