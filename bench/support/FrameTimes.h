#pragma once
// Per-frame times of the frames a bench runs: the longest frame is the hitch a player sees as a
// dropped frame, which a mean over a transition hides. Wall time is what the player gets; the
// thread's CPU time is kept beside it because the bench machine is often shared, and a frame
// that only waited for a core shows there as short.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace bench_support {

class FrameTimes {
public:
    FrameTimes() = default;
    // `name` tells this run's frames from another's in LB_FRAME_LOG's lines.
    explicit FrameTimes(const char* name) : name_(name) {}

    // 60 frames a second.
    static constexpr double kBudgetMs = 1000.0 / 60.0;

    // Starts a new run of frames (a transition); frame numbers count from 0 in each.
    void beginRun() {
        ++runs_;
        index_ = 0;
    }

    // Runs one frame through `frame` and records it.
    template <typename F>
    void time(F&& frame) {
        const double cpu0 = threadCpuMs();
        const auto wall0 = std::chrono::steady_clock::now();
        frame();
        const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
        const double cpu = threadCpuMs() - cpu0;
        if (const char* log = std::getenv("LB_FRAME_LOG"); log && (runs_ == 1 || std::string(log) == "all"))
            std::fprintf(stderr, "%s run %d frame %3d  wall %7.2f ms  cpu %7.2f ms\n", name_, runs_, index_, wall, cpu);
        if (wall > maxWall_) {
            maxWall_ = wall;
            maxAt_ = index_;
            maxRun_ = runs_;
        }
        maxCpu_ = std::max(maxCpu_, cpu);
        if (wall > kBudgetMs) ++over_;
        if (cpu > kBudgetMs) ++overCpu_;
        sumWall_ += wall;
        if (runs_ <= 1) firstRunMax_ = std::max(firstRunMax_, wall);
        ++frames_;
        ++index_;
    }

    double maxWallMs() const { return maxWall_; }
    double maxCpuMs() const { return maxCpu_; }
    double meanMs() const { return frames_ ? sumWall_ / frames_ : 0.0; }
    // Frames over budget in wall time, over all runs.
    int overBudget() const { return over_; }

    // longestFrameMs (wall), longestFrameCpuMs, longestFrameAt (its number in its run; run 1 is the
    // first), meanFrameMs, and the frames over budget in wall and CPU time over all runs.
    void report(benchmark::State& state) const {
        state.counters["longestFrameMs"] = maxWall_;
        state.counters["longestFrameCpuMs"] = maxCpu_;
        state.counters["longestFrameAt"] = maxAt_;
        state.counters["longestFrameRun"] = maxRun_;
        state.counters["meanFrameMs"] = frames_ ? sumWall_ / frames_ : 0.0;
        state.counters["framesOver16.7ms"] = over_;
        state.counters["cpuFramesOver16.7ms"] = overCpu_;
    }
    // The longest frame of the first run (a first visit).
    double firstRunMaxMs() const { return firstRunMax_; }

private:
    static double threadCpuMs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    }

    const char* name_ = "";
    int runs_ = 0, index_ = 0, maxAt_ = -1, maxRun_ = 0, frames_ = 0, over_ = 0, overCpu_ = 0;
    double maxWall_ = 0, maxCpu_ = 0, sumWall_ = 0, firstRunMax_ = 0;
};

} // namespace bench_support
