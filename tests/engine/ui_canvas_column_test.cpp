// A canvas with a widest shape: on a wider screen it is a centred column of that shape, the
// conversions between pixels and canvas units follow it, screen-filling nodes reach the
// screen's sides, and a resize is laid out in the same frame.
#include "engine/World.h"
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/Node.h"
#include "engine/node/ScreenFill.h"
#include "engine/platform/SafeArea.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::Vec2;
using testing_support::TestApp;

namespace {

struct Column {
    engine::Node* canvas;
    engine::Node* fill;    // a ScreenFill child, 100 units from the bottom, 200 tall
    engine::Node* middle;  // a 100 x 100 box in the canvas's centre
};

Column build(TestApp& app) {
    engine::Node& c = app.world().sceneRoot().addChild("Canvas");
    c.addComponent<engine::Canvas>().maxAspect = 0.625f;
    c.addComponent<engine::CanvasScaler>();  // reference 1080 x 1920, by width
    engine::Node& fill = c.addChild("Fill");
    fill.rect().anchorMin = {0, 0};
    fill.rect().anchorMax = {1, 0};
    fill.rect().pivot = {0.5f, 0};
    fill.rect().sizeDelta = {0, 200};
    fill.rect().anchoredPosition = {0, 100};
    fill.addComponent<engine::ScreenFill>();
    engine::Node& mid = c.addChild("Middle");
    mid.setSize({100, 100});
    return {&c, &fill, &mid};
}

void expectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.51f) << what;
    EXPECT_NEAR(got.y, want.y, 0.51f) << what;
    EXPECT_NEAR(got.width, want.width, 0.51f) << what;
    EXPECT_NEAR(got.height, want.height, 0.51f) << what;
}

} // namespace

TEST(UiCanvasColumn, WideScreensGetACentredColumnAndFillsReachTheSides) {
    struct Case {
        Vec2 screen;
        float columnLeft, columnWidth;  // pixels
    };
    const Case cases[] = {
        {{540, 960}, 0, 540},          // a phone: the whole screen
        {{600, 960}, 0, 600},          // exactly the widest shape
        {{1280, 720}, 415, 450},       // landscape: 720 x 0.625 wide, centred
        {{2560, 1080}, 942, 675},      // very wide
        {{768, 1024}, 64, 640},        // a 3:4 tablet is wider than 10:16
    };
    for (const Case& k : cases) {
        TestApp app;
        app.backend().setScreenSize(k.screen);
        Column col = build(app);
        app.step();
        const std::string what = std::to_string(int(k.screen.x)) + "x" + std::to_string(int(k.screen.y));
        auto* canvas = col.canvas->getComponent<engine::Canvas>();
        const float scale = k.columnWidth / 1080.0f;
        EXPECT_NEAR(canvas->areaLeftPixels(), k.columnLeft, 0.51f) << what;
        EXPECT_NEAR(canvas->scaleFactor(), scale, 1e-3f) << what;
        // The canvas keeps the reference width and takes the screen's full height.
        expectRect(col.canvas->worldRect(), {0, 0, 1080, k.screen.y / scale}, what + " canvas");
        // The centre box lands in the screen's centre, and a pixel maps back to where it was.
        Rect px = canvas->toScreenPixels(col.middle->worldRect());
        EXPECT_NEAR(px.x + px.width / 2, k.screen.x / 2, 0.6f) << what;
        Vec2 back = canvas->screenToCanvas(canvas->canvasToScreen({10, 20}));
        EXPECT_NEAR(back.x, 10, 1e-3f) << what;
        EXPECT_NEAR(back.y, 20, 1e-3f) << what;
        // The fill spans the whole screen's width and keeps its own height and place.
        Rect fill = canvas->toScreenPixels(col.fill->worldRect());
        EXPECT_NEAR(fill.x, 0, 0.6f) << what;
        EXPECT_NEAR(fill.width, k.screen.x, 1.0f) << what;
        EXPECT_NEAR(fill.height, 200 * scale, 0.6f) << what;
        EXPECT_NEAR(fill.y + fill.height, k.screen.y - 100 * scale, 0.6f) << what;
    }
}

TEST(UiCanvasColumn, AResizeIsLaidOutInTheSameFrame) {
    TestApp app;
    app.backend().setScreenSize({540, 960});
    Column col = build(app);
    app.step();
    auto* canvas = col.canvas->getComponent<engine::Canvas>();
    // Landscape, then wider at the same height: the canvas keeps its size in units, yet the
    // column moves and the fill follows the new edges.
    for (Vec2 screen : {Vec2{1280, 720}, Vec2{1920, 720}, Vec2{540, 960}}) {
        app.backend().setScreenSize(screen);
        app.step();
        Rect fill = canvas->toScreenPixels(col.fill->worldRect());
        EXPECT_NEAR(fill.x, 0, 0.6f) << screen.x;
        EXPECT_NEAR(fill.width, screen.x, 1.0f) << screen.x;
        Rect px = canvas->toScreenPixels(col.middle->worldRect());
        EXPECT_NEAR(px.x + px.width / 2, screen.x / 2, 0.6f) << screen.x;
    }
}

