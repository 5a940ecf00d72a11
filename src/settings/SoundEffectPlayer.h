#pragma once
#include "engine/node/Component.h"
#include "settings/SoundConfig.h"

#include <memory>

namespace game {

// Plays a configured effect through SoundsManager when asked (letter buttons on tap) or when
// it starts. Configuration fields, set by whoever builds the object.
class SoundEffectPlayer : public engine::Behaviour {
public:
    std::shared_ptr<const SoundConfig> _soundEffectConfig;
    bool _randomizePitch = false;
    bool _playOnStart = false;
    FloatRange _pitchRange{0.95f, 1.05f};
    bool _isImportantSound = true;
    bool _discardSameSoundsInOneFrame = false;

    // Logs "Missing sound effect config file" without a config; nothing for an empty one.
    void PlayEffect();

protected:
    void start() override;
};

} // namespace game
