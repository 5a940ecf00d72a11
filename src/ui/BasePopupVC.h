#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Image;
class Node;
}

namespace game {

class IPopupAnimator;

// Base of every popup view. Life: created invisible (by PopupsController::Create, or by a
// prefab builder) -> SetupPopup makes it visible -> Show runs the animator -> Hide raises
// PopupWillHideEvent, runs the hide animation, raises PopupDidHideEvent, calls the hide
// callback and destroys the popup (at the end of that frame). A popup is never reused.
//
// Prefab builders add the popup's CanvasGroup before the view: the view makes itself
// invisible as soon as it is attached.
class BasePopupVC : public engine::Behaviour {
public:
    std::function<void()> didHideCallback;
    std::function<void()> willHideCallback;
    // The animator in use; set by SetupPopup (given, else the one on the popup's node).
    engine::WeakRef<engine::Component> popupAnimator;
    bool hideOnBgTapEnabled = false;
    // Auto-hide: seconds counted since ScheduleAutohideAfter, on the fixed-rate steps.
    float showDuration = 0;
    bool autohideEnabled = false;
    float hideAfterSeconds = 0;
    bool instantiatedWithAddressables = false;
    // Full-screen background; carries an EventTrigger that receives its taps.
    engine::WeakRef<engine::Image> popupBg;
    // The screen reader reads the popup out as it is shown; off where the opener speaks for
    // it (the mascot's bubbles, whose clue or verdict the game scene says itself).
    bool spokenOnShow = true;

    // Process-wide: every popup raises them, every enabled controller listens. The popup is
    // alive during the call.
    static engine::Signal<BasePopupVC*>& PopupWillHideEvent();
    static engine::Signal<BasePopupVC*>& PopupDidHideEvent();

    // Releases a popup made through the addressable asset system; set by that system. Empty
    // (or returning false): the popup's node is destroyed instead.
    static std::function<bool(engine::Node&)>& ReleaseAddressableInstance();

    bool HideOnBgTapEnabled() const { return hideOnBgTapEnabled; }

    // Called by popup classes from their own Setup. `popupAnimator` may be null: the animator
    // component on the popup's node is used.
    void SetupPopup(std::function<void()> hideCallback, IPopupAnimator* animator = nullptr);
    void Show(std::function<void()> showCallback = {});
    // Starts hiding; a popup already hiding ignores further calls (its callbacks run once).
    void Hide();
    void DestroyPopup();

    void ScheduleAutohideAfter(float seconds);
    BasePopupVC* SetHideOnBgTapEnabled(bool hideOnBgTap);
    void SetPopupBgTouchInterceptEnabled(bool intercept);
    void SetWillHideCallback(std::function<void()> callback) { willHideCallback = std::move(callback); }
    void SetInstantiatedWithAddressables(bool value) { instantiatedWithAddressables = value; }
    void SetInvisible(bool invisible);
    // For a close button: Hide() when hideOnBgTapEnabled.
    void PopupBgTapped();
    bool IsAnimating() const;
    bool IsHiding() const { return hiding_; }
    // What the screen reader says as the popup opens: its texts in reading order (the title
    // first), leaving out the buttons' captions, which are read as the buttons get focus.
    virtual std::vector<std::string> SpokenTexts() const;

protected:
    void awake() override;
    void fixedUpdate() override;

    IPopupAnimator* animator() const;

private:
    engine::ScopedConnection bgTap_;
    bool hiding_ = false;
};

} // namespace game
