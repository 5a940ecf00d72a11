// Frame cost of the engine's hot loops: many live routines, many running tweens.
#include "backends/headless/HeadlessBackend.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/node/Node.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

#include <benchmark/benchmark.h>

namespace {

class Owner : public engine::Behaviour {};

// The coroutine keeps a reference, so the counter must stay alive as long as the routine can be
// resumed. It never finishes, which keeps the number of live routines constant.
engine::Routine ticker(int& counter) {
    for (;;) {
        ++counter;
        co_await engine::nextFrame();
    }
}

engine::Routine waiter(float seconds) {
    for (;;) co_await engine::seconds(seconds);
}

// One frame with N routines alive: half resume every frame, half wait on a timer.
void BM_FrameWithRoutines(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    engine::HeadlessBackend backend;
    auto& world = backend.world();
    const int n = static_cast<int>(state.range(0));
    int counter = 0;
    std::vector<Owner*> owners;
    for (int i = 0; i < 100; ++i) owners.push_back(&world.sceneRoot().addChild("o").addComponent<Owner>());
    for (int i = 0; i < n; ++i) {
        // Routines are dealt out in turn, 100 to each owner at N = 10000. As 100 is even, an owner
        // holds either tickers or waiters, never both.
        Owner* o = owners[i % owners.size()];
        // Odd routines tick every frame. Even ones wait 0.05 to 0.11 s depending on i % 7, so
        // their timers do not all run out in the same frame.
        if (i % 2) o->startRoutine(ticker(counter));
        else o->startRoutine(waiter(0.05f + (i % 7) * 0.01f));
    }
    // Two untimed frames keep the first run of the new routines out of the measurement.
    backend.runFrames(2);
    for (auto _ : state) world.frame();
    state.counters["routines"] = static_cast<double>(world.scheduler().activeCount());
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_FrameWithRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One frame with N tweens running on N nodes (positions, scales, alpha through a setter).
void BM_FrameWithTweens(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    engine::HeadlessBackend backend;
    auto& world = backend.world();
    const int n = static_cast<int>(state.range(0));
    float sink = 0;
    for (int i = 0; i < n; ++i) {
        engine::Node& node = world.sceneRoot().addChild("t");
        // Splits the tweens almost evenly: 10000 nodes give 3334 positions, 3333 scales and 3333
        // setter calls.
        switch (i % 3) {
        case 0:
            // Endless loops keep every tween running; a single pass would end after a second and
            // later frames would have less to do.
            engine::tweens().to(node, engine::TweenProperty::AnchoredPosition, engine::Vec2{100, 50}, 1.0f)
                .ease(engine::Ease::InOutCubic).loops(-1, engine::LoopType::Yoyo);
            break;
        case 1:
            engine::tweens().to(node, engine::TweenProperty::LocalScale, engine::Vec3{1.2f, 1.2f, 1}, 0.7f)
                .ease(engine::Ease::OutBack).loops(-1, engine::LoopType::Yoyo);
            break;
        default:
            // The setter writes to sink by reference, so sink must outlive the frames that run it.
            engine::tweens().value(node, 0, 1, 0.5f, [&sink](float v) { sink += v; }).loops(-1);
        }
    }
    backend.runFrames(2);
    for (auto _ : state) world.frame();
    // Read after the loop, to show how many tweens were still alive when timing ended.
    state.counters["tweens"] = static_cast<double>(engine::tweens().activeCount());
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_FrameWithTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
