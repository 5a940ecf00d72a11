// Frame cost of the user interface drawn with SDL's software renderer at 1080 x 1920: a screen
// of 200 nodes (background, panels, letter tiles, stars, buttons, plain rounded panels) and 50
// labels, laid out again every frame, text cache warm. Goal: under 8 ms per frame.
#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/OffscreenRenderer.h"
#include "engine/World.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/UiRenderer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace engine;

namespace {

Node& place(Node& parent, const std::string& name, Vec2 centre, Vec2 size) {
    Node& n = parent.addChild(name);
    auto& r = n.rect();
    r.anchorMin = r.anchorMax = {0, 0};
    r.anchoredPosition = centre;
    r.sizeDelta = size;
    return n;
}

Image& picture(Node& n, const char* sprite, Image::Type type = Image::Type::Simple) {
    auto& im = n.addComponent<Image>();
    im.sprite = sprite;
    im.type = type;
    return im;
}

// 200 nodes with 50 labels among them.
Node& buildScreen(Node& root) {
    int nodes = 0, labels = 0;
    Node& canvas = root.addChild("Canvas");
    canvas.addComponent<Canvas>();
    canvas.addComponent<CanvasScaler>();
    ++nodes;
    Node& bg = canvas.addChild("Background");
    bg.rect().stretchToFill();
    picture(bg, "ui/background");
    ++nodes;
    Node& panel = place(canvas, "Panel", {540, 1200}, {1000, 900});
    picture(panel, "ui/panel", Image::Type::Sliced);
    ++nodes;
    // 5 x 6 letter tiles, each with its letter: 60 nodes, 30 labels.
    const char* letters[] = {"W", "O", "R", "D", "Ñ", "Ж", "İ", "Ş", "Ğ", "Я"};
    for (int i = 0; i < 30; ++i) {
        Node& t = place(panel, "Tile" + std::to_string(i), {150.0f + (i % 5) * 175, 780.0f - (i / 5) * 140}, {130, 130});
        picture(t, i % 7 == 3 ? "ui/tile_active" : "ui/tile");
        Node& l = t.addChild("Letter");
        l.rect().stretchToFill();
        auto& lab = l.addComponent<Label>();
        lab.setText(letters[i % 10]);
        lab.fontSize = 70;
        lab.color = Color::rgba8(92, 58, 34);
        nodes += 2;
        ++labels;
    }
    // A word list: 20 rows of rounded cells with a word label each.
    for (int i = 0; i < 20; ++i) {
        Node& row = place(canvas, "Row" + std::to_string(i), {280.0f + (i % 2) * 520, 650.0f - (i / 2) * 52}, {480, 46});
        auto& im = row.addComponent<Image>();
        im.color = Color::rgba8(255, 246, 232);
        im.cornerRadius = 18;
        Node& l = row.addChild("Word");
        l.rect().stretchToFill();
        auto& lab = l.addComponent<Label>();
        lab.setText("palabra " + std::to_string(i) + " слово");
        lab.fontSize = 32;
        lab.color = Color::rgba8(92, 58, 34);
        nodes += 2;
        ++labels;
    }
    // Stars, icons and buttons fill the count up to 200.
    const char* icons[] = {"ui/star_filled", "ui/star_empty", "ui/bulb", "ui/lock", "ui/badge", "ui/close", "ui/pause"};
    for (int i = 0; nodes < 198; ++i, ++nodes) {
        Node& n = place(canvas, "Icon" + std::to_string(i), {60.0f + (i % 16) * 64, 1760.0f - (i / 16) * 64}, {56, 56});
        picture(n, icons[i % 7]);
    }
    Node& b1 = place(canvas, "Play", {540, 120}, {600, 140});
    picture(b1, "ui/button_primary", Image::Type::Sliced);
    Node& b2 = place(canvas, "More", {540, 280}, {500, 120});
    picture(b2, "ui/button_secondary", Image::Type::Sliced);
    nodes += 2;
    (void)labels;
    return canvas;
}

struct Fixture {
    Fixture() {
        Log::setEchoToStderr(false);
        // The build's packaged data sits beside bench/ (or where the usual variable points).
        const char* env = std::getenv(Files::kPackagedDirEnv);
        Files::setPackagedDataDir(env && *env ? std::string(env)
                                              : (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "data").string());
        SpriteRegistry::shared().reset();
        backend.setScreenSize({1080, 1920});
        offscreen = std::make_unique<OffscreenRenderer>(backend.world(), 1080, 1920);
        canvas = &buildScreen(backend.world().sceneRoot());
        for (int i = 0; i < 3; ++i) offscreen->renderNow();  // warm: atlases, text, scaled copies
    }
    HeadlessBackend backend;
    std::unique_ptr<OffscreenRenderer> offscreen;
    Node* canvas = nullptr;
};

void BM_LayoutAndRenderFrame(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        f.canvas->markLayoutDirty();
        f.offscreen->renderNow();
    }
    state.counters["drawn"] = f.offscreen->ui()->lastDrawCount();
}
BENCHMARK(BM_LayoutAndRenderFrame)->Unit(benchmark::kMillisecond);

// The same screen through the whole frame loop, when nothing changes.
void BM_WholeFrame(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) f.backend.world().frame();
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
