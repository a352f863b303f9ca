// SPDX-License-Identifier: GPL-3.0-or-later

#include "progress/Settings.hpp"

#include "files/LinkTarget.hpp"
#include "files/WholeFile.hpp"
#include "sim/GameSpeed.hpp"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <sys/stat.h>
#include <utility>

namespace
{
/// First line of every settings file: names the format and its revision.
const std::string FirstLine = "quarantide settings 1";

/// A settings file larger than this is not read: it cannot be ours.
constexpr std::uintmax_t MaxFileBytes = 64 * 1024;

/// A whole decimal number from `min` to `max`, digits only; none for anything else.
std::optional<unsigned> parseNumber(std::string_view text, unsigned min, unsigned max)
{
    unsigned value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The parser stops at the first character that is not a digit, so comparing stop with end
    // turns down "80x"; a number too big for unsigned comes back as an error. Leading zeros pass:
    // "080" gives 80.
    if (text.empty() || text[0] == '-' || text[0] == '+' || error != std::errc() || stop != end || value < min ||
        value > max)
        return std::nullopt;
    return value;
}

/// "yes" or "no".
std::optional<bool> parseSwitch(std::string_view text)
{
    if (text == "yes")
        return true;
    if (text == "no")
        return false;
    return std::nullopt;
}

std::string switchText(bool on)
{
    return on ? "yes" : "no";
}

/// A window size: two numbers, each from the smallest to the largest window side, one space apart.
std::optional<std::pair<unsigned, unsigned>> parseWindowSize(std::string_view text)
{
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos)
        return std::nullopt;
    const auto width = parseNumber(text.substr(0, space), Settings::MinWindowSide, Settings::MaxWindowSide);
    // Everything after the first space belongs to the height, so "1024 768" gives 1024 and 768,
    // while a second space or a third number spoils the height and with it the whole size.
    const auto height = parseNumber(text.substr(space + 1), Settings::MinWindowSide, Settings::MaxWindowSide);
    if (!width || !height)
        return std::nullopt;
    return std::make_pair(*width, *height);
}

/// One word of a `key` line: visible ASCII characters, no space.
bool isKeyWord(std::string_view word)
{
    if (word.empty())
        return false;
    for (const char c : word)
    {
        if (c <= ' ' || c > '~')
            return false;
    }
    return true;
}

/// A `key` line's value: the action's word, one space, the key's word.
std::optional<Settings::KeyChoice> parseKeyChoice(std::string_view text)
{
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos)
        return std::nullopt;
    const std::string_view action = text.substr(0, space);
    const std::string_view key = text.substr(space + 1);
    if (!isKeyWord(action) || !isKeyWord(key))
        return std::nullopt;
    return Settings::KeyChoice{std::string(action), std::string(key)};
}

/// Takes one setting's line into the settings, when its name is known and its value good.
void readLine(Settings& settings, std::string_view line)
{
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos)
        return;
    const std::string_view name = line.substr(0, space);
    const std::string_view value = line.substr(space + 1);
    const unsigned maxVolume = static_cast<unsigned>(Settings::MaxVolume);
    if (name == "fullscreen")
    {
        if (const auto on = parseSwitch(value))
            settings.fullscreen = *on;
    }
    else if (name == "window")
    {
        if (const auto size = parseWindowSize(value))
        {
            settings.windowWidth = size->first;
            settings.windowHeight = size->second;
        }
    }
    else if (name == "music-volume")
    {
        if (const auto volume = parseNumber(value, 0, maxVolume))
            settings.musicVolume = static_cast<int>(*volume);
    }
    else if (name == "effects-volume")
    {
        if (const auto volume = parseNumber(value, 0, maxVolume))
            settings.effectsVolume = static_cast<int>(*volume);
    }
    else if (name == "mute")
    {
        if (const auto on = parseSwitch(value))
            settings.muted = *on;
    }
    else if (name == "speed")
    {
        const auto speed = parseNumber(value, 0, std::numeric_limits<unsigned>::max());
        if (speed && isGameSpeed(*speed))
            settings.speed = *speed;
    }
    else if (name == "antialiasing")
    {
        if (const auto level = Settings::antialiasingLevel(value))
            settings.antialiasing = *level;
    }
    else if (name == "speculation")
    {
        if (const auto on = parseSwitch(value))
            settings.speculation = *on;
    }
    else if (name == "key")
    {
        if (auto choice = parseKeyChoice(value))
            settings.keys.push_back(std::move(*choice));
    }
    else if (name == "palette")
    {
        if (const auto choice = paletteNamed(value))
            settings.palette = *choice;
    }
}
} // namespace

bool Settings::operator==(const Settings& other) const
{
    return fullscreen == other.fullscreen && windowWidth == other.windowWidth && windowHeight == other.windowHeight &&
           musicVolume == other.musicVolume && effectsVolume == other.effectsVolume && muted == other.muted &&
           speed == other.speed && antialiasing == other.antialiasing && speculation == other.speculation &&
           palette == other.palette && keys == other.keys;
}

Settings Settings::read(std::string_view text)
{
    // A file saved by an editor that marks its text as UTF-8 starts with a byte-order mark.
    constexpr std::string_view ByteOrderMark = "\xef\xbb\xbf";
    if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark)
        text.remove_prefix(ByteOrderMark.size());
    // Every line that names a setting is read, the first line too: a first line edited by hand
    // (or lost) costs none of the settings below it. The first line as written names no setting.
    Settings settings;
    while (!text.empty())
    {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // A file edited on another system may end its lines with a carriage return too.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        readLine(settings, line);
    }
    return settings;
}

std::string Settings::write() const
{
    std::string text = FirstLine + "\nfullscreen " + switchText(fullscreen) + "\nwindow " +
                       std::to_string(windowWidth) + ' ' + std::to_string(windowHeight) + "\nmusic-volume " +
                       std::to_string(musicVolume) + "\neffects-volume " + std::to_string(effectsVolume) + "\nmute " +
                       switchText(muted) + "\nspeed " + std::to_string(speed) + "\nantialiasing " +
                       std::to_string(antialiasing) + "\nspeculation " + switchText(speculation) + "\npalette " +
                       std::string(paletteName(palette)) + '\n';
    for (const KeyChoice& choice : keys)
        text += "key " + choice.action + ' ' + choice.key + '\n';
    return text;
}

Settings Settings::load(const std::filesystem::path& file)
{
    if (file.empty())
        return Settings();
    // Of a file too large to be ours, what a file of ours could hold is read: its whole lines
    // within the limit.
    std::optional<std::string> text = readFileStart(file, MaxFileBytes + 1);
    if (!text)
        return Settings();
    if (text->size() > MaxFileBytes)
    {
        const std::size_t lastLineEnd = text->rfind('\n', MaxFileBytes - 1);
        text->resize(lastLineEnd == std::string::npos ? 0 : lastLineEnd + 1);
    }
    return read(*text);
}

bool Settings::save(const std::filesystem::path& file) const
{
    if (file.empty())
        return false;
    // A settings file kept as a symbolic link is written through to its target, which keeps its
    // permissions; the link stays.
    const std::optional<std::filesystem::path> target = linkTarget(file);
    if (!target)
        return false;
    struct stat info;
    const mode_t mode = ::stat(target->c_str(), &info) == 0 && S_ISREG(info.st_mode) ? info.st_mode & 07777 : 0644;
    return writeWholeFile(*target, write(), mode);
}

std::filesystem::path Settings::playerFile(const char* xdgConfigHome, const char* home)
{
    namespace fs = std::filesystem;
    // A relative value such as "config" is passed over as if unset, since it would depend on the
    // folder the game was started from.
    if (xdgConfigHome && fs::path(xdgConfigHome).is_absolute())
        return fs::path(xdgConfigHome) / "quarantide" / FileName;
    if (home && fs::path(home).is_absolute())
        return fs::path(home) / ".config" / "quarantide" / FileName;
    return {};
}

std::filesystem::path Settings::playerFile()
{
    return playerFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::optional<unsigned> Settings::antialiasingLevel(std::string_view text)
{
    // Comparing text rather than numbers admits one spelling per level: "8" matches, "08" does
    // not.
    for (const unsigned level : {0u, 2u, 4u, 8u})
    {
        if (text == std::to_string(level))
            return level;
    }
    return std::nullopt;
}

std::optional<unsigned> Settings::environmentAntialiasing(const char* value, std::ostream& warnings)
{
    // An unset variable is no mistake, so it gives no level and no warning.
    if (!value)
        return std::nullopt;
    const std::optional<unsigned> level = antialiasingLevel(value);
    if (!level)
        warnings << "quarantide: QUARANTIDE_ANTIALIASING='" << value
                 << "' is not an antialiasing level (0, 2, 4 or 8): it is ignored" << std::endl;
    return level;
}
