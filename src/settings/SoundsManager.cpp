/*
 * Plays effects and music through audio sources that sit on the manager's own node. An effect
 * request passes the effects switch, then the optional discard window, then the pool, which hands
 * back a source or null; pitch, volume and clip are set on it just before it plays. Music has a
 * separate looping source, which the pool never hands out, and its switch pauses or resumes that
 * source. Both switches are read from the preferences in start and written back on every change.
 * lateUpdate closes the discard window and pumps the mixer.
 */
#include "settings/SoundsManager.h"

#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/node/Node.h"
#include "settings/MusicDirector.h"

#include <algorithm>

namespace game {
namespace {
// Booleans are stored as the integers 1 and 0 and read as true only when 1.
bool readBool(const char* key, bool defaultValue) { return engine::Prefs::getInt(key, defaultValue ? 1 : 0) == 1; }
// Saves at once, so a switch the player has just flipped does not wait for a later save.
void storeBool(const char* key, bool value) {
    engine::Prefs::setInt(key, value ? 1 : 0);
    engine::Prefs::save();
}
} // namespace

// No configuration field is set here: a caller who wants another pitch range, pool size or discard
// period sets it on the component of the returned node.
engine::Node& SoundsManager::Create(engine::Node& parent) {
    engine::Node& n = parent.addChild("SoundsManager");
    n.addComponent<SoundsManager>();
    n.addComponent<MusicDirector>();
    return n;
}

// The music source is kept out of _effectsSources, so an effect looking for an idle source cannot
// take it while music is stopped.
void SoundsManager::OnSingletonCreated() {
    auto& music = node().addComponent<engine::AudioSource>();
    music.setLoop(true);
    _musicSource.reset(&music);
}

// A key that was never stored reads as true, so both switches start on for a new player.
void SoundsManager::start() {
    _soundEnabled = readBool(k_soundEnabled, true);
    _musicEnabled = readBool(k_musicEnabled, true);
}

void SoundsManager::lateUpdate() {
    // Unscaled: the window is about bursts the player hears, and a paused game clock (time
    // scale 0) must not hold a clip in the window for ever.
    _soundsDiscardPeriodCount += engine::time().unscaledDeltaTime();
    // The window runs on a steady beat, not from the moment a clip was played. With 0.1 s, a clip
    // played 0.09 s into a window may sound again about 0.01 s later.
    if (_soundsDiscardPeriodCount >= _identicalSoundsDiscardPeriod) {
        _soundsDiscardPeriodCount = 0.0f;
        _currentRestrictedSounds.clear();
    }
    // Keeps the clock-driven null output in step and frees clips the device has let go of.
    engine::Mixer::shared().pump();
}

// --- effects ---------------------------------------------------------------------------------

void SoundsManager::PlaySoundEffect(const engine::AudioClipPtr& clip, bool randomizePitch, bool isImportantSound,
                                    bool discardSameSoundsInOneFrame, std::optional<FloatRange> customPitchRange) {
    if (!_soundEnabled || !clip) return;
    // The insert both tests and records the clip. It runs only with the flag set, so a play
    // without the flag neither checks the window nor fills it.
    if (discardSameSoundsInOneFrame && !_currentRestrictedSounds.insert(clip).second) return;
    engine::AudioSource* source = GetSoundEffectsSource(isImportantSound);
    if (!source) return;
    float pitch = 1.0f;
    if (randomizePitch) {
        // The caller's range replaces _pitchRange for this one play; without it the default gives
        // a pitch from 0.95 to 1.05.
        const FloatRange range = customPitchRange.value_or(_pitchRange);
        pitch = engine::Random::shared().range(range.min, range.max);
    }
    source->setPitch(pitch);
    // The volume goes back to full as the pitch does: a volume set by SoundManagerExtension
    // for one effect must not carry over to the next effect that lands on this source.
    source->setVolume(1.0f);
    source->setClip(clip);
    source->play();
}

void SoundsManager::PlayRandomSoundEffect(const std::vector<engine::AudioClipPtr>& clips, bool randomizePitch,
                                          bool isImportantSound, bool discardSameSoundsInOneFrame,
                                          std::optional<FloatRange> customPitchRange) {
    if (clips.empty() || !_soundEnabled) return;
    // The index is in bounds because the integer range leaves out its upper end: three clips give
    // 0, 1 or 2.
    const auto& clip = clips[static_cast<std::size_t>(engine::Random::shared().range(0, static_cast<int>(clips.size())))];
    PlaySoundEffect(clip, randomizePitch, isImportantSound, discardSameSoundsInOneFrame, customPitchRange);
}

void SoundsManager::PlaySoundEffect(const SoundConfig* soundConfig) {
    if (!soundConfig || soundConfig->audioClips.empty()) return;
    if (soundConfig->audioClips.size() == 1)
        PlaySoundEffect(soundConfig->audioClips.front(), soundConfig->RandomizePitch(), true, false, std::nullopt);
    else
        PlayRandomSoundEffect(soundConfig->audioClips, soundConfig->RandomizePitch(), true, false, std::nullopt);
}

engine::AudioSource* SoundsManager::GetSoundEffectsSource(bool isImportantSound) {
    // The references are weak, so one whose source has been destroyed reads as null. Dropping
    // those first keeps the loop below from following a null and lets the size check count live
    // sources.
    std::erase_if(_effectsSources, [](const auto& s) { return !s; });
    for (auto& s : _effectsSources)
        if (!s->isPlaying()) return s.get();
    if (static_cast<int>(_effectsSources.size()) < _maxSoundSources) {
        auto& source = node().addComponent<engine::AudioSource>();
        _effectsSources.emplace_back(&source);
        return &source;
    }
    // With ten sources all playing and a limit of 10, an important sound cuts off the first source
    // and another sound gets null, so it is not played. The empty check matters when the limit is
    // 0.
    if (isImportantSound && !_effectsSources.empty()) return _effectsSources.front().get();
    return nullptr;
}

engine::AudioSource* SoundsManager::GetMusicSource() const { return _musicSource.get(); }

std::vector<engine::AudioSource*> SoundsManager::AudioSources() const {
    std::vector<engine::AudioSource*> out;
    // Looks through the node's components rather than the pool, so the music source is found too;
    // a source already marked for destruction is left out.
    for (auto& c : node().components())
        if (auto* s = dynamic_cast<engine::AudioSource*>(c.get()); s && !c->destroyRequested()) out.push_back(s);
    return out;
}

// --- music -----------------------------------------------------------------------------------

void SoundsManager::PlayMusic(const SoundConfig* soundConfig) {
    if (!soundConfig || soundConfig->audioClips.empty()) return;
    PlayMusic(soundConfig->audioClips.front());
}

void SoundsManager::PlayMusic(const engine::AudioClipPtr& clip) {
    engine::AudioSource* music = _musicSource.get();
    if (!music) return;
    // Asking again for the current track leaves it running, so a screen can request its music
    // without making it jump back to the beginning.
    if (_musicEnabled && music->isPlaying() && music->clip() == clip) return;
    if (music->isPlaying()) music->stop();
    music->setClip(clip);
    // With music off the clip just waits on the source for ResumeMusic. _lastPlayedClip is left
    // alone then, as the track was not started. A null clip ends here with the old track stopped.
    if (_musicEnabled && clip) {
        music->play();
        _lastPlayedClip = clip;
    }
}

void SoundsManager::StopMusic() {
    engine::AudioSource* music = _musicSource.get();
    if (music && music->isPlaying()) music->stop();
}

void SoundsManager::StopMusic(const SoundConfig* soundConfig) {
    engine::AudioSource* music = _musicSource.get();
    if (!music || !soundConfig || soundConfig->audioClips.empty()) return;
    if (music->isPlaying() && music->clip() == soundConfig->audioClips.front()) music->stop();
}

// Leaves the clip on the source, which is what ResumeMusic needs in order to go on.
void SoundsManager::PauseMusic() {
    engine::AudioSource* music = _musicSource.get();
    if (music && music->clip()) music->pause();
}

void SoundsManager::ResumeMusic() {
    engine::AudioSource* music = _musicSource.get();
    if (!_musicEnabled || !music || !music->clip()) return;
    // The paused case comes first so that the track goes on from where it stopped. A clip set
    // while music was off is neither paused nor playing, and is started by play.
    if (music->isPaused()) music->unPause();
    else if (!music->isPlaying()) music->play();
}

void SoundsManager::PlayRandomMusic(const std::vector<engine::AudioClipPtr>& clips, bool excludeLastPlayedClip) {
    if (clips.empty()) return;
    std::vector<engine::AudioClipPtr> candidates = clips;
    if (excludeLastPlayedClip && _lastPlayedClip) {
        // With tracks A and B and A started last, B is the sole candidate. With A alone the list
        // becomes empty, so the full list is put back and A is picked.
        std::erase(candidates, _lastPlayedClip);
        if (candidates.empty()) candidates = clips;
    }
    const auto pick = static_cast<std::size_t>(engine::Random::shared().range(0, static_cast<int>(candidates.size())));
    PlayMusic(candidates[pick]);
}

// Muting is separate from the music switch: it is not stored, and it neither pauses nor stops the
// track.
void SoundsManager::MuteMusic(bool mute) {
    if (auto* music = _musicSource.get()) music->setMute(mute);
}

bool SoundsManager::MusicIsMuted() const {
    auto* music = _musicSource.get();
    return music && music->mute();
}

// --- switches --------------------------------------------------------------------------------

void SoundsManager::SetSoundEnabled(bool soundEnabled) {
    _soundEnabled = soundEnabled;
    storeBool(k_soundEnabled, soundEnabled);
}

void SoundsManager::SetMusicEnabled(bool musicEnabled) {
    // The field must change before ResumeMusic is called, because ResumeMusic does nothing while
    // _musicEnabled is false.
    _musicEnabled = musicEnabled;
    storeBool(k_musicEnabled, musicEnabled);
    if (musicEnabled) ResumeMusic();
    else PauseMusic();
}

// --- extension -------------------------------------------------------------------------------

void SoundManagerExtension::PlaySoundEffect(SoundsManager* soundsManager, const engine::AudioClipPtr& clip,
                                            bool randomizePitch, float volume, bool isImportantSound,
                                            bool discardSameSoundsInOneFrame,
                                            std::optional<FloatRange> customPitchRange) {
    if (!soundsManager) return;
    // The volume has to be set after this call, since PlaySoundEffect puts the source back to full
    // volume.
    soundsManager->PlaySoundEffect(clip, randomizePitch, isImportantSound, discardSameSoundsInOneFrame,
                                   customPitchRange);
    if (!clip) return;
    // Sources are matched by clip because PlaySoundEffect does not say which one it used. If the
    // same clip is still on two sources, both take the new volume.
    for (engine::AudioSource* source : soundsManager->AudioSources())
        if (source->clip() == clip) source->setVolume(volume);
}

} // namespace game
