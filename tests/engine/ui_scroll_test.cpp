// The scroll view: dragging, inertia that runs out, elastic and clamped edges, and buttons in
// a scrolling list.
#include "engine/World.h"
#include "engine/node/Button.h"
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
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
