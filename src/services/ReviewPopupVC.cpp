/*
 * Builds the review prompt and reports how it was answered. Build lays out the frame, the stars
 * and the two buttons; Setup stores the caller's callback behind one that passes on whether the
 * review button was tapped; start sets the sparkles moving. Both buttons end in Hide, and they
 * differ only in the flag set before it.
 */
#include "services/ReviewPopupVC.h"

#include "engine/node/Button.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/tween/Tween.h"
#include "monetization/PopupLook.h"
#include "settings/LocalizedText.h"
#include "ui/PopupPrefab.h"
#include "ui/PopupsController.h"

namespace game {
namespace {
constexpr int kStars = 5;
}

PopupTemplate ReviewPopupVC::Template() { return PopupTemplate::Of<ReviewPopupVC>(&ReviewPopupVC::Build); }

engine::Node& ReviewPopupVC::Build(engine::Node& parent) {
    PopupFrame f = PopupPrefab::BuildFrame(parent, "ReviewPopup", {900, 820}, PopupPrefab::Motion::Scale);
    auto& vc = f.root->addComponent<ReviewPopupVC>();
    PopupPrefab::Wire(vc, f, PopupPrefab::Motion::Scale);
    engine::Node& body = *f.body;
    PopupLook::Title(body, LocalizedText::T("kReviewTitle"));

    // Five stars in an arc, the middle one raised: they twinkle once the prompt is up.
    engine::Node& stars = PopupLook::Child(body, "Stars", {760, 190}, {0.5f, 1}, {0, -200});
    for (int i = 0; i < kStars; ++i) {
        // Offsets from the middle star run -284, -142, 0, 142, 284. The outer stars are 124 wide,
        // so they reach 346 to either side and stay inside the 760-wide box.
        const float dx = (i - 2) * 142.0f;
        const float lift = (i == 2 ? 26.0f : (i == 1 || i == 3) ? 12.0f : 0.0f);
        const float size = i == 2 ? 150.0f : 124.0f;
        engine::Node& star = PopupLook::Child(stars, "Star" + std::to_string(i), {size, size}, {0.5f, 0.5f}, {dx, lift});
        // The tilt runs 14, 7, 0, -7, -14 degrees, mirrored around the upright middle star like
        // the lift.
        star.rect().localRotation = (2 - i) * 7.0f;
        auto& img = star.addComponent<engine::Image>();
        img.sprite = "ui/star_filled";
        img.preserveAspect = true;
        img.raycastTarget = false;
    }
    // Sparkles: small bright dots around the stars.
    const engine::Vec2 sparkles[] = {{-360, 60}, {350, 80}, {-250, -80}, {270, -70}, {0, 120}};
    for (std::size_t i = 0; i < std::size(sparkles); ++i) {
        engine::Node& s = PopupLook::Child(stars, "Sparkle" + std::to_string(i), {26, 26}, {0.5f, 0.5f}, sparkles[i]);
        // Turned by 45 degrees, the square box stands on its corner as a small diamond.
        s.rect().localRotation = 45;
        auto& img = s.addComponent<engine::Image>();
        img.sprite = "ui/white";
        img.color = engine::Color::rgba8(255, 214, 90);
        img.raycastTarget = false;
    }

    engine::Node& message = PopupLook::Child(body, "Message", {760, 170}, {0.5f, 0.5f}, {0, -20});
    PopupLook::Text(message, LocalizedText::T("kReviewMessage"), 44, PopupLook::kInk);

    engine::Node& buttons = PopupLook::Child(body, "Buttons", {800, 150}, {0.5f, 0}, {0, 120});
    auto& later = PopupLook::TextButton(buttons, "LaterButton", LocalizedText::T("kReviewLater"), false, {360, 140});
    // The two buttons are 360 wide with centres 390 apart, which leaves a gap of 30 between them.
    later.node().setAnchoredPosition({-195, 0});
    auto& rate = PopupLook::TextButton(buttons, "RateButton", LocalizedText::T("kReviewRate"), true, {360, 140});
    rate.node().setAnchoredPosition({195, 0});

    // As in the template: the review button marks the answer, both buttons hide the prompt.
    engine::WeakRef<ReviewPopupVC> self(&vc);
    vc.buttons_ += rate.onClick.connect([self] {
        if (auto* p = self.get()) {
            // The flag must be set before Hide, because the finish callback from Setup reads it to
            // tell a review from a refusal.
            p->ReviewBtnTapped();
            p->Hide();
        }
    });
    vc.buttons_ += later.onClick.connect([self] {
        if (auto* p = self.get()) p->Hide();
    });
    return *f.root;
}

ReviewPopupVC* ReviewPopupVC::Setup(std::function<void(bool)> shownFinishCallback) {
    engine::WeakRef<ReviewPopupVC> self(this);
    SetupPopup([self, cb = std::move(shownFinishCallback)] {
        // The answer is read when the popup finishes, not when Setup runs. If the popup is already
        // gone by then, it counts as "not reviewed".
        if (cb) cb(self ? self->reviewBtnTapped : false);
    });
    // A stray tap beside the prompt must not count as an answer; the player picks one of the
    // buttons.
    SetHideOnBgTapEnabled(false);
    return this;
}

void ReviewPopupVC::start() {
    // Found by the names used in Build, so renaming "Stars" or the "Sparkle" children there would
    // stop the animation without an error.
    engine::Node* stars = node().find("Body/Stars");
    if (!stars) return;
    for (const auto& child : stars->children()) {
        // A starts-with test: rfind at position 0 can match only at the beginning. The big stars
        // fail it and stay still.
        if (child->name().rfind("Sparkle", 0) != 0) continue;
        // The sparkles come after the five stars, at sibling indexes 5 to 9, so the remainder runs
        // from 0 to 4. With the fixed 0.3 added below, they start 0.3, 0.45, 0.6, 0.75 and 0.9
        // seconds in and do not pulse in step.
        const float delay = 0.15f * static_cast<float>(child->siblingIndex() % 5);
        // The starting size of the pulse: the tween goes from 0.4 up to 1.3 and, being a yoyo,
        // back again.
        child->setLocalScale(0.4f);
        engine::tweens()
            .to(*child, engine::TweenProperty::LocalScale, engine::Vec3{1.3f, 1.3f, 1}, 0.6f)
            .delay(0.3f + delay)
            .ease(engine::Ease::InOutSine)
            .loops(-1, engine::LoopType::Yoyo);
    }
}

} // namespace game
