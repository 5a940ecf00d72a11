/*
 * Forwards a configured effect to SoundsManager, picking at random when there are several clips.
 * Pitch randomizing follows this component's own flag, not the one in the config.
 */
#include "settings/SoundEffectPlayer.h"

#include "engine/core/Log.h"
#include "settings/SoundsManager.h"

namespace game {

void SoundEffectPlayer::start() {
    if (_playOnStart) PlayEffect();
}

void SoundEffectPlayer::PlayEffect() {
    if (!_soundEffectConfig) {
        engine::Log::error("Missing sound effect config file");
        return;
    }
    const auto& clips = _soundEffectConfig->audioClips;
    SoundsManager* sounds = SoundsManager::Instance();
    // Without a manager the request is dropped silently; only a missing config is logged.
    if (clips.empty() || !sounds) return;
    if (clips.size() == 1)
        sounds->PlaySoundEffect(clips.front(), _randomizePitch, _isImportantSound, _discardSameSoundsInOneFrame,
                                _pitchRange);
    else
        sounds->PlayRandomSoundEffect(clips, _randomizePitch, _isImportantSound, _discardSameSoundsInOneFrame,
                                      _pitchRange);
}

} // namespace game
