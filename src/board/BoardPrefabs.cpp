#include "board/BoardPrefabs.h"

#include "board/GameController.h"
#include "board/LetterCellVC.h"
#include "board/LetterRowVC.h"
#include "board/LetterSetSwipe.h"
#include "board/RowCellVC.h"
#include "board/ShuffleObjectsAC.h"
#include "board/WordCellVC.h"
#include "board/WordsListViewVC.h"
#include "engine/node/Build.h"
#include "engine/node/Button.h"
#include "engine/node/ContentSizeFitter.h"
#include "engine/node/Focusable.h"
#include "engine/node/HorizontalLayoutGroup.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/node/ShrinkToFit.h"
#include "engine/node/VerticalLayoutGroup.h"
#include "settings/SoundConfig.h"
#include "settings/SoundEffectPlayer.h"

namespace game {
namespace {

using engine::Color;
using engine::Node;

const Color kInk = Color::rgba8(92, 58, 34);
const Color kInvisible{1, 1, 1, 0};

// A strip across the parent at a fixed height above its bottom edge.
Node& band(Node& parent, const char* name, float bottom, float height, float marginX) {
    Node& n = parent.addChild(name);
    auto& r = n.rect();
    // The anchors span the parent's width, so a negative size delta insets the strip: a margin of
    // 20 in a parent 1080 wide leaves 1040. Vertically both anchors and the pivot sit at the
    // bottom, which makes sizeDelta.y the plain height and anchoredPosition.y the position of the
    // lower edge.
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 0};
    r.pivot = {0.5f, 0};
    r.anchoredPosition = {0, bottom};
    r.sizeDelta = {-2 * marginX, height};
    return n;
}

using engine::build::stretched;

engine::HorizontalLayoutGroup& rowLayout(Node& n, engine::Alignment alignment) {
    auto& g = n.addComponent<engine::HorizontalLayoutGroup>();
    // The group only places its children and leaves their sizes alone, so whoever adds cells to
    // the row has to size them.
    g.childControlWidth = g.childControlHeight = false;
    g.childForceExpandWidth = g.childForceExpandHeight = false;
    g.childAlignment = alignment;
    return g;
}

// A cell: a transparent hit area on the root, the background picture and the letter above it.
LetterCellVC& letterCell(Node& parent, const char* name, const char* sprite) {
    Node& n = parent.addChild(name);
    n.rect().sizeDelta = {100, 100};
    auto& hit = n.addComponent<engine::Image>();
    hit.color = kInvisible;
    Node& bg = stretched(n, "BG");
    auto& bgImage = bg.addComponent<engine::Image>();
    bgImage.sprite = sprite;
    // The picture lets pointers through, so that the root's transparent image is what they hit.
    bgImage.raycastTarget = false;
    Node& letterNode = n.addChild("Letter");
    auto& lr = letterNode.rect();
    // Moving both anchors by the same 0.05 keeps the label as tall as the cell and lifts it by 5
    // units in a cell 100 high.
    lr.anchorMin = {0, 0.05f};  // the tiles' faces sit a little above their middle
    lr.anchorMax = {1, 1.05f};
    lr.sizeDelta = {0, 0};
    auto& label = letterNode.addComponent<engine::Label>();
    label.wrap = false;
    label.align = engine::TextAlign::Center;
    auto& vc = n.addComponent<LetterCellVC>();
    vc.image = &hit;
    vc.bgImage = &bgImage;
    vc.letterLabel = &label;
    return vc;
}

// The cell's tap sound, as configured in the sound catalogue; a sound the catalogue lacks
// leaves the cell silent.
void tapSound(LetterCellVC& vc, const char* soundName) {
    auto config = SoundConfig::Load(soundName);
    if (!config) return;
    auto& player = vc.node().addComponent<SoundEffectPlayer>();
    player._soundEffectConfig = config;
    player._randomizePitch = config->RandomizePitch();
    vc.tapSound = &player;
}

} // namespace

Node& BoardPrefabs::LetterSetCell(Node& parent) {
    LetterCellVC& vc = letterCell(parent, "Letter", "ui/tile");
    vc.labelOnColor = kInk;
    vc.labelOffColor = kInk.withAlpha(0.18f);
    vc.clickableOnlyWhenOn = true;
    vc.letterFontSizeByCellSize = 0.56f;
    vc.scaleInValueTapAnimation = 1.12f;
    tapSound(vc, SoundNames::kLetterTap);
    // The keyboard plays the set too (a keyboard without the level's letters): a level starts on
    // its first letter, and Enter takes the focused one.
    auto& focusable = vc.node().addComponent<engine::Focusable>();
    focusable.startHere = true;
    focusable.takesTaps = [](const Node& n) {
        const auto* cell = n.getComponent<LetterCellVC>();
        return cell && cell->IsOn() && cell->EnableSwitchState();
    };
    return vc.node();
}

Node& BoardPrefabs::InputCell(Node& parent) {
    LetterCellVC& vc = letterCell(parent, "Letter", "ui/tile_active");
    vc.bgImageOnColor = vc.bgImageOffColor = Color(1, 1, 1, 1);
    vc.labelOnColor = vc.labelOffColor = Color(1, 1, 1, 1);
    vc.letterLabel->shadowOffset = {0, -3};
    vc.letterLabel->shadowColor = Color::rgba8(160, 60, 20, 110);
    vc.activeDeactiveWhenStateChanged = true;
    vc.letterFontSizeByCellSize = 0.54f;
    vc.scaleInValueTapAnimation = 0.9f;
    tapSound(vc, SoundNames::kLetterReturn);
    return vc.node();
}

Node& BoardPrefabs::WordLetterBox(Node& parent) {
    LetterCellVC& vc = letterCell(parent, "Box", "ui/panel");
    vc.bgImage->type = engine::Image::Type::Sliced;
    vc.bgBorderScaleByCellSize = 0.0045f;
    // The fills come from the board palette when the word cell sets the box up.
    vc.labelOnColor = kInk;
    vc.labelOffColor = kInk.withAlpha(0);  // a closed box never shows its letter
    vc.letterFontSizeByCellSize = 0.58f;
    auto& lr = vc.letterLabel->node().rect();
    lr.anchorMin = {0, 0.04f};
    lr.anchorMax = {1, 1.04f};
    // Boxes only show letters; the word's button takes the taps.
    vc.blockHandlersList = {LetterCellPointerEvent::Down, LetterCellPointerEvent::Up, LetterCellPointerEvent::Enter,
                            LetterCellPointerEvent::Exit, LetterCellPointerEvent::Click};
    return vc.node();
}

Node& BoardPrefabs::WordCell(Node& parent) {
    Node& n = parent.addChild("Word");
    auto& hit = n.addComponent<engine::Image>();
    hit.color = kInvisible;
    auto& button = n.addComponent<engine::Button>();
    button.targetGraphic = &hit;
    button.pressedScale = 0.96f;
    auto& group = rowLayout(n, engine::Alignment::MiddleLeft);
    auto& vc = n.addComponent<WordCellVC>();
    vc.letterCellTemplate = &BoardPrefabs::WordLetterBox;
    vc.btn = &button;
    vc.horizontalLayoutGroup = &group;
    return n;
}

Node& BoardPrefabs::RowCell(Node& parent) {
    Node& n = parent.addChild("Row");
    // The width of 0 is a placeholder, because the column in WordsList() controls the width of its
    // rows. It does not control their height, so the 60 stands until other code sets another.
    n.rect().sizeDelta = {0, 60};
    auto& group = rowLayout(n, engine::Alignment::MiddleCenter);
    group.spacing = 40;  // a row of one word keeps this
    auto& vc = n.addComponent<RowCellVC>();
    vc.parent = &n;
    vc.wordCellTemplate = &BoardPrefabs::WordCell;
    vc.horizontalLayoutGroup = &group;
    return n;
}

Node& BoardPrefabs::WordsList(Node& parent) {
    Node& n = parent.addChild("WordsList");
    n.rect().stretchToFill();
    Node& content = n.addChild("Content");
    auto& r = content.rect();
    r.anchorMin = {0, 0.5f};
    r.anchorMax = {1, 0.5f};
    r.pivot = {0.5f, 0.5f};
    r.sizeDelta = {0, 0};
    auto& column = content.addComponent<engine::VerticalLayoutGroup>();
    column.padding = {12, 12, 12, 12};
    column.spacing = 18;
    column.childControlWidth = true;
    column.childForceExpandWidth = true;
    column.childControlHeight = false;
    column.childForceExpandHeight = false;
    column.childAlignment = engine::Alignment::UpperCenter;
    auto& fitter = content.addComponent<engine::ContentSizeFitter>();
    fitter.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    // Boxes are sized once, for the room when the level is set up; if the room shrinks later
    // (a window resized) the rows shrink together instead of running over the top bar.
    content.addComponent<engine::ShrinkToFit>();
    auto& vc = n.addComponent<WordsListViewVC>();
    vc.parent = &content;
    vc.rowCellTemplate = &BoardPrefabs::RowCell;
    vc.verticalLayoutGroup = &column;
    vc.cellsSpacing = 8;
    return n;
}

Node& BoardPrefabs::ShuffleAnimation(Node& parent) {
    Node& n = stretched(parent, "ShuffleAnimation");
    auto& ac = n.addComponent<ShuffleObjectsAC>();
    ac.duration = 0.5f;
    ac.randomMaxDelayForObjs = 0.08f;
    ac.easeType = engine::Ease::InOutQuad;
    ac.fadeEffect = true;
    return n;
}

Node& BoardPrefabs::LetterSet(Node& parent) {
    Node& n = band(parent, "LetterSet", kLetterSetBottom, kLetterSetHeight, 20);
    Node& tray = stretched(n, "Tray");
    auto& trayImage = tray.addComponent<engine::Image>();
    trayImage.sprite = "ui/panel";
    trayImage.type = engine::Image::Type::Sliced;
    trayImage.color = Color(1, 1, 1, 0.72f);
    // The tray is under the letters to take the swipes they hand on to the set.
    trayImage.raycastTarget = true;
    auto& swipe = LetterSetSwipe::Attach(n, nullptr);
    Node& letters = stretched(n, "Letters");
    auto& group = rowLayout(letters, engine::Alignment::MiddleCenter);
    group.padding = {16, 16, 0, 6};
    group.spacing = 10;
    auto& vc = n.addComponent<LetterRowVC>();
    vc.lettersParent = &letters;
    vc.letterCellTemplate = &BoardPrefabs::LetterSetCell;
    vc.tilesFromBoardPalette = true;
    vc.horizontalLayoutGroup = &group;
    vc.shuffleLettersSfx = SoundNames::kShuffle;
    vc.shuffleObjectsAC = &BoardPrefabs::ShuffleAnimation;
    swipe.letterRow = &vc;
    return n;
}

Node& BoardPrefabs::InputRow(Node& parent) {
    Node& n = band(parent, "InputRow", kInputRowBottom, kInputRowHeight, 80);
    Node& well = stretched(n, "Well");
    auto& wellImage = well.addComponent<engine::Image>();
    // A plain rounded well: the inset panel's top shading does not stretch to a pill.
    wellImage.color = Color::rgba8(255, 236, 220, 150);
    wellImage.cornerRadius = kInputRowHeight * 0.5f;
    wellImage.raycastTarget = false;
    Node& letters = stretched(n, "Letters");
    auto& group = rowLayout(letters, engine::Alignment::MiddleCenter);
    group.padding = {16, 16, 4, 0};
    group.spacing = 6;
    auto& vc = n.addComponent<LetterRowVC>();
    vc.lettersParent = &letters;
    vc.letterCellTemplate = &BoardPrefabs::InputCell;
    vc.horizontalLayoutGroup = &group;
    // A tap on a letter of the input gives back every later letter too.
    vc.setOffAllNextLettersAfterTouched = true;
    // The verdict's badge sits on the pill's right end, over its rim; hidden until a word is judged.
    Node& mark = n.addChild("FeedbackMark");
    auto& mr = mark.rect();
    mr.anchorMin = mr.anchorMax = {1, 0.5f};
    mr.anchoredPosition = {kFeedbackMarkInset, 0};
    mr.sizeDelta = {kFeedbackMarkSize, kFeedbackMarkSize};
    auto& markImage = mark.addComponent<engine::Image>();
    markImage.raycastTarget = false;
    markImage.preserveAspect = true;
    mark.setActive(false);
    return n;
}

Node& BoardPrefabs::Board(Node& parent) {
    Node& n = stretched(parent, "Board");
    Node& panel = n.addChild("WordsPanel");
    auto& pr = panel.rect();
    pr.anchorMin = {0, 0};
    pr.anchorMax = {1, 1};
    pr.pivot = {0.5f, 0};
    pr.sizeDelta = {-40, -(kWordsPanelBottom + kWordsPanelTopInset)};
    pr.anchoredPosition = {0, kWordsPanelBottom};
    auto& panelImage = panel.addComponent<engine::Image>();
    panelImage.sprite = "ui/panel";
    panelImage.type = engine::Image::Type::Sliced;
    panelImage.color = Color(1, 1, 1, 0.62f);
    panelImage.raycastTarget = false;
    Node& list = WordsList(panel);
    auto& lr = list.rect();
    lr.sizeDelta = {-48, -56};
    lr.anchoredPosition = {0, 6};  // the panel's lip is at its bottom

    Node& input = InputRow(n);
    Node& letterSet = LetterSet(n);

    auto& vc = n.addComponent<GameController>();
    vc.wordsListVC = list.getComponent<WordsListViewVC>();
    vc.topLetterRowVC = input.getComponent<LetterRowVC>();
    vc.bottomLetterRowVC = letterSet.getComponent<LetterRowVC>();
    if (Node* mark = input.find("FeedbackMark")) vc.feedbackMark = mark->getComponent<engine::Image>();
    return n;
}

} // namespace game
