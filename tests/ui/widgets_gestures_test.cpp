/*
 * Feeds pointer input to a detector for the whole screen, to one on a single interface element and
 * to a slide handler, and checks what they report. The fixture builds a scene with a pad in the
 * top quarter of the screen; play() turns a list of points into a press, moves and a release, and
 * the recorder keeps the callbacks in order. A test has to pass the recorder to a detector with
 * SetDelegate before anything is recorded. Points are pixels, while swipe distances are in world
 * units, so the camera decides how far a gesture must go.
 */
#include "assets/ResolutionMonitor.h"
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "engine/render/Display.h"
#include "engine/scene/SceneRegistry.h"
#include "support/TestApp.h"
#include "ui/GesturesDetector.h"
#include "ui/SlideUIElementHandler.h"
#include "ui/UIGesturesDetector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Node;
using engine::Vec2;
using testing_support::TestApp;

namespace {

// 1080 x 1920 screen seen by the default camera: one world unit is 192 pixels.
constexpr float kUnit = 192.0f;

class Recorder : public engine::Behaviour, public game::IGesturesDetectorDelegate {
public:
    std::vector<std::string> calls;
    std::vector<Vec2> swipes;
    void SwipeWasDetected(game::IGesturesDetector& d) override {
        calls.push_back("swipe");
        // The direction has to be read inside the callback, because the detector clears it when
        // the touch ends.
        swipes.push_back(d.GetSwipeDirection());
    }
    void TapWasDetected(game::IGesturesDetector&) override { calls.push_back("tap"); }
    void TouchStarted(game::IGesturesDetector&, engine::Vec3) override { calls.push_back("start"); }
    // Moves are left out of the record so that it holds only the events the tests count.
    void TouchMoved(game::IGesturesDetector&, engine::Vec3) override {}
    void TouchFinished(game::IGesturesDetector&, engine::Vec3) override { calls.push_back("finish"); }
    int count(const std::string& what) const { return static_cast<int>(std::count(calls.begin(), calls.end(), what)); }
};

// Counts the phases of touches. A touch that ends and one that is cancelled arrive through the
// same method.
class Listener : public engine::Behaviour, public game::ITouchesListener {
public:
    int began = 0, moved = 0, ended = 0;
    void OnTouchBegan(const game::Touch&) override { ++began; }
    void OnTouchMoved(const game::Touch&) override { ++moved; }
    void OnTouchEndedOrCanceled(const game::Touch&) override { ++ended; }
};

struct Gestures : ::testing::Test {
    TestApp app;
    Node* canvas = nullptr;
    game::GesturesDetector* screen = nullptr;
    game::UIGesturesDetector* element = nullptr;
    Recorder* recorder = nullptr;

    void SetUp() override {
        // The size is set before the scene is built because kUnit and the pixel points in the
        // tests rely on it: 1920 / 192 makes the view 10 units high.
        engine::Display::set(1080, 1920, 160);
        // The builder fills in the fixture's pointers, so they stay null until loadScene has run
        // it.
        app.world().scenes().add("Gestures", [this](Node& root) {
            Node& c = root.addChild("Canvas");
            c.addComponent<engine::Canvas>();
            c.addComponent<engine::CanvasScaler>();
            canvas = &c;
            // An element in the top quarter of the screen.
            Node& pad = c.addChild("Pad");
            // Anchors run upwards while pointer pixels run downwards, so the pad covers pixel rows
            // 0 to 480. A press at y = 200 is on it and one at y = 1200 is not.
            pad.rect().anchorMin = {0, 0.75f};
            pad.rect().anchorMax = {1, 1};
            pad.rect().sizeDelta = {0, 0};
            pad.addComponent<engine::Image>();
            element = &pad.addComponent<game::UIGesturesDetector>();
            Node& touches = root.addChild("Touches");
            screen = &touches.addComponent<game::GesturesDetector>();
            recorder = &touches.addComponent<Recorder>();
        });
        app.loadScene("Gestures");
        app.step();
    }

    // Down at the first point, one move per later point with `gap` frames after each event.
    void play(std::vector<Vec2> path, int gap = 1) {
        // The path needs at least one point. The release is at the last point, so a path of n
        // points holds the touch for n * gap frames: three points with a gap of 20 make 60.
        app.backend().pointerDown(path[0]);
        app.step(gap);
        for (std::size_t i = 1; i < path.size(); ++i) {
            app.backend().pointerMove(path[i]);
            app.step(gap);
        }
        app.backend().pointerUp(path.back());
        app.step(2);
    }
};

} // namespace

TEST_F(Gestures, ScreenTouchesBecomeTapsAndSwipesByDistanceAndTime) {
    struct Case {
        const char* what;
        std::vector<Vec2> path;  // from (540, 1200), in world units, y up
        int gap;
        int taps, swipes;
        Vec2 direction;
    };
    const Vec2 o{540, 1200};
    // The vertical part is subtracted because pixel rows grow downwards. at(0, 1.5f) is 288 pixels
    // above the start, at (540, 912).
    auto at = [&](float x, float y) { return Vec2{o.x + x * kUnit, o.y - y * kUnit}; };
    // The axis with the larger distance gives the direction: (-1.2, -1.6) is a swipe down, as 1.6
    // beats 1.2. Going 0.5 out and back ends where it began and still is no tap, so the distance
    // covered on the way counts too.
    std::vector<Case> cases = {
        {"a 0.05 nudge is a tap", {at(0, 0), at(0.05f, 0)}, 1, 1, 0, {}},
        {"0.5 out and back is neither", {at(0, 0), at(0.5f, 0), at(0, 0)}, 1, 0, 0, {}},
        {"1.5 right quickly", {at(0, 0), at(0.7f, 0), at(1.5f, 0.2f)}, 2, 0, 1, {1, 0}},
        {"1.5 up quickly", {at(0, 0), at(0, 1.5f)}, 2, 0, 1, {0, 1}},
        {"down beats a smaller sideways move", {at(0, 0), at(-1.2f, -1.6f)}, 2, 0, 1, {0, -1}},
        {"1.5 right too slowly", {at(0, 0), at(0, 0), at(1.5f, 0)}, 20, 0, 0, {}},
    };
    for (const Case& c : cases) {
        recorder->calls.clear();
        recorder->swipes.clear();
        screen->SetDelegate(recorder);
        play(c.path, c.gap);
        EXPECT_EQ(recorder->count("start"), 1) << c.what;
        EXPECT_EQ(recorder->count("finish"), 1) << c.what;
        EXPECT_EQ(recorder->count("tap"), c.taps) << c.what;
        // This one stops the test on failure, because the next line reads the first recorded
        // swipe.
        ASSERT_EQ(recorder->count("swipe"), c.swipes) << c.what;
        if (c.swipes) { EXPECT_EQ(recorder->swipes[0], c.direction) << c.what; }
        EXPECT_EQ(screen->GetSwipeDirection(), Vec2(0, 0)) << "cleared when the touch ends: " << c.what;
        EXPECT_FALSE(screen->TouchInAction()) << c.what;
    }
}

TEST_F(Gestures, ATouchStartingOnTheInterfaceIsLeftToIt) {
    screen->SetDelegate(recorder);
    // Where the touch starts decides who gets it. This one begins on the pad, so the screen
    // detector does not report even its start or its end.
    play({{540, 200}, {540, 600}});  // on the pad, dragged off it
    EXPECT_TRUE(recorder->calls.empty());
    // A touch that starts off the interface is followed to its end over it.
    play({{540, 1200}, {540, 200}});
    EXPECT_EQ(recorder->count("start"), 1);
    EXPECT_EQ(recorder->count("finish"), 1);
}

TEST_F(Gestures, TheElementDetectorSeesItsPointerEventsAndNeverTimesASwipeOut) {
    element->SetDelegate(recorder);
    app.tap("Canvas/Pad");
    EXPECT_EQ(recorder->count("tap"), 1);
    recorder->calls.clear();
    // Held for a second, then moved 1.5 units left: still a swipe here.
    play({{700, 240}, {700, 240}, {700 - 1.5f * kUnit, 250}}, 30);
    // The pointer rests for 60 frames and then moves 288 pixels, exactly 1.5 units. The screen
    // detector reported no swipe for a slow move of the same length.
    ASSERT_EQ(recorder->count("swipe"), 1);
    EXPECT_EQ(recorder->swipes[0], Vec2(-1, 0));
    EXPECT_EQ(recorder->count("tap"), 0);

    // A main camera sets the units: its view is 3.2 units high, so one unit is 600 pixels here.
    app.world().sceneRoot().addChild("MainCamera").addComponent<game::ResolutionMonitor>();
    app.step();
    recorder->calls.clear();
    // The same 288 pixels are now only 0.48 units, since 1920 / 3.2 gives 600 pixels to the unit.
    play({{700, 240}, {700 - 1.5f * kUnit, 250}}, 2);
    EXPECT_EQ(recorder->count("swipe"), 0) << "288 pixels are under one unit of the camera";
    // 650 pixels are about 1.08 units, just over the distance needed, and the path stays on the
    // pad.
    play({{900, 240}, {900 - 650, 250}}, 2);
    EXPECT_EQ(recorder->count("swipe"), 1);
}

TEST_F(Gestures, ListenersAreAddedOnceAndDeadOnesAndDeadDelegatesAreDropped) {
    Node& n = app.world().sceneRoot().addChild("Listener");
    auto& l = n.addComponent<Listener>();
    screen->AddTouchesListener(&l);
    // Adding the same listener twice keeps one entry, so each touch event reaches it once.
    screen->AddTouchesListener(&l);
    EXPECT_EQ(screen->TouchesListenersCount(), 1u);
    screen->SetDelegate(recorder);
    play({{540, 1200}, {560, 1300}});
    EXPECT_EQ(l.began, 1);
    // The number of moves depends on the frames, so only a lower bound is checked.
    EXPECT_GE(l.moved, 1);
    EXPECT_EQ(l.ended, 1);

    n.destroy();
    // Only the recorder component is destroyed. Its node also carries the screen detector, which
    // has to live on for the rest of the test.
    recorder->destroy();
    app.step();
    EXPECT_EQ(screen->TouchesListenersCount(), 0u);
    play({{540, 1200}, {560, 1300}});  // nobody left to call: nothing happens
    screen->RemoveTouchesListener(&l);  // gone already: ignored
}

TEST_F(Gestures, ASlideCountsFromItsLengthOnTheScreen) {
    Node& strip = canvas->addChild("Strip");
    strip.rect().sizeDelta = {1080, 200};
    strip.addComponent<engine::Image>();
    auto& slide = strip.addComponent<game::SlideUIElementHandler>();
    // The threshold is a share of the screen width: 0.2 of 1080 is 216 pixels. The first drag
    // covers 60 and does not count; the second covers 400.
    slide.slideActivationThreshold = 0.2f;
    int slides = 0;
    // Dropping the returned connection does not end the subscription; the slide further down is
    // still counted.
    static_cast<void>(slide.DidSlide.connect([&] { ++slides; }));
    app.step();
    app.drag({300, 960}, {360, 960}, 4);  // 0.06 of the width
    app.step(2);
    EXPECT_EQ(slides, 0);
    app.drag({300, 960}, {700, 960}, 6);  // past the threshold
    app.step(2);
    EXPECT_EQ(slides, 1);
    EXPECT_FALSE(slide.dragging);
}
