#pragma once
#include <functional>

namespace game {

// Moves a popup in and out. Callbacks take no arguments and may be empty; each is called once,
// when its animation ends (never, if the popup dies first).
class IPopupAnimator {
public:
    virtual ~IPopupAnimator() = default;
    virtual void Show(std::function<void()> callback) = 0;
    virtual void Hide(std::function<void()> callback) = 0;
    virtual bool IsAnimating() const = 0;
};

// A sound played when an animator starts (the sound system binds its configured clip here).
using PopupSoundEffect = std::function<void()>;

} // namespace game
