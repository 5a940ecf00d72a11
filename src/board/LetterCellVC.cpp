/*
 * Drives one letter cell: its look, its on/off state and its reaction to pointer events. Setup
 * binds the cell to a letter, and from then on state changes go through SetState, which updates
 * the letter, the colours and the layout together. Pointer handlers share the flag
 * isCanSwitchState, which decides whether a click counts; a click that does goes through
 * SwitchState, which alone raises the callback. Scaling uses a single tween handle, so a new one
 * replaces the one in progress.
 */
#include "board/LetterCellVC.h"

#include "content/LetterData.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/node/EventSystem.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/LayoutElement.h"
#include "engine/node/Node.h"
#include "engine/node/PointerEventData.h"
#include "settings/SoundEffectPlayer.h"

#include <algorithm>

namespace game {

void LetterCellVC::Setup(std::int32_t cellId, std::shared_ptr<LetterData> data, bool on, float size,
                         std::function<void(LetterCellVC&)> changeStateCallback) {
    // A missing letter is replaced by an empty one, so the cell has a letter object after Setup
    // whatever was passed.
    if (!data) {
        engine::Log::error("LetterCellVC: Setup without a letter; the cell shows none");
        data = std::make_shared<LetterData>("", on, cellId);
    }
    letterData = std::move(data);
    id = cellId;
    letter = letterData->Char();
    if (auto* l = letterLabel.get()) {
        l->setText(letter);
        // With a factor of 0.5, a cell of side 120 gets font size 60.
        if (letterFontSizeByCellSize > 0) l->fontSize = size * letterFontSizeByCellSize;
    }
    if (auto* bg = bgImage.get(); bg && bgBorderScaleByCellSize > 0) bg->borderScale = size * bgBorderScaleByCellSize;
    // A reused cell (the input row re-uses its cells) starts from rest.
    if (scaleTween_.active()) scaleTween_.kill(engine::TweenEnd::Drop);
    auto& r = node().rect();
    r.localScale = {1, 1, 1};
    r.sizeDelta = {size, size};
    DidChangeState = std::move(changeStateCallback);
    SetState(on);
}

// The layout step comes last because it may deactivate the node; by then the letter and the
// colours already hold the new state.
void LetterCellVC::SetState(bool on) {
    isOn = on;
    if (letterData) letterData->SetState(on);
    if (on) ChangeColorsToOn();
    else ChangeColorsToOff();
    ApplyLayoutSwitches();
}

void LetterCellVC::ApplyLayoutSwitches() {
    if (setIgnoreLayoutWhenStateIsOff) {
        auto* le = node().getComponent<engine::LayoutElement>();
        if (!le) le = &node().addComponent<engine::LayoutElement>();
        // The layout is marked dirty only on a real change, so repeating the same state costs no
        // new layout pass.
        if (le->ignoreLayout != !isOn) {
            le->ignoreLayout = !isOn;
            node().markLayoutDirty();
        }
    }
    // Compares the node's own switch rather than its visibility, so a hidden parent does not
    // matter here.
    if (activeDeactiveWhenStateChanged && node().activeSelf() != isOn) node().setActive(isOn);
}

// Turning this on takes effect at the next SetState. Turning it off must clear the element here,
// because ApplyLayoutSwitches no longer touches it and the cell would stay out of the layout.
void LetterCellVC::SetIgnoreLayoutWhenStateIsOff(bool ignore) {
    setIgnoreLayoutWhenStateIsOff = ignore;
    if (!ignore)
        if (auto* le = node().getComponent<engine::LayoutElement>(); le && le->ignoreLayout) {
            le->ignoreLayout = false;
            node().markLayoutDirty();
        }
}

void LetterCellVC::SwitchState() {
    if (clickableOnlyWhenOn && !isOn) return;
    if (!enableSwitchState) return;
    // The state changes before the callback runs, so the receiver already sees the new value in
    // the cell and its letter.
    SetState(!isOn);
    // A copy: the callback may set the cell up again.
    if (auto callback = DidChangeState) callback(*this);
}

void LetterCellVC::UpdateView() {
    if (letterData) SetState(letterData->IsOn());
}

void LetterCellVC::SetRaycastTargetEnable(bool enable) {
    if (auto* im = image.get()) im->raycastTarget = enable;
    // Enabling does not bring the flag back; the next press or click does.
    if (!enable) isCanSwitchState = false;
}

bool LetterCellVC::RaycastTargetEnabled() const {
    auto* im = image.get();
    return im && im->raycastTarget;
}

void LetterCellVC::ChangeColorsToOn() {
    if (auto* bg = bgImage.get()) bg->color = bgImageOnColor;
    if (auto* l = letterLabel.get()) l->color = labelOnColor;
}

void LetterCellVC::ChangeColorsToOff() {
    if (auto* bg = bgImage.get()) bg->color = bgImageOffColor;
    if (auto* l = letterLabel.get()) l->color = labelOffColor;
}

// Lasts only until the next SetState, which paints the on or off colour over it.
void LetterCellVC::SetBGColor(engine::Color color) {
    if (auto* bg = bgImage.get()) bg->color = color;
}

void LetterCellVC::ScaleIn() { ScaleTo(scaleInValueTapAnimation, durationTapAnimation); }
void LetterCellVC::ScaleToDefault() { ScaleTo(1.0f, durationTapAnimation); }

void LetterCellVC::ScaleTo(float value, float duration) {
    // Two live tweens would pull the same scale in different directions, for example when Exit
    // follows Enter within the tap's duration.
    if (scaleTween_.active()) scaleTween_.kill(engine::TweenEnd::Drop);
    const engine::Vec3 to{value, value, 1};
    if (duration <= 0) {
        node().rect().localScale = to;
        return;
    }
    scaleTween_ = engine::tweens().to(node(), engine::TweenProperty::LocalScale, to, duration);
    scaleTween_.ease(engine::Ease::OutQuad);
}

// A missing part reports 0. The order matches SetAlphas, so a saved result can be handed straight
// back to it.
std::vector<float> LetterCellVC::GetAlphas() const {
    const engine::Image* bg = bgImage.get();
    const engine::Label* l = letterLabel.get();
    return {bg ? bg->color.a : 0.0f, l ? l->color.a : 0.0f};
}

void LetterCellVC::SetAlphas(const std::vector<float>& alphas) {
    // A short list is refused whole, so the background never changes without the letter; values
    // after the second are ignored.
    if (alphas.size() < 2) {
        engine::Log::error("LetterCellVC: SetAlphas needs two values (background, letter)");
        return;
    }
    if (auto* bg = bgImage.get()) bg->color.a = alphas[0];
    if (auto* l = letterLabel.get()) l->color.a = alphas[1];
}

bool LetterCellVC::Blocked(LetterCellPointerEvent kind) const {
    return std::find(blockHandlersList.begin(), blockHandlersList.end(), kind) != blockHandlersList.end();
}

void LetterCellVC::OnPointerDown(engine::PointerEventData&) {
    if (Blocked(LetterCellPointerEvent::Down)) return;
    isCanSwitchState = true;
    ScaleIn();
}

// Grows the cell but does not arm it: after a press that slid off and came back, the release does
// not switch the letter.
void LetterCellVC::OnPointerEnter(engine::PointerEventData&) {
    if (Blocked(LetterCellPointerEvent::Enter)) return;
    ScaleIn();
}

void LetterCellVC::OnPointerExit(engine::PointerEventData&) {
    if (Blocked(LetterCellPointerEvent::Exit)) return;
    isCanSwitchState = false;
    ScaleToDefault();
}

void LetterCellVC::OnPointerUp(engine::PointerEventData&) {
    if (Blocked(LetterCellPointerEvent::Up)) return;
    // If the pointer has left, Exit already started the return to normal size, so it is not
    // started twice.
    if (isCanSwitchState) ScaleToDefault();
}

// The flag starts true and is set again after each click that is not blocked, so a cell that
// ignores Down can still be clicked, even after an Exit cleared the flag.
void LetterCellVC::OnPointerClick(engine::PointerEventData&) {
    if (Blocked(LetterCellPointerEvent::Click)) return;
    if (isCanSwitchState) {
        // Keep this cell reachable: the switch may hide it or hand it to a callback that
        // sets it up again.
        engine::WeakRef<LetterCellVC> self(this);
        SwitchState();
        if (self) PlayTapSound();
    }
    isCanSwitchState = true;
}

// For each hit, climbs towards the root to the nearest node with a live drag handler. If that node
// is a letter cell, the whole hit is dropped, ancestors included. With hits on this cell and then
// on a scroll area's background, the first climb stops at the cell and the second finds the scroll
// area, which takes the drag.
void LetterCellVC::OnBeginDrag(engine::PointerEventData& e) {
    if (Blocked(LetterCellPointerEvent::BeginDrag)) return;
    engine::EventSystem* events = engine::EventSystem::current();
    // Returning here leaves the drag with this cell, whose own drag handlers are empty.
    if (!events || !engine::World::exists()) return;
    for (engine::Node* hit : events->raycastAll(engine::World::current(), e.position)) {
        for (engine::Node* n = hit; n; n = n->parent()) {
            engine::IBeginDragHandler* handler = nullptr;
            for (auto& c : n->components()) {
                auto* h = dynamic_cast<engine::IBeginDragHandler*>(c.get());
                auto* b = dynamic_cast<engine::Behaviour*>(c.get());
                // Handlers that are disabled or about to be destroyed are passed over; one that is
                // not a Behaviour has no enabled state to check.
                if (h && !c->destroyRequested() && (!b || b->isActiveAndEnabled())) {
                    handler = h;
                    break;
                }
            }
            if (!handler) continue;
            if (n->getComponent<LetterCellVC>()) break;  // the next hit, not another letter
            // The drag now belongs to that object: it gets this drag's moves and its end.
            e.pointerDrag = n;
            // Called after pointerDrag is set, so the handler already finds its own node there.
            handler->OnBeginDrag(e);
            return;
        }
    }
}

void LetterCellVC::PlayTapSound() {
    if (SoundEffectPlayer* player = tapSound.get()) player->PlayEffect();
}

} // namespace game
