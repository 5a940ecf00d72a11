#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"
#include "engine/node/EventHandlers.h"
#include "engine/tween/Tween.h"

#include <string>

namespace engine {

class Graphic;

// A tappable control: onClick fires when a press is released over the same button (see
// EventSystem.h), while it is interactable and every CanvasGroup above allows interaction.
// Feedback: the target graphic's tint follows the state (normal, highlighted while a pointer is
// over it, pressed while pressed and over it, disabled), and the node scales to pressedScale
// while pressed.
// clone() copies the settings and visuals, never the onClick listeners.
class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    bool interactable = true;
    // Listeners connect with ScopedConnection holders owned by their component.
    Signal<> onClick;

    // Tinted graphic; null: the first Graphic on the button's own node.
    WeakRef<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.94f;  // 1: no scale feedback
    float feedbackDuration = 0.08f;

    bool IsInteractable() const;
    bool isPressed() const { return pressed_ && inside_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    std::unique_ptr<Component> clone() const override;

protected:
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    enum class State { Normal, Highlighted, Pressed, Disabled };
    State state() const;
    Graphic* target() const;
    void applyState(bool instant);

    bool pressed_ = false;
    bool inside_ = false;
    bool scaledDown_ = false;
    Vec3 restScale_{1, 1, 1};
    TweenHandle scaleTween_;
    State shown_ = State::Normal;
    std::string targetPath_;  // a clone's target below its node, found on first use
};

} // namespace engine
