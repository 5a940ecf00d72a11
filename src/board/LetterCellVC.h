#pragma once
#include "board/ShuffleObjectsAC.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/node/Component.h"
#include "engine/node/EventHandlers.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class Label;
} // namespace engine

namespace game {

class LetterData;
class SoundEffectPlayer;

// Pointer-event kinds a letter cell can be told to ignore (blockHandlersList).
enum class LetterCellPointerEvent : std::uint8_t { Down, Up, Enter, Exit, Click, BeginDrag, Drag, EndDrag };

// One letter button of a letter row, or one letter box of a word cell. Shows the letter of a
// shared LetterData: SetState writes the state into that very object, which is how guesses and
// hints reach the saved progress. A tap (press and release over the cell) switches the state
// and reports the cell through DidChangeState; SetState never reports.
class LetterCellVC : public engine::Behaviour,
                     public ShuffleObjectsAC::IAlphaChangeable,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler,
                     public engine::IPointerClickHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    // Raised after a tap switched the state. Replaced by Setup; called synchronously, the cell
    // passed is valid during the call.
    std::function<void(LetterCellVC&)> DidChangeState;

    // Scene values (set by the prefab builder).
    engine::WeakRef<engine::Image> image;    // hit-test area of the button
    engine::WeakRef<engine::Image> bgImage;  // background of the letter
    engine::WeakRef<engine::Label> letterLabel;
    engine::Color bgImageOffColor{1, 1, 1, 1};
    engine::Color bgImageOnColor{1, 1, 1, 1};
    engine::Color labelOffColor{0, 0, 0, 1};
    engine::Color labelOnColor{0, 0, 0, 1};
    bool activeDeactiveWhenStateChanged = false;
    bool clickableOnlyWhenOn = false;
    std::vector<LetterCellPointerEvent> blockHandlersList;
    float scaleInValueTapAnimation = 1.12f;
    float durationTapAnimation = 0.08f;
    // Played on every tap that switches the cell; none for a silent cell.
    engine::WeakRef<SoundEffectPlayer> tapSound;
    // Proportions kept when Setup sizes the cell (0 leaves the value alone): the letter's font
    // size and the background's sliced corners per unit of the cell's side.
    float letterFontSizeByCellSize = 0.0f;
    float bgBorderScaleByCellSize = 0.0f;

    // Keeps the (shared) letter and the id, shows the letter, makes the cell a size x size
    // square and applies `isOn` without an event.
    void Setup(std::int32_t id, std::shared_ptr<LetterData> letterData, bool isOn, float size,
               std::function<void(LetterCellVC&)> changeStateCallback);
    // Sets the state here and in the letter, repaints, and follows the two layout switches
    // (no room while off, shown only while on). No event.
    void SetState(bool isOn);
    // The tap's switch: nothing while taps are disabled, or while off when only an on cell is
    // clickable; otherwise flips the state and raises DidChangeState.
    void SwitchState();
    void SetWillOpen() { willOn = true; }
    // Re-applies letterData's state (it may have been changed elsewhere, by a hint).
    void UpdateView();
    void SetEnableSwitchState(bool enable) { enableSwitchState = enable; }
    // Hit-testing of the cell; switching it off also forgets a press in progress.
    void SetRaycastTargetEnable(bool enable);
    void SetIgnoreLayoutWhenStateIsOff(bool ignore);
    void ChangeColorsToOn();
    void ChangeColorsToOff();
    void SetBGColor(engine::Color color);
    void ScaleIn();
    void ScaleToDefault();
    // Cancels any running scaling of the cell first.
    void ScaleTo(float value, float duration);

    // [background alpha, letter alpha]
    std::vector<float> GetAlphas() const override;
    void SetAlphas(const std::vector<float>& alphas) override;

    const std::shared_ptr<LetterData>& GetLetterData() const { return letterData; }
    std::int32_t Id() const { return id; }
    bool IsOn() const { return isOn; }
    bool WillOn() const { return willOn; }
    const std::string& Letter() const { return letter; }
    bool EnableSwitchState() const { return enableSwitchState; }
    bool RaycastTargetEnabled() const;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    // A drag that starts on a letter goes to what lies under it (a scroll area), never to
    // another letter cell; the cell's own drag handlers do nothing.
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData&) override {}
    void OnEndDrag(engine::PointerEventData&) override {}

    bool setIgnoreLayoutWhenStateIsOff = false;

private:
    bool Blocked(LetterCellPointerEvent kind) const;
    void ApplyLayoutSwitches();
    void PlayTapSound();

    std::shared_ptr<LetterData> letterData;
    std::int32_t id = 0;
    bool isOn = false;
    bool willOn = false;
    std::string letter;
    bool isCanSwitchState = true;
    bool enableSwitchState = true;
    engine::TweenHandle scaleTween_;
};

} // namespace game
