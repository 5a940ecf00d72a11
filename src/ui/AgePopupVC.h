#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "ui/BasePopupVC.h"

#include <array>
#include <functional>
#include <vector>

namespace engine {
class Button;
class Label;
class Node;
} // namespace engine

namespace game {

class PopupTemplate;

// The first-start prompt in which the player types their age on a numeric pad: at most two
// digits, no leading zero, so the age is 1 to 99; the erase key takes back the last digit; OK
// (only with a digit typed) reports the age and closes the prompt. On a desktop the number
// keys, Backspace and Enter work as the pad's keys. Neither the background nor the back key
// closes it.
//
//   typed        digits (newest first)   field   selectedAge   OK
//   (nothing)    []                      "__"    0             off
//   1            [1]                     "1"     1             on
//   1, 7         [7, 1]                  "17"    17            on
//   0 first      [] (ignored)            "__"    0             off
//   1, 7, 3      [7, 1] (3 ignored)      "17"    17            on
class AgePopupVC : public BasePopupVC {
public:
    static constexpr std::size_t kMaxDigits = 2;
    static constexpr const char* kEmptyField = "__";
    using Callback = std::function<void(int)>;

    engine::WeakRef<engine::Label> ageFieldLabel;
    // The button at index i types the digit i.
    std::array<engine::WeakRef<engine::Button>, 10> numericBtns;
    engine::WeakRef<engine::Button> arrowBtn;  // the erase key
    engine::WeakRef<engine::Button> okBtn;

    static engine::Node& BuildPrefab(engine::Node& parent);
    static PopupTemplate Template();

    // `agesCallback` (may be empty) gets the age once, on OK. Returns the popup.
    AgePopupVC* Setup(Callback agesCallback);
    void NumBtnTapped(int num);
    void ArrowBtnTapped();
    void OkBtnTapped();
    void RecalculateAge();

    int SelectedAge() const { return selectedAge; }
    const std::vector<int>& Digits() const { return digits; }

protected:
    void update() override;

private:
    std::vector<int> digits;
    int selectedAge = 0;
    Callback agesCallback_;
    bool answered_ = false;
    engine::ConnectionList taps_;
};

} // namespace game
