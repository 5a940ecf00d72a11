/*
 * Builds the pause menu and turns a tap on one of its buttons into a signal. BuildPrefab lays out
 * the frame, ribbon and button column, tags each button with its ButtonType and connects its click
 * to BtnTouched, which plays the click sound and emits didTouchedButton. Template wraps that
 * builder for the popup stack, and Setup, called on the built popup, attaches the caller's
 * handler.
 */
#include "ui/PausePopupVC.h"

#include "engine/node/Button.h"
#include "engine/node/Node.h"
#include "engine/node/VerticalLayoutGroup.h"
#include "settings/LocalizedText.h"
#include "settings/SoundConfig.h"
#include "ui/GamePopupLook.h"
#include "ui/PausePopupButtonTypeGetter.h"
#include "ui/PopupSound.h"
#include "ui/PopupsController.h"

#include <vector>

namespace game {

using engine::Node;
using Look = GamePopupLook;

Node& PausePopupVC::BuildPrefab(Node& parent) {
    PopupFrame f = Look::Frame<PausePopupVC>(parent, "PausePopup", {820, 1090});
    auto* vc = f.root->getComponent<PausePopupVC>();
    Node& body = *f.body;
    Look::Ribbon(body, LocalizedText::T("kPauseTitle"), 700);

    // Five buttons of 144 and four gaps of 30 take 840 of the 900 units of height; another button
    // would not fit at these sizes.
    Node& buttons = Look::Place(body, "Buttons", {700, 900}, {0, -50});
    auto& column = buttons.addComponent<engine::VerticalLayoutGroup>();
    column.spacing = 30;
    column.childAlignment = engine::Alignment::MiddleCenter;
    // The group only places the buttons. With control and expansion off, they keep the size given
    // to PillButton.
    column.childControlWidth = column.childControlHeight = false;
    column.childForceExpandWidth = column.childForceExpandHeight = false;

    struct Entry {
        const char* name;
        const char* key;
        const char* icon;
        Look::ButtonStyle style;
        engine::Color tint;
        ButtonType type;
    };
    const Entry entries[] = {
        {"Game", "kPauseGame", "popups/icon_play", Look::ButtonStyle::Orange, Look::kWhite, ButtonType::Game},
        {"Levels", "kPauseLevels", "popups/icon_map", Look::ButtonStyle::Teal, Look::kWhite, ButtonType::Levels},
        {"Home", "kPauseHome", "popups/icon_home", Look::ButtonStyle::Teal, Look::kWhite, ButtonType::Home},
        {"Shop", "kPauseShop", "popups/icon_shop", Look::ButtonStyle::Tinted, engine::Color::rgba8(168, 120, 236),
         ButtonType::Shop},
        {"Help", "kPauseHelp", "popups/icon_help", Look::ButtonStyle::Tinted, engine::Color::rgba8(120, 176, 240),
         ButtonType::Help},
    };
    // The click handlers hold weak references, so a click that comes after the view or the tag is
    // gone does nothing.
    engine::WeakRef<PausePopupVC> self(vc);
    std::vector<engine::Button*> choices;
    for (const Entry& e : entries) {
        auto& b = Look::PillButton(buttons, e.name, LocalizedText::T(e.key), e.style, {620, 144}, e.icon, e.tint);
        choices.push_back(&b);
        auto& getter = b.node().addComponent<PausePopupButtonTypeGetter>(e.type);
        engine::WeakRef<PausePopupButtonTypeGetter> g(&getter);
        vc->taps_ += b.onClick.connect([self, g] {
            if (self && g) self->BtnTouched(*g);
        });
    }
    // Needs the complete set of buttons, so it runs after the loop.
    Look::SameTextSize(buttons, choices);
    return *f.root;
}

PopupTemplate PausePopupVC::Template() {
    return PopupTemplate::Of<PausePopupVC>([](Node& p) -> Node& { return BuildPrefab(p); });
}

PausePopupVC* PausePopupVC::Setup(std::function<void(ButtonType)> gameBtnTouchedCallback) {
    SetupPopup(nullptr);
    // Handlers add up: a second Setup call connects its callback beside the earlier one.
    if (gameBtnTouchedCallback) listeners_ += didTouchedButton.connect(std::move(gameBtnTouchedCallback));
    return this;
}

void PausePopupVC::BtnTouched(const PausePopupButtonTypeGetter& touchedButtonType) {
    // Tested before the sound, so a late tap on a leaving popup is silent and raises no second
    // choice.
    if (IsHiding()) return;
    PopupSound::Play(SoundNames::kButtonClick);
    didTouchedButton.emit(touchedButtonType.buttonType);
}

} // namespace game
