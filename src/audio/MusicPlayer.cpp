// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/MusicPlayer.hpp"

#include "files/PrintableText.hpp"
#include "resources/AssetPaths.hpp"
#include "resources/SoundFileCheck.hpp"

#include <cstdint>
#include <stdexcept>

namespace
{
/// Samples of the track decoded to tell that it is music: a fraction of a second.
constexpr std::uint64_t FirstSamplesChecked = 16384;
} // namespace

MusicPlayer::MusicPlayer(SoundOutput output)
{
    if (output == SoundOutput::Device)
        m_music.emplace();
}

void MusicPlayer::play(const std::string& name)
{
    // The track's first samples are decoded before it plays, with a sound device or without, so
    // that a file that only looks like music ends the game alike and at once. The message names
    // the track as the game asks for it, by its bare name.
    const std::string path = MusicDirectory + name;
    if (!decodesAsSound(path, FirstSamplesChecked) || (m_music && !m_music->openFromFile(path)))
        throw std::runtime_error("Music " + printableText(name) + " could not be loaded.");
    if (!m_music)
        return;
    m_music->setVolume(m_volume);
    m_music->setLoop(true);
    m_music->play();
}

void MusicPlayer::setVolume(float percent)
{
    m_volume = percent;
    if (m_music)
        m_music->setVolume(percent);
}
