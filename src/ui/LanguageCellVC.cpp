/*
 * Builds one row of the language chooser and keeps its look in step with a single selected flag.
 * BuildPrefab assembles the nodes and stores weak references to them in the component; awake
 * connects the button. Setup and a tap both end in SetState, which repaints the row and raises the
 * signal on selection, so whoever shows the row learns of a choice through that signal.
 */
#include "ui/LanguageCellVC.h"

#include "engine/core/BindWeak.h"
#include "engine/node/Button.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/LayoutElement.h"
#include "engine/node/Node.h"
#include "settings/SoundConfig.h"
#include "ui/GamePopupLook.h"
#include "ui/PopupSound.h"

namespace game {

using engine::Node;
using Look = GamePopupLook;

Node& LanguageCellVC::BuildPrefab(Node& parent) {
    Node& cell = Look::Place(parent, "LanguageCell", {660, 136}, {0, 0});
    auto& le = cell.addComponent<engine::LayoutElement>();
    le.preferredWidth = 660;
    le.preferredHeight = 136;
    auto& bg = cell.addComponent<engine::Image>();
    bg.sprite = "popups/button_white";
    bg.type = engine::Image::Type::Sliced;
    auto& button = cell.addComponent<engine::Button>();
    button.pressedScale = 0.97f;

    // The face is the top 96 of the picture's 128: contents sit 8 above the centre.
    Node& flag = Look::Picture(cell, "Flag", "", {100, 100}, {40 + 50, 8}).node();
    flag.rect().anchorMin = flag.rect().anchorMax = {0, 0.5f};
    Node& name = cell.addChild("Name");
    name.rect().anchorMin = {0, 0};
    name.rect().anchorMax = {1, 1};
    // With stretched anchors the name gets 660 - 270 = 390 by 136 - 40 = 96. The shift of 25 to
    // the right splits the 270 into 160 for the flag and 110 for the check mark.
    name.rect().sizeDelta = {-(160 + 110), -40};
    name.rect().anchoredPosition = {(160 - 110) * 0.5f, 8};
    auto& l = name.addComponent<engine::Label>();
    l.fontSize = 50;
    l.minSize = 30;
    l.autoSize = true;
    l.wrap = false;
    l.align = engine::TextAlign::Left;
    Node& check = Look::Picture(cell, "Check", "popups/check", {72, 72}, {-30 - 36, 8}).node();
    check.rect().anchorMin = check.rect().anchorMax = {1, 0.5f};

    auto& vc = cell.addComponent<LanguageCellVC>();
    vc.bgImage = &bg;
    vc.langImage = flag.getComponent<engine::Image>();
    vc.languageLabel = &l;
    vc.checkMark = &check;
    // Must follow the assignments above: SetState paints through those references and skips the
    // ones that are empty.
    vc.SetState(false);
    return cell;
}

void LanguageCellVC::awake() {
    if (auto* b = node().getComponent<engine::Button>()) {
        tap_ = b->onClick.connect(engine::bindWeak(this, &LanguageCellVC::CellTapped));
    }
}

void LanguageCellVC::Setup(const std::string& languageSprite, const std::string& languageName, bool isSelected) {
    if (auto* img = langImage.get()) img->sprite = languageSprite;
    if (auto* l = languageLabel.get()) l->setText(languageName);
    SetState(isSelected);
}

void LanguageCellVC::SetState(bool isSelected) {
    selected = isSelected;
    if (auto* bg = bgImage.get()) bg->color = selected ? selectedColor : deselectedColor;
    if (auto* l = languageLabel.get()) l->color = selected ? selectedColorLabel : deselectedColorLabel;
    if (auto* c = checkMark.get()) c->setActive(selected);
    // Sent last, when the row already shows its new state. Deselecting sends nothing, so a
    // listener may unmark other rows from here without setting off further signals.
    if (selected) DidChangeStateToSelect.emit(this);
}

void LanguageCellVC::CellTapped() {
    // SetState(true) emits without comparing with the earlier state, so this test is what keeps a
    // repeated tap from being reported again.
    if (selected) return;
    PopupSound::Play(SoundNames::kButtonClick);
    SetState(true);
}

} // namespace game
