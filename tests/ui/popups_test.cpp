// The popup stack: creation from templates, the back key, background taps, hiding several,
// auto-hide, and where the animators put things.
#include "app/DeviceEventsManager.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/EventTrigger.h"
#include "engine/node/Graphic.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "engine/tween/Tween.h"
#include "support/TestApp.h"
#include "ui/BasePopupVC.h"
#include "ui/PopupPopAnimator.h"
#include "ui/PopupPrefab.h"
#include "ui/PopupScaleAnimator.h"
#include "ui/PopupSlideInAnimator.h"
#include "ui/PopupSound.h"
#include "engine/audio/AudioSource.h"
#include "settings/SoundConfig.h"
#include "settings/SoundsManager.h"
#include "ui/PopupsController.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vec2;
using game::BasePopupVC;
using game::PopupPrefab;
using game::PopupTemplate;
using testing_support::TestApp;

namespace {

// Counts how often the callback given to SetupPopup runs, so a test can tell a popup that hid once
// from one that hid twice.
class MessagePopupVC : public BasePopupVC {
public:
    int hidden = 0;
    // Returns this so that calls can be chained, as in open(). The callback captures the popup
    // itself and adds to its own counter.
    MessagePopupVC* Setup() {
        SetupPopup([this] { ++hidden; });
        return this;
    }
};
// Derives from MessagePopupVC so that a request for the base type has two templates that fit,
// which the creation test needs.
class WarningPopupVC : public MessagePopupVC {};
// The fixture registers no template for this type, so Create gives null for it until a test adds
// one.
class StorePopupVC : public BasePopupVC {};

// The app owns the whole node tree. The controller and layer pointers only refer into it and are
// set afresh for each test.
struct Popups : ::testing::Test {
    TestApp app;
    game::PopupsController* controller = nullptr;
    engine::Node* layer = nullptr;

    void SetUp() override {
        app.world().sceneRoot().addChild("DeviceEvents").addComponent<game::DeviceEventsManager>();
        engine::Node& canvas = app.world().sceneRoot().addChild("Canvas");
        canvas.addComponent<engine::Canvas>();
        canvas.addComponent<engine::CanvasScaler>();
        layer = &canvas.addChild("Popups");
        layer->rect().stretchToFill();
        controller = &canvas.addComponent<game::PopupsController>();
        controller->popupsParent = layer;
        // Message goes into the common list and Warning into the scene's own. Both fit a request
        // for MessagePopupVC, so which one is built depends on the order in which the lists are
        // searched.
        controller->commonPopups.push_back(PopupTemplate::Of<MessagePopupVC>([](engine::Node& p) -> engine::Node& {
            return PopupPrefab::Build<MessagePopupVC>(p, "Message", {700, 500}, PopupPrefab::Motion::Scale);
        }));
        controller->sceneSpecificPopups.push_back(PopupTemplate::Of<WarningPopupVC>([](engine::Node& p) -> engine::Node& {
            return PopupPrefab::Build<WarningPopupVC>(p, "Warning", {700, 500}, PopupPrefab::Motion::SlideIn);
        }));
        app.step();
    }
    // Returns while the show animation is still running. Call settle() afterwards when a test
    // needs a popup that has finished showing, for example before pressing the back key.
    MessagePopupVC* open(bool closable = true) {
        auto* p = controller->Create<MessagePopupVC>();
        p->Setup()->SetHideOnBgTapEnabled(closable);
        p->Show();
        return p;
    }
    // A tap on the dark background, away from the body in the middle.
    void tapBackground() {
        // The press and the release get a frame each, so one tap takes two frames and a second tap
        // straight after it still lands within the hide animation.
        app.backend().pointerDown({40, 40});
        app.step();
        app.backend().pointerUp({40, 40});
        app.step();
    }
    // Waits at most 120 steps for the running animation to end and returns false if it has not.
    // The popup may be destroyed while this waits, so it is watched through a weak reference, and
    // a popup that is gone counts as settled.
    bool settle(BasePopupVC* p) {
        engine::WeakRef<BasePopupVC> ref(p);
        return app.stepUntil([&] { return !ref || !ref->IsAnimating(); }, 120);
    }
};

} // namespace

// Alpha is 0 between Create and Setup, so a caller that never sets a popup up leaves it unseen.
// The node names show which template was used.
TEST_F(Popups, CreateTakesTheFirstMatchingTemplateAndOpensItInvisibleOnTop) {
    engine::Log::Capture log;
    auto* first = controller->Create<MessagePopupVC>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->node().name(), "Message");
    EXPECT_FLOAT_EQ(first->node().getComponent<engine::CanvasGroup>()->alpha, 0) << "nothing flashes before set-up";
    first->Setup();
    EXPECT_FLOAT_EQ(first->node().getComponent<engine::CanvasGroup>()->alpha, 1);

    // A derived view matches a request for its base; the common list comes first.
    auto* warning = controller->Create<WarningPopupVC>();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->node().name(), "Warning");
    EXPECT_EQ(layer->child(layer->childCount() - 1), &warning->node()) << "drawn above the earlier popup";
    EXPECT_EQ(controller->GetFrontPopupVC(), warning);
    EXPECT_EQ(controller->GetCurrentPopupVC<WarningPopupVC>(), warning);
    // Both open popups match this type, as WarningPopupVC derives from it. The typed lookup gives
    // the oldest match, while GetFrontPopupVC gives the newest popup, so the two can differ.
    EXPECT_EQ(controller->GetCurrentPopupVC<MessagePopupVC>(), first) << "first in creation order";

    // A type without a template gives null and logs no error, so callers have to check the result.
    // The failed request also leaves the stack at two popups.
    EXPECT_EQ(controller->Create<StorePopupVC>(), nullptr);
    EXPECT_EQ(controller->CurrentPopups().size(), 2u);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0) << "no template is not an error";
}

// The view is added to a plain node, past both the controller and PopupPrefab. Each lack is logged
// at its own moment, the canvas group on adding the component and the background in Setup, and
// neither stops the popup from being shown and hidden.
TEST_F(Popups, BrokenTemplatesSayWhatIsMissing) {
    engine::Log::Capture log;
    engine::Node& bare = layer->addChild("Bare");
    auto& vc = bare.addComponent<MessagePopupVC>();  // no canvas group, no background
    EXPECT_TRUE(log.contains("Failed to find canvas group on the popup"));
    vc.Setup();
    EXPECT_TRUE(log.contains("eventTrigger not set on popup bg image"));
    vc.Show();
    vc.Hide();  // no animator: at once, but still in order and only once
    vc.Hide();
    EXPECT_EQ(vc.hidden, 1);
    // The node is looked for only after a frame has passed, when the hidden popup has been removed
    // from the layer.
    app.step();
    EXPECT_EQ(layer->find("Bare"), nullptr);
}

TEST_F(Popups, BackKeyClosesTheFrontPopupOnlyOnceItHasFinishedShowing) {
    // The first popup is settled before the second opens, so only the second is still animating
    // when the back key is first pressed.
    auto* a = open();
    ASSERT_TRUE(settle(a));
    auto* b = open();
    engine::WeakRef<BasePopupVC> bref(b);
    app.pressBack();
    app.step();
    EXPECT_EQ(controller->GetFrontPopupVC(), b) << "still showing: the back key is ignored";
    ASSERT_TRUE(settle(b));

    app.pressBack();
    app.step();
    EXPECT_TRUE(b->IsHiding());
    // A popup leaves the front position as soon as its hide begins, although its node still
    // exists. From here HasHidingPopup covers b, HasOpenedPopup counts only popups that are not
    // hiding, and HasActivePopup is true for either kind.
    EXPECT_EQ(controller->GetFrontPopupVC(), a);
    EXPECT_TRUE(controller->HasHidingPopup());
    EXPECT_TRUE(controller->HasActivePopup());
    app.pressBack();  // while b hides: a is the front one and is closable
    app.step();
    EXPECT_TRUE(a->IsHiding());
    EXPECT_FALSE(controller->HasOpenedPopup());
    EXPECT_TRUE(controller->HasActivePopup()) << "hide animations still running";
    // Thirty frames are enough for both hide animations to end. After that b points to a destroyed
    // popup, which is why its end is checked through the weak reference.
    app.step(30);
    EXPECT_FALSE(bref);
    EXPECT_FALSE(controller->HasActivePopup());
    EXPECT_EQ(b == nullptr, false);
    EXPECT_EQ(layer->childCount(), 0u);
}

TEST_F(Popups, OnlyAClosablePopupGoesOnBackgroundTapOrBackKey) {
    auto* stubborn = open(false);
    ASSERT_TRUE(settle(stubborn));
    app.pressBack();
    app.step();
    tapBackground();
    app.tap("Canvas/Popups/Message/Body");  // the body is not the background
    // Had the back key or either tap started a hide, these frames would let it finish, and the
    // popup would no longer be in front.
    app.step(30);
    EXPECT_EQ(controller->GetFrontPopupVC(), stubborn);
    EXPECT_FALSE(stubborn->IsHiding());

    stubborn->SetHideOnBgTapEnabled(true);
    // The events are static and fire for every popup. The connections are scoped and declared
    // after the counters, so they are cut before the counters they refer to go away.
    int willHide = 0, didHide = 0;
    engine::ScopedConnection w = BasePopupVC::PopupWillHideEvent().connect([&](BasePopupVC*) { ++willHide; });
    engine::ScopedConnection d = BasePopupVC::PopupDidHideEvent().connect([&](BasePopupVC*) { ++didHide; });
    // Two quick taps on the background: the second lands during the hide animation and must
    // not hide the popup a second time.
    tapBackground();
    tapBackground();
    app.step(30);
    EXPECT_EQ(willHide, 1);
    EXPECT_EQ(didHide, 1);
    EXPECT_EQ(controller->GetFrontPopupVC(), nullptr);
    EXPECT_EQ(layer->childCount(), 0u);
}

TEST_F(Popups, HideAllStartsEveryHideAndLeavesNothingBehind) {
    int didHide = 0;
    engine::ScopedConnection c = BasePopupVC::PopupDidHideEvent().connect([&](BasePopupVC*) { ++didHide; });
    // The popups are destroyed during the test, so weak references are kept. They can still be
    // followed right after HideAllPopups because the hide animations are running.
    std::vector<engine::WeakRef<BasePopupVC>> refs;
    for (int i = 0; i < 3; ++i) refs.emplace_back(open());
    app.step(5);
    controller->HideAllPopups();
    for (auto& r : refs) EXPECT_TRUE(r->IsHiding());
    EXPECT_FALSE(controller->HasOpenedPopup());
    EXPECT_FALSE(controller->HasHidingPopup()) << "hidden directly, not through the controller";
    app.step(30);
    EXPECT_EQ(didHide, 3);
    for (auto& r : refs) EXPECT_FALSE(r);
    // The popups are gone by now, so a tween still active would be working on something that no
    // longer exists.
    EXPECT_EQ(engine::tweens().activeCount(), 0u);
}

TEST_F(Popups, AutoHideCountsFromTheCallNotFromTheEndOfTheShow) {
    auto* p = controller->Create<MessagePopupVC>();
    p->Setup();
    // The show lasts 3 seconds and the wait 2, so the hide has to cut into the show animation.
    // Counted from the end of the show, it would come about 3 seconds late. Unlike the back key,
    // auto-hide is not held off while the popup is showing.
    p->node().getComponent<game::PopupScaleAnimator>()->showDuration = 3.0f;  // longer than the wait
    p->Show();
    // These frames separate the call from Show, so a wait measured from Show would end six frames
    // too soon.
    app.step(6);
    const double scheduledAt = app.world().time().timeAsDouble();
    p->ScheduleAutohideAfter(2.0f);
    // A negative time means that no hide has begun yet. The tolerance further down is there
    // because a hide can only start on a frame.
    double hidAt = -1;
    engine::ScopedConnection c = BasePopupVC::PopupWillHideEvent().connect([&](BasePopupVC*) {
        hidAt = app.world().time().timeAsDouble();
    });
    ASSERT_TRUE(app.stepUntil([&] { return hidAt >= 0; }, 300));
    EXPECT_NEAR(hidAt - scheduledAt, 2.0, 0.04);
}

TEST_F(Popups, TheScaleAnimatorGrowsTheBodyFromNothingToFullSize) {
    auto* p = open();
    engine::Node& body = *p->node().getComponent<game::PopupScaleAnimator>()->popupBody;
    // The scale is 0 as soon as Show returns, before any frame has run, so the body is not seen at
    // full size first.
    EXPECT_FLOAT_EQ(body.rectValue().localScale.x, 0.0f) << "grows from nothing";
    ASSERT_TRUE(settle(p));
    const engine::Vec3 shown = body.rectValue().localScale;
    EXPECT_NEAR(shown.x, 1, 1e-4);
    EXPECT_NEAR(shown.y, 1, 1e-4);
    // The body ends at (1, 1, 0), not (1, 1, 1). Nothing inside it should count on a depth scale
    // of 1.
    EXPECT_NEAR(shown.z, 0, 1e-4);
}

TEST_F(Popups, AnAnimatorsSoundVariesItsPitchEvenWhenTheSoundDoesNot) {
    game::SoundsManager::Create(app.world().persistentRoot());
    app.step();
    // A sound whose own flag keeps its pitch.
    auto config = game::SoundConfig::Load(game::SoundNames::kWordFound);
    ASSERT_TRUE(config && !config->audioClips.empty());
    // With the sound's own flag off, a pitch other than 1 can only come from the effect that
    // PopupSound makes.
    ASSERT_FALSE(config->RandomizePitch());
    auto effect = game::PopupSound::Effect(game::SoundNames::kWordFound);
    bool varied = false;
    // One play could happen to come out at pitch 1, so up to eight are tried and the first that
    // differs is enough.
    for (int i = 0; i < 8 && !varied; ++i) {
        effect();
        for (engine::AudioSource* s : game::SoundsManager::Instance()->AudioSources())
            if (s->isPlaying() && s->clip() == config->audioClips.front() && s->pitch() != 1.0f) varied = true;
        app.step();
    }
    EXPECT_TRUE(varied);
}

TEST_F(Popups, SlideInOvershootsItsPlaceAndRestoresTheDarkBackground) {
    // Of the fixture's templates, only Warning is built with the slide-in motion.
    auto* p = controller->Create<WarningPopupVC>();
    p->Setup();
    auto* anim = p->node().getComponent<game::PopupSlideInAnimator>();
    engine::Node& body = *anim->popupBody;
    engine::Image& dark = *anim->popupDarkBg;
    // The alpha, the resting place and the height are read before Show, because Show moves the
    // body and makes the background clear at once.
    const float alpha = dark.color.a;
    const Vec2 place = body.localPosition();  // (0, 0): centred
    const float h = dark.node().ownRect().height;
    p->Show();
    EXPECT_NEAR(body.localPosition().y, place.y - h, 1e-3) << "starts a screen below";
    EXPECT_FLOAT_EQ(dark.color.a, 0);
    float highest = -1e9f;
    // The height is sampled once a frame, so the true peak can fall between two samples; hence the
    // tolerance of 2. With h = 1000 and overslideY = 0.1, the body would go from -1000 up to about
    // 100 and back to 0.
    while (p->IsAnimating()) {
        app.step();
        highest = std::max(highest, body.localPosition().y);
    }
    EXPECT_NEAR(highest, place.y + anim->overslideY * h, 2.0) << "overshoots by overslideY of the distance";
    EXPECT_NEAR(body.localPosition().y, place.y, 1e-3);
    EXPECT_NEAR(dark.color.a, alpha, 1e-3);
}

TEST_F(Popups, SpeechBubbleLiesOnTheSideAwayFromTheScreenEdgeNearestItsTarget) {
    controller->commonPopups.push_back(PopupTemplate::Of<StorePopupVC>([](engine::Node& p) -> engine::Node& {
        return PopupPrefab::Build<StorePopupVC>(p, "Bubble", {400, 200}, PopupPrefab::Motion::Pop);
    }));
    // The tail is the index of the one tail that shows, and the pivot is the middle of the bubble
    // edge that faces the target. World y grows upwards here, so 1800 is near the top. The second
    // target is both left and top, and the left side decides.
    struct Case {
        Vec2 target;
        game::ScreenArea forced;
        int tail;
        Vec2 pivot;
    } cases[] = {
        {{900, 960}, game::ScreenArea::Invalid, 2, {1, 0.5f}},   // right third: bubble to the left
        {{100, 1800}, game::ScreenArea::Invalid, 0, {0, 0.5f}},  // top left: to the right
        {{540, 1800}, game::ScreenArea::Invalid, 1, {0.5f, 1}},  // top middle: below
        {{540, 100}, game::ScreenArea::Invalid, 3, {0.5f, 0}},   // bottom middle: above
        {{900, 960}, game::ScreenArea::MiddleTop, 1, {0.5f, 1}}, // forced area wins
    };
    for (const Case& c : cases) {
        auto* p = controller->Create<StorePopupVC>();
        p->SetupPopup({});
        auto* anim = p->node().getComponent<game::PopupPopAnimator>();
        anim->SetTargetWorldPosition(c.target);
        anim->SetForcedScreenArea(c.forced);
        p->Show();
        ASSERT_TRUE(settle(p));
        engine::Node& bubble = *anim->rectTransform;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(anim->tails[static_cast<std::size_t>(i)]->activeSelf(), i == c.tail) << c.target.x;
        EXPECT_EQ(bubble.rectValue().pivot, c.pivot);
        // The gap is the width of the first tail in all four directions, even when that tail is
        // inactive. For a target at x = 900 with tail 2, the bubble's right edge lies at 900 - w.
        const float w = anim->tails[0]->worldRect().width;
        if (c.tail == 2) { EXPECT_NEAR(bubble.worldRect().xMax(), c.target.x - w, 1e-2) << "left of the target"; }
        if (c.tail == 0) { EXPECT_NEAR(bubble.worldRect().x, c.target.x + w, 1e-2); }
        if (c.tail == 1) { EXPECT_NEAR(bubble.worldRect().yMax(), c.target.y - w, 1e-2); }
        if (c.tail == 3) { EXPECT_NEAR(bubble.worldRect().y, c.target.y + w, 1e-2); }
        EXPECT_NEAR(bubble.rectValue().localScale.x, 1, 1e-4);
        // The popup is hidden and given time to go, so the next case does not start with this one
        // still open.
        p->Hide();
        app.step(30);
    }
}

// Disabling the controller leaves the open popup as it is. Enabling it again is enough for the
// next press to work, with no need to reopen the popup.
TEST_F(Popups, ADisabledControllerNoLongerAnswersTheBackKey) {
    auto* p = open();
    ASSERT_TRUE(settle(p));
    controller->setEnabled(false);
    app.pressBack();
    app.step();
    EXPECT_FALSE(p->IsHiding());
    controller->setEnabled(true);
    app.pressBack();
    app.step();
    EXPECT_TRUE(p->IsHiding());
}
