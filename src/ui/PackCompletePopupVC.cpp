/*
 * Builds and runs the reward popup for a finished pack. BuildPrefab places the pictures, effects,
 * texts and button at fixed positions and binds the button; Setup then starts the icon loads,
 * writes the two hint counts, stores the callback and starts the delayed effects. Setup relies on
 * the references BuildPrefab leaves in the view, and skips a picture or label that is gone. A tap
 * goes through FurtherBtnTapped, which reports to the callback at most once and leaves hiding to
 * the receiver.
 */
#include "ui/PackCompletePopupVC.h"

#include "assets/AddressableGraphicSetter.h"
#include "engine/node/Button.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "settings/LocalizedText.h"
#include "settings/SoundConfig.h"
#include "ui/GamePopupLook.h"
#include "ui/PopupSound.h"
#include "ui/PopupsController.h"
#include "ui/SparkleEffect.h"

namespace game {

using engine::Node;
using Look = GamePopupLook;

Node& PackCompletePopupVC::BuildPrefab(Node& parent) {
    PopupFrame f = Look::Frame<PackCompletePopupVC>(parent, "PackCompletePopup", {900, 990});
    auto* vc = f.root->getComponent<PackCompletePopupVC>();
    Node& body = *f.body;

    // The finished pack on the left, the new one on the right in the light.
    Look::FromTop(Look::Rays(body, {460, 460}, {200, -270}));
    // Siblings are drawn in the order they are added, so the rays above come first to lie behind
    // the new pack, and the sparkles come after it to lie in front. The new pack, its rays and its
    // sparkles share the position (200, -270); move them together.
    vc->completedPackImg = &Look::Picture(body, "CompletedPack", "popups/pack_badge", {220, 220}, {-210, -270});
    Look::FromTop(vc->completedPackImg->node());
    // A child of the finished pack's picture, so the check mark moves with it and its offset
    // counts from that picture, not from the panel.
    Look::Picture(vc->completedPackImg->node(), "Check", "popups/check", {84, 84}, {80, -78});
    Look::FromTop(Look::Picture(body, "Arrow", "popups/arrow", {112, 80}, {0, -270}).node());
    vc->nextPackImg = &Look::Picture(body, "NextPack", "popups/pack_badge", {260, 260}, {200, -270});
    Look::FromTop(vc->nextPackImg->node());
    Node& sparkles = Look::FromTop(Look::Place(body, "Sparkles", {0, 0}, {200, -270}));
    auto& sparkle = sparkles.addComponent<SparkleEffect>();
    SparkleEffect::Sparkles(sparkle);
    sparkle.area = {340, 320};
    vc->sparklesAnimation = &sparkle;

    // Bursts from behind the ribbon and falls across the panel, behind the texts and buttons.
    Node& confettiNode = Look::FromTop(Look::Place(body, "Confetti", {0, 0}, {0, -60}));
    auto& confetti = confettiNode.addComponent<SparkleEffect>();
    SparkleEffect::Confetti(confetti);
    confetti.area = {700, 60};
    vc->confettiAnimation = &confetti;

    Look::Ribbon(body, LocalizedText::T("kPackCompleteTitle"), 800);
    Look::FromTop(Look::Text(body, "NextPackOpened", LocalizedText::T("kNextPackOpened"), 50, Look::kInk, {800, 70},
                             {0, -468})
                      .node());
    Look::FromTop(Look::Text(body, "ForLevelTitle", LocalizedText::T("kForLevel"), 40, Look::kSoftInk, {380, 56},
                             {-200, -568})
                      .node());
    // The hints stand in two columns, the level at x -200 and the pack at x 200, each with its
    // caption above the badge. The label is kept for the count, while the badge node itself is
    // found by name to be positioned.
    vc->forLevelHintsLabel = &Look::RewardBadge(body, "ForLevel", {320, 130}, {-200, -662});
    Look::FromTop(*body.find("ForLevel"));
    Look::FromTop(Look::Text(body, "ForPackTitle", LocalizedText::T("kForPack"), 40, Look::kSoftInk, {380, 56},
                             {200, -568})
                      .node());
    vc->forPackHintsLabel = &Look::RewardBadge(body, "ForPack", {320, 130}, {200, -662});
    Look::FromTop(*body.find("ForPack"));

    auto& further = Look::PillButton(body, "Further", LocalizedText::T("kFurther"), Look::ButtonStyle::Orange,
                                     {640, 136});
    // Anchored to the bottom edge, unlike the parts above. 68 is half the button's height of 136,
    // so its lower edge lies 60 above the panel's; a new height needs a new half here.
    further.node().rect().anchorMin = further.node().rect().anchorMax = {0.5f, 0};
    further.node().setAnchoredPosition({0, 60 + 68});
    vc->furtherBtn = &further;

    // The handler holds the view weakly, so a tap that arrives after the view is gone does
    // nothing.
    engine::WeakRef<PackCompletePopupVC> self(vc);
    vc->furtherTap_ = further.onClick.connect([self] {
        if (auto* p = self.get()) p->FurtherBtnTapped();
    });
    return *f.root;
}

PopupTemplate PackCompletePopupVC::Template() {
    return PopupTemplate::Of<PackCompletePopupVC>([](Node& p) -> Node& { return BuildPrefab(p); });
}

PackCompletePopupVC* PackCompletePopupVC::Setup(const std::string& completedPackIconAddress,
                                                const std::string& nextPackIconAddress, int forLevelHintsCount,
                                                int forPackHintsCount, Callback callback) {
    SetupPopup(nullptr);
    LoadIcon(completedPackImg.get(), completedPackIconAddress);
    LoadIcon(nextPackImg.get(), nextPackIconAddress);
    UpdateLevelHintsCountView(forLevelHintsCount);
    UpdatePackHintsCountView(forPackHintsCount);
    btnTappedCallback = std::move(callback);
    // The effects wait in a routine, so Setup returns before they play. A different
    // delayBeforeSparkleAnimation should be set before this call.
    startRoutine(SparklesRoutine());
    return this;
}

void PackCompletePopupVC::LoadIcon(engine::Image* image, const std::string& address) {
    if (!image || address.empty()) return;
    // Loads while the image is shown, swaps the picture in when it comes, and releases it with
    // the popup.
    image->node().addComponent<AddressableGraphicSetter>(address);
}

engine::Routine PackCompletePopupVC::SparklesRoutine() {
    co_await engine::seconds(delayBeforeSparkleAnimation);
    // The effects are looked up after the wait, since either may have been destroyed meanwhile.
    // The sound does not depend on them.
    if (auto* s = sparklesAnimation.get()) s->Play();
    if (auto* c = confettiAnimation.get()) c->Play();
    PopupSound::Play(SoundNames::kStar);
}

void PackCompletePopupVC::UpdateLevelHintsCountView(int hintsCount) {
    if (auto* l = forLevelHintsLabel.get()) l->setText(GamePopupLook::RewardText(hintsCount));
}

void PackCompletePopupVC::UpdatePackHintsCountView(int hintsCount) {
    if (auto* l = forPackHintsLabel.get()) l->setText(GamePopupLook::RewardText(hintsCount));
}

void PackCompletePopupVC::FurtherBtnTapped() {
    if (furtherReported_ || IsHiding()) return;
    // Set before the callback runs, so a tap that comes in during the call, or while the popup
    // stays open after it, is not reported again.
    furtherReported_ = true;
    PopupSound::Play(SoundNames::kButtonClick);
    if (btnTappedCallback) {
        // The copy keeps the function alive while it runs, even if the receiver replaces
        // btnTappedCallback or destroys the popup.
        auto cb = btnTappedCallback;
        cb(this, ButtonType::Further);
    }
}

} // namespace game
