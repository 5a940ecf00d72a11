// Following the screen's size: the notifier raises ResolutionDidChange once per change at its
// period, the camera's half-height follows the authored target, and a text box keeps the size
// of the rectangle it sits in; a single picture follows the screen's class.
#include "app/SceneFrame.h"
#include "assets/ResolutionMonitor.h"
#include "assets/ResourseQualityPicker.h"
#include "assets/ScreenResolutionChangeNotifier.h"
#include "assets/TextMeshResizer.h"
#include "engine/World.h"
#include "engine/core/Files.h"
#include "engine/node/Build.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/ScreenFill.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/node/Node.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using testing_support::TestApp;

TEST(ScreenResolutionChangeNotifier, RaisesOncePerChangeAtItsPeriod) {
    TestApp app;  // 60 frames a second
    app.backend().setScreenSize({540, 960});
    auto& n = app.world().sceneRoot().addChild("Notifier").addComponent<game::ScreenResolutionChangeNotifier>(0.5f);
    int raised = 0;
    engine::ScopedConnection c = game::ScreenResolutionChangeNotifier::ResolutionDidChange().connect([&] { ++raised; });
    app.step(40);
    EXPECT_EQ(raised, 0) << "no change, no event";
    app.backend().setScreenSize({1280, 720});
    app.step(40);
    EXPECT_EQ(raised, 1) << "seen within one period, once";
    EXPECT_EQ(n.screenWidth, 1280);
    n.checkPeriod = n.periodCounter = 0;  // as the game runs it: every frame
    app.backend().setScreenSize({960, 540});
    app.step();
    EXPECT_EQ(raised, 2);
}

TEST(ResolutionMonitor, HalfHeightKeepsTheTargetInView) {
    struct Case {
        bool fitToWidth;
        int w, h;
        float half;
    };
    const Case cases[] = {
        {false, 720, 1280, 1.6f},    // 320 of 1280 rows: 320 / 100 / 2
        {true, 720, 1280, 4.265f},   // 480 / 720 x 1280 = 853.33, rounded 853
        {true, 960, 640, 1.6f},      // 480 / 960 x 640 = 320
        {true, 480, 320, 1.6f},
    };
    for (const Case& k : cases) {
        game::ResolutionMonitor m;
        m.fitToWidth = k.fitToWidth;
        EXPECT_NEAR(m.OrthographicSizeFor(k.w, k.h), k.half, 1e-3f) << k.w << "x" << k.h;
    }
}

TEST(ResolutionMonitor, TheMainCameraFollowsALiveResize) {
    TestApp app;
    app.backend().setScreenSize({720, 1280});
    engine::Node& root = app.world().sceneRoot();
    root.addChild("Notifier").addComponent<game::ScreenResolutionChangeNotifier>(0.0f);
    auto& camera = root.addChild("MainCamera").addComponent<game::ResolutionMonitor>();
    camera.fitToWidth = true;
    app.step();
    EXPECT_EQ(game::ResolutionMonitor::Main(), &camera);
    EXPECT_NEAR(camera.cameraOrthographicSize, 4.265f, 1e-3f);
    app.backend().setScreenSize({960, 640});
    app.step(2);
    EXPECT_NEAR(camera.cameraOrthographicSize, 1.6f, 1e-3f) << "the view is sized again after the resize";
    camera.node().destroy();
    app.step();
    EXPECT_EQ(game::ResolutionMonitor::Main(), nullptr);
}

TEST(TextMeshResizer, TheTextBoxTakesItsRectanglesSizeWhenTheWidthsPart) {
    TestApp app;
    engine::Node& root = app.world().sceneRoot().addChild("Root");
    root.setSize({600, 200});
    engine::Node& holder = root.addChild("Holder");
    holder.rect().stretchToFill();
    engine::Node& box = holder.addChild("Box");
    box.setSize({300, 100});
    auto& resizer = holder.addComponent<game::TextMeshResizer>();
    resizer.textBox = engine::WeakRef<engine::Node>(&box);
    app.step();
    EXPECT_FLOAT_EQ(box.ownRect().width, 600);
    EXPECT_FLOAT_EQ(box.ownRect().height, 200);
    EXPECT_FALSE(resizer.Check()) << "equal widths: nothing to do";
    root.setSize({800, 240});
    app.step();
    EXPECT_FLOAT_EQ(box.ownRect().width, 800);
    EXPECT_FLOAT_EQ(box.ownRect().height, 240);
}

// The full-screen background is a single picture of the built-in resources: the build writes
// it (and the logo) for every class, and a window resized across a class boundary shows the copy of the new
// class from the next check on (the game checks every frame), back down to the small one.
TEST(ResourseQualityPicker, ALiveResizeAcrossAClassSwapsTheBackground) {
    TestApp app;
    app.backend().setScreenSize({300, 533});  // SD: up to 320 wide
    engine::Node& root = app.world().sceneRoot();
    root.addChild("Notifier").addComponent<game::ScreenResolutionChangeNotifier>(0.0f);
    engine::Node& canvas = game::SceneFrame::Canvas(root);
    engine::Image& bg = game::SceneFrame::PictureBackground(canvas, "background");
    ASSERT_NE(bg.node().getComponent<game::ResourseQualityPicker>(), nullptr);

    struct Case {
        float w, h;
        const char* address;
        float width;  // pixels: 270 reference pixels at the class's scale
    };
    const Case cases[] = {
        {300, 533, "res:SD/background", 81},
        {540, 960, "res:HD/background", 162},
        {1920, 1080, "res:SHD/background", 270},
        {2560, 1080, "res:SHD/background", 270},
        {320, 480, "res:SD/background", 81},  // made small again: the small copy, not the large one kept
    };
    for (const Case& c : cases) {
        app.backend().setScreenSize({c.w, c.h});
        app.step();
        EXPECT_EQ(bg.sprite, c.address) << c.w << "x" << c.h;
        auto found = engine::SpriteRegistry::shared().find(bg.sprite);
        ASSERT_EQ(found.state, engine::SpriteRegistry::State::Found) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(found.sprite->rect.width, c.width) << c.w << "x" << c.h;
    }
    for (const char* cls : {"SD", "HD", "SHD"})
        for (const char* picture : {"background", "logo"})
            EXPECT_TRUE(engine::Files::exists(engine::Files::join(
                engine::Files::packagedDataDir(), std::string("Res/") + cls + "/" + picture + ".png")))
                << cls << "/" << picture;
}

// A text box authored at a fixed size inside a layer that reaches the window's sides (in canvas
// units only such a layer changes width when the window does) takes the layer's rectangle
// through a live resize.
TEST(TextMeshResizer, ALabelsBoxFollowsAScreenWideLayerThroughALiveResize) {
    TestApp app;
    app.backend().setScreenSize({540, 960});
    engine::Node& root = app.world().sceneRoot();
    root.addChild("Notifier").addComponent<game::ScreenResolutionChangeNotifier>(0.0f);
    engine::Node& layer = engine::build::stretched(game::SceneFrame::Canvas(root), "Layer");
    layer.addComponent<engine::ScreenFill>();
    engine::Node& box = layer.addChild("Text");
    box.setSize({300, 100});
    engine::build::text(box, "Letterbloom", 60, engine::Color(0, 0, 0, 1)).autoSize = true;
    layer.addComponent<game::TextMeshResizer>().textBox = engine::WeakRef<engine::Node>(&box);
    float lastWidth = 0;
    for (engine::Vec2 screen : {engine::Vec2{540, 960}, engine::Vec2{1920, 1080}, engine::Vec2{2560, 1080},
                                engine::Vec2{540, 960}}) {
        app.backend().setScreenSize(screen);
        app.step(2);
        const engine::Rect own = layer.ownRect(), text = box.ownRect();
        EXPECT_NE(own.width, lastWidth) << "the layer's width follows the window";
        lastWidth = own.width;
        EXPECT_FLOAT_EQ(text.width, own.width) << screen.x << "x" << screen.y;
        EXPECT_FLOAT_EQ(text.height, own.height) << screen.x << "x" << screen.y;
    }
}
