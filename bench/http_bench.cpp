// Analytics and remote configuration over HTTP, headless, against a server on 127.0.0.1:
//  - frames of the game scene (paced at 60 a second) while 10,000 queued events (each to the three services) are
//    being delivered, against the same frames with nothing to deliver: the mean, the 99th
//    percentile and the longest frame of each (the goal: not slower by more than 0.1 ms);
//  - a cold start with remote configuration on and the server answering after 50 ms: how long
//    the startup step waited against how long the answer took (the goal: no longer).
#include "app/GameScenesManager.h"
#include "app/StartupManager.h"
#include "app/StartupServices.h"
#include "backends/headless/HeadlessBackend.h"
#include "engine/World.h"
#include "engine/node/Node.h"
#include "play/GameSC.h"
#include "services/AnalyticsHelper.h"
#include "services/AnalyticsManager.h"
#include "services/FirebaseAnalyticsSender.h"
#include "services/AnalyticsQueue.h"
#include "services/ServicesConfig.h"
#include "support/LoopbackServer.h"
#include "support/RemoteConfigOn.h"
#include "support/StartedGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

game::ServicesConfig servicesAt(const std::string& base) {
    game::ServicesConfig c;
    c.analytics.firebaseEndpoint = base + "/mp/collect";
    c.analytics.firebaseAppId = "1:1:android:bench";
    c.analytics.firebaseApiSecret = "bench";
    c.analytics.flurryCollectorUrl = base + "/flurry";
    c.analytics.appMetricaCollectorUrl = base + "/appmetrica";
    c.analytics.retryInitialSeconds = 0.05;
    c.analytics.retryMaxSeconds = 0.5;
    c.remoteConfig.mode = "json";
    c.remoteConfig.url = base + "/config.json";
    return c;
}

struct FrameStats {
    double mean = 0, p99 = 0, longest = 0;
};

FrameStats timeFrames(engine::HeadlessBackend& backend, int frames) {
    std::vector<double> ms;
    ms.reserve(std::size_t(frames));
    // Paced at 60 frames a second as on a device, so the delivery runs beside the frames
    // (and between them) as it would; only each frame's own work is timed.
    for (int i = 0; i < frames; ++i) {
        const auto t0 = Clock::now();
        backend.runFrames(1);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
    }
    FrameStats s;
    for (double v : ms) s.mean += v;
    s.mean /= double(ms.size());
    std::sort(ms.begin(), ms.end());
    s.p99 = ms[std::size_t(double(ms.size() - 1) * 0.99)];
    s.longest = ms.back();
    return s;
}

game::AnalyticsQueue* firebaseQueue() {
    for (const auto& s : game::AnalyticsManager::Instance().Senders())
        if (auto* f = dynamic_cast<game::FirebaseAnalyticsSender*>(s.get())) return f->Queue();
    return nullptr;
}

void BM_GameSceneFramesWhileDelivering10000Events(benchmark::State& state) {
    testing_support::LoopbackServer server;
    server.answer([](const auto&, auto&) { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
    game::ServicesConfig::Set(servicesAt(server.url("")));
    bench_support::StartedGame game("http", state.range(0) ? bench_support::Frames::Drawn : bench_support::Frames::Undrawn);
    game::GameScenesManager::Load(game::SceneType::GameScene);
    game.backend->runUntil(
        [&] {
            engine::Node* n = game.world().find("GameScene");
            auto* sc = n ? n->getComponent<game::GameSC>() : nullptr;
            return sc && sc->IsReady();
        },
        3000);
    game.backend->runFrames(120);  // settled: fades over
    constexpr int kFrames = 300;
    FrameStats idle, idleAfter, busy;
    std::size_t deliveredWhileTimed = 0;
    for (auto _ : state) {
        idle = timeFrames(*game.backend, kFrames);
        state.PauseTiming();
        for (int i = 0; i < 10000; ++i) game::AnalyticsHelper::LogUnknownWord("word" + std::to_string(i));
        game::AnalyticsQueue* q = firebaseQueue();
        const std::size_t before = q ? q->undelivered() : 0;
        state.ResumeTiming();
        busy = timeFrames(*game.backend, kFrames);
        state.PauseTiming();
        deliveredWhileTimed = q ? before - std::min(before, q->undelivered()) : 0;
        if (q) q->waitUntilDelivered(120);
        state.ResumeTiming();
        idleAfter = timeFrames(*game.backend, kFrames);
    }
    // Idle: the frames before the events and after their delivery, averaged.
    idle.mean = (idle.mean + idleAfter.mean) / 2;
    idle.p99 = (idle.p99 + idleAfter.p99) / 2;
    idle.longest = std::max(idle.longest, idleAfter.longest);
    state.SetLabel(state.range(0) ? "drawn at 1080 x 1920" : "undrawn");
    state.counters["idleMeanMs"] = idle.mean;
    state.counters["busyMeanMs"] = busy.mean;
    state.counters["idleP99Ms"] = idle.p99;
    state.counters["busyP99Ms"] = busy.p99;
    state.counters["idleLongestMs"] = idle.longest;
    state.counters["busyLongestMs"] = busy.longest;
    state.counters["meanDeltaMs"] = busy.mean - idle.mean;
    state.counters["deliveredWhileTimed"] = double(deliveredWhileTimed);
    game::AnalyticsHelper::Reset();
    game::ServicesConfig::Set({});
}
BENCHMARK(BM_GameSceneFramesWhileDelivering10000Events)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ColdStartWithRemoteConfigAnswering50ms(benchmark::State& state) {
    testing_support::LoopbackServer server;
    server.answer([](const auto&, auto& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        res.set_content(R"({"next_level_hints":"2"})", "application/json");
    });
    double answerMs = 0, stepMs = 0;
    for (auto _ : state) {
        game::ServicesConfig::Set(servicesAt(server.url("")));
        auto services = std::make_unique<testing_support::RemoteConfigOn>();
        Clock::time_point asked, answered;
        services->onEnable = [&] { asked = Clock::now(); };
        services->onAnswer = [&](bool) { answered = Clock::now(); };
        game::StartupServices::Install(std::move(services));
        {
            bench_support::StartedGame game("http-start", bench_support::Frames::Undrawn, bench_support::Pace::RealTime);
            const auto done = Clock::now();  // the constructor ran the startup to its end
            answerMs = std::chrono::duration<double, std::milli>(answered - asked).count();
            stepMs = std::chrono::duration<double, std::milli>(done - asked).count();
            game::AnalyticsHelper::Reset();
        }
        game::StartupServices::Install(nullptr);
    }
    state.counters["answerMs"] = answerMs;
    state.counters["startupStepMs"] = stepMs;
    state.counters["waitedPastAnswerMs"] = stepMs - answerMs;
    game::ServicesConfig::Set({});
}
BENCHMARK(BM_ColdStartWithRemoteConfigAnswering50ms)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
