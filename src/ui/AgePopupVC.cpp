/*
 * Builds the age prompt and turns digit taps or typed keys into a number from 1 to 99. The pad's
 * handlers and the keyboard path in update() end in the same three methods, so both kinds of input
 * obey the same limits. Digit and erase input edits the digit list and then calls RecalculateAge,
 * which derives the age, the field's text and the state of OK from that list. BuildPrefab wires
 * the label and buttons first, so that Setup's own RecalculateAge can put them in the empty state.
 */
#include "ui/AgePopupVC.h"

#include "engine/World.h"
#include "engine/node/Button.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "services/ScreenReader.h"
#include "settings/LocalizedText.h"
#include "settings/SoundConfig.h"
#include "ui/GamePopupLook.h"
#include "ui/PopupSound.h"
#include "ui/PopupsController.h"

#include <string>

namespace game {

using engine::Node;
using engine::Vec2;
using Look = GamePopupLook;

namespace {

constexpr float kKey = 176;
// Centre to centre: keys of 176 on a step of 206 leave a gap of 30.
constexpr float kKeyStep = 206;
constexpr float kPadTop = 90;  // centre of the first row of keys

engine::Button& padKey(Node& body, const std::string& name, Vec2 position, const char* sprite = "ui/tile") {
    Node& n = Look::Place(body, name, {kKey, kKey}, position);
    auto& img = n.addComponent<engine::Image>();
    img.sprite = sprite;
    img.preserveAspect = true;
    auto& b = n.addComponent<engine::Button>();
    b.pressedScale = 0.9f;
    return b;
}

// Column 1 is the middle one, at x = 0, and y falls by a step per row: row 3, column 2 gives (206,
// 90 - 618) = (206, -528).
Vec2 keyPosition(int row, int column) { return {(column - 1) * kKeyStep, kPadTop - row * kKeyStep}; }

} // namespace

Node& AgePopupVC::BuildPrefab(Node& parent) {
    PopupFrame f = Look::Frame<AgePopupVC>(parent, "AgePopup", {900, 1400});
    auto* vc = f.root->getComponent<AgePopupVC>();
    Node& body = *f.body;

    Look::Ribbon(body, LocalizedText::T("kAgeTitle"), 680);
    auto& message = Look::Text(body, "Message", LocalizedText::T("kAgeMessage"), 44, Look::kInk, {760, 130}, {0, 500});
    message.lineSpacing = 1.1f;

    Node& field = Look::Place(body, "AgeField", {380, 176}, {0, 320});
    auto& well = field.addComponent<engine::Image>();
    well.sprite = "ui/panel_inset";
    well.type = engine::Image::Type::Sliced;
    well.raycastTarget = false;
    auto& age = Look::Text(field, "Value", kEmptyField, 112, Look::kRewardInk, {320, 150}, {0, 4});
    age.wrap = false;
    vc->ageFieldLabel = &age;

    // The handlers hold a weak reference, so a tap that arrives after the popup has died does
    // nothing.
    engine::WeakRef<AgePopupVC> self(vc);
    // 1 2 3 / 4 5 6 / 7 8 9 / erase 0 OK
    for (int digit = 0; digit <= 9; ++digit) {
        // Digits 1 to 9 fill rows of three: 8 gives row 7 / 3 = 2, column 7 % 3 = 1. Zero does not
        // fit the formula and takes the middle of the fourth row.
        Vec2 at = digit == 0 ? keyPosition(3, 1) : keyPosition((digit - 1) / 3, (digit - 1) % 3);
        auto& key = padKey(body, "Key" + std::to_string(digit), at);
        auto& label = Look::Text(key.node(), "Label", std::to_string(digit), 84, Look::kInk, {kKey, kKey}, {0, 6});
        label.wrap = false;
        vc->numericBtns[static_cast<std::size_t>(digit)] = &key;
        vc->taps_ += key.onClick.connect([self, digit] {
            if (auto* p = self.get()) p->NumBtnTapped(digit);
        });
    }
    auto& erase = padKey(body, "Erase", keyPosition(3, 0));
    ScreenReader::SpeakAs(erase.node(), "kFocusEraseDigit");
    Look::Picture(erase.node(), "Icon", "settings/icon_erase", {96, 96}, {-2, 4});
    vc->arrowBtn = &erase;
    vc->taps_ += erase.onClick.connect([self] {
        if (auto* p = self.get()) p->ArrowBtnTapped();
    });

    // A check, like the erase key's cross: the word for OK ("Aceptar", "Tamam") has no room on
    // a digit-sized key at the pad's text size, and the reader still says the word.
    auto& ok = padKey(body, "OkButton", keyPosition(3, 2), "ui/tile_active");
    ScreenReader::SpeakAs(ok.node(), "kOk");
    Look::Picture(ok.node(), "Icon", "settings/icon_check", {96, 96}, {0, 6});
    vc->okBtn = &ok;
    vc->taps_ += ok.onClick.connect([self] {
        if (auto* p = self.get()) p->OkBtnTapped();
    });
    return *f.root;
}

PopupTemplate AgePopupVC::Template() {
    return PopupTemplate::Of<AgePopupVC>([](Node& p) -> Node& { return BuildPrefab(p); });
}

AgePopupVC* AgePopupVC::Setup(Callback agesCallback) {
    SetupPopup(nullptr);
    // This also stops the focus scope's empty activation from closing the prompt, since that goes
    // through PopupBgTapped too.
    SetHideOnBgTapEnabled(false);
    agesCallback_ = std::move(agesCallback);
    RecalculateAge();
    return this;
}

void AgePopupVC::NumBtnTapped(int num) {
    if (num < 0 || num > 9) return;
    // Zero is refused just while the list is empty: 1 then 0 gives 10, but 0 first leaves the
    // field blank.
    const bool leadingZero = num == 0 && digits.empty();
    if (digits.size() < kMaxDigits && !leadingZero) {
        PopupSound::Play(SoundNames::kLetterTap);
        // Inserting at the front keeps the units digit at index 0 and lets ArrowBtnTapped undo the
        // latest digit by erasing the front.
        digits.insert(digits.begin(), num);
    }
    RecalculateAge();
}

void AgePopupVC::ArrowBtnTapped() {
    if (!digits.empty()) {
        PopupSound::Play(SoundNames::kLetterReturn);
        digits.erase(digits.begin());
    }
    RecalculateAge();
}

void AgePopupVC::OkBtnTapped() {
    // OK is off without a digit; the check also covers a second tap while the prompt closes.
    if (answered_ || IsHiding() || selectedAge == 0) return;
    // Set before the callback runs, so a confirmation made from inside it cannot report the age
    // again.
    answered_ = true;
    PopupSound::Play(SoundNames::kButtonClick);
    if (agesCallback_) {
        // The copy keeps the function alive if the callback calls Setup and so replaces
        // agesCallback_.
        auto cb = agesCallback_;
        cb(selectedAge);
    }
    Hide();
}

void AgePopupVC::RecalculateAge() {
    if (digits.empty()) {
        // Zero stands for no answer. OkBtnTapped tests it because Enter reaches that method
        // without going through the button's interactable flag.
        selectedAge = 0;
        if (auto* l = ageFieldLabel.get()) l->setText(kEmptyField);
        if (auto* b = okBtn.get()) b->interactable = false;
        return;
    }
    // Units come first: [7, 1] gives 7 + 10 * 1 = 17, and a single digit stands for itself.
    selectedAge = digits.size() >= 2 ? digits[0] + 10 * digits[1] : digits[0];
    if (auto* l = ageFieldLabel.get()) l->setText(std::to_string(selectedAge));
    if (auto* b = okBtn.get()) b->interactable = true;
}

void AgePopupVC::update() {
    if (IsHiding() || IsAnimating()) return;
    const engine::FrameInput& input = engine::World::current().input();
    // Typed characters go before key events, so a 5 and Enter arriving in one frame enter the 5
    // and then confirm it.
    for (char c : input.text)
        if (c >= '0' && c <= '9') NumBtnTapped(c - '0');
    for (const engine::KeyEvent& k : input.keyEvents) {
        if (k.key == engine::KeyCode::Backspace) ArrowBtnTapped();
        else if (k.key == engine::KeyCode::Enter) OkBtnTapped();
    }
}

} // namespace game
