// Atlas pages load with what is drawn: a frame decodes the pages of the images it shows, images
// out of view are not drawn and their pages are decoded in the background, and an image that
// comes into view is drawn in that very frame whatever the background has done; under a closed
// screen-wide cover pages come in the background too and the uncovered frame is the same.
#include "backends/headless/OffscreenRenderer.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/node/RectMask2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiRenderer.h"
#include "engine/scene/SceneRegistry.h"
#include "render_scene_helpers.h"
#include "support/Screenshot.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

using namespace engine;
using namespace render_test;
using testing_support::Screenshot;
using testing_support::TestApp;

namespace {

// Four map pieces of one theme, each on a page of its own in the SHD atlas, drawn 1:1 at the
// reference size (canvas y up from the bottom; a piece is a whole screen).
constexpr const char* kShown = "maps/theme_1/piece_4";
constexpr const char* kAbove = "maps/theme_1/piece_1";     // a screen and more above the top
constexpr const char* kMasked = "maps/theme_1/piece_2";    // on screen, outside its mask
constexpr const char* kInactive = "maps/theme_1/piece_3";  // never laid out

void buildScene(Node& root) {
    Node& canvas = makeCanvas(root);
    image(place(canvas, "Shown", {540, 960}, {1080, 1920}), kShown);
    image(place(canvas, "Above", {540, 960 + 3000}, {1080, 1920}), kAbove);
    Node& mask = place(canvas, "Mask", {100, 100}, {50, 50});
    mask.addComponent<RectMask2D>();
    image(place(mask, "Masked", {540 + 500, 960}, {1080, 1920}), kMasked);
    Node& inactive = place(canvas, "Inactive", {540, 960}, {1080, 1920});
    image(inactive, kInactive);
    inactive.setActive(false);
}

class PageLoading : public ::testing::Test {
protected:
    void SetUp() override {
        app.world().scenes().add("Pages", buildScene);
        shot = std::make_unique<Screenshot>(app, 1080, 1920);
        app.loadScene("Pages");
        app.step(1);
    }
    const Sprite& sprite(const char* address) {
        auto found = SpriteRegistry::shared().find(address);
        EXPECT_TRUE(found.sprite) << address;
        return *found.sprite;
    }
    TextureCache& textures() { return shot->renderer().ui()->textures(); }
    bool holds(const char* address) { return textures().holdsFile(sprite(address).texturePath); }
    // Sprite pixel (u, v) as drawn at screen pixel (x, y) of the last frame.
    void expectDrawn(const char* address, int u, int v, int x, int y) {
        const Sprite& s = sprite(address);
        auto page = Bitmap::load(s.texturePath);
        ASSERT_TRUE(page);
        const Bitmap frame = shot->last();
        EXPECT_TRUE(testing_support::near(frame.colorAt(x, y),
                                          page->colorAt(static_cast<int>(s.rect.x) + u, static_cast<int>(s.rect.y) + v), 2))
            << address << " at " << x << "," << y;
    }

    TestApp app;
    Log::Capture log;
    std::unique_ptr<Screenshot> shot;
};

} // namespace

TEST_F(PageLoading, OnlyShownImagesAreDrawnAndHiddenOnesArriveInTheBackground) {
    std::set<std::string> pages;
    for (const char* a : {kShown, kAbove, kMasked, kInactive}) pages.insert(sprite(a).texturePath);
    ASSERT_EQ(pages.size(), 4u) << "the test wants the four pieces on four pages";

    EXPECT_TRUE(holds(kShown));
    EXPECT_EQ(shot->renderer().ui()->lastDrawCount(), 1) << "images out of view are not drawn";
    expectDrawn(kShown, 10, 20, 10, 20);
    expectDrawn(kShown, 1070, 1900, 1070, 1900);

    // The two out of view come without being drawn; one that is never laid out never does.
    for (int i = 0; i < 400 && !(holds(kAbove) && holds(kMasked)); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        app.step(1);
    }
    EXPECT_TRUE(holds(kAbove));
    EXPECT_TRUE(holds(kMasked));
    EXPECT_FALSE(holds(kInactive));
    EXPECT_EQ(shot->renderer().ui()->lastDrawCount(), 1);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(PageLoading, AnImageComingIntoViewIsDrawnInThatFrame) {
    // Straight after the frame that sent its page to the background, the piece above moves down
    // until its bottom 20 rows show at the top of the screen, over the shown piece.
    app.find("Canvas/Above")->rect().anchoredPosition = {540, 960 + 1900};
    app.step(1);
    EXPECT_EQ(shot->renderer().ui()->lastDrawCount(), 2);
    expectDrawn(kAbove, 5, 1900, 5, 0);
    expectDrawn(kAbove, 1000, 1919, 1000, 19);
    expectDrawn(kShown, 1000, 20, 1000, 20);  // below the edge the shown piece stays
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST(PageLoadingUnderCover, WhatAClosedCoverHidesIsMadeReadyAsideAndShowsAsIfDrawnAllAlong) {
    TestApp app;
    Log::Capture log;
    const Color coverColor{0.2f, 0.4f, 0.6f, 1.0f};
    app.world().scenes().add("Covered", [&](Node& root) {
        Node& canvas = makeCanvas(root);
        image(place(canvas, "Shown", {540, 960}, {1080, 1920}), kShown);
        auto& cover = place(canvas, "Cover", {540, 960}, {1080, 1920}).addComponent<Image>();
        cover.color = coverColor;
    });
    Screenshot shot(app, 1080, 1920);
    app.loadScene("Covered");
    app.step(1);
    UiRenderer& ui = *shot.renderer().ui();
    const Sprite& piece = *SpriteRegistry::shared().find(kShown).sprite;
    EXPECT_EQ(ui.lastDrawCount(), 1) << "only the cover is drawn";
    EXPECT_TRUE(testing_support::near(shot.last().colorAt(500, 900), coverColor, 1));
    EXPECT_FALSE(ui.textures().holdsFile(piece.texturePath)) << "its page was not decoded in the frame";
    EXPECT_TRUE(UiRenderer::preparingUnderCover());

    for (int i = 0; i < 400 && UiRenderer::preparingUnderCover(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        app.step(1);
    }
    EXPECT_FALSE(UiRenderer::preparingUnderCover());
    EXPECT_TRUE(ui.textures().holdsFile(piece.texturePath));

    app.find("Canvas/Cover")->setActive(false);
    app.step(1);
    EXPECT_FALSE(UiRenderer::preparingUnderCover());
    auto page = Bitmap::load(piece.texturePath);
    ASSERT_TRUE(page);
    for (Vec2 p : {Vec2{10, 20}, Vec2{1070, 1900}, Vec2{540, 960}}) {
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        EXPECT_TRUE(testing_support::near(shot.last().colorAt(x, y),
                                          page->colorAt(static_cast<int>(piece.rect.x) + x, static_cast<int>(piece.rect.y) + y), 2))
            << x << "," << y;
    }
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}
