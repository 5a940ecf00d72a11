// letterbloom: runs the game from its startup scene.
//
//   letterbloom [--headless] [--frames N] [--scene NAME] [--seed N] [--data-dir DIR] [--log-file FILE]
//
// Bad command-line input prints the usage and exits 2.
#include "app/GameScenesManager.h"
#include "app/Scenes.h"
#include "backends/headless/HeadlessBackend.h"
#include "engine/World.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneRegistry.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace {

constexpr const char* kUsage =
    "usage: letterbloom [options]\n"
    "  --headless          run without a window\n"
    "  --frames N          run N frames, then exit 0\n"
    "  --scene NAME        start in this scene instead of the startup scene\n"
    "  --seed N            seed the shared random generator\n"
    "  --data-dir DIR      persistent data folder (default: $XDG_DATA_HOME/letterbloom)\n"
    "  --log-file FILE     also append the log to FILE\n"
    "  --help              show this text\n";

struct Options {
    bool headless = false;
    std::optional<long long> frames;
    std::string scene;
    std::optional<unsigned long long> seed;
    std::string dataDir;
    std::string logFile;
};

template <typename T>
bool parseNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Returns the options, or nothing after printing why they are wrong.
std::optional<Options> parse(int argc, char** argv, bool& help) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](std::string_view name) -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "letterbloom: %.*s needs a value\n", static_cast<int>(name.size()), name.data());
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        if (a == "--help" || a == "-h") {
            help = true;
            return o;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            auto v = value(a);
            long long n = 0;
            if (!v || !parseNumber(*v, n) || n < 0) {
                if (v) std::fprintf(stderr, "letterbloom: --frames takes a whole number of frames, not '%s'\n", argv[i]);
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seed") {
            auto v = value(a);
            unsigned long long n = 0;
            if (!v || !parseNumber(*v, n)) {
                if (v) std::fprintf(stderr, "letterbloom: --seed takes a whole number, not '%s'\n", argv[i]);
                return std::nullopt;
            }
            o.seed = n;
        } else if (a == "--scene") {
            auto v = value(a);
            if (!v || v->empty()) return std::nullopt;
            o.scene = std::string(*v);
        } else if (a == "--data-dir") {
            auto v = value(a);
            if (!v || v->empty()) return std::nullopt;
            o.dataDir = std::string(*v);
        } else if (a == "--log-file") {
            auto v = value(a);
            if (!v || v->empty()) return std::nullopt;
            o.logFile = std::string(*v);
        } else {
            std::fprintf(stderr, "letterbloom: unknown option '%s'\n", argv[i]);
            return std::nullopt;
        }
    }
    return o;
}

std::atomic<bool> g_quit{false};
void onSignal(int) { g_quit = true; }

} // namespace

int main(int argc, char** argv) {
    bool help = false;
    auto parsed = parse(argc, argv, help);
    if (help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!parsed) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    Options opt = *parsed;

    engine::Files::resolveDefaults(argv[0]);
    if (!opt.dataDir.empty()) engine::Files::setPersistentDataDir(opt.dataDir);
    if (!opt.logFile.empty() && !engine::Log::openFile(opt.logFile)) {
        std::fprintf(stderr, "letterbloom: cannot open log file '%s'\n", opt.logFile.c_str());
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (opt.seed) engine::Random::shared().seed(*opt.seed);

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    // Until the window backend lands every run uses the headless frame loop; without --headless
    // it is paced to real time.
    engine::HeadlessBackend backend;
    engine::World& world = backend.world();
    game::RegisterScenes(world.scenes());
    game::GameScenesManager::Reset();

    std::string first = opt.scene.empty() ? game::kStartupSceneName : opt.scene;
    if (!world.loadScene(first)) {
        std::fprintf(stderr, "letterbloom: no scene named '%s'\n", first.c_str());
        std::fputs(kUsage, stderr);
        return 2;
    }
    world.applyPendingSceneLoad();

    const double frameTime = backend.step();
    auto next = std::chrono::steady_clock::now();
    for (long long f = 0; !g_quit && (!opt.frames || f < *opt.frames); ++f) {
        world.frame();
        if (!opt.headless) {
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(frameTime));
            std::this_thread::sleep_until(next);
        }
    }
    engine::Prefs::save();
    engine::Log::closeFile();
    return 0;
}
