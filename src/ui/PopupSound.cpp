/*
 * Plays popup sounds by name through SoundsManager, either at once or as a function to be called
 * later.
 */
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
    // Copied, so the returned function does not depend on the caller's pointer staying valid.
    std::string name = soundName ? soundName : "";
    return [name] { Play(name.c_str()); };
}

} // namespace game
