/*
 * Runs a popup's life from its invisible start to its destruction. awake hides it and sets up its
 * focus scope, SetupPopup picks the animator, connects the background tap and makes it visible,
 * and Show and Hide hand the motion to the animator. Hide can be reached from a background tap,
 * the focus scope, the autohide timer or a direct call, and hiding_ lets just the first through.
 * The signals and callbacks on that path may destroy the popup, so a weak reference is tested
 * after each before the object is used again.
 */
#include "ui/BasePopupVC.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/node/EventTrigger.h"
#include "engine/node/Focusable.h"
#include "engine/node/Graphic.h"
#include "engine/node/Button.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "services/ScreenReader.h"
#include "settings/LocalizedText.h"
#include "ui/IPopupAnimator.h"

namespace game {

engine::Signal<BasePopupVC*>& BasePopupVC::PopupWillHideEvent() {
    // A function-local static is built on first use, so connecting does not depend on the order in
    // which globals are initialised.
    static engine::Signal<BasePopupVC*> s;
    return s;
}

engine::Signal<BasePopupVC*>& BasePopupVC::PopupDidHideEvent() {
    static engine::Signal<BasePopupVC*> s;
    return s;
}

std::function<bool(engine::Node&)>& BasePopupVC::ReleaseAddressableInstance() {
    static std::function<bool(engine::Node&)> f;
    return f;
}

void BasePopupVC::awake() {
    // Nothing may flash between creation and set-up.
    SetInvisible(true);
    // Keyboard focus stays inside the popup while it is open.
    auto* scope = node().getComponent<engine::FocusScope>();
    if (!scope) scope = &node().addComponent<engine::FocusScope>();
    // A message without buttons goes on with Enter as with a tap anywhere.
    scope->onEmptyActivate = [self = engine::WeakRef<BasePopupVC>(this)] {
        if (BasePopupVC* p = self.get()) p->PopupBgTapped();
    };
}

IPopupAnimator* BasePopupVC::animator() const {
    // The reference is kept to the component, whose life can be tracked, and cast back to the
    // interface on use. The result is null if no animator was found or it has died.
    return dynamic_cast<IPopupAnimator*>(popupAnimator.get());
}

void BasePopupVC::SetupPopup(std::function<void()> hideCallback, IPopupAnimator* given) {
    // A given animator that is not a component is passed over, and the one on the popup's node is
    // looked up instead.
    engine::Component* a = given ? dynamic_cast<engine::Component*>(given) : nullptr;
    if (!a) a = dynamic_cast<engine::Component*>(node().getComponent<IPopupAnimator>());
    popupAnimator = a;
    didHideCallback = std::move(hideCallback);

    engine::EventTrigger* trigger = nullptr;
    if (auto* bg = popupBg.get()) trigger = bg->node().getComponent<engine::EventTrigger>();
    // Modal while its backdrop takes taps; a bubble over the board keeps no keyboard focus.
    if (auto* bg = popupBg.get())
        if (auto* scope = node().getComponent<engine::FocusScope>()) scope->holdFocusWhileTaking(*bg);
    if (trigger) {
        // One entry however often the popup is set up: a second would hide it twice.
        engine::WeakRef<BasePopupVC> self(this);
        bgTap_ = trigger->add(engine::EventTriggerType::PointerClick, [self](engine::PointerEventData&) {
            if (auto* p = self.get()) p->PopupBgTapped();
        });
    } else {
        // Set-up goes on without the trigger: the popup still becomes visible, but no background
        // tap is connected.
        engine::Log::error("eventTrigger not set on popup bg image");
    }
    SetInvisible(false);
}

void BasePopupVC::Show(std::function<void()> showCallback) {
    if (ScreenReader& reader = ScreenReader::Instance(); spokenOnShow && reader.IsOn()) reader.PopupOpened(SpokenTexts());
    if (IPopupAnimator* a = animator()) {
        a->Show(std::move(showCallback));
        return;
    }
    engine::Log::error("Popup '" + node().name() + "' has no animator; shown without animation");
    // With no animation to wait for, the callback runs at once, so the caller's next step is not
    // lost.
    if (showCallback) showCallback();
}

std::vector<std::string> BasePopupVC::SpokenTexts() const {
    std::vector<engine::Label*> labels;
    node().getComponentsInChildren<engine::Label>(labels);
    std::vector<std::string> texts;
    for (const engine::Label* l : labels) {
        if (!l->enabled || l->color.a <= 0 || l->text().empty()) continue;
        bool onButton = false;
        // Climbs from the label towards the popup's root and stops before it, so a Button on the
        // root itself would not silence the whole popup.
        for (const engine::Node* n = &l->node(); n && n != &node() && !onButton; n = n->parent())
            onButton = n->getComponent<engine::Button>() != nullptr;
        if (onButton) continue;
        // A label whose text is still its key (its LocalizedText has not run yet) is read as
        // the text it is about to show.
        const LocalizedText* localized = l->node().getComponent<LocalizedText>();
        texts.push_back(localized && !localized->Localized() ? LocalizedText::T(l->text()) : l->text());
    }
    return texts;
}

void BasePopupVC::Hide() {
    if (hiding_) return;
    // Set before the signal goes out, so a handler that calls Hide again returns at the guard
    // above.
    hiding_ = true;
    // Focus goes back below at once, not after the hide animation.
    if (auto* scope = node().getComponent<engine::FocusScope>()) scope->open = false;
    engine::WeakRef<BasePopupVC> self(this);
    PopupWillHideEvent().emit(this);
    if (!self) return;
    if (willHideCallback) {
        // A copy is called because the callback may replace willHideCallback, or destroy the popup
        // that holds it, while it runs.
        auto cb = willHideCallback;
        cb();
        if (!self) return;
    }
    autohideEnabled = false;
    // Looks the popup up again when the animator is done, since it may have died during the
    // animation. Destruction comes last, so the listeners and the callback still find the node in
    // place.
    auto finished = [self] {
        BasePopupVC* p = self.get();
        if (!p) return;
        PopupDidHideEvent().emit(p);
        if (!self) return;
        if (p->didHideCallback) {
            auto cb = p->didHideCallback;
            cb();
            if (!self) return;
        }
        p->DestroyPopup();
    };
    if (IPopupAnimator* a = animator()) {
        a->Hide(std::move(finished));
    } else {
        engine::Log::error("Popup '" + node().name() + "' has no animator; hidden without animation");
        finished();
    }
}

void BasePopupVC::DestroyPopup() {
    if (instantiatedWithAddressables) {
        auto& release = ReleaseAddressableInstance();
        // True means the hook has dealt with the node, so it must not be destroyed here as well.
        if (release && release(node())) return;
        engine::Log::error("Popup '" + node().name() + "' could not be released through the asset system; destroyed");
    }
    node().destroy();
}

void BasePopupVC::ScheduleAutohideAfter(float seconds) {
    // Each call starts the count afresh: a 3 second wait renewed after 2 seconds ends 5 seconds
    // after the first call.
    showDuration = 0;
    hideAfterSeconds = seconds;
    autohideEnabled = true;
}

void BasePopupVC::fixedUpdate() {
    if (!autohideEnabled) return;
    showDuration += engine::time().fixedDeltaTime();
    // Tested after the step is added: with steps of 0.02 s, a wait of 0.05 s ends on the third
    // step. A wait of zero or less ends on the next one.
    if (showDuration >= hideAfterSeconds) {
        autohideEnabled = false;
        Hide();
    }
}

BasePopupVC* BasePopupVC::SetHideOnBgTapEnabled(bool hideOnBgTap) {
    hideOnBgTapEnabled = hideOnBgTap;
    return this;
}

void BasePopupVC::SetPopupBgTouchInterceptEnabled(bool intercept) {
    // Both images can catch touches, so they are switched together; otherwise one could go on
    // blocking what lies below.
    if (auto* own = node().getComponent<engine::Image>()) own->raycastTarget = intercept;
    if (auto* bg = popupBg.get()) bg->raycastTarget = intercept;
}

void BasePopupVC::SetInvisible(bool invisible) {
    auto* group = node().getComponent<engine::CanvasGroup>();
    if (!group) {
        engine::Log::error("Failed to find canvas group on the popup");
        return;
    }
    // Changes just the alpha: the node stays active, and its components can be set up while it is
    // unseen.
    group->alpha = invisible ? 0.0f : 1.0f;
}

void BasePopupVC::PopupBgTapped() {
    // Background taps, empty activation and close buttons wired to this method share the one flag,
    // so clearing it turns them off together. Direct calls to Hide and the autohide timer are not
    // affected.
    if (hideOnBgTapEnabled) Hide();
}

bool BasePopupVC::IsAnimating() const {
    IPopupAnimator* a = animator();
    return a && a->IsAnimating();
}

} // namespace game
