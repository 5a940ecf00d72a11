/*
 * Presents the hints earned for a level and passes button taps on to the caller. BuildPrefab lays
 * out the panel and binds the three buttons; Setup stores the callback, writes the amount, shows
 * or hides the doubling offer and starts the delayed effects. The tap handlers check their flags
 * and whether the popup is hiding, then go through Report, which plays the click and calls back.
 * None of them hides the popup.
 */
#include "ui/LevelCompletePopupVC.h"

#include "engine/core/Log.h"
#include "engine/node/Button.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/node/VerticalLayoutGroup.h"
#include "settings/LocalizedText.h"
#include "settings/SoundConfig.h"
#include "ui/GamePopupLook.h"
#include "ui/PopupSound.h"
#include "ui/PopupsController.h"
#include "ui/SparkleEffect.h"

namespace game {

using engine::Node;
using Look = GamePopupLook;

namespace {
// Height with all three buttons in place. ShowOffer subtracts one button and one gap from it, so a
// change to the button sizes here carries through to the shorter panel.
constexpr float kFullHeight = 1330;
constexpr float kButtonHeight = 136;
constexpr float kButtonSpacing = 26;
constexpr float kBottomMargin = 60;
} // namespace

Node& LevelCompletePopupVC::BuildPrefab(Node& parent) {
    PopupFrame f = Look::Frame<LevelCompletePopupVC>(parent, "LevelCompletePopup", {900, kFullHeight});
    auto* vc = f.root->getComponent<LevelCompletePopupVC>();
    Node& body = *f.body;
    // Kept so that ShowOffer can change the panel's height later.
    vc->body_ = &body;

    // Contents hang from the top edge, the buttons stand on the bottom edge: without the offer
    // the panel is shorter and nothing else moves.
    Look::FromTop(Look::Rays(body, {580, 580}, {0, -370}));
    Look::FromTop(Look::Picture(body, "Gift", "popups/gift", {320, 320}, {0, -380}).node());
    Node& sparkles = Look::FromTop(Look::Place(body, "Sparkles", {0, 0}, {0, -370}));
    auto& sparkle = sparkles.addComponent<SparkleEffect>();
    SparkleEffect::Sparkles(sparkle);
    sparkle.area = {460, 360};
    vc->sparklesAnimation = &sparkle;

    // Bursts from behind the ribbon and falls across the panel, behind the texts and buttons.
    Node& confettiNode = Look::FromTop(Look::Place(body, "Confetti", {0, 0}, {0, -60}));
    auto& confetti = confettiNode.addComponent<SparkleEffect>();
    SparkleEffect::Confetti(confetti);
    confetti.area = {700, 60};
    vc->confettiAnimation = &confetti;

    Look::Ribbon(body, LocalizedText::T("kLevelCompleteTitle"), 800);
    Look::FromTop(
        Look::Text(body, "RewardTitle", LocalizedText::T("kYourReward"), 52, Look::kSoftInk, {780, 70}, {0, -604})
            .node());
    vc->hintsLabel = &Look::RewardBadge(body, "Reward", {340, 140}, {0, -716});
    // RewardBadge hands back the label inside the badge, so the badge node itself is looked up by
    // its name to be hung from the top edge.
    Look::FromTop(*body.find("Reward"));

    // Room for three buttons: 3 * 136 + 2 * 26 = 460. The column keeps this height when the offer
    // is hidden; the lower alignment then holds the remaining two at the bottom.
    Node& buttons = Look::Place(body, "Buttons", {780, 3 * kButtonHeight + 2 * kButtonSpacing}, {0, kBottomMargin},
                                {0.5f, 0});
    buttons.rect().pivot = {0.5f, 0};
    auto& column = buttons.addComponent<engine::VerticalLayoutGroup>();
    column.spacing = kButtonSpacing;
    column.childAlignment = engine::Alignment::LowerCenter;
    // The layout group only places the buttons; they keep the 640 by 136 they are created with.
    column.childControlWidth = column.childControlHeight = false;
    column.childForceExpandWidth = column.childForceExpandHeight = false;
    auto& doubleBtn = Look::PillButton(buttons, "DoubleHints", LocalizedText::T("kDoubleReward"),
                                       Look::ButtonStyle::Teal, {640, kButtonHeight}, "popups/video_mark");
    auto& review = Look::PillButton(buttons, "ReviewWords", LocalizedText::T("kWordsOfThisLevel"),
                                    Look::ButtonStyle::Teal, {640, kButtonHeight});
    vc->reviewWordsBtn = &review;
    auto& further = Look::PillButton(buttons, "Further", LocalizedText::T("kFurther"), Look::ButtonStyle::Orange,
                                     {640, kButtonHeight});
    // Gives the three captions a common text size, so a long translation in one does not leave it
    // looking smaller than its neighbours.
    Look::SameTextSize(buttons, {&doubleBtn, &review, &further});
    vc->doubleHintsBtn = &doubleBtn;
    vc->furtherBtn = &further;

    // The button handlers hold the popup weakly, so a tap arriving after it is gone does nothing.
    engine::WeakRef<LevelCompletePopupVC> self(vc);
    vc->doubleTap_ = doubleBtn.onClick.connect([self] {
        if (auto* p = self.get()) p->ShowRewardedAdBtnTapped();
    });
    vc->furtherTap_ = further.onClick.connect([self] {
        if (auto* p = self.get()) p->FurtherBtnTapped();
    });
    vc->reviewTap_ = review.onClick.connect([self] {
        if (auto* p = self.get()) p->ReviewWordsBtnTapped();
    });
    return *f.root;
}

PopupTemplate LevelCompletePopupVC::Template() {
    return PopupTemplate::Of<LevelCompletePopupVC>([](Node& p) -> Node& { return BuildPrefab(p); });
}

LevelCompletePopupVC* LevelCompletePopupVC::Setup(int hintsCount, bool adIsReadyForShow, Callback callback) {
    SetupPopup(nullptr);
    btnTappedCallback = std::move(callback);
    UpdateHintsCountView(hintsCount);
    // Also sets the panel height, so it is needed when an ad is ready as well as when none is.
    ShowOffer(adIsReadyForShow);
    startRoutine(SparklesRoutine());
    return this;
}

engine::Routine LevelCompletePopupVC::SparklesRoutine() {
    co_await engine::seconds(delayBeforeSparkleAnimation);
    // The effects are looked up after the wait, since either may have gone in the meantime; the
    // sound plays regardless.
    if (auto* s = sparklesAnimation.get()) s->Play();
    if (auto* c = confettiAnimation.get()) c->Play();
    PopupSound::Play(SoundNames::kStar);
}

// The caller's way to withdraw the offer, for instance once the video has been watched. The panel
// shrinks with it.
void LevelCompletePopupVC::DeactiveBtn(ButtonType buttonType) {
    if (buttonType != ButtonType::ShowRewardedAd) return;
    ShowOffer(false);
}

// Without the offer the panel is 1330 - 136 - 26 = 1168 high. Both heights are set outright, not
// adjusted from the present one, so repeated calls with the same value change nothing.
void LevelCompletePopupVC::ShowOffer(bool shown) {
    if (auto* b = doubleHintsBtn.get()) b->node().setActive(shown);
    // No offer, no room kept for it: the panel closes over the place where the button was.
    if (Node* body = body_.get())
        body->rect().sizeDelta.y = shown ? kFullHeight : kFullHeight - kButtonHeight - kButtonSpacing;
}

void LevelCompletePopupVC::UpdateHintsCountView(int hintsCount) {
    if (auto* l = hintsLabel.get()) l->setText(GamePopupLook::RewardText(hintsCount));
}

void LevelCompletePopupVC::ShowRewardedAdBtnTapped() {
    if (adReported_ || IsHiding()) return;
    // Set before the report, so that a second tap arriving while the callback runs is already
    // turned away.
    adReported_ = true;
    // The offer stays in sight until the caller takes it away, but cannot be taken twice.
    if (auto* b = doubleHintsBtn.get()) b->interactable = false;
    Report(ButtonType::ShowRewardedAd);
}

void LevelCompletePopupVC::FurtherBtnTapped() {
    if (furtherReported_ || IsHiding()) return;
    // Besides stopping a second report, this flag also silences the review button from here on.
    furtherReported_ = true;
    Report(ButtonType::Further);
}

void LevelCompletePopupVC::ReviewWordsBtnTapped() {
    // The review opens over this popup and may be opened again after it closes.
    if (furtherReported_ || IsHiding()) return;
    // No flag is set here, so the button goes on reporting until Further is tapped or the popup
    // starts hiding.
    Report(ButtonType::ReviewWords);
}

void LevelCompletePopupVC::Report(ButtonType type) {
    PopupSound::Play(SoundNames::kButtonClick);
    if (btnTappedCallback) {
        // Called through a copy: the callback gets the popup and may replace btnTappedCallback,
        // which would otherwise destroy the function while it runs.
        auto cb = btnTappedCallback;
        cb(this, type);
    }
}

} // namespace game
