// What the renderer puts on the screen for a small scene, checked pixel by pixel.
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/node/Graphic.h"
#include "engine/node/RectMask2D.h"
#include "engine/scene/SceneRegistry.h"
#include "render_scene_helpers.h"
#include "support/Screenshot.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace render_test;
using testing_support::near;
using testing_support::Screenshot;
using testing_support::TestApp;

namespace {

const Color kRed{1, 0, 0}, kBlue{0, 0, 1}, kGreen{0, 1, 0}, kWhite{1, 1, 1}, kBlack{0, 0, 0};

Image& plain(Node& parent, const std::string& name, Vec2 centre, Vec2 size, Color c) {
    Node& n = place(parent, name, centre, size);
    auto& im = n.addComponent<Image>();
    im.color = c;
    return im;
}

// A 1080 x 1920 canvas drawn at 216 x 384 pixels: one canvas unit is 0.2 pixels, and each
// 360-unit cell of a 3 x 4 grid is 72 pixels wide.
void buildScene(Node& root) {
    Node& canvas = makeCanvas(root);
    // Row 1: a plain rectangle; a half-transparent group; a group that ignores its parent.
    plain(canvas, "Red", {180, 1680}, {360, 480}, kRed);
    Node& half = place(canvas, "Half", {540, 1680}, {360, 480});
    half.addComponent<CanvasGroup>().alpha = 0.5f;
    plain(half, "Blue", {180, 240}, {360, 480}, kBlue);
    Node& outer = place(canvas, "Outer", {900, 1680}, {360, 480});
    outer.addComponent<CanvasGroup>().alpha = 0.25f;
    Node& inner = place(outer, "Inner", {180, 240}, {360, 480});
    auto& g = inner.addComponent<CanvasGroup>();
    g.ignoreParentGroups = true;
    g.alpha = 1.0f;
    plain(inner, "Green", {180, 240}, {360, 480}, kGreen);
    // Row 2: an inactive node; a disabled image whose child still shows; a missing sprite.
    plain(canvas, "Hidden", {180, 1200}, {360, 480}, kBlack).node().setActive(false);
    Image& off = plain(canvas, "Off", {540, 1200}, {360, 480}, kBlack);
    off.enabled = false;
    plain(off.node(), "Child", {180, 240}, {120, 120}, kBlue);
    Node& missing = place(canvas, "Missing", {900, 1200}, {360, 480});
    image(missing, "ui/no_such_sprite");
    // Row 3: a mask that cuts its child to its own rectangle; a rounded panel.
    Node& mask = place(canvas, "Mask", {180, 720}, {200, 200});
    mask.addComponent<RectMask2D>();
    plain(mask, "Wide", {100, 100}, {360, 480}, kRed);
    Image& round = plain(canvas, "Round", {540, 720}, {360, 480}, kBlue);
    round.cornerRadius = 100;
    Node& turned = place(canvas, "Turned", {900, 720}, {300, 300});
    image(turned, "ui/star_filled");
    turned.rect().localRotation = 36;  // a five-point star turned by a fifth looks the same
    // Row 4: a sprite from the atlas, a 9-slice panel stretched wide.
    image(place(canvas, "Star", {180, 240}, {360, 480}), "ui/star_filled").preserveAspect = true;
    image(place(canvas, "Panel", {720, 240}, {700, 300}), "ui/panel", Image::Type::Sliced);
}

class RenderDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        app.world().scenes().add("Drawing", buildScene);
        shot = std::make_unique<Screenshot>(app, 216, 384);
        app.loadScene("Drawing");
        app.step(1);
        pic = shot->last();
        clear = Color(0.99f, 0.95f, 0.90f);
    }
    // A point in canvas units (origin bottom-left).
    Color at(float x, float y) const { return pic.colorAt(static_cast<int>(x * 0.2f), static_cast<int>(384 - y * 0.2f)); }

    TestApp app;
    Log::Capture log;
    std::unique_ptr<Screenshot> shot;
    Bitmap pic;
    Color clear;
};

Color mix(Color over, Color under, float a) {
    return {over.r * a + under.r * (1 - a), over.g * a + under.g * (1 - a), over.b * a + under.b * (1 - a), 1};
}

} // namespace

TEST_F(RenderDrawing, GroupsMultiplyAlphaUnlessAGroupIgnoresItsParents) {
    ASSERT_EQ(pic.width(), 216);
    EXPECT_TRUE(near(at(180, 1680), kRed));
    EXPECT_TRUE(near(at(540, 1680), mix(kBlue, clear, 0.5f))) << at(540, 1680).b;
    EXPECT_TRUE(near(at(900, 1680), kGreen));
}

TEST_F(RenderDrawing, InactiveNodesAndDisabledGraphicsAreSkipped) {
    EXPECT_TRUE(near(at(180, 1200), clear)) << "an inactive node draws nothing";
    EXPECT_TRUE(near(at(500, 1350), clear)) << "a disabled image draws nothing";
    EXPECT_TRUE(near(at(540, 1200), kBlue)) << "...but its children still draw";
}

TEST_F(RenderDrawing, AMissingSpriteLogsOnceAndDrawsAVisiblePlaceholder) {
    Color edge = at(900 - 170, 1200);
    EXPECT_GT(edge.r, 0.9f);
    EXPECT_GT(edge.b, 0.7f);
    EXPECT_LT(edge.g, 0.2f);
    EXPECT_EQ(log.countContaining("Sprite not found: ui/no_such_sprite"), 1);
    app.step(3);
    EXPECT_EQ(log.countContaining("Sprite not found: ui/no_such_sprite"), 1) << "logged once, not every frame";
}

TEST_F(RenderDrawing, MasksClipTheirSubtreeAndPanelsRoundTheirCorners) {
    EXPECT_TRUE(near(at(180, 720), kRed));
    EXPECT_TRUE(near(at(60, 720), clear)) << "the child is cut at the mask's edge";
    EXPECT_TRUE(near(at(540, 720), kBlue));
    EXPECT_TRUE(near(at(540 - 178, 720 + 238), clear)) << "the corner is rounded off";
    EXPECT_TRUE(near(at(540 - 178, 720), kBlue)) << "the straight edge is not";
}

TEST_F(RenderDrawing, SpritesComeFromTheAtlasAndSlicedPanelsKeepTheirCorners) {
    Color gold = at(180, 220);
    EXPECT_GT(gold.r, 0.95f);
    EXPECT_GT(gold.r - gold.b, 0.45f);
    EXPECT_TRUE(near(at(20, 240), clear)) << "preserveAspect keeps the star square";
    Color turned = at(900, 700);
    EXPECT_GT(turned.r, 0.95f);
    EXPECT_GT(turned.r - turned.b, 0.45f) << "a turned sprite is drawn about its pivot";
    EXPECT_TRUE(near(at(900, 830), clear, 10)) << "the star's top point is turned away";
    // The panel's cream body fills the stretched middle; its rounded corner leaves the clear
    // colour at the very corner of the rectangle.
    Color body = at(720, 240);
    EXPECT_GT(body.r, 0.97f);
    EXPECT_GT(body.b, 0.85f);
    EXPECT_TRUE(near(at(720 - 348, 240 + 148), clear, 10));
    EXPECT_EQ(log.count(LogLevel::Error), 1) << "only the missing sprite is an error";
}

TEST_F(RenderDrawing, CanvasesDrawInSortingOrderThenSiblingOrder) {
    Node& top = makeCanvas(app.world().sceneRoot(), "Overlay");
    top.getComponent<Canvas>()->sortingOrder = -1;  // drawn first although it comes last
    plain(top, "Cover", {540, 960}, {1080, 1920}, kBlack);
    Bitmap b = shot->take();
    EXPECT_TRUE(near(b.colorAt(int(180 * 0.2f), int(384 - 1680 * 0.2f)), kRed));
    top.getComponent<Canvas>()->sortingOrder = 1;
    b = shot->take();
    EXPECT_TRUE(near(b.colorAt(int(180 * 0.2f), int(384 - 1680 * 0.2f)), kBlack));
}
