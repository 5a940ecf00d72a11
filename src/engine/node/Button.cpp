/*
 * Turns pointer events into a tint, a scale and a click signal. The press, release, enter and exit
 * handlers only set two flags and call applyState(), which works out the state and shows it when
 * it differs from shown_. lateUpdate() makes the same call, and the click handler emits without
 * touching the visuals.
 */
#include "engine/node/Button.h"

#include "engine/node/Graphic.h"
#include "engine/node/Node.h"
#include "engine/tween/Tween.h"

namespace engine {

bool Button::IsInteractable() const { return interactable && CanvasGroup::groupInteractable(node()); }

Graphic* Button::target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    if (!targetPath_.empty()) {
        // The search waits until now because clone() returns a button that is not yet attached to
        // a node.
        if (Node* n = node().find(targetPath_)) {
            auto* self = const_cast<Button*>(this);
            self->targetGraphic = n->getComponent<Graphic>();
            self->targetPath_.clear();
            return targetGraphic.get();
        }
        // Until the path resolves nothing is tinted, rather than the wrong graphic on the button's
        // own node.
        return nullptr;
    }
    return node().getComponent<Graphic>();
}

Button::State Button::state() const {
    if (!IsInteractable()) return State::Disabled;
    // A press dragged off the button shows Normal, and Pressed again if the pointer returns before
    // release.
    if (pressed_ && inside_) return State::Pressed;
    if (inside_) return State::Highlighted;
    return State::Normal;
}

void Button::applyState(bool instant) {
    State s = state();
    // An instant call goes on even when the state is unchanged, so onEnable() repaints the tint.
    if (s == shown_ && !instant) return;
    shown_ = s;
    if (Graphic* g = target()) {
        switch (s) {
        case State::Normal: g->tint = normalColor; break;
        case State::Highlighted: g->tint = highlightedColor; break;
        case State::Pressed: g->tint = pressedColor; break;
        case State::Disabled: g->tint = disabledColor; break;
        }
    }
    bool wantDown = s == State::Pressed && pressedScale != 1.0f;
    // Only a change into or out of the pressed scale goes further; moving between Normal and
    // Highlighted leaves a running tween alone.
    if (wantDown == scaledDown_) return;
    // While the way back is still running the node is not at rest: keep the rest scale.
    if (wantDown && !scaleTween_.active()) restScale_ = node().rectValue().localScale;
    scaledDown_ = wantDown;
    Vec3 to = wantDown ? Vec3{restScale_.x * pressedScale, restScale_.y * pressedScale, restScale_.z} : restScale_;
    // The old tween ends first, so that two never drive localScale together.
    if (scaleTween_.active()) scaleTween_.kill(TweenEnd::Drop);
    if (instant || feedbackDuration <= 0) {
        node().rect().localScale = to;
    } else {
        scaleTween_ = tweens().to(node(), TweenProperty::LocalScale, to, feedbackDuration);
        scaleTween_.ease(Ease::OutQuad).ignoreTimeScale();
    }
}

void Button::onEnable() {
    pressed_ = inside_ = false;
    applyState(true);
}

void Button::onDisable() {
    // Back to rest, so a button hidden while pressed does not come back shrunk.
    pressed_ = inside_ = false;
    // restScale_ is meaningful only after a press has scaled the node; restoring it without this
    // check would overwrite the node's own scale with the default of 1.
    if (scaledDown_ || scaleTween_.active()) {
        if (scaleTween_.active()) scaleTween_.kill(TweenEnd::Drop);
        scaledDown_ = false;
        node().rect().localScale = restScale_;
    }
    if (Graphic* g = target()) g->tint = normalColor;
    shown_ = State::Normal;
}

// Interactability can change through a CanvasGroup above, which tells nobody.
void Button::lateUpdate() { applyState(false); }

void Button::OnPointerDown(PointerEventData&) {
    pressed_ = true;
    // A press counts as over the button even when no enter event came first.
    inside_ = true;
    applyState(false);
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    applyState(false);
}

void Button::OnPointerEnter(PointerEventData&) {
    inside_ = true;
    applyState(false);
}

void Button::OnPointerExit(PointerEventData&) {
    inside_ = false;
    applyState(false);
}

void Button::OnPointerClick(PointerEventData&) {
    // Checked again here, since the button may have been disabled after the press began.
    if (!IsInteractable()) return;
    onClick.emit();
}

std::unique_ptr<Component> Button::clone() const {
    auto b = std::make_unique<Button>();
    b->interactable = interactable;
    b->normalColor = normalColor;
    b->highlightedColor = highlightedColor;
    b->pressedColor = pressedColor;
    b->disabledColor = disabledColor;
    b->pressedScale = pressedScale;
    b->feedbackDuration = feedbackDuration;
    // The target graphic is found again in the copy, by its place below the button.
    if (Graphic* g = targetGraphic.get()) {
        b->targetPath_ = g->node().pathFrom(node());
    } else {
        // A clone copied before its first lookup passes its pending path on.
        b->targetPath_ = targetPath_;
    }
    return b;
}

} // namespace engine
