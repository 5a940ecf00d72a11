/*
 * Checks how the game reads the screen and fits its layout to it: diagonal and tablet detection,
 * ninths of the canvas, safe-area insets, canvas scaling, picture fitting and tiled images. The
 * pure calculations are called directly; the layout tests build a small node tree, set a screen or
 * insets, step frames or force a layout, and read back rectangles, anchors and paddings. Display,
 * the safe area and the layout measures are process-wide, so tests that change them directly
 * mostly put them back at their end. Settings come before the step that applies them, as
 * components act when created or during a frame.
 */
#include "assets/ImageFitter.h"
#include "assets/InterfaceScaler.h"
#include "assets/LayoutSafeArea.h"
#include "assets/SafeAreaHelper.h"
#include "assets/SafeAreaOffsetController.h"
#include "assets/ScreenHelper.h"
#include "assets/SplittedImage.h"
#include "engine/core/Log.h"
#include "engine/node/AspectRatioFitter.h"
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/ContentSizeFitter.h"
#include "engine/node/HorizontalLayoutGroup.h"
#include "engine/node/Image.h"
#include "engine/node/Layout.h"
#include "engine/node/LayoutElement.h"
#include "engine/node/Node.h"
#include "engine/node/VerticalLayoutGroup.h"
#include "engine/platform/SafeArea.h"
#include "engine/render/Display.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneRegistry.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using engine::Node;
using engine::Vec2;
using game::ScreenArea;
using game::ScreenHelper;
using testing_support::TestApp;

namespace {
// The dpi that makes a screen of this size `inches` across.
float dpiFor(int w, int h, float inches) { return std::sqrt(float(w) * w + float(h) * h) / inches; }
} // namespace

TEST(ScreenHelperTest, TabletsAreLargeAndNotTooLong) {
    struct Case {
        int w, h;
        float inches;
        bool tablet;
    };
    // The dpi is worked back from the wanted inches: 1536 x 2048 has a diagonal of 2560 pixels, so
    // 10 inches gives 256 dpi. The 8-inch 1200 x 1920 screen (sides 1.6 to 1) counts as a tablet,
    // the 7.5-inch 1080 x 2400 one (2.2 to 1) does not. Turning a screen on its side does not
    // matter, as 2048 x 1536 shows.
    for (Case c : {Case{1536, 2048, 10.0f, true}, Case{1080, 2400, 7.5f, false}, Case{2048, 1536, 9.7f, true},
                   Case{1080, 1920, 6.1f, false}, Case{1200, 1920, 8.0f, true}}) {
        float dpi = dpiFor(c.w, c.h, c.inches);
        EXPECT_NEAR(ScreenHelper::DiagonalInches(c.w, c.h, dpi), c.inches, 1e-3) << c.w << "x" << c.h;
        EXPECT_EQ(ScreenHelper::IsTablet(c.w, c.h, dpi), c.tablet) << c.w << "x" << c.h;
    }
    // A dpi of zero gives a fixed 6 inches instead of a division by zero.
    EXPECT_FLOAT_EQ(ScreenHelper::DiagonalInches(1536, 2048, 0), 6.0f);
    EXPECT_FALSE(ScreenHelper::IsTablet(1536, 2048, 0)) << "a screen without dpi is never a tablet";
    // The two calls differ by a single dpi, which pins the edge of the check.
    EXPECT_TRUE(ScreenHelper::IsGalaxyFold(1536, 2152, 362));
    EXPECT_FALSE(ScreenHelper::IsGalaxyFold(1536, 2152, 361));
}

TEST(ScreenHelperTest, TheScreensDiagonalIsCachedLoggedAndMeasuredAgainAfterAChange) {
    TestApp app;
    engine::Log::Capture log;
    engine::Display::set(1536, 2048, dpiFor(1536, 2048, 10));
    // Drops a diagonal cached by an earlier test, so that the next call measures and logs.
    ScreenHelper::ResetScreenDiagonal();
    EXPECT_NEAR(ScreenHelper::DeviceDiagonalSizeInInches(), 10.0f, 1e-3);
    EXPECT_TRUE(ScreenHelper::DeviceIsTablet());
    EXPECT_EQ(log.countContaining("-- Screen parameters:\n- screenWidth = 1536\n- screenHeight = 2048"), 1);
    // Called for its log alone: a second line would mean it had measured again.
    ScreenHelper::DeviceDiagonalSizeInInches();
    EXPECT_EQ(log.countContaining("-- Screen parameters:"), 1) << "cached";
    // No reset this time: the helper has to notice the new size by itself.
    engine::Display::set(1080, 2400, dpiFor(1080, 2400, 7.5f));
    EXPECT_NEAR(ScreenHelper::DeviceDiagonalSizeInInches(), 7.5f, 1e-3) << "a new screen is measured anew";
    EXPECT_FALSE(ScreenHelper::DeviceIsTablet());
    EXPECT_EQ(log.countContaining("-- Screen parameters:"), 2);
    engine::Display::set(1080, 1920, 160);
}

TEST(ScreenHelperTest, ScreenAreasAreNinthsCountedFromTheBottomLeft) {
    TestApp app;
    app.world().scenes().add("Areas", [](Node& root) {
        root.addChild("Canvas").addComponent<engine::Canvas>();
        root.find("Canvas")->addComponent<engine::CanvasScaler>();
    });
    app.loadScene("Areas");
    app.step();
    const engine::Canvas& canvas = *app.find("Canvas")->getComponent<engine::Canvas>();
    // GetScreenAreaForPoint takes canvas units, so the viewport fractions below are multiplied by
    // this size.
    const Vec2 size = canvas.size();
    struct Case {
        Vec2 viewport;
        ScreenArea area;
    };
    // The borders lie at one and two thirds of each side: 0.6 is still in the middle band, 0.9 is
    // past 2/3. Height counts upwards, so 0.9 is the top.
    for (Case c : {Case{{0.5f, 0.9f}, ScreenArea::MiddleTop}, Case{{0.1f, 0.1f}, ScreenArea::BottomLeft},
                   Case{{0.9f, 0.5f}, ScreenArea::MiddleRight}, Case{{0.5f, 0.5f}, ScreenArea::Middle},
                   Case{{0.95f, 0.95f}, ScreenArea::TopRight}, Case{{0.2f, 0.6f}, ScreenArea::MiddleLeft}}) {
        EXPECT_EQ(ScreenHelper::GetScreenAreaForPoint({c.viewport.x * size.x, c.viewport.y * size.y}, canvas), c.area)
            << c.viewport.x << ", " << c.viewport.y;
    }
}

namespace {

// A 1080 x 1920 screen with a panel over the whole canvas, carrying the safe-area pieces.
struct SafeAreaScreen : ::testing::Test {
    TestApp app;
    // These pointers are filled in by the scene builder inside load and are null before it. The
    // nodes belong to the scene tree, not to the fixture.
    Node* panel = nullptr;
    Node* row = nullptr;
    Node* column = nullptr;
    Node* dropped = nullptr;
    game::LayoutSafeArea* rowSafe = nullptr;

    // Insets are given as left, top, right, bottom, in screen pixels.
    void load(engine::SafeAreaInsets insets) {
        // Set before the scene is built, so the components find these insets from their first
        // frame.
        engine::SafeArea::setInsets(insets);
        app.world().scenes().add("Safe", [this](Node& root) {
            Node& canvas = root.addChild("Canvas");
            canvas.addComponent<engine::Canvas>();
            canvas.addComponent<engine::CanvasScaler>();
            panel = &canvas.addChild("Panel");
            panel->rect().stretchToFill();
            panel->addComponent<game::SafeAreaHelper>();
            row = &canvas.addChild("Row");
            auto& h = row->addComponent<engine::HorizontalLayoutGroup>();
            // Padding runs left, right, top, bottom, unlike the order of the insets. Four
            // different numbers show up any mix-up of sides.
            h.padding = {5, 6, 7, 8};
            rowSafe = &row->addComponent<game::LayoutSafeArea>();
            // Cleared after the component is added but before a frame is stepped, early enough to
            // keep the right padding as authored.
            rowSafe->applyRightSafeArea = false;
            column = &canvas.addChild("Column");
            column->addComponent<engine::VerticalLayoutGroup>().padding = {1, 2, 3, 4};
            column->addComponent<game::LayoutSafeArea>();
            dropped = &canvas.addChild("Dropped");
            // Anchored to the middle of the canvas's top edge, so an anchored y of 0 means
            // touching the top and negative values lie below it.
            dropped->rect().anchorMin = dropped->rect().anchorMax = {0.5f, 1};
            dropped->addComponent<game::SafeAreaOffsetController>();
        });
        app.loadScene("Safe");
        app.step(2);
    }
};

} // namespace

TEST_F(SafeAreaScreen, AWholeScreenSafeAreaChangesNothing) {
    // Empty braces mean four zero insets. Paddings must then keep their authored values rather
    // than be overwritten with zeros.
    load({});
    EXPECT_EQ(panel->rectValue().anchorMin, Vec2(0, 0));
    EXPECT_EQ(panel->rectValue().anchorMax, Vec2(1, 1));
    auto& p = row->getComponent<engine::HorizontalLayoutGroup>()->padding;
    EXPECT_EQ(p.left, 5);
    EXPECT_EQ(p.right, 6);
    EXPECT_EQ(p.top, 7);
    EXPECT_EQ(p.bottom, 8);
    EXPECT_FLOAT_EQ(dropped->anchoredPosition().y, 0);
}

TEST_F(SafeAreaScreen, InsetsMoveAnchorsPaddingsAndTheDroppedPanel) {
    load({54, 96.5f, 0, 63});
    // Anchors are fractions of the screen: 54 / 1080 = 0.05 on the left and 63 / 1920 = 0.033 at
    // the bottom.
    EXPECT_NEAR(panel->rectValue().anchorMin.x, 54.0f / 1080, 1e-6);
    EXPECT_NEAR(panel->rectValue().anchorMin.y, 63.0f / 1920, 1e-6);
    EXPECT_NEAR(panel->rectValue().anchorMax.x, 1.0f, 1e-6);
    EXPECT_NEAR(panel->rectValue().anchorMax.y, (1920 - 96.5f) / 1920, 1e-6);

    auto& p = row->getComponent<engine::HorizontalLayoutGroup>()->padding;
    // The inset replaces the authored 5; added to it, the result would be 59.
    EXPECT_EQ(p.left, 54);
    EXPECT_EQ(p.right, 6) << "flag off";
    EXPECT_EQ(p.top, 96) << "truncated to whole pixels";
    EXPECT_EQ(p.bottom, 63);
    auto& q = column->getComponent<engine::VerticalLayoutGroup>()->padding;
    EXPECT_EQ(q.right, 2) << "a zero inset leaves the padding";

    EXPECT_NEAR(dropped->anchoredPosition().y, -96.5f, 1e-4) << "down by the top inset in canvas units";
    // The controller has already moved the panel during load. Calling it again must not add a
    // second offset, which would give -193.
    dropped->getComponent<game::SafeAreaOffsetController>()->Adjust();
    EXPECT_NEAR(dropped->anchoredPosition().y, -96.5f, 1e-4) << "only once";
}

TEST(ScreenLayout, TheSafeAreaPanelFollowsInsetsAndResizesInTheSameFrame) {
    TestApp app;
    app.backend().setScreenSize({1080, 2400});
    Node& canvas = app.world().sceneRoot().addChild("Canvas");
    // 1080 / 2400 = 0.45 is under the limit, so the canvas first spans the full width; only the
    // landscape window later exceeds it.
    canvas.addComponent<engine::Canvas>().maxAspect = 0.625f;  // wider screens get a centred column
    canvas.addComponent<engine::CanvasScaler>();
    Node& safe = canvas.addChild("Safe");
    safe.rect().stretchToFill();
    auto& helper = safe.addComponent<game::SafeAreaHelper>();
    const engine::Canvas& c = *canvas.getComponent<engine::Canvas>();
    // Measured afresh on each call, in screen pixels with y counted down from the top, so a top
    // inset shows up as y.
    auto pixels = [&] { return c.toScreenPixels(safe.worldRect()); };
    app.step();
    EXPECT_NEAR(pixels().y, 0, 0.6f) << "no insets: the whole screen";
    EXPECT_NEAR(pixels().height, 2400, 0.6f);

    engine::SafeArea::setInsets({0, 120, 0, 60});  // notch on top, gesture bar below
    app.step();
    EXPECT_NEAR(pixels().y, 120, 0.6f) << "changed insets apply in the next frame";
    // Both insets come off the height: 120 + 60 = 180.
    EXPECT_NEAR(pixels().height, 2400 - 180, 0.6f);
    helper.applyTopSafeArea = false;
    // The flag is a field written directly, so the layout is marked dirty for the next step to
    // apply it.
    safe.markLayoutDirty();
    app.step();
    EXPECT_NEAR(pixels().y, 0, 0.6f) << "top edge left alone";

    // A landscape window: the column spans 415 .. 865. A notch 100 pixels deep on the left misses
    // it; 450 on the right reaches 35 into it.
    engine::SafeArea::setInsets({100, 0, 450, 0});
    // The column is 720 x 0.625 = 450 wide and starts at (1280 - 450) / 2 = 415. The insets and
    // the new size are both taken up by the one step that follows.
    app.backend().setScreenSize({1280, 720});
    app.step();
    EXPECT_NEAR(pixels().x, 415, 0.6f);
    EXPECT_NEAR(pixels().x + pixels().width, 1280 - 450, 0.6f);
    // The insets are process-wide; zeros give later tests a whole screen again.
    engine::SafeArea::setInsets({});
}

TEST(ScreenLayout, TheTabletScalerMatchesHeightOnlyOnATablet) {
    TestApp app;
    struct Case {
        int w, h;
        float inches, match;
    };
    // The phone stays at 0, matching width alone, while the tablet takes the 0.8 passed to
    // InterfaceScaler.
    for (Case c : {Case{1080, 2400, 7.5f, 0.0f}, Case{1536, 2048, 10.0f, 0.8f}}) {
        engine::Display::set(c.w, c.h, dpiFor(c.w, c.h, c.inches));
        Node& canvas = app.world().sceneRoot().addChild("Canvas");
        // The scaler must be on the node before InterfaceScaler, which sets its match on being
        // created.
        auto& scaler = canvas.addComponent<engine::CanvasScaler>();
        canvas.addComponent<game::InterfaceScaler>(0.8f);  // acts when created
        EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, c.match) << c.w << "x" << c.h;
    }
    engine::Display::set(1080, 1920, 160);
}

TEST(ScreenLayout, TheImageFitterCoversItsParentAtThePicturesProportions) {
    TestApp app;
    // The measures are global, so a copy is kept to put back at the end.
    engine::LayoutMeasures saved = engine::layoutMeasures();
    engine::LayoutMeasures m = saved;
    bool known = false;
    // Captures the flag by reference, so flipping it later changes the answer without installing
    // the measures again. A size of 0 x 0 stands for a picture not yet known.
    m.spriteSize = [&known](const std::string& a) { return known && a == "map/bg" ? Vec2{400, 1600} : Vec2{0, 0}; };
    engine::setLayoutMeasures(m);
    Node& n = app.world().sceneRoot().addChild("Picture");
    n.addComponent<engine::Image>().sprite = "map/bg";
    auto& fitter = n.addComponent<engine::AspectRatioFitter>();
    n.addComponent<game::ImageFitter>();
    app.step(2);
    EXPECT_EQ(fitter.aspectMode, engine::AspectRatioFitter::AspectMode::None) << "the size is not known yet";
    known = true;
    // The fitter must look again in a later frame instead of giving up after the first unknown
    // size.
    app.step();
    EXPECT_EQ(fitter.aspectMode, engine::AspectRatioFitter::AspectMode::EnvelopeParent);
    // Width over height: 400 / 1600.
    EXPECT_FLOAT_EQ(fitter.aspectRatio, 0.25f);
    // Also needed because the installed function refers to the local flag, which is gone once the
    // test returns.
    engine::setLayoutMeasures(saved);
}

namespace {
// A sprite with just an address and a size, which is as much as the tiling needs; no picture is
// loaded.
std::shared_ptr<const engine::Sprite> tile(const std::string& address, float w, float h) {
    auto s = std::make_shared<engine::Sprite>();
    s->address = address;
    s->rect = {0, 0, w, h};
    return s;
}
} // namespace

TEST(ScreenLayout, ASplittedImageLaysItsTilesOutInRows) {
    TestApp app;
    Node& parent = app.world().sceneRoot().addChild("Map");
    game::SplittedImage::Rows rows = {{tile("t00", 512, 512), tile("t01", 256, 512)},
                                      {tile("t10", 512, 128), tile("t11", 256, 128)}};
    // 1080 is the size the largest tile is to get and 512 that tile's size in pixels, so tiles are
    // scaled by 1080 / 512, about 2.11.
    Node& image = game::SplittedImage::Create("mapBackground", game::SplittedImage::ImageType::UI, 1080, 512, rows, parent);
    EXPECT_EQ(image.name(), "mapBackground");
    EXPECT_NE(image.getComponent<engine::VerticalLayoutGroup>(), nullptr);
    ASSERT_NE(image.getComponent<engine::ContentSizeFitter>(), nullptr) << "a parent without a layout group";
    ASSERT_EQ(image.childCount(), 2u);
    // Rows are numbered from 0, so this is the second one.
    Node* row1 = image.find("rowPiecesOfImage_1");
    ASSERT_NE(row1, nullptr);
    Node* t11 = row1->find("t11");
    ASSERT_NE(t11, nullptr);
    EXPECT_EQ(t11->getComponent<engine::Image>()->sprite, "t11");
    auto* le = t11->getComponent<engine::LayoutElement>();
    // 256 pixels become 540 units, and the height of 128 becomes 270.
    EXPECT_FLOAT_EQ(le->preferredWidth, 1080.0f / 512 * 256);
    EXPECT_FLOAT_EQ(le->preferredHeight, 1080.0f / 512 * 128);
    // Lays the tree out at once, without stepping a frame, so the sizes can be read on the next
    // lines.
    engine::forceLayout(image);
    EXPECT_NEAR(image.ownRect().width, 1080 + 540, 0.01f);
    EXPECT_NEAR(image.ownRect().height, 1080 + 270, 0.01f);

    // Inside a layout group it leaves its size to the group; bad input is reported.
    Node& laid = app.world().sceneRoot().addChild("Laid");
    laid.addComponent<engine::VerticalLayoutGroup>();
    // Started after the first image is built, so only errors from the second are counted.
    engine::Log::Capture log;
    game::SplittedImage::Rows gappy = {{tile("a", 100, 100), nullptr}};
    // A spritesMaxSize of 0 falls back to the largest tile, 100, which gives a scale of 50 / 100.
    Node& second = game::SplittedImage::Create("second", game::SplittedImage::ImageType::UI, 50, 0, gappy, laid);
    EXPECT_EQ(second.getComponent<engine::ContentSizeFitter>(), nullptr);
    // The null tile is skipped and leaves no empty node behind.
    EXPECT_EQ(second.find("rowPiecesOfImage_0")->childCount(), 1u);
    // Two bad inputs, the null tile and the zero size, and two errors; the image is still built
    // from what remains.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2);
    EXPECT_FLOAT_EQ(second.find("rowPiecesOfImage_0/a")->getComponent<engine::LayoutElement>()->preferredWidth, 50)
        << "the largest tile stands in for a missing spritesMaxSize";
}
