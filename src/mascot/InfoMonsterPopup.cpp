/*
 * Creates the speech bubble on a cleared popup stack, fills in its text and face, and shows it
 * with an effect sized to the finished bubble. Creation and showing are separate steps: the create
 * functions run Setup, which also aims the bubble, and the caller then calls Show. Show reads the
 * bubble's size only after the base popup has been shown and its layout forced. A missing template
 * or face is logged, and the bubble carries on without it.
 */
#include "mascot/InfoMonsterPopup.h"

#include "engine/core/Log.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/node/Layout.h"
#include "mascot/BaseAC.h"
#include "mascot/CirclesFireWorkAC.h"
#include "mascot/RateVC.h"
#include "mascot/ScaleAnimator.h"
#include "settings/LocalizedText.h"
#include "ui/PopupPopAnimator.h"
#include "ui/PopupsController.h"

namespace game {

InfoMonsterPopup* InfoMonsterPopup::CreateInfoMonsterPopup(PopupsController& controller, const std::string& messageKey,
                                                           Emotion emotion, std::function<void(bool)> action) {
    // Done before the creation, so the new bubble is not among the popups being hidden.
    controller.HideAllPopups();
    InfoMonsterPopup* popup = controller.Create<InfoMonsterPopup>();
    if (!popup) {
        engine::Log::error("InfoMonsterPopup: the popup stack has no speech bubble template");
        return nullptr;
    }
    popup->Setup(LocalizedText::T(messageKey), emotion);
    // For None the action is dropped without a single call, neither false nor true.
    if (emotion != Emotion::None) popup->SetActionDisabledWhenPopupIsActiveAndEnableWhenHided(std::move(action));
    return popup;
}

InfoMonsterPopup* InfoMonsterPopup::CreateInfoMonsterPopup(PopupsController& controller, const std::string& messageKey,
                                                           Emotion emotion, std::function<void(bool)> action,
                                                           float autohideAfterSeconds) {
    InfoMonsterPopup* popup = CreateInfoMonsterPopup(controller, messageKey, emotion, std::move(action));
    if (popup) popup->ScheduleAutohideAfter(autohideAfterSeconds);
    return popup;
}

void InfoMonsterPopup::Setup(const std::string& message, Emotion emotion) {
    if (engine::Label* l = messageLabel.get()) l->setText(message);
    SetupPopup({});
    AimAtTarget();
    emotion_ = emotion;
    // Enum values start at 1 and the vector at 0: Smile gives 0, Wonder 1. None gives -1, which
    // matches no index, so every face is switched off.
    const int shown = static_cast<int>(emotion) - 1;
    for (std::size_t i = 0; i < emotions.size(); ++i) {
        engine::Node* e = emotions[i].get();
        if (!e) continue;
        const bool on = static_cast<int>(i) == shown;
        e->setActive(on);
        if (auto* pop = on ? e->getComponent<ScaleAnimator>() : nullptr) pop->Play();
    }
    if (emotion != Emotion::None && (shown < 0 || static_cast<std::size_t>(shown) >= emotions.size() || !emotions[static_cast<std::size_t>(shown)]))
        engine::Log::error("InfoMonsterPopup: no object for emotion " + std::to_string(static_cast<int>(emotion)));
}

void InfoMonsterPopup::SetupRateVC(std::int32_t packNumber, std::int32_t levelNumber, const std::string& word,
                                   const std::string& description) {
    if (RateVC* r = rateVC.get()) r->Setup(packNumber, levelNumber, word, description);
}

void InfoMonsterPopup::AimAtTarget() {
    engine::Node* target = pointTarget.get();
    auto* pop = node().getComponent<PopupPopAnimator>();
    if (!target || !pop) return;
    engine::Rect r = target->worldRect();
    pop->SetTargetWorldPosition({r.center().x, r.yMax()});
}

void InfoMonsterPopup::Show(Animation anim, std::function<void()> showCallback) {
    // The bubble itself is shown first; each early return below costs only the effect.
    BasePopupVC::Show(std::move(showCallback));
    const auto i = static_cast<std::size_t>(anim);
    if (i >= animationTemplates.size() || !animationTemplates[i]) {
        engine::Log::error("InfoMonsterPopup: no effect template " + std::to_string(i));
        return;
    }
    engine::Node* parent = animationParent.get();
    if (!parent) parent = &node();
    // Centred on the bubble where the animator has just put it, and as wide as it.
    engine::Vec2 bubbleSize{0, 0};
    auto* pop = node().getComponent<PopupPopAnimator>();
    if (engine::Node* body = pop ? pop->rectTransform.get() : nullptr) {
        // The text may have changed the bubble's height since the last layout, and the size is
        // read on the next lines.
        engine::forceLayout(*body);
        const auto& r = body->rectValue();
        bubbleSize = r.sizeDelta;
        // Steps from the pivot to the middle: with a pivot y of 0 and a height of 300 the centre
        // lies 150 higher; a central pivot adds nothing.
        const engine::Vec2 centre = body->worldPosition() + engine::Vec2{(0.5f - r.pivot.x) * bubbleSize.x, (0.5f - r.pivot.y) * bubbleSize.y};
        // When the bubble's own node stands in as parent it must not move, or the whole popup
        // would shift.
        if (parent != &node()) parent->setWorldPosition(centre);
    }
    engine::Node& effect = animationTemplates[i].Build(*parent);
    auto* ac = effect.getComponent<BaseAC>();
    if (!ac) {
        engine::Log::error("InfoMonsterPopup: effect template " + std::to_string(i) + " built no animation");
        // Without a BaseAC nothing would run the end steps that remove the effect.
        effect.destroy();
        return;
    }
    // An 860 x 300 bubble gives a burst shape of 817 x 270. With no measured width the size from
    // the template stays.
    if (auto* circles = dynamic_cast<CirclesFireWorkAC*>(ac); circles && bubbleSize.x > 0)
        circles->Setup(*parent, {bubbleSize.x * 0.95f, bubbleSize.y * 0.9f});
    ac->Play();
}

void InfoMonsterPopup::SetTextAlpha(float alpha) {
    if (engine::Label* l = messageLabel.get()) l->color = l->color.withAlpha(alpha);
}

void InfoMonsterPopup::SetActionDisabledWhenPopupIsActiveAndEnableWhenHided(std::function<void(bool)> action) {
    // Calling an empty std::function throws, so nothing is called or registered for one.
    if (!action) return;
    action(false);
    // The callback keeps its own copy, so whatever the action captures must still be valid when
    // the bubble hides.
    SetWillHideCallback([action] { action(true); });
}

} // namespace game
