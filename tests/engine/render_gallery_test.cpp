// The game's art and text together: panels, buttons, letter tiles in the alphabets of the four
// languages, stars, the hint bulb, the lock. Set LETTERBLOOM_SCREENSHOT_DIR to keep the pictures.
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneRegistry.h"
#include "render_scene_helpers.h"
#include "support/Screenshot.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace render_test;
using testing_support::Screenshot;
using testing_support::TestApp;

namespace {

// About (0.36, 0.23, 0.13) as fractions, well under the limits of 0.6 red and 0.45 green by which
// the test counts dark points.
const Color kInk = Color::rgba8(92, 58, 34);

// Positions are measured from the bottom-left corner of the parent, so a tile's place on the
// canvas is the panel's corner plus the tile's own centre. The test repeats that sum and the star
// positions by hand: move something here and its sample points must move too.
void buildGallery(Node& root) {
    Node& canvas = makeCanvas(root);
    Node& bg = canvas.addChild("Background");
    bg.rect().stretchToFill();
    image(bg, "ui/background");

    Node& title = place(canvas, "Title", {540, 1800}, {1000, 120});
    label(title, "Letterbloom", 96, Color::rgba8(214, 84, 42)).shadowOffset = {0, -5};
    title.getComponent<Label>()->shadowColor = Color(1, 1, 1, 0.8f);

    Node& panel = place(canvas, "Panel", {540, 1215}, {980, 800});
    image(panel, "ui/panel", Image::Type::Sliced);

    // The tiles with r + c equal to 4 use the active art and white letters: Ü, Ы and ı. The sum
    // never passes 6, so the remainder picks no others.
    const char* rows[4][4] = {{"W", "O", "R", "D"}, {"Ñ", "Á", "É", "Ü"}, {"Д", "Ж", "Ы", "Я"}, {"İ", "ı", "Ş", "Ğ"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // Columns are centred at 190, 390, 590 and 790 and rows at 690 down to 150, which
            // leaves gaps of 40 and 20 units between tiles of 160.
            Node& t = place(panel, "Tile" + std::to_string(r) + std::to_string(c), {190.0f + c * 200, 690.0f - r * 180}, {160, 160});
            image(t, (r + c) % 5 == 4 ? "ui/tile_active" : "ui/tile");
            Node& letter = t.addChild("Letter");
            letter.rect().stretchToFill();
            letter.rect().anchoredPosition = {0, 6};
            label(letter, rows[r][c], 84, (r + c) % 5 == 4 ? Color(1, 1, 1) : kInk);
        }

    // Centres are 380, 540 and 700. The first two stars are filled and the third is empty; the
    // test samples the first and the third.
    for (int i = 0; i < 3; ++i) {
        Node& s = place(canvas, "Star" + std::to_string(i), {380.0f + i * 160, 760}, {128, 128});
        image(s, i < 2 ? "ui/star_filled" : "ui/star_empty");
    }

    Node& play = place(canvas, "PlayButton", {540, 560}, {620, 150});
    image(play, "ui/button_primary", Image::Type::Sliced);
    Node& playText = play.addChild("Text");
    playText.rect().stretchToFill();
    playText.rect().anchoredPosition = {0, 8};
    Label& pl = label(playText, "Играть · Jugar · Oyna", 46, Color(1, 1, 1));
    pl.outlineWidth = 3;
    pl.outlineColor = Color::rgba8(190, 70, 30);

    Node& more = place(canvas, "MoreButton", {540, 390}, {520, 130});
    image(more, "ui/button_secondary", Image::Type::Sliced);
    Node& moreText = more.addChild("Text");
    moreText.rect().stretchToFill();
    moreText.rect().anchoredPosition = {0, 7};
    label(moreText, "Más palabras", 48, Color(1, 1, 1));

    Node& bulb = place(canvas, "Bulb", {200, 200}, {128, 128});
    image(bulb, "ui/bulb");
    // The badge spans 74 to 146 on both axes of a 128-unit bulb, so it sticks out 18 units past
    // the top right corner.
    Node& badge = place(bulb, "Badge", {110, 110}, {72, 72});
    image(badge, "ui/badge");
    Node& count = badge.addChild("Count");
    count.rect().stretchToFill();
    count.rect().anchoredPosition = {0, 2};
    label(count, "3", 36, Color(1, 1, 1));

    image(place(canvas, "Lock", {420, 200}, {128, 128}), "ui/lock");
    image(place(canvas, "Pause", {660, 200}, {104, 104}), "ui/pause");
    image(place(canvas, "Close", {880, 200}, {104, 104}), "ui/close");

    Node& caption = place(canvas, "Caption", {540, 1685}, {980, 110});
    Label& cl = label(caption, "Find every hidden word: ĞÜŞİÖÇ ğüşıöç — ёжик, ñandú.", 40, kInk);
    cl.wrap = true;
}

// The parameter is the screen size in pixels, width first.
class RenderGallery : public ::testing::TestWithParam<std::pair<int, int>> {};

} // namespace

TEST_P(RenderGallery, ShowsEveryPieceOfArtWithoutPlaceholdersOrErrors) {
    TestApp app;
    app.world().scenes().add("Gallery", buildGallery);
    auto [w, h] = GetParam();
    Screenshot shot(app, w, h);
    // Capturing starts before the scene loads, so an error logged while loading counts as well as
    // one logged while drawing.
    Log::Capture log;
    app.loadScene("Gallery");
    app.step(2);
    Bitmap b = shot.take();
    ASSERT_EQ(b.width(), w);
    // The first captured line is shown as a hint when the check fails; the empty test is needed
    // because front() on an empty list is undefined.
    EXPECT_EQ(log.count(LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines().front().text);
    shot.saveIfAsked("gallery_" + std::to_string(w) + "x" + std::to_string(h));

    // A tile's face is cream, and its letter is ink-dark near the middle.
    const float k = w / 1080.0f;
    // Canvas y runs up and bitmap y runs down, hence the subtraction from h. One factor serves
    // both axes because the canvas is scaled by width.
    auto atCanvas = [&](float x, float y) { return b.colorAt(int(x * k), int(h - y * k)); };
    // The centre of the W: the panel's left edge 50 plus 190 gives x = 240, and its bottom edge
    // 815 plus 690 plus the letter's lift of 6 gives y = 1511.
    const float tileX = 540 - 490 + 190, tileY = 1215 - 400 + 690 + 6;
    // Fifty units left of the centre is still inside the tile, whose half width is 80, but beside
    // the letter.
    Color face = atCanvas(tileX - 50, tileY);
    EXPECT_GT(face.r, 0.95f);
    EXPECT_GT(face.g, 0.88f);
    // Samples a grid of 21 by 21 points. At a width of 320 the step of 3 units is less than a
    // pixel, so neighbouring points may read the same pixel.
    int dark = 0;
    for (int dy = -30; dy <= 30; dy += 3)
        for (int dx = -30; dx <= 30; dx += 3) {
            Color c = atCanvas(tileX + dx, tileY + dy);
            if (c.r < 0.6f && c.g < 0.45f) ++dark;
        }
    EXPECT_GE(dark, 3) << "the letter W is drawn on its tile";
    // The filled star is gold below its highlight, the empty one beige.
    Color gold = atCanvas(380, 734);
    EXPECT_GT(gold.r, 0.95f);
    // Gold and beige are both strong in red; it is the distance from red to blue that tells them
    // apart.
    EXPECT_GT(gold.r - gold.b, 0.45f);
    Color hollow = atCanvas(380 + 320, 734);
    EXPECT_GT(hollow.r, 0.75f);
    EXPECT_LT(hollow.r - hollow.b, 0.3f);
}

// The first two sizes share the 9:16 shape of the reference at scales 0.5 and 1. The third is
// squatter: it shows 480 / (320 / 1080) = 1620 units of height, so the title and caption lie above
// its top edge while the sampled tile and stars remain in view.
INSTANTIATE_TEST_SUITE_P(Sizes, RenderGallery,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 1920}, std::pair{320, 480}));
