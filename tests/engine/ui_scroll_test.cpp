// The scroll view: dragging, inertia that runs out, elastic and clamped edges, and buttons in
// a scrolling list.
#include "engine/World.h"
#include "engine/node/Button.h"
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/EventSystem.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "engine/node/RectMask2D.h"
#include "engine/node/ScrollRect.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vec2;
using testing_support::TestApp;

namespace {

// A 600 x 800 view in the screen's centre over a 2000-high list whose top starts at the
// view's top: the content may move up by 1200.
struct UiScroll : ::testing::Test {
    TestApp app;
    engine::Node* view = nullptr;
    engine::Node* content = nullptr;
    engine::ScrollRect* scroll = nullptr;

    void SetUp() override {
        engine::Node& canvas = app.world().sceneRoot().addChild("Canvas");
        canvas.addComponent<engine::Canvas>();
        canvas.addComponent<engine::CanvasScaler>();
        view = &canvas.addChild("View");
        view->setSize({600, 800});
        view->addComponent<engine::Image>();
        view->addComponent<engine::RectMask2D>();
        content = &view->addChild("Content");
        content->rect().anchorMin = {0, 1};
        content->rect().anchorMax = {1, 1};
        content->rect().pivot = {0.5f, 1};
        content->rect().sizeDelta = {0, 2000};
        scroll = &view->addComponent<engine::ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        app.step();
    }
    // Window pixels at the view's centre, shifted by dy canvas units (up is positive).
    static Vec2 at(float dy) { return {540, 960 - dy}; }
    float y() const { return content->anchoredPosition().y; }
};

} // namespace

TEST_F(UiScroll, DragMovesTheContentWithThePointerAlongItsAxisOnly) {
    scroll->inertia = false;
    // Up by 300 in 10 moves of 30: the drag begins at the first move (past the 10-pixel
    // threshold) and follows the pointer from there.
    app.drag(at(0), {600, 960 - 300}, 10);
    EXPECT_NEAR(y(), 270, 1e-3);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3) << "not horizontal";
    app.step(30);
    EXPECT_NEAR(y(), 270, 1e-3) << "no inertia: stays where released";
}

TEST_F(UiScroll, AFlingGlidesOnSlowsDownAndStopsInsideTheBounds) {
    app.backend().drag(at(0), at(400), 5);
    app.step(app.backend().pendingGestureFrames());
    float released = y();
    EXPECT_GT(scroll->velocity().y, 1000) << "velocity follows the drag";
    app.step();
    EXPECT_GT(y(), released) << "keeps moving after the release";

    float lastSpeed = scroll->velocity().y;
    bool slowed = true;
    ASSERT_TRUE(app.stepUntil(
        [&] {
            float v = std::fabs(scroll->velocity().y);
            if (v > std::fabs(lastSpeed) + 1e-3f && y() <= 1200) slowed = false;  // while inside, only slows
            lastSpeed = scroll->velocity().y;
            return scroll->velocity() == Vec2{0, 0};
        },
        600))
        << "inertia runs out";
    EXPECT_TRUE(slowed);
    app.step(60);
    EXPECT_LE(y(), 1200.5f);
    EXPECT_GE(y(), 0);
    float stopped = y();
    app.step(10);
    EXPECT_FLOAT_EQ(y(), stopped);
}

TEST_F(UiScroll, PastTheEdgeItStretchesThenSpringsBackOrIsClamped) {
    // Pull the list down past its top by 300 pixels of pointer travel (after the threshold).
    app.drag(at(0), at(-310), 31);
    EXPECT_LT(y(), 0) << "past the edge";
    EXPECT_GT(y(), -300) << "with resistance";
    ASSERT_TRUE(app.stepUntil([&] { return std::fabs(y()) < 0.5f && scroll->velocity() == Vec2{0, 0}; }, 300))
        << "springs back to the edge";

    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    app.drag(at(0), at(-310), 31);
    EXPECT_NEAR(y(), 0, 1e-3) << "clamped: never past the edge";
    app.drag(at(0), at(2000), 20);
    app.step(120);
    EXPECT_NEAR(y(), 1200, 1e-3);
}

TEST_F(UiScroll, ButtonInTheListClicksOnATapButNotWhenTheListIsDragged) {
    engine::Node& item = content->addChild("Item");
    item.rect().anchorMin = item.rect().anchorMax = {0.5f, 1};
    item.rect().pivot = {0.5f, 1};
    item.setSize({500, 200});
    item.addComponent<engine::Image>();
    auto& button = item.addComponent<engine::Button>();
    int clicks = 0;
    engine::ScopedConnection c = button.onClick.connect([&] { ++clicks; });
    app.step();

    app.tap("Canvas/View/Content/Item");
    EXPECT_EQ(clicks, 1);
    app.drag(at(300), at(500), 10);  // starts on the item (the list's top 200)
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(y(), 100) << "the list scrolled instead";
    EXPECT_FALSE(button.isPressed());
}

TEST_F(UiScroll, ACloneScrollsItsOwnContent) {
    engine::Node& copy = view->parent()->addChild(view->clone());
    copy.setName("Copy");
    auto* s = copy.getComponent<engine::ScrollRect>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->content.get(), copy.find("Content"));
    EXPECT_FALSE(s->horizontal);
    copy.setAsFirstSibling();  // under the original: the drag below reaches the original only
    app.drag(at(0), at(300), 10);
    EXPECT_GT(y(), 200);
    EXPECT_NEAR(copy.find("Content")->anchoredPosition().y, 0, 1e-3);
}

TEST_F(UiScroll, TheWheelScrollsTheViewUnderThePointerAndStopsAtTheEdges) {
    struct Case {
        const char* what;
        Vec2 where;
        Vec2 notches;
        float expected;  // content y after the turn, from 0
    };
    const Case cases[] = {
        {"down two notches shows what lies below", at(0), {0, -2}, 240},
        {"a touchpad's fraction", at(0), {0, -0.5f}, 60},
        {"up at the top stays at the top", at(0), {0, 3}, 0},
        {"far down stops at the bottom edge", at(0), {0, -40}, 1200},
        {"outside the view nothing moves", {40, 40}, {0, -2}, 0},
        {"sideways only: a vertical list ignores it", at(0), {3, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scroll->setContentPosition({0, 0});
        app.step();
        app.backend().wheel(c.where, c.notches);
        app.step(2);
        EXPECT_NEAR(y(), c.expected, 1e-3);
        app.step(30);
        EXPECT_NEAR(y(), c.expected, 1e-3) << "no glide or spring after a wheel";
    }
}

TEST_F(UiScroll, AViewWithoutAPictureStillTakesDragsAndWheelsBetweenItsRows) {
    view->getComponent<engine::Image>()->raycastTarget = false;
    scroll->inertia = false;
    app.drag(at(0), at(300), 10);
    EXPECT_NEAR(y(), 270, 1e-3);
    app.backend().wheel(at(0), {0, 1});
    app.step(2);
    EXPECT_NEAR(y(), 150, 1e-3);
    scroll->setEnabled(false);
    EXPECT_EQ(app.backend().eventSystem().raycast(app.world(), at(0)), nullptr) << "a disabled view is no target";
}

TEST_F(UiScroll, ABarShowsWhileTheContentOverflowsAndFollowsThePosition) {
    app.step();
    engine::Node* bar = view->find(engine::ScrollRect::kScrollBarName);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->activeInHierarchy());
    EXPECT_EQ(view->children().back().get(), bar) << "drawn over the rows";
    // Right edge; 800 of 2000 shown: the thumb is 40 % of the track, at its top.
    const engine::Rect r = bar->ownRect();
    const Vec2 c = bar->anchoredPosition();
    EXPECT_GT(c.x, 270);
    EXPECT_LT(c.x, 300);
    const float track = 800 - 2 * scroll->scrollBarWidth;
    EXPECT_NEAR(r.height, track * 0.4f, 0.5f);
    EXPECT_NEAR(c.y + r.height / 2, 400 - scroll->scrollBarWidth, 0.5f);

    scroll->setContentPosition({0, 1200});
    app.step();
    EXPECT_NEAR(bar->anchoredPosition().y - r.height / 2, -400 + scroll->scrollBarWidth, 0.5f) << "at the bottom";
    EXPECT_FALSE(bar->getComponent<engine::Image>()->raycastTarget);

    // A copy of the view keeps one bar of its own.
    engine::Node& copy = view->parent()->addChild(view->clone());
    app.step(2);
    int bars = 0;
    for (auto& k : copy.children()) bars += k->name() == engine::ScrollRect::kScrollBarName;
    EXPECT_EQ(bars, 1);

    content->rect().sizeDelta = {0, 500};  // fits: nothing to show
    app.step(2);
    EXPECT_FALSE(bar->activeInHierarchy());
    content->rect().sizeDelta = {0, 2000};
    scroll->scrollBar = engine::ScrollRect::ScrollBar::Hidden;
    app.step(2);
    EXPECT_FALSE(bar->activeInHierarchy());
}
