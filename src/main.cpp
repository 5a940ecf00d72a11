// letterbloom: runs the game from its startup scene, in a window or headless.
//
//   letterbloom [--headless] [--frames N] [--scene NAME] [--screenshot FILE] [--size WxH]
//               [--seed N] [--data-dir DIR] [--legacy-data DIR] [--log-file FILE] [--autoplay N]
//
// Bad command-line input prints the usage and exits 2; a window that cannot be opened or a
// screenshot that cannot be written exits 1.
#include "app/GameScenesManager.h"
#include "app/Scenes.h"
#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/OffscreenRenderer.h"
#include "backends/sdl/WindowBackend.h"
#include "bot/AutoPlayer.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/SaveQueue.h"
#include "engine/core/Signal.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/World.h"
#include "map/MainSC.h"
#include "progress/LegacyDataFolder.h"
#include "progress/ProgressBackup.h"
#include "services/ScreenReader.h"
#include "settings/SettingsManager.h"
#include "settings/ThemeManager.h"
#include "engine/render/UiRenderer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Printed to stdout with exit 0 for --help, and to stderr with exit 2 when the command line, the
// log file or the scene name is wrong. parse() does not read this text, so an option added there
// has to be described here as well.
constexpr const char* kUsage =
    "usage: letterbloom [options]\n"
    "  --headless          run without a window (frames as fast as they go)\n"
    "  --frames N          run N frames, then exit 0\n"
    "  --scene NAME        start in this scene instead of the startup scene\n"
    "  --screenshot FILE   after the frames (default 60) save what the screen shows as a PNG\n"
    "  --label-report FILE with --screenshot: every label drawn in that frame (text, pixel rectangle, colour) as JSON\n"
    "  --theme NAME        light, dark or high_contrast (kept as the player's choice)\n"
    "  --text-size N       100, 125 or 150 per cent (kept as the player's choice)\n"
    "  --screen-reader     speak what is focused, selected, found and shown (speech-dispatcher, else the log) for this run\n"
    "  --keys LIST         with --headless: keys pressed one every 6 frames, ending 30 frames before the last\n"
    "                      (comma-separated: Tab, Shift+Tab, Left, Right, Up, Down, Enter, Space, Escape,\n"
    "                      Backspace, a letter, a digit, or Wait)\n"
    "  --size WxH          window size in points, or the headless screen in pixels (default 540x960)\n"
    "  --seed N            seed the shared random generator\n"
    "  --data-dir DIR      persistent data folder (default: $XDG_DATA_HOME/letterbloom)\n"
    "  --legacy-data DIR   the older edition's data folder, imported once (default: $XDG_DATA_HOME/lexicove)\n"
    "  --log-file FILE     also append the log to FILE\n"
    "  --export-progress FILE  write a backup of the player's progress to FILE, then exit (0 done, 2 failed)\n"
    "  --import-progress FILE  merge a backup into the stored progress (nothing completed is lost), then exit\n"
    "  --autoplay N        a bot plays N levels from the normal start, one line per level, then exits\n"
    "  --help              show this text\n";

// Filled by parse() and then adjusted in main. An empty string or a textSize of 0 means the option
// was not given. frames and seed are optional because 0 is a valid value for both; without frames
// the run has no frame limit.
struct Options {
    bool headless = false;
    std::optional<long long> frames;
    std::string scene;
    std::optional<unsigned long long> seed;
    std::string dataDir;
    std::string legacyData;
    std::string exportProgress;
    std::string importProgress;
    std::string logFile;
    std::string screenshot;
    std::string labelReport;
    std::optional<game::Theme> theme;
    int textSize = 0;
    int width = 540;
    int height = 960;
    int autoplay = 0;  // levels the bot plays; 0: no bot
    bool screenReader = false;
    // Runs in step with keyTexts: entry i of both lists belongs to the same --keys name, so they
    // must grow together.
    std::vector<engine::KeyEvent> keys;
    std::vector<std::string> keyTexts;  // what each key types
};

// One key of --keys; false when the name is none of them.
bool parseKey(std::string_view name, engine::KeyEvent& key, std::string& typed) {
    using engine::KeyCode;
    // Matched whole and case-sensitively, so "tab" is not a key.
    static constexpr std::pair<std::string_view, KeyCode> kNamed[] = {
        {"Tab", KeyCode::Tab},     {"Left", KeyCode::Left},   {"Right", KeyCode::Right},   {"Up", KeyCode::Up},
        {"Down", KeyCode::Down},   {"Enter", KeyCode::Enter}, {"Space", KeyCode::Space},   {"Escape", KeyCode::Escape},
        {"Backspace", KeyCode::Backspace},
    };
    key = {};
    typed.clear();
    // The prefix is cut off first and the rest is looked up as usual, so "Shift+Tab" becomes Tab
    // with the Shift modifier. The modifier does not change the typed text: "Shift+a" still types
    // "a".
    if (name.starts_with("Shift+")) {
        key.modifier = engine::KeyModifier::Shift;
        name.remove_prefix(6);
    }
    for (const auto& [n, code] : kNamed)
        if (n == name) {
            key.key = code;
            if (code == KeyCode::Space) typed = " ";
            return true;
        }
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        // Relies on the letter codes following A without gaps, in alphabetical order: 'c' gives A
        // + 2.
        key.key = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'a'));
        typed = std::string(name);
        return true;
    }
    // The key stays as reset above and types nothing, yet it still takes a place in the list, and
    // that place is what makes the pause.
    if (name == "Wait") return true;  // six frames of nothing
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        typed = std::string(name);  // digits only type
        return true;
    }
    return false;
}


// Accepts the text only when the number uses up all of it: "12" passes, while "12x", " 12", "+12"
// and the empty string fail. A value too large for T fails too, and so does "-1" for an unsigned
// T. `out` keeps its old value when there is no number or it does not fit.
template <typename T>
bool parseNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// "WxH" with both sides whole numbers from 1 to 8192.
bool parseSize(std::string_view s, int& w, int& h) {
    // Splits at the first x, so "540x960" gives 540 and 960, while "540x960x2" fails because
    // "960x2" is not a whole number. w may already be changed when h is refused; the caller then
    // drops its options altogether.
    auto x = s.find('x');
    if (x == std::string_view::npos) return false;
    if (!parseNumber(s.substr(0, x), w) || !parseNumber(s.substr(x + 1), h)) return false;
    return w >= 1 && h >= 1 && w <= 8192 && h <= 8192;
}

// Returns the options, or nothing after printing why they are wrong.
std::optional<Options> parse(int argc, char** argv, bool& help) {
    // Reads the arguments from left to right and stops at the first bad one. When an option is
    // repeated, the later value replaces the earlier one, except for --keys, which adds to its
    // list.
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](std::string_view name) -> std::optional<std::string_view> {
            // Steps i onto the value, so that the loop skips it and argv[i] in the messages below
            // names the value rather than the option. Without a value, i stays put and the message
            // is already printed, which is why the callers print their own only `if (v)`.
            if (i + 1 >= argc) {
                std::fprintf(stderr, "letterbloom: %.*s needs a value\n", static_cast<int>(name.size()), name.data());
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        // A value that names something (a scene, a folder, a file) may not be empty.
        auto text = [&](std::string_view name) -> std::optional<std::string> {
            auto v = value(name);
            if (!v) return std::nullopt;
            if (v->empty()) {
                std::fprintf(stderr, "letterbloom: %.*s needs a value, not an empty one\n", static_cast<int>(name.size()),
                             name.data());
                return std::nullopt;
            }
            return std::string(*v);
        };
        if (a == "--help" || a == "-h") {
            // Returns at once, so later arguments are not checked. main looks at `help` before it
            // looks at the options.
            help = true;
            return o;
        } else if (a == "--screen-reader") {
            o.screenReader = true;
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
            auto v = text(a);
            if (!v) return std::nullopt;
            o.scene = std::move(*v);
        } else if (a == "--data-dir") {
            auto v = text(a);
            if (!v) return std::nullopt;
            o.dataDir = std::move(*v);
        } else if (a == "--legacy-data") {
            auto v = text(a);
            if (!v) return std::nullopt;
            o.legacyData = std::move(*v);
        } else if (a == "--export-progress" || a == "--import-progress") {
            auto v = text(a);
            if (!v) return std::nullopt;
            (a == "--export-progress" ? o.exportProgress : o.importProgress) = std::move(*v);
        } else if (a == "--screenshot") {
            auto v = text(a);
            if (!v) return std::nullopt;
            o.screenshot = std::move(*v);
        } else if (a == "--label-report") {
            auto v = text(a);
            if (!v) return std::nullopt;
            o.labelReport = std::move(*v);
        } else if (a == "--theme") {
            auto v = value(a);
            if (!v) return std::nullopt;
            o.theme = game::ThemeManager::Parse(*v);
            // An unknown name comes back from Parse as an empty optional, which here is an error,
            // not "no theme given".
            if (!o.theme) {
                std::fprintf(stderr, "letterbloom: --theme takes light, dark or high_contrast, not '%s'\n", argv[i]);
                return std::nullopt;
            }
        } else if (a == "--text-size") {
            auto v = value(a);
            int n = 0;
            if (!v || !parseNumber(*v, n) || (n != 100 && n != 125 && n != 150)) {
                if (v) std::fprintf(stderr, "letterbloom: --text-size takes 100, 125 or 150, not '%s'\n", argv[i]);
                return std::nullopt;
            }
            o.textSize = n;
        } else if (a == "--keys") {
            auto v = text(a);
            if (!v) return std::nullopt;
            // A view into *v, which outlives the loop. Each pass takes the name up to the next
            // comma: "Tab,a" yields Tab, then a. A trailing comma is accepted, because nothing is
            // left after it, but an empty name between two commas is refused by parseKey.
            std::string_view rest = *v;
            while (!rest.empty()) {
                const std::size_t comma = rest.find(',');
                const std::string_view name = rest.substr(0, comma);
                engine::KeyEvent key;
                std::string typed;
                if (!parseKey(name, key, typed)) {
                    std::fprintf(stderr, "letterbloom: --keys does not know the key '%.*s'\n", static_cast<int>(name.size()), name.data());
                    return std::nullopt;
                }
                o.keys.push_back(key);
                o.keyTexts.push_back(std::move(typed));
                rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            }
        } else if (a == "--size") {
            auto v = value(a);
            if (!v || !parseSize(*v, o.width, o.height)) {
                if (v) std::fprintf(stderr, "letterbloom: --size takes WxH, for example 540x960, not '%s'\n", argv[i]);
                return std::nullopt;
            }
        } else if (a == "--autoplay") {
            auto v = value(a);
            int n = 0;
            if (!v || !parseNumber(*v, n) || n < 1) {
                if (v) std::fprintf(stderr, "letterbloom: --autoplay takes a number of levels (1 or more), not '%s'\n", argv[i]);
                return std::nullopt;
            }
            o.autoplay = n;
        } else if (a == "--log-file") {
            auto v = text(a);
            if (!v) return std::nullopt;
            o.logFile = std::move(*v);
        } else {
            std::fprintf(stderr, "letterbloom: unknown option '%s'\n", argv[i]);
            return std::nullopt;
        }
    }
    // Checked after the loop because --headless may come after --keys. Only the headless branch of
    // the frame loop's input feeds keys in.
    if (!o.keys.empty() && !o.headless) {
        std::fprintf(stderr, "letterbloom: --keys needs --headless\n");
        return std::nullopt;
    }
    return o;
}

// Read by the frame loop before each frame. The signal handler only sets this flag, so that a
// SIGINT or SIGTERM ends the run through the normal shutdown, with its saves, and not in the
// middle of a frame.
std::atomic<bool> g_quit{false};
void onSignal(int) { g_quit = true; }

// Every way out of main leaves the queued saves on disk (the run's end flushes earlier itself,
// to report a failure while the log file is open).
struct FlushSavesOnExit {
    ~FlushSavesOnExit() {
        // existing() can return null, in which case there is nothing to write.
        if (engine::SaveQueue* queue = engine::SaveQueue::existing()) queue->flush();
    }
};

} // namespace

int main(int argc, char** argv) {
    // Declared first, so it is destroyed last: whatever the bot, the window or the backends queue
    // while they are torn down is still written.
    FlushSavesOnExit flushSaves;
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

    // The defaults are worked out first, so that a folder given on the command line replaces them.
    engine::Files::resolveDefaults(argv[0]);
    if (!opt.dataDir.empty()) engine::Files::setPersistentDataDir(opt.dataDir);
    if (!opt.legacyData.empty()) game::DesktopLegacyDataFolder::SetPath(opt.legacyData);
    if (!opt.logFile.empty() && !engine::Log::openFile(opt.logFile)) {
        std::fprintf(stderr, "letterbloom: cannot open log file '%s'\n", opt.logFile.c_str());
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Seeded before a scene is loaded, so that random draws made during startup follow the seed
    // too.
    if (opt.seed) engine::Random::shared().seed(*opt.seed);

    // Backups for scripts: no window, no start, one clear line when it fails.
    if (!opt.exportProgress.empty() || !opt.importProgress.empty()) {
        // Keeps the log off stderr, so that a script finds only the one failure line there.
        engine::Log::setEchoToStderr(false);
        std::string error;
        // An export returns before the import is looked at, so when both are given only the export
        // is done.
        if (!opt.exportProgress.empty()) {
            if (!game::ProgressBackup::ExportTo(opt.exportProgress, error)) {
                std::fprintf(stderr, "letterbloom: cannot back up progress to '%s': %s\n", opt.exportProgress.c_str(), error.c_str());
                return 2;
            }
            return 0;
        }
        // Comes before the plan, because the plan's before and after values are measured against
        // the stored progress.
        game::ProgressBackup::FinishInterruptedRestore();
        auto plan = game::ProgressBackup::PlanRestoreFrom(opt.importProgress, error);
        // Apply runs only when there is a plan. Whichever of the two steps fails leaves its reason
        // in `error`, and the list of changes is printed only after a successful restore.
        if (!plan || !game::ProgressBackup::Apply(*plan, error)) {
            std::fprintf(stderr, "letterbloom: cannot restore progress from '%s': %s\n", opt.importProgress.c_str(), error.c_str());
            return 2;
        }
        // A change of key "k" from 3 to 7 prints "k: 3 -> 7", or "en k: 3 -> 7" when it belongs to
        // the language "en".
        for (auto& c : plan->changes)
            std::printf("%s%s%s: %lld -> %lld\n", c.language.c_str(), c.language.empty() ? "" : " ", c.key.c_str(),
                        static_cast<long long>(c.before), static_cast<long long>(c.after));
        if (plan->changes.empty()) std::printf("nothing to change\n");
        return 0;
    }

    // Installed after the backup modes, which have no frame loop to look at g_quit and so keep the
    // default handling.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    // A screenshot is of what the player sees after the frames: a second of play by default.
    if (!opt.screenshot.empty() && !opt.frames) opt.frames = 60;

    // Turned on before the first scene is loaded, so that the opening screen can be spoken as
    // well.
    if (opt.screenReader) game::ScreenReader::Instance().TurnOnForThisRun();

    // The offscreen renderer is built on the headless backend's world, so it is declared after
    // that backend and destroyed before it. worldPtr owns nothing; it points into whichever
    // backend was made.
    std::unique_ptr<engine::HeadlessBackend> headless;
    std::unique_ptr<engine::OffscreenRenderer> offscreen;
    std::unique_ptr<engine::WindowBackend> window;
    engine::World* worldPtr = nullptr;
    if (opt.headless) {
        headless = std::make_unique<engine::HeadlessBackend>();
        headless->setScreenSize({static_cast<float>(opt.width), static_cast<float>(opt.height)});
        worldPtr = &headless->world();
        // A headless run draws only when a picture is wanted, but always has the offscreen
        // renderer: it brings the sprite catalogue and the text and sprite measures, so the
        // screens are laid out (and tapped) as in a window.
        offscreen = std::make_unique<engine::OffscreenRenderer>(*worldPtr, opt.width, opt.height);
        // Fatal only when a picture was asked for. Otherwise the run goes on without the renderer,
        // which is why later uses test `offscreen` first.
        if (!offscreen->ok()) {
            if (!opt.screenshot.empty()) {
                std::fprintf(stderr, "letterbloom: cannot draw offscreen\n");
                return 1;
            }
            offscreen.reset();
        }
        if (offscreen && opt.screenshot.empty()) offscreen->setDrawEachFrame(false);
        // Switched on before the first frame, since the report is read from the last frame drawn.
        if (offscreen && !opt.labelReport.empty()) offscreen->ui()->recordLabels = true;
    } else {
        engine::WindowBackend::Config config;
        config.width = opt.width;
        config.height = opt.height;
        window = engine::WindowBackend::create(config);
        if (!window) {
            std::fprintf(stderr, "letterbloom: cannot open a window (no display?); --headless runs without one\n");
            return 1;
        }
        worldPtr = &window->world();
    }
    engine::World& world = *worldPtr;
    // The scenes have to be registered before one is loaded by name. A name that is not registered
    // makes loadScene return false, which is treated as a command-line error.
    game::RegisterScenes(world.scenes());
    game::GameScenesManager::Reset();

    std::string first = opt.scene.empty() ? game::kStartupSceneName : opt.scene;
    if (!world.loadScene(first)) {
        std::fprintf(stderr, "letterbloom: no scene named '%s'\n", first.c_str());
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Carries out the load now instead of leaving it to the first frame, so that the theme, the
    // bot and the back key are set up on a loaded scene.
    world.applyPendingSceneLoad();
    // The stored choices are loaded first and then overridden, so "--theme dark" alone leaves the
    // player's text size as it was.
    if (opt.theme || opt.textSize) {
        game::ThemeManager::Load();
        if (opt.theme) game::ThemeManager::SetTheme(*opt.theme);
        if (opt.textSize) game::ThemeManager::SetTextSizePercent(opt.textSize);
    }

    std::unique_ptr<game::AutoPlayer> bot;
    if (opt.autoplay > 0)
        bot = std::make_unique<game::AutoPlayer>(opt.autoplay, [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            // stdout is buffered in blocks when it goes to a pipe or a file; the flush lets a
            // reader follow the bot level by level.
            std::fflush(stdout);
        });

    // The back key on the pack list, with no popup open, leaves the game as on a phone.
    engine::ScopedConnection quitOnBack(game::MainSC::ApplicationQuitRequested().connect([] { g_quit = true; }));

    // Leaves 60 frames before the first key, 6 for each key and 30 to settle: 3 keys give 60 + 18
    // + 30 = 108 frames. With --screenshot the frames were already set to 60 above, so this is
    // skipped.
    if (!opt.keys.empty() && !opt.frames) opt.frames = 60 + 6 * static_cast<long long>(opt.keys.size()) + 30;
    // Counts back from the end. With 3 keys, 108 frames put the first key at frame 108 - 30 - 18 =
    // 60, and the screenshot default of 60 frames puts it at 12. When the run is too short the
    // result is held at 1, so that frame 0 runs without a key.
    const long long firstKeyFrame =
        opt.frames ? std::max<long long>(1, *opt.frames - 30 - 6 * static_cast<long long>(opt.keys.size())) : 1;

    // Failures after the loop set this instead of returning, so that the remaining reports and the
    // saves are still done.
    int exitCode = 0;
    // Ends on a quit request, on the frame limit, when the bot is done or when the window is
    // closed. With --frames 0 the body does not run at all.
    for (long long f = 0; !g_quit && (!opt.frames || f < *opt.frames); ++f) {
        // True on every sixth frame from firstKeyFrame on: a first key at 60 puts the next ones at
        // 66 and 72. The input is added before the frame runs, so that this frame can read it.
        if (headless && f >= firstKeyFrame && (f - firstKeyFrame) % 6 == 0) {
            const auto i = static_cast<std::size_t>((f - firstKeyFrame) / 6);
            // The sixth-frame test stays true after the list is used up, so the index must be
            // checked.
            if (i < opt.keys.size()) {
                engine::FrameInput& in = world.input();
                // Wait has no key code and sends no event, and its text is empty. Digits have no
                // code either, so they reach the game through `text` alone.
                if (opt.keys[i].key != engine::KeyCode::Unknown) in.keyEvents.push_back(opt.keys[i]);
                in.text += opt.keyTexts[i];
            }
        }
        if (bot) {
            // Tested before the bot acts, so a finished bot gets no further frame.
            if (bot->Done()) break;
            bot->BeforeFrame(world);
        }
        const bool last = opt.frames && f + 1 == *opt.frames;
        if (window) {
            // Has to be asked for before runFrame, because the window takes the picture as part of
            // the next frame. The headless renderer saves its picture after the loop instead.
            if (last && !opt.screenshot.empty()) window->screenshotNextFrame(opt.screenshot);
            // The game's configuration names the frame rate once its settings are up.
            if (const game::SettingsManager* settings = game::SettingsManager::Instance(); settings && settings->TargetFrameRate() > 0)
                window->setTargetFrameRate(settings->TargetFrameRate());
            window->runFrame();
            if (window->quitRequested()) break;
        } else {
            // Called directly, with no frame rate to hold to.
            world.frame();
        }
    }
    // What the reader said in the last frame is still spoken; its voice closes without holding
    // up the exit.
    game::ScreenReader::Instance().Shutdown();
    // A bot that stopped before its last level makes the run fail with exit code 1. Its own
    // failure is named first, ahead of a quit request.
    if (bot && (!bot->Done() || bot->Failed())) {
        const std::string why = bot->Failed() ? bot->FailureReason()
                                : g_quit            ? std::string("the game was asked to quit")
                                                    : std::string("the frames ran out");
        std::fprintf(stderr, "letterbloom: the bot played %d of %d levels and stopped: %s\n", bot->LevelsPlayed(),
                     opt.autoplay, why.c_str());
        exitCode = 1;
    }
    if (!opt.screenshot.empty()) {
        // Headless, the picture is written here. With a window it was written during the last
        // frame, and only its result is asked for.
        bool saved = offscreen ? offscreen->saveScreenshot(opt.screenshot) : window && window->lastScreenshotOk();
        if (!saved) {
            std::fprintf(stderr, "letterbloom: cannot save the screenshot to '%s'\n", opt.screenshot.c_str());
            exitCode = 1;
        }
        if (!opt.labelReport.empty() && offscreen && offscreen->ui()) {
            // Made an array from the start, so that a frame without labels gives [] and not null.
            // Labels marked as covered are left out.
            nlohmann::json labels = nlohmann::json::array();
            for (const engine::DrawnLabel& l : offscreen->ui()->lastLabels())
                if (!l.covered)
                    labels.push_back({{"text", l.text},
                                  {"rect", {l.rect.x, l.rect.y, l.rect.width, l.rect.height}},
                                  {"color", {l.color.r, l.color.g, l.color.b, l.color.a}}});
            if (!engine::Files::writeTextAtomic(opt.labelReport, labels.dump(1))) {
                std::fprintf(stderr, "letterbloom: cannot write the label report to '%s'\n", opt.labelReport.c_str());
                exitCode = 1;
            }
        }
    }
    // Done before the flush, so that anything it puts in the save queue is written too.
    engine::Prefs::save();
    if (!engine::SaveQueue::shared().flush()) {
        std::fprintf(stderr, "letterbloom: not every record could be saved (see the log)\n");
        exitCode = 1;
    }
    // Closed only after the flush, whose failure message points the user to the log.
    engine::Log::closeFile();
    offscreen.reset();
    return exitCode;
}
