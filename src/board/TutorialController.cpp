#include "board/TutorialController.h"
#include "services/AnalyticsHelper.h"

#include "board/GameController.h"
#include "board/LetterRowVC.h"
#include "board/LetterSetSwipe.h"
#include "board/TutorialMarkerVC.h"
#include "board/WordCellVC.h"
#include "engine/core/BindWeak.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/node/Button.h"
#include "engine/node/Canvas.h"
#include "engine/node/ContentSizeFitter.h"
#include "engine/node/Graphic.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/LayoutGroup.h"
#include "engine/render/TextLayout.h"
#include "engine/tween/Tween.h"
#include "mascot/InfoMonsterPopup.h"
#include "progress/PlayerPrefsHelper.h"
#include "settings/LocalizedText.h"
#include "settings/SettingsManager.h"
#include "ui/InfoPopupVC.h"
#include "ui/PopupPopAnimator.h"
#include "ui/PopupsController.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game {

using engine::Node;
using engine::Vec2;

namespace {

constexpr float kWordCopyDelay = 0.3f;
// The information panel's padding around its message (InfoPopupVC), and the room kept below it.
constexpr float kPanelPaddingX = 128;
constexpr float kPanelPaddingY = 136;
constexpr float kScreenMargin = 24;
// How far the tip of the bubble's tail stands off the point the bubble is aimed at.
constexpr float kTailTipGap = 32;
constexpr float kWidePanelWidth = 1000;
constexpr float kWidestPanelWidth = 1500;

Node& DefaultCircle(Node& parent) {
    Node& n = parent.addChild("LightCircle");
    auto& img = n.addComponent<engine::Image>();
    img.sprite = "effects/glow";
    img.color = {1, 1, 1, 0.85f};
    img.raycastTarget = false;
    return n;
}

// A fingertip: a soft white dot in a ring, pointer-transparent.
Node& DefaultMarker(Node& parent) {
    Node& n = parent.addChild("TutorialMarker");
    n.setSize({150, 150});
    auto& glow = n.addComponent<engine::Image>();
    glow.sprite = "effects/glow";
    glow.color = {1, 1, 1, 0.7f};
    glow.raycastTarget = false;
    Node& ring = n.addChild("Ring");
    ring.setSize({120, 120});
    auto& ringImg = ring.addComponent<engine::Image>();
    ringImg.sprite = "effects/ring";
    ringImg.color = {0.29f, 0.24f, 0.42f, 0.9f};
    ringImg.raycastTarget = false;
    Node& dot = n.addChild("Dot");
    dot.setSize({64, 64});
    auto& dotImg = dot.addComponent<engine::Image>();
    dotImg.sprite = "effects/circle";
    dotImg.color = {1, 1, 1, 0.95f};
    dotImg.raycastTarget = false;
    n.addComponent<TutorialMarkerVC>();
    return n;
}

void SetTouchable(Node& n, bool on) {
    for (auto& c : n.components())
        if (auto* g = dynamic_cast<engine::Graphic*>(c.get())) g->raycastTarget = on;
    for (auto& ch : n.children()) SetTouchable(*ch, on);
}

// Pins every descendant of the copy onto its original's world rectangle and switches the
// copy's layout off: the copy is a snapshot, and a layout group laid out again in a rectangle
// of another size would move the children away from the controls they show.
void PinToOriginal(const Node& original, Node& copy) {
    for (auto& c : copy.components()) {
        if (auto* g = dynamic_cast<engine::LayoutGroup*>(c.get())) g->setEnabled(false);
        if (auto* f = dynamic_cast<engine::ContentSizeFitter*>(c.get())) f->setEnabled(false);
    }
    const std::size_t n = std::min(original.childCount(), copy.childCount());
    for (std::size_t i = 0; i < n; ++i) {
        const Node& o = *original.child(i);
        Node& k = *copy.child(i);
        const engine::Rect w = o.worldRect();
        const Vec2 pivot = o.rectValue().pivot;
        const engine::Vec3 scale = o.rectValue().localScale;
        auto& r = k.rect();
        r.anchorMin = r.anchorMax = {0.5f, 0.5f};
        // worldRect is scaled; the size is the unscaled one so the copy keeps the scale.
        r.sizeDelta = {scale.x != 0 ? w.width / std::abs(scale.x) : 0, scale.y != 0 ? w.height / std::abs(scale.y) : 0};
        k.setWorldPosition({w.x + w.width * pivot.x, w.y + w.height * pivot.y});
        PinToOriginal(o, k);
    }
}

void SavePrefs() {
    if (!engine::Prefs::save()) engine::Log::error("TutorialController: the preferences could not be saved");
}

} // namespace

std::function<void()>& TutorialController::LogTutorialComplete() {
    static std::function<void()> send = [] { AnalyticsHelper::LogTutorialComplete(); };
    return send;
}

void TutorialController::awake() {
    if (!circleTemplate) circleTemplate = DefaultCircle;
    if (!tutorialMarkerTemplate) tutorialMarkerTemplate = DefaultMarker;
}

const std::string& TutorialController::CurrentMessageKey() const {
    static const std::string none;
    InfoPopupVC* p = infoPopupVC.get();
    return p && !p->IsHiding() ? currentKey_ : none;
}

void TutorialController::TryShowLevelTutorial() {
    SettingsManager* settings = SettingsManager::Instance();
    if (settings && settings->NotShowFirstTutorial()) {
        PlayerPrefsHelper::SetBool(k_FirstTutorialCompleted, true);
        SavePrefs();
    }
    if (!PlayerPrefsHelper::GetBool(k_FirstTutorialCompleted, false)) ShowTutorial();
    else if (!PlayerPrefsHelper::GetBool(k_ShuffleLettersTutorialCompleted, false)) ShowShuffleLettersTutorial();
}

InfoPopupVC* TutorialController::ShowInfoPopup(const std::string& message, bool touchIntercept) {
    PopupsController* popups = popupsController.get();
    if (!popups) {
        engine::Log::error("TutorialController: no popups to show a message in");
        return nullptr;
    }
    popups->HideAllPopups();
    InfoPopupVC* popup = popups->Create<InfoPopupVC>();
    if (!popup) {
        engine::Log::error("TutorialController: the popups have no information popup");
        return nullptr;
    }
    popup->Setup(LocalizedText::T(message), {0, 0});
    popup->SetPopupBgTouchInterceptEnabled(touchIntercept);
    popup->SetHideOnBgTapEnabled(false);
    popup->Show();
    infoPopupVC = popup;
    currentKey_ = message;
    return popup;
}

InfoPopupVC* TutorialController::ShowMessage(const char* key, bool hideOnBgTap) {
    copyTap_.disconnect();
    InfoPopupVC* popup = ShowInfoPopup(key, true);
    if (popup) popup->SetHideOnBgTapEnabled(hideOnBgTap);
    return popup;
}

Node* TutorialController::Highlight(InfoPopupVC& popup, Node& control, bool takesTouches, const Vec2* circleSize,
                                    float circleOffsetY) {
    const engine::Rect world = control.worldRect();
    const Vec2 pivot = control.rectValue().pivot;
    Node& copy = popup.node().addChild(control.clone());
    copy.setName(control.name() + "Copy");
    copy.setActive(true);
    auto& r = copy.rect();
    r.anchorMin = r.anchorMax = {0.5f, 0.5f};
    r.sizeDelta = {world.width, world.height};
    r.localScale = {1, 1, 1};
    r.localRotation = 0;
    copy.setWorldPosition({world.x + world.width * pivot.x, world.y + world.height * pivot.y});
    PinToOriginal(control, copy);
    SetTouchable(copy, takesTouches);
    if (circleTemplate) {
        Node& circle = circleTemplate(copy);
        circle.setAsFirstSibling();
        auto& cr = circle.rect();
        cr.anchorMin = cr.anchorMax = {0.5f, 0.5f};
        cr.pivot = {0.5f, 0.5f};
        // Centred on the copy whatever its pivot.
        cr.anchoredPosition = {(0.5f - pivot.x) * world.width, (0.5f - pivot.y) * world.height + circleOffsetY};
        const float side = world.width + additionalLightCircleSize;
        cr.sizeDelta = circleSize ? *circleSize : Vec2{side, side};
        SetTouchable(circle, false);
    }
    return &copy;
}

namespace {

// Puts a message's panel against `edge` (world y): hanging below it, or standing on it, and
// kept on the screen, its bottom no lower than `floor` (the play area's bottom, above the
// banner's band); its height is its text's at the player's text size, so a larger text grows
// away from what the message points at.
// Returns the panel's world span from bottom to top ({0, 0} without a panel).
engine::Vec2 PlacePanel(InfoPopupVC& popup, float edge, bool above, float floor = -1e9f) {
    Node* panel = popup.panel.get();
    engine::Label* text = popup.messageLabel.get();
    if (!panel || !text) return {0, 0};
    // Wide, so a long translation takes fewer lines: the screen's width in a phone, more than
    // a phone's in a wide window (short lines still read easily there).
    auto* canvas = panel->getComponentInParent<engine::Canvas>();
    const float screenWidth = canvas ? canvas->node().worldRect().width - 2 * kScreenMargin : 0;
    panel->rect().sizeDelta.x = std::max(panel->rect().sizeDelta.x, std::clamp(screenWidth, kWidePanelWidth, kWidestPanelWidth));
    const float height = kPanelPaddingY + engine::labelPreferredSize(*text, panel->rect().sizeDelta.x - kPanelPaddingX).y;
    float bottom = above ? edge + kScreenMargin : edge - height;
    if (canvas) {
        const engine::Rect screen = canvas->node().worldRect();
        bottom = std::min(bottom, screen.yMax() - kScreenMargin - height);
        bottom = std::max(bottom, std::max(screen.y, floor) + kScreenMargin);
    }
    panel->setWorldPosition({panel->worldPosition().x, bottom + height * panel->rect().pivot.y});
    return {bottom, bottom + height};
}

} // namespace

void TutorialController::ShowTutorial() {
    InfoPopupVC* popup = ShowMessage(k_TutorialMessage_0, true);
    if (!popup) return;
    // The panel hangs from the input pill over the letter set, which this message does not talk
    // about, so that the clue the selection brings up beside the mascot stays in sight however
    // large the player's text makes the panel; it rises only as far as the screen needs.
    // It hangs below the mascot, so that its face stays in sight while it talks; a long text
    // with no room there rises over its feet, not under the banner.
    GameController* controller = gameController.get();
    if (Node* mascot = monsterBtn.get()) {
        const float floor = mascot->parent() ? mascot->parent()->worldRect().y : -1e9f;
        PlacePanel(*popup, mascot->worldRect().y - kScreenMargin, false, floor);
    } else if (LetterRowVC* input = controller ? controller->topLetterRowVC.get() : nullptr) {
        PlacePanel(*popup, input->node().worldRect().yMax(), false);
    }
    if (GameController* board = gameController.get()) {
        if (WordCellVC* word = board->GetFirstNotGuessedWord()) {
            board->SelectWord(word->Word());
            PlaceFirstMessage(*popup, word->node());
            // The copy is taken once the selection has coloured the cell, so the lifted word
            // shows as selected; the delay belongs to the popup and dies with it.
            engine::WeakRef<TutorialController> self(this);
            engine::WeakRef<InfoPopupVC> popupRef(popup);
            engine::WeakRef<WordCellVC> wordRef(word);
            engine::tweens().delayedCall(popup->node(), kWordCopyDelay, [self, popupRef, wordRef] {
                TutorialController* t = self.get();
                InfoPopupVC* p = popupRef.get();
                WordCellVC* w = wordRef.get();
                if (t && p && w && !p->IsHiding()) t->Highlight(*p, w->node(), false);
            });
        }
    }
    popup->SetWillHideCallback(engine::bindWeak(this, &TutorialController::ShowTutorialMessage1));
}

void TutorialController::PlaceFirstMessage(InfoPopupVC& popup, Node& litWord) {
    // The selection has just opened the clue's bubble beside the mascot. A card too tall for
    // the room under it (a long translation, a large text, a short screen) would rise over the
    // clue, so the bubble then moves to the lit word, under it or else above it, and the card
    // hangs below the word and its clue.
    Node* mascot = monsterBtn.get();
    Node* panel = popup.panel.get();
    PopupsController* bubbles = monsterPopupsController.get();
    InfoMonsterPopup* clue = bubbles ? bubbles->GetCurrentPopupVC<InfoMonsterPopup>() : nullptr;
    auto* pop = clue ? clue->node().getComponent<PopupPopAnimator>() : nullptr;
    auto* canvas = panel ? panel->getComponentInParent<engine::Canvas>() : nullptr;
    if (!mascot || !pop || !canvas) return;
    const engine::Rect play = mascot->parent() ? mascot->parent()->worldRect() : canvas->node().worldRect();
    const float floor = play.y;
    const engine::Rect word = litWord.worldRect();
    const engine::Rect face = mascot->worldRect();

    const engine::Vec2 beside = PlacePanel(popup, face.y - kScreenMargin, false, floor);
    const engine::Rect atMascot = pop->RestingRect();
    if (beside.y <= atMascot.y && beside.y <= face.center().y) return;

    const engine::Vec2 home = pop->targetWorldPosition;
    const ScreenArea homeArea = pop->TargetScreenArea();
    movedClue_ = pop;
    clueHome_ = home;
    clueHomeArea_ = homeArea;
    const float gap = kScreenMargin * 0.5f;
    pop->PointAt({word.center().x, word.y + kTailTipGap - gap * 0.5f}, ScreenArea::MiddleTop, kScreenMargin);
    const engine::Rect under = pop->RestingRect();
    const engine::Vec2 belowClue = PlacePanel(popup, under.y - kScreenMargin, false, floor);
    if (belowClue.y <= under.y) return;

    // Over the top bar, which the dimming hides anyway; the tail's tip (it stands a little off
    // the point it is given) just over the word.
    pop->PointAt({word.center().x, word.yMax() - kTailTipGap + gap * 0.5f}, ScreenArea::MiddleBottom, kScreenMargin);
    if (pop->RestingRect().yMax() <= play.yMax() - gap * 0.5f) {
        const float edge = word.y - kScreenMargin;
        // The last room to find is between the card's lines.
        if (PlacePanel(popup, edge, false, floor).y > edge)
            if (engine::Label* text = popup.messageLabel.get()) text->lineSpacing = 1.0f;
        PlacePanel(popup, edge, false, floor);
        return;
    }
    // No room anywhere: the bubble back beside the mascot, the card as it was.
    pop->PointAt(home, homeArea, kScreenMargin);
    movedClue_ = nullptr;
    PlacePanel(popup, face.y - kScreenMargin, false, floor);
}

void TutorialController::ShowTutorialMessage1() {
    if (PopupPopAnimator* clue = movedClue_.get()) clue->PointAt(clueHome_, clueHomeArea_, kScreenMargin);
    movedClue_ = nullptr;
    InfoPopupVC* popup = ShowMessage(k_TutorialMessage_1, false);
    if (!popup) return;
    engine::WeakRef<InfoPopupVC> popupRef(popup);
    if (Node* control = monsterBtn.get()) {
        // Above the mascot it lifts, so the copy never covers the text.
        PlacePanel(*popup, control->worldRect().yMax(), true);
        Node* copy = Highlight(*popup, *control, true);
        copy->setAsLastSibling();
        auto* button = copy->getComponent<engine::Button>();
        if (!button) button = &copy->addComponent<engine::Button>();
        copyTap_ = button->onClick.connect([popupRef] {
            if (auto* p = popupRef.get()) p->Hide();
        });
    } else {
        engine::Log::error("TutorialController: no mascot button to show; the message closes on a tap");
        popup->SetHideOnBgTapEnabled(true);
    }
    popup->SetWillHideCallback(engine::bindWeak(this, &TutorialController::ShowTutorialMessage2));
}

void TutorialController::MarkFirstTutorialCompleted() {
    if (PlayerPrefsHelper::GetBool(k_FirstTutorialCompleted, false)) return;
    PlayerPrefsHelper::SetBool(k_FirstTutorialCompleted, true);
    SavePrefs();
    if (auto& send = LogTutorialComplete()) send();
}

void TutorialController::ShowTutorialMessage2() {
    InfoPopupVC* popup = ShowMessage(k_TutorialMessage_2, false);
    if (!popup) return;
    // Above the mascot, clear of its face and of the bulb below.
    if (Node* mascot = monsterBtn.get()) PlacePanel(*popup, mascot->worldRect().yMax(), true);
    engine::WeakRef<InfoPopupVC> popupRef(popup);
    engine::WeakRef<TutorialController> self(this);
    // The copy's click is the only way on, so the chain counts as done there; the real hint
    // button is not listened to at all (its copy has no listeners of its own).
    if (Node* control = hintBtn.get()) {
        Node* copy = Highlight(*popup, *control, true);
        copy->setAsLastSibling();
        auto* button = copy->getComponent<engine::Button>();
        if (!button) button = &copy->addComponent<engine::Button>();
        copyTap_ = button->onClick.connect([self, popupRef] {
            if (auto* t = self.get()) t->MarkFirstTutorialCompleted();
            if (auto* p = popupRef.get()) p->Hide();
        });
    } else {
        engine::Log::error("TutorialController: no hint button to show; the message closes on a tap");
        popup->SetHideOnBgTapEnabled(true);
        MarkFirstTutorialCompleted();
    }
    popup->SetWillHideCallback(engine::bindWeak(this, &TutorialController::ShowShuffleLettersTutorial));
}

void TutorialController::ShowShuffleLettersTutorial() {
    InfoPopupVC* popup = ShowMessage(k_TutorialMessage_3, false);
    if (!popup) return;
    // Stored at once: the message is shown once whether or not the player shuffles.
    PlayerPrefsHelper::SetBool(k_ShuffleLettersTutorialCompleted, true);
    SavePrefs();

    Node* rowNode = lettersRow.get();
    LetterRowVC* row = rowNode ? rowNode->getComponent<LetterRowVC>() : nullptr;
    if (!row) {
        engine::Log::error("TutorialController: no letter set to show; the message closes on a tap");
        popup->SetHideOnBgTapEnabled(true);
        return;
    }
    // Above the letters it lifts, for the same reason.
    // Above the letters and the mascot standing over them.
    float edge = rowNode->worldRect().yMax();
    if (Node* mascot = monsterBtn.get()) edge = std::max(edge, mascot->worldRect().yMax());
    PlacePanel(*popup, edge, true);
    const Vec2 circleSize{1500, 492};
    Node* lettersCopy = Highlight(*popup, *rowNode, true, &circleSize, 16);
    lettersCopy_ = lettersCopy;
    // The copy takes the swipe the message asks for and shuffles the real set.
    LetterSetSwipe::Attach(*lettersCopy, row);
    // Letters can not be picked while the message is up: the copy has no listeners and the
    // real cells are switched off.
    row->SetEnableSwitchState(false);

    if (Node* shuffle = shuffleBtn.get()) {
        Node* copy = Highlight(*popup, *shuffle, true);
        copy->setAsLastSibling();
        engine::WeakRef<Node> real(shuffle);
        if (auto* button = copy->getComponent<engine::Button>())
            copyTap_ = button->onClick.connect([real] {
                if (Node* n = real.get())
                    if (auto* b = n->getComponent<engine::Button>()) b->onClick.emit();
            });
    } else {
        engine::Log::error("TutorialController: no shuffle button; the message closes on a tap");
        popup->SetHideOnBgTapEnabled(true);
    }

    engine::WeakRef<TutorialController> self(this);
    shuffleListener_ = row->LettersWillShuffle.connect(engine::bindWeak(this, &TutorialController::ShuffleStarted));
    // A message closed another way (the back key, a tap where there is no shuffle button)
    // must not leave the letters switched off.
    engine::WeakRef<LetterRowVC> rowRef(row);
    popup->SetWillHideCallback([self, rowRef] {
        if (auto* t = self.get()) t->shuffleListener_.disconnect();
        if (auto* r = rowRef.get(); r && r->CanTryShuffleLetters()) r->SetEnableSwitchState(true);
    });

    Node& markerNode = tutorialMarkerTemplate(popup->node());
    markerNode.setAsLastSibling();
    if (auto* marker = markerNode.getComponent<TutorialMarkerVC>()) {
        marker->Setup(TutorialMarkerVC::AnimationType::Move);
        marker->SetLoop(true);
        marker->SetTimeForMoveBetweenTwoRootPoints(markerMoveTime);
        marker->AddRoot(0, {row->GetLetter(1).center(), row->GetLetter(4).center()}, delayAfterMarkerMoveFinish);
        marker->SetImmediatlyMoveToStartPositionAfterMoveFinishIfLoopingIsTrue();
        marker->Play();
    } else {
        engine::Log::error("TutorialController: the marker template has no TutorialMarkerVC");
    }
}

void TutorialController::ShuffleStarted() {
    shuffleListener_.disconnect();
    if (Node* rowNode = lettersRow.get())
        if (auto* row = rowNode->getComponent<LetterRowVC>()) row->SetEnableSwitchState(true);
    if (InfoPopupVC* popup = infoPopupVC.get()) {
        // Invisible at once rather than deactivated: an inactive popup would never finish its
        // hide animation and would stay in the popup stack, blocking the back key.
        popup->SetInvisible(true);
        popup->Hide();
    }
    if (Node* copy = lettersCopy_.get()) copy->destroy();
    lettersCopy_ = {};
}

} // namespace game
