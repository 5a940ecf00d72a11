#pragma once
#include "core/CoreSingletonComponent.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "settings/SoundConfig.h"

#include <optional>
#include <set>
#include <vector>

namespace engine {
class AudioSource;
class Node;
} // namespace engine

namespace game {

// Sound effects on a small pool of audio sources that only grows (up to _maxSoundSources),
// and one music track on its own looping source; both are components on the manager's
// object, each holding one mixer voice. Two player switches, effects on and music on, are
// kept in the preference store. Main thread only.
class SoundsManager : public CoreSingletonComponent<SoundsManager> {
public:
    static constexpr const char* k_soundEnabled = "ZR_soundEnabled";
    static constexpr const char* k_musicEnabled = "ZR_musicEnabled";

    // Configuration.
    FloatRange _pitchRange{0.95f, 1.05f};
    int _maxSoundSources = 10;
    float _identicalSoundsDiscardPeriod = 0.1f;  // seconds

    // The manager's object (a prefab for the startup sequence's manager list).
    static engine::Node& Create(engine::Node& parent);

    // Plays `clip` on a free source (see GetSoundEffectsSource) at pitch 1 and volume 1, or at
    // a random pitch in customPitchRange (else _pitchRange) when randomizePitch is set. With
    // discardSameSoundsInOneFrame, a clip already played in the current discard window is
    // dropped. Nothing while effects are off or without a clip.
    void PlaySoundEffect(const engine::AudioClipPtr& clip, bool randomizePitch, bool isImportantSound,
                         bool discardSameSoundsInOneFrame, std::optional<FloatRange> customPitchRange);
    // One of `clips`, chosen uniformly; nothing for an empty list or while effects are off.
    void PlayRandomSoundEffect(const std::vector<engine::AudioClipPtr>& clips, bool randomizePitch,
                               bool isImportantSound, bool discardSameSoundsInOneFrame,
                               std::optional<FloatRange> customPitchRange);
    // The config's clip (a random one of several) with its pitch flag, as an important effect,
    // not discarded. Nothing for a null config or an empty clip list.
    void PlaySoundEffect(const SoundConfig* soundConfig);

    // The config's first clip as music; nothing for a null or empty config.
    void PlayMusic(const SoundConfig* soundConfig);
    // A track that is already playing is not restarted. With music off the clip is put on the
    // music source but not played, so that turning music on starts it.
    void PlayMusic(const engine::AudioClipPtr& clip);
    // Stops the music source if it is playing.
    void StopMusic();
    // Stops the music only if it is playing the config's first clip.
    void StopMusic(const SoundConfig* soundConfig);
    void PauseMusic();
    // With music on: goes on with a paused track, or starts the one on the source again.
    void ResumeMusic();
    // A random track of `clips`, leaving out the one started last when asked and another is
    // left; when it is the only one, it is the candidate (and keeps playing if it plays).
    void PlayRandomMusic(const std::vector<engine::AudioClipPtr>& clips, bool excludeLastPlayedClip);
    void MuteMusic(bool mute);
    bool MusicIsMuted() const;

    // Set the switch, store its key and save the preference store. Turning music off pauses
    // the track; turning it on resumes it.
    void SetSoundEnabled(bool soundEnabled);
    void SetMusicEnabled(bool musicEnabled);
    bool SoundEnabled() const { return _soundEnabled; }
    bool MusicEnabled() const { return _musicEnabled; }

    // The first idle source of the pool; else a new one while the pool is below
    // _maxSoundSources; else the first source (interrupting it) for an important sound and
    // null for another. Valid during the current call only.
    engine::AudioSource* GetSoundEffectsSource(bool isImportantSound);
    engine::AudioSource* GetMusicSource() const;
    // Every audio source on the manager's object (the pool and the music source); valid during
    // the current call only.
    std::vector<engine::AudioSource*> AudioSources() const;
    std::size_t EffectsSourceCount() const { return _effectsSources.size(); }

protected:
    void OnSingletonCreated() override;
    void start() override;
    void lateUpdate() override;

private:
    std::vector<engine::WeakRef<engine::AudioSource>> _effectsSources;
    engine::WeakRef<engine::AudioSource> _musicSource;
    bool _soundEnabled = true;
    bool _musicEnabled = true;
    std::set<engine::AudioClipPtr> _currentRestrictedSounds;
    float _soundsDiscardPeriodCount = 0.0f;
    engine::AudioClipPtr _lastPlayedClip;
};

// Plays an effect at a given volume.
namespace SoundManagerExtension {
// PlaySoundEffect with every argument but `volume`, then sets `volume` on every audio source
// of the manager whose clip is `clip`. Nothing for a null manager.
void PlaySoundEffect(SoundsManager* soundsManager, const engine::AudioClipPtr& clip, bool randomizePitch,
                     float volume, bool isImportantSound, bool discardSameSoundsInOneFrame,
                     std::optional<FloatRange> customPitchRange);
} // namespace SoundManagerExtension

} // namespace game
