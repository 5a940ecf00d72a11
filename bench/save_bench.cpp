// The frames that store records, headless, as a player makes them (frames paced at 60 a second,
// the game's logic and layout, undrawn):
//  - a level's start: a tap on level 1 of the map until the level's fade-in has ended (the frame
//    that ends it stores the game record and the preferences) and 10 frames after;
//  - the way back: the level left for the map (the level and player records, then the map's own
//    game and pack records) until the map is interactive and 10 frames after.
// The frames that store are the ones that log a "Save..." line. Each runs on a quiet disk and on
// a loaded one: two threads of the bench writing and flushing 8 MB at a time beside the game's
// folder, as an installing app or a sync client loads a phone's storage. The counters give the
// longest and mean wall time of the storing frames, their CPU time, and the longest frame of all.
#include "app/GameScenesManager.h"
#include "backends/headless/HeadlessBackend.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/node/Node.h"
#include "map/LevelBtnVC.h"
#include "map/MapSC.h"
#include "map/MapScene.h"
#include "map/MapVC.h"
#include "support/FrameTimes.h"
#include "support/StartedGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using bench_support::Frames;

// Keeps the disk under the game's folder busy with large flushed writes while it lives.
class DiskLoad {
public:
    explicit DiskLoad(const std::string& dir) {
        for (int i = 0; i < 2; ++i)
            threads_.emplace_back([this, path = dir + "/disk-load-" + std::to_string(i) + ".bin"] {
                std::vector<char> chunk(8u << 20, 'x');
                while (!stop_) {
                    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
                    if (fd < 0) return;
                    if (::write(fd, chunk.data(), chunk.size()) < 0) stop_ = true;
                    ::fsync(fd);
                    ::close(fd);
                    ::unlink(path.c_str());
                }
            });
    }
    ~DiskLoad() {
        stop_ = true;
        for (std::thread& t : threads_) t.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

struct SaveFrames {
    bench_support::FrameTimes all;
    double maxMs = 0, maxCpuMs = 0, sumMs = 0;
    int count = 0;

    void report(benchmark::State& state) const {
        all.report(state);
        state.counters["saveFrames"] = count;
        state.counters["saveFrameLongestMs"] = maxMs;
        state.counters["saveFrameLongestCpuMs"] = maxCpuMs;
        state.counters["saveFrameMeanMs"] = count ? sumMs / count : 0.0;
    }
};

struct GameWorld : bench_support::StartedGame {
    GameWorld() : StartedGame("save", Frames::Undrawn) { backend->runFrames(30); }

    // Paced frames until `ready` and 10 more, each timed; the storing ones go to `saves`.
    bool run(const std::function<bool()>& ready, SaveFrames& saves) {
        const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / 60));
        saves.all.beginRun();
        int after = -1;
        for (int frames = 0; after < 10; ++frames) {
            if (frames > 3000) return false;
            if (after >= 0 || ready()) ++after;
            engine::Log::Capture capture;
            const auto start = std::chrono::steady_clock::now();
            timespec cpu0{}, cpu1{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu0);
            saves.all.time([this] { backend->runFrames(1); });
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu1);
            const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (capture.contains("Save")) {
                const double cpu = (cpu1.tv_sec - cpu0.tv_sec) * 1e3 + (cpu1.tv_nsec - cpu0.tv_nsec) / 1e6;
                saves.maxMs = std::max(saves.maxMs, wall);
                saves.maxCpuMs = std::max(saves.maxCpuMs, cpu);
                saves.sumMs += wall;
                ++saves.count;
            }
            std::this_thread::sleep_until(start + period);
        }
        return true;
    }

    void openMap() {
        game::LoadDefaultMap({1, false, false});
        backend->runUntil([this] { return mapInteractive(); }, 600);
    }
    bool tapLevel1() {
        game::LevelBtnVC* level = map() && map()->Map() ? map()->Map()->LevelBtnVCs().front().get() : nullptr;
        if (!level) return false;
        backend->tap(level->node());
        return true;
    }
};

enum class Transition { LevelStart, LevelToMap };

void timeSaves(benchmark::State& state, Transition transition) {
    GameWorld w;
    std::unique_ptr<DiskLoad> load;
    if (state.range(0) != 0) load = std::make_unique<DiskLoad>(w.dir);
    SaveFrames saves;
    auto levelShown = [&] { return w.interactive("GameScene", "BlockTouches"); };
    for (auto _ : state) {
        w.openMap();
        if (!w.tapLevel1()) {
            state.SkipWithError("no level button");
            break;
        }
        bool done = false;
        if (transition == Transition::LevelStart) {
            done = w.run(levelShown, saves);
        } else if (w.backend->runUntil(levelShown, 600)) {
            w.backend->runFrames(30);
            game::LoadDefaultMap({1, false, false});
            done = w.run([&] { return w.mapInteractive(); }, saves);
        }
        if (!done) {
            state.SkipWithError("the transition did not end");
            break;
        }
    }
    saves.report(state);
}

void BM_LevelStartSaves(benchmark::State& state) { timeSaves(state, Transition::LevelStart); }
BENCHMARK(BM_LevelStartSaves)->Arg(0)->Arg(1)->ArgName("loadedDisk")->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_LevelToMapSaves(benchmark::State& state) { timeSaves(state, Transition::LevelToMap); }
BENCHMARK(BM_LevelToMapSaves)->Arg(0)->Arg(1)->ArgName("loadedDisk")->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace

BENCHMARK_MAIN();
