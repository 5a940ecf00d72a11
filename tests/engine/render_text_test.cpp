// Text: wrapping, the fallback face, auto-size, and the caches that keep text cheap.
#include "backends/headless/OffscreenRenderer.h"
#include "backends/sdl/FontLibrary.h"
#include "backends/sdl/SdlMedia.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiRenderer.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/World.h"
#include "render_scene_helpers.h"
#include "support/Numbered.h"
#include "support/Screenshot.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace render_test;
using testing_support::Screenshot;
using testing_support::TestApp;

namespace {

// The shared font library is reset before and after a test, so faces loaded by one do not carry
// over to the next. Log echo is off in between, as a test here provokes a log line on purpose.
struct Fonts : ::testing::Test {
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        Files::setPackagedDataDir(testing_support::buildDataDir());
        FontLibrary::shared().reset();
        installSdlMedia();  // text measured here without a backend
    }
    void TearDown() override {
        FontLibrary::shared().reset();
        engine::Log::setEchoToStderr(true);
    }
};

// Puts a line's text back together. A line is split into runs where the face changes, so the
// pieces are gathered in run order before they are compared.
std::string joined(const TextLine& line) {
    std::string s;
    for (auto& r : line.runs) s += r.text;
    return s;
}

} // namespace

TEST_F(Fonts, LinesWrapAtSpacesAndLongWordsBreakBetweenLetters) {
    TextLayout one = layoutText("hidden word list", "game", 40, 0);
    ASSERT_EQ(one.lines.size(), 1u);
    // Measured without wrapping, since a maximum width of 0 sets no limit. The limits below are
    // fractions of this width, so the test does not depend on the face's metrics.
    const float full = one.width;

    TextLayout wrapped = layoutText("hidden word list", "game", 40, full * 0.8f);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    // The space at the break belongs to neither line.
    EXPECT_EQ(joined(wrapped.lines[0]), "hidden word");
    EXPECT_EQ(joined(wrapped.lines[1]), "list");
    for (auto& l : wrapped.lines) EXPECT_LE(l.width, full * 0.8f);

    TextLayout broken = layoutText("ПРОСТОКВАША", "game", 40, full * 0.3f);
    EXPECT_GT(broken.lines.size(), 1u);
    std::string all;
    for (auto& l : broken.lines) {
        EXPECT_LE(l.width, full * 0.3f);
        all += joined(l);
    }
    EXPECT_EQ(all, "ПРОСТОКВАША") << "no letter is lost at the breaks";

    TextLayout paragraphs = layoutText("a\n\nb", "game", 40, 0);
    EXPECT_EQ(paragraphs.lines.size(), 3u);
    // The empty paragraph counts as a line: three lines are two steps apart in total, plus the
    // height of the last one.
    EXPECT_NEAR(paragraphs.height, paragraphs.lineStep * 2 + paragraphs.lineHeight, 0.01f);
}

TEST_F(Fonts, GlyphsTheMainFaceLacksComeFromTheFallbackFace) {
    // Comfortaa has every letter of the four languages, but no star sign.
    TextLayout l = layoutText("Şğ ★ İı", "game", 40, 0);
    ASSERT_EQ(l.lines.size(), 1u);
    std::vector<std::pair<int, std::string>> runs;
    for (auto& r : l.lines[0].runs) runs.emplace_back(r.face, r.text);
    ASSERT_EQ(runs.size(), 3u);
    // Face 0 is the requested font, 1 the fallback. The spaces stay in the main face's runs, so
    // the star stands alone.
    EXPECT_EQ(runs[0], (std::pair<int, std::string>{0, "Şğ "}));
    EXPECT_EQ(runs[1], (std::pair<int, std::string>{1, "★"}));
    EXPECT_EQ(runs[2], (std::pair<int, std::string>{0, " İı"}));
    EXPECT_NEAR(l.lines[0].runs[2].x, l.lines[0].runs[1].x + l.lines[0].runs[1].width, 0.01f);
}

TEST_F(Fonts, BadTextAndUnknownFontsFallBackWithoutCrashing) {
    engine::Log::Capture capture;
    // The bytes 0xff and 0xfe cannot occur in valid UTF-8, so the text and the font name are both
    // bad in one call.
    TextLayout l = layoutText(std::string("ab\xff\xfe", 4), "no-such-font", 30, 0);
    ASSERT_EQ(l.lines.size(), 1u);
    EXPECT_EQ(capture.countContaining("Unknown font address: no-such-font"), 1);
    EXPECT_GT(l.width, 0);
}

namespace {

// Three labels on a 1080 x 1920 canvas, drawn at 540 x 960, so one unit is half a pixel. SetUp
// steps two frames to let layouts and textures settle before a test takes its baseline counts. The
// label pointers refer to components of the loaded scene, and shot is declared after app so that
// it is destroyed first.
class LabelCaches : public ::testing::Test {
protected:
    void SetUp() override {
        app.world().scenes().add("Text", [this](Node& root) {
            Node& canvas = makeCanvas(root);
            for (int i = 0; i < 3; ++i) {
                Node& n = place(canvas, "L" + std::to_string(i), {540, 300.0f + i * 400}, {800, 200});
                labels.push_back(&label(n, "word " + std::to_string(i), 60, Color(0, 0, 0)));
            }
        });
        shot = std::make_unique<Screenshot>(app, 540, 960);
        app.loadScene("Text");
        app.step(2);
    }
    TextCache& cache() { return shot->renderer().ui()->textCache(); }

    TestApp app;
    std::unique_ptr<Screenshot> shot;
    std::vector<Label*> labels;
};

} // namespace

TEST_F(LabelCaches, LayoutIsRebuiltOnlyWhenTextFontSizeOrWidthChange) {
    const std::size_t builds = textLayoutBuildCount();
    const std::size_t renders = cache().renderCount();
    labels[0]->color = Color(1, 0, 0);  // colour is a tint: nothing to rebuild
    app.step(5);
    EXPECT_EQ(textLayoutBuildCount(), builds);
    EXPECT_EQ(cache().renderCount(), renders);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    std::vector<Change> changes = {
        {"text", [&] { labels[0]->setText("letters"); }},
        {"font", [&] { labels[0]->font = "game-regular"; }},
        {"size", [&] { labels[0]->fontSize = 40; }},
        {"width", [&] { labels[0]->node().setSize({600, 200}); }},
    };
    for (auto& c : changes) {
        // Changes pile up on the same label, so the baseline is taken anew for each. Over three
        // frames a count of exactly one more shows that later frames reuse the layout and that the
        // other two labels are left alone.
        const std::size_t before = textLayoutBuildCount();
        c.apply();
        app.step(3);
        EXPECT_EQ(textLayoutBuildCount(), before + 1) << c.what << " rebuilds that label's layout once";
    }
}

TEST_F(LabelCaches, RenderedTextIsReusedAndIdleEntriesAreTrimmedAFewPerFrame) {
    const std::size_t steady = cache().size();
    Node& many = place(*app.find("Canvas"), "Many", {540, 960}, {1080, 1920});
    // Different texts, so that each takes a cache entry of its own.
    for (int i = 0; i < 40; ++i) label(place(many, testing_support::numbered("M", i), {540, 20.0f + i * 40}, {400, 40}), testing_support::numbered("n", i), 30, Color(0, 0, 0));
    app.step(1);
    EXPECT_EQ(cache().size(), steady + 40);
    many.setActive(false);  // all forty go idle in the same frame
    // Just past the idle limit: trimming has begun but has not got through all forty.
    app.step(static_cast<int>(TextCache::kIdleFrames) + 2);
    EXPECT_GT(cache().size(), steady) << "idle entries go a few per frame, not all at once";
    EXPECT_LT(cache().size(), steady + 40);
    app.step(30);
    EXPECT_EQ(cache().size(), steady) << "only the texts on screen are left";
    const std::size_t renders = cache().renderCount();
    app.step(10);
    EXPECT_EQ(cache().renderCount(), renders) << "texts on screen are not rendered again";
}

TEST_F(LabelCaches, AutoSizeShrinksTextToFitItsRectangle) {
    Label& l = *labels[2];
    l.setText("a rather long description of a hidden word");
    l.wrap = true;
    l.autoSize = true;
    l.minSize = 10;
    l.fontSize = 120;
    app.step(1);
    const float ppu = 0.5f;  // 540 pixels for 1080 units
    const TextLayout& layout = labelLayout(l, {800, 200}, ppu);
    // In pixels: the font size of 120 units would be 60 and the minimum of 10 is 5. The rectangle
    // of 800 x 200 units is 400 x 100.
    EXPECT_LT(layout.pixelSize, 60);
    EXPECT_GE(layout.pixelSize, 5);
    EXPECT_LE(layout.height, 200 * ppu + 0.5f);
    // One pixel larger, wrapped at the same 400 pixels, must overflow the 100 pixels of height;
    // otherwise a size that is merely small enough would pass.
    TextLayout bigger = layoutText(l.text(), l.font, layout.pixelSize + 1, 800 * ppu);
    EXPECT_GT(bigger.height, 200 * ppu) << "the largest size that fits is chosen";
}
