// Following the screen's size: the notifier raises ResolutionDidChange once per change at its
// period, the camera's half-height follows the authored target, and a text box keeps the size
// of the rectangle it sits in.
#include "assets/ResolutionMonitor.h"
#include "assets/ScreenResolutionChangeNotifier.h"
#include "assets/TextMeshResizer.h"
#include "engine/World.h"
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
