// Cost of the layout pass and of hit testing on a screen the size of the game's largest (the
// pack list: a few hundred rows of groups, labels and images).
#include "backends/headless/HeadlessBackend.h"
#include "engine/World.h"
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/ContentSizeFitter.h"
#include "engine/node/EventSystem.h"
#include "engine/node/HorizontalLayoutGroup.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Layout.h"
#include "engine/node/LayoutElement.h"
#include "engine/node/Node.h"
#include "engine/node/VerticalLayoutGroup.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// rows x (row panel + name label + 3 stars) = 5 nodes per row, under a fitted vertical group.
struct Screen {
    engine::HeadlessBackend backend;
    engine::Node* list = nullptr;
    engine::Node* someRow = nullptr;

    // Builds the tree and brings it to rest, so the benches start from a screen that is already
    // laid out. With 400 rows there are 2000 row nodes, besides the canvas and the list.
    explicit Screen(int rows) {
        engine::Node& canvas = backend.world().sceneRoot().addChild("Canvas");
        canvas.addComponent<engine::Canvas>();
        canvas.addComponent<engine::CanvasScaler>();
        list = &canvas.addChild("List");
        // Both anchors and the pivot lie on the y = 1 edge, so the list spans its parent's width
        // and that edge stays put when the fitter changes the height.
        list->rect().anchorMin = {0, 1};
        list->rect().anchorMax = {1, 1};
        list->rect().pivot = {0.5f, 1};
        auto& g = list->addComponent<engine::VerticalLayoutGroup>();
        g.spacing = 12;
        // Rows keep their preferred 96 instead of sharing spare height. 50 rows then need 50 * 96
        // + 49 * 12 = 5388 units, before any padding.
        g.childForceExpandHeight = false;
        list->addComponent<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < rows; ++i) {
            engine::Node& row = list->addChild("Row" + std::to_string(i));
            row.addComponent<engine::LayoutElement>().preferredHeight = 96;
            row.addComponent<engine::Image>().sprite = "ui/panel";
            auto& h = row.addComponent<engine::HorizontalLayoutGroup>();
            h.padding = {24, 24, 8, 8};
            h.spacing = 8;
            h.childForceExpandWidth = false;
            engine::Node& name = row.addChild("Name");
            name.addComponent<engine::Label>().setText("Pack " + std::to_string(i));
            // The only flexible child of the row: the name takes what the stars leave. Three stars
            // of 48 and three gaps of 8 use 168 units, and the padding comes on top.
            name.addComponent<engine::LayoutElement>().flexibleWidth = 1;
            for (int s = 0; s < 3; ++s) {
                engine::Node& star = row.addChild("Star" + std::to_string(s));
                auto& le = star.addComponent<engine::LayoutElement>();
                le.preferredWidth = le.preferredHeight = 48;
                star.addComponent<engine::Image>().sprite = "ui/star_filled";
            }
            // The row that BM_LayoutOneRowChanged disturbs: index 25 of 50, or 200 of 400.
            if (i == rows / 2) someRow = &row;
        }
        backend.runFrames(2);
    }
};

void BM_LayoutWholeList(benchmark::State& state) {
    Screen s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Marked again in each iteration so that each timed pass has the list to lay out; without
        // this the bench would measure the same as BM_LayoutNothingDirty.
        s.list->markLayoutDirty();
        engine::runLayout(s.backend.world(), {1080, 1920});
    }
    // Five nodes per row, so 400 rows count as 2000 items an iteration. The list and the canvas
    // are left out of the count.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 5);
}
BENCHMARK(BM_LayoutWholeList)->Arg(50)->Arg(400);

void BM_LayoutOneRowChanged(benchmark::State& state) {
    Screen s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The lookup by name is inside the timed loop and so is part of the figure.
        s.someRow->find("Name")->markLayoutDirty();
        engine::runLayout(s.backend.world(), {1080, 1920});
    }
}
BENCHMARK(BM_LayoutOneRowChanged)->Arg(50)->Arg(400);

// The floor for the two benches above: what a pass costs when nothing has been marked since the
// last one.
void BM_LayoutNothingDirty(benchmark::State& state) {
    Screen s(static_cast<int>(state.range(0)));
    for (auto _ : state) engine::runLayout(s.backend.world(), {1080, 1920});
}
BENCHMARK(BM_LayoutNothingDirty)->Arg(400);

void BM_Raycast(benchmark::State& state) {
    Screen s(static_cast<int>(state.range(0)));
    auto& es = s.backend.eventSystem();
    for (auto _ : state) benchmark::DoNotOptimize(es.raycast(s.backend.world(), {540, 300}));
}
BENCHMARK(BM_Raycast)->Arg(50)->Arg(400);

// A whole headless frame with a tap in it (input, event delivery, layout; no drawing).
void BM_FrameWithTap(benchmark::State& state) {
    Screen s(400);
    for (auto _ : state) {
        // Press and release each get a frame of their own, so one iteration, and the time reported
        // for it, covers two frames.
        s.backend.pointerDown({540, 300});
        s.backend.runFrames(1);
        s.backend.pointerUp({540, 300});
        s.backend.runFrames(1);
    }
}
BENCHMARK(BM_FrameWithTap);

} // namespace

BENCHMARK_MAIN();
