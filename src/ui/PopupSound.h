#pragma once
#include "ui/IPopupAnimator.h"

namespace game {

// The popups' sounds (names of SoundNames) through SoundsManager. Nothing happens while there
// is no sound manager (tests, tools), so a popup never needs one to work.
class PopupSound {
public:
    static void Play(const char* soundName);
    // For an animator's sound slot: plays the sound's first clip when called, at a random
    // pitch, as an important effect that is never discarded.
    static PopupSoundEffect Effect(const char* soundName);
};

} // namespace game
