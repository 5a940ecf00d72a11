#include "ui/PopupSound.h"

#include "settings/SoundConfig.h"
#include "settings/SoundsManager.h"

#include <string>

namespace game {

void PopupSound::Play(const char* soundName) {
    SoundsManager* sounds = SoundsManager::Instance();
    if (!sounds || !soundName) return;
    // Configs are loaded once and cached by name.
    auto config = SoundConfig::Load(soundName);
    sounds->PlaySoundEffect(config.get());
}

PopupSoundEffect PopupSound::Effect(const char* soundName) {
    std::string name = soundName ? soundName : "";
    return [name] {
        SoundsManager* sounds = SoundsManager::Instance();
        if (!sounds) return;
        auto config = SoundConfig::Load(name);
        if (!config || config->audioClips.empty()) return;
        // A popup's motion always varies its pitch a little, whatever the sound's own flag says.
        sounds->PlaySoundEffect(config->audioClips.front(), true, true, false, std::nullopt);
    };
}

} // namespace game
