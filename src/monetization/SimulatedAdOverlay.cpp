#include "monetization/SimulatedAdOverlay.h"

#include "engine/World.h"
#include "engine/core/BindWeak.h"
#include "engine/node/Button.h"
#include "engine/node/Focusable.h"
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/Graphic.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/tween/Tween.h"
#include "monetization/PopupLook.h"
#include "settings/LocalizedText.h"

#include <cmath>

namespace game {
namespace {

// Above every scene canvas and popup.
constexpr int kOverlaySortingOrder = 32000;

// Replaces the first "{0}" only, and a text without it comes back unchanged. "Close in {0}" with 5
// gives "Close in 5".
std::string withNumber(const std::string& text, int n) {
    std::string out = text;
    auto at = out.find("{0}");
    if (at != std::string::npos) out.replace(at, 3, std::to_string(n));
    return out;
}

engine::Label& label(engine::Node& parent, const std::string& name, const std::string& text, float size,
                     engine::Color color, engine::Vec2 box, engine::Vec2 anchor, engine::Vec2 pos) {
    engine::Node& n = PopupLook::Child(parent, name, box, anchor, pos);
    return PopupLook::Text(n, text, size, color);
}

} // namespace

engine::Node& SimulatedAdOverlay::Build(AdType adType, const std::string& /*placement*/, const std::string& networkName,
                                        float seconds, int bannerHeightPixels, Callbacks callbacks) {
    engine::World& world = engine::World::current();
    const bool banner = adType == AdType::BannerBottom;
    engine::Node& root = world.persistentRoot().addChild(banner ? "SimulatedAdBanner" : "SimulatedAd");
    auto& canvas = root.addComponent<engine::Canvas>();
    canvas.sortingOrder = kOverlaySortingOrder + (banner ? 0 : 1);
    if (!banner) root.addComponent<engine::CanvasScaler>().matchWidthOrHeight = 0.5f;

    auto& overlay = root.addComponent<SimulatedAdOverlay>();
    overlay.adType_ = adType;
    overlay.secondsLeft_ = seconds;
    overlay.callbacks_ = std::move(callbacks);
    const auto click = engine::bindWeak(&overlay, &SimulatedAdOverlay::Click);

    const engine::Color white{1, 1, 1, 1};
    const engine::Color dimWhite{1, 1, 1, 0.7f};
    const engine::Color badgeYellow = engine::Color::rgba8(255, 214, 64);
    const engine::Color badgeInk = engine::Color::rgba8(60, 40, 10);

    if (banner) {
        // Canvas units are pixels here: the banner's height is the network's pixel height.
        engine::Node& strip = root.addChild("Strip");
        strip.rect().anchorMin = {0, 0};
        strip.rect().anchorMax = {1, 0};
        strip.rect().pivot = {0.5f, 0};
        strip.rect().sizeDelta = {0, static_cast<float>(bannerHeightPixels)};
        auto& bg = strip.addComponent<engine::Image>();
        bg.color = engine::Color::rgba8(34, 40, 58);
        overlay.buttons_ += strip.addComponent<engine::Button>().onClick.connect(click);
        // A network's banner is a view of its own that the game's keyboard never reaches; the
        // stand-in stays out of Tab and the arrows too, so Enter never opens an ad by accident.
        strip.addComponent<engine::Focusable>().skip = true;
        const float h = static_cast<float>(bannerHeightPixels);
        engine::Node& badge = PopupLook::Child(strip, "Badge", {h * 1.6f, h * 0.56f}, {0, 0.5f}, {h * 1.0f, 0});
        auto& bi = badge.addComponent<engine::Image>();
        bi.color = badgeYellow;
        bi.cornerRadius = h * 0.2f;
        bi.raycastTarget = false;
        PopupLook::Text(PopupLook::Stretched(badge, "Text", h * 0.08f), LocalizedText::T("kTestAdBadge"), h * 0.3f, badgeInk).wrap = true;  // a long name shrinks onto two lines
        engine::Node& text = strip.addChild("Text");
        text.rect().stretchToFill();
        // From just right of the badge (which ends at 1.8 h) to a small margin. The network's
        // name goes on a line of its own: on one line a phone-width strip cut it off.
        text.rect().sizeDelta = {-h * 2.1f, -h * 0.2f};
        text.rect().anchoredPosition = {h * 0.85f, 0};
        auto& t = PopupLook::Text(text, LocalizedText::T("kTestAdBanner") + "\n" + networkName, h * 0.3f, white);
        t.align = engine::TextAlign::Left;
        t.wrap = false;
        return root;
    }

    const bool rewarded = adType == AdType::Rewarded;
    engine::Node& screen = root.addChild("Screen");
    screen.rect().stretchToFill();
    screen.addComponent<engine::FocusScope>();  // the keyboard stays on the ad until it closes
    auto& backdrop = screen.addComponent<engine::Image>();
    backdrop.color = rewarded ? engine::Color::rgba8(18, 52, 44) : engine::Color::rgba8(26, 28, 52);

    // Glowing rings behind the card: a test ad should look like an ad, not like an error.
    for (int i = 0; i < 3; ++i) {
        float size = 1500.0f - i * 380.0f;
        engine::Node& ring = PopupLook::Child(screen, "Glow" + std::to_string(i), {size, size}, {0.5f, 0.55f});
        auto& g = ring.addComponent<engine::Image>();
        g.color = (rewarded ? engine::Color::rgba8(64, 220, 160) : engine::Color::rgba8(120, 130, 255)).withAlpha(0.07f + 0.05f * i);
        g.cornerRadius = size / 2;
        g.raycastTarget = false;
    }

    engine::Node& badge = PopupLook::Child(screen, "Badge", {380, 90}, {0, 1}, {240, -120});
    auto& bi = badge.addComponent<engine::Image>();
    bi.color = badgeYellow;
    bi.cornerRadius = 45;
    bi.raycastTarget = false;
    PopupLook::Text(PopupLook::Stretched(badge, "Text", 16), LocalizedText::T("kTestAdBadge"), 44, badgeInk).wrap = true;  // a long name shrinks onto two lines

    auto& countdown = label(screen, "Countdown", "", 46, dimWhite, {720, 90}, {0.5f, 1}, {0, -260});
    overlay.countdown_ = &countdown;

    engine::Node& card = PopupLook::Child(screen, "Card", {880, 880}, {0.5f, 0.55f});
    auto& ci = card.addComponent<engine::Image>();
    ci.color = engine::Color::rgba8(255, 250, 240);
    ci.cornerRadius = 64;
    overlay.buttons_ += card.addComponent<engine::Button>().onClick.connect(click);
    engine::Node& icon = PopupLook::Child(card, "Icon", {300, 300}, {0.5f, 1}, {0, -230});
    auto& ii = icon.addComponent<engine::Image>();
    ii.color = rewarded ? PopupLook::kVideoGreen : engine::Color::rgba8(110, 120, 240);
    ii.cornerRadius = 150;
    ii.raycastTarget = false;
    auto& glyph = PopupLook::Text(PopupLook::Stretched(icon, "Glyph", 40), rewarded ? "\u25B6" : "\u2605", 170, white);
    glyph.font = "fallback";
    label(card, "Title", LocalizedText::T(rewarded ? "kTestAdRewarded" : "kTestAdInterstitial"), 66, PopupLook::kInk,
          {780, 100}, {0.5f, 0.5f}, {0, -40});
    // The network only: the placement is an id for the logs, not words for the player.
    label(card, "Network", networkName, 38, PopupLook::kInk.withAlpha(0.6f), {780, 70},
          {0.5f, 0.5f}, {0, -130});
    auto& learnMore = PopupLook::TextButton(card, "LearnMore", LocalizedText::T("kTestAdLearnMore"), false, {520, 140});
    learnMore.node().rect().anchorMin = learnMore.node().rect().anchorMax = {0.5f, 0};
    learnMore.node().setAnchoredPosition({0, 130});
    overlay.buttons_ += learnMore.onClick.connect(click);

    auto& close = PopupLook::CloseButton(screen);
    close.node().rect().anchorMin = close.node().rect().anchorMax = {1, 1};
    close.node().setAnchoredPosition({-110, -125});
    overlay.buttons_ += close.onClick.connect(engine::bindWeak(&overlay, &SimulatedAdOverlay::Close));
    overlay.closeButton_ = &close.node();
    // An interstitial can be closed only when its countdown is over; a rewarded video at any
    // time (closing early forfeits the reward).
    close.node().setActive(rewarded);
    overlay.Refresh();
    return root;
}

// Reporting from here and not from Build lets the caller store the returned node before the shown
// callback runs.
void SimulatedAdOverlay::start() {
    if (callbacks_.shown) callbacks_.shown();
}

void SimulatedAdOverlay::update() {
    // Once countdownOver_ is set this returns at once, so the watched callback runs at most once
    // per overlay.
    if (done_ || countdownOver_ || adType_ == AdType::BannerBottom) return;
    // Unscaled: an ad plays on while the game is paused.
    secondsLeft_ -= engine::time().unscaledDeltaTime();
    // A frame can overshoot the end, for example 0.01 seconds left and a step of 0.016, so the
    // rest is set to exactly 0 before the text is refreshed.
    if (secondsLeft_ <= 0) {
        secondsLeft_ = 0;
        countdownOver_ = true;
        if (adType_ == AdType::Rewarded) {
            // Set before the callback, so that Watched() is already true if the callback asks.
            watched_ = true;
            if (callbacks_.watched) callbacks_.watched();
        }
        // This reveals the close button of an interstitial. The button of a rewarded video is
        // visible already, so there it only plays the pop from 0.6 to full size.
        if (auto* c = closeButton_.get()) {
            c->setActive(true);
            c->setLocalScale(0.6f);
            engine::tweens().to(*c, engine::TweenProperty::LocalScale, engine::Vec3{1, 1, 1}, 0.3f).ease(engine::Ease::OutBack);
        }
    }
    Refresh();
}

void SimulatedAdOverlay::Refresh() {
    // A banner never gets a countdown label, so for it this is null and nothing is drawn.
    auto* l = countdown_.get();
    if (!l) return;
    // Rounding up makes 4.2 seconds read as 5, and 0 is reached only when the time is really over.
    // At 0 an interstitial's text becomes empty.
    const int s = static_cast<int>(std::ceil(secondsLeft_));
    if (adType_ == AdType::Rewarded)
        l->setText(watched_ ? LocalizedText::T("kTestAdRewardReady") : withNumber(LocalizedText::T("kTestAdRewardIn"), s));
    else
        l->setText(s > 0 ? withNumber(LocalizedText::T("kTestAdCloseIn"), s) : std::string());
}

// A click is only reported: the ad stays open and its countdown goes on.
void SimulatedAdOverlay::Click() {
    if (!done_ && callbacks_.clicked) callbacks_.clicked();
}

void SimulatedAdOverlay::Close() {
    if (done_) return;
    if (adType_ == AdType::Interstitial && !countdownOver_) return;  // not closable yet
    // Set before anything else happens, so a second tap while the node is still waiting to be
    // removed cannot report a second close.
    done_ = true;
    // The callback and the result are copied out first because both are members of the component
    // that goes with the node. The callback may also build the next ad's overlay.
    auto closed = callbacks_.closed;
    const bool watched = watched_;
    node().destroy();
    if (closed) closed(watched);
}

// Ends the ad without running the closed callback. Whichever of Close and Dismiss takes effect
// first wins, and the other then does nothing.
void SimulatedAdOverlay::Dismiss() {
    if (done_) return;
    done_ = true;
    node().destroy();
}

} // namespace game
