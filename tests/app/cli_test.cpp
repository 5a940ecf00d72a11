// The program as a player or a script starts it.
#include "engine/render/Bitmap.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <string>
#include <vector>
#include <sys/wait.h>

using testing_support::TempDir;

namespace {
struct RunResult {
    int exitCode;
    std::string output;
};
// `args` go after the binary; with `prefixBinary` false they are the whole command line.
RunResult run(const std::string& args, bool prefixBinary = true) {
    std::string cmd = (prefixBinary ? std::string(LETTERBLOOM_BINARY) + " " : std::string()) + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}
void writeFile(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr) << path;
    std::fputs(text.c_str(), f);
    std::fclose(f);
}
} // namespace

TEST(CommandLine, HeadlessFramesRunTheStartupSceneAndExitZero) {
    TempDir dir;
    // A player who has answered the first-start prompts: the startup goes straight through.
    writeFile(dir.file("prefs.json"), R"({"KVR_appPolicyAccepted":1,"KVR_userAge":30})");
    RunResult r = run("--headless --frames 30 --seed 7 --data-dir " + dir.path() + " --log-file " + dir.file("log.txt"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("StartupManager Initialized"), std::string::npos) << r.output;
    std::FILE* f = std::fopen(dir.file("log.txt").c_str(), "r");
    ASSERT_NE(f, nullptr) << "the log file is written";
    std::fclose(f);
}

TEST(CommandLine, BadInputPrintsTheUsageAndExitsTwo) {
    for (const char* args : {"--frames", "--frames ten", "--frames -3", "--seed x", "--bogus", "--scene NoSuchScene --headless",
                             "--data-dir", "--screenshot", "--size", "--size 0x960", "--size 540", "--size 540x", "--size axb",
                             "--size 540x960x2", "--size 99999x960", "--scene ''", "--data-dir ''", "--legacy-data", "--legacy-data ''", "--log-file ''",
                             "--screenshot ''", "--keys", "--keys Tab,Hop --headless", "--keys Tab,,Enter --headless", "--keys Tab"}) {
        RunResult r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
        EXPECT_NE(r.output.find("usage: letterbloom"), std::string::npos) << args;
        // The usage alone does not say what was wrong: a reason line comes first.
        EXPECT_NE(r.output.find("letterbloom: "), std::string::npos) << args << "\n" << r.output;
    }
    RunResult help = run("--help");
    EXPECT_EQ(help.exitCode, 0);
}

// The picture is what the player would see after the frames: here the startup scene, which has
// nothing on screen yet, so the whole frame is the background colour.
TEST(CommandLine, ScreenshotSavesThePictureAfterTheFrames) {
    TempDir dir;
    struct Case {
        const char* how;
        std::string env;
        std::string flags;
    };
    const std::vector<Case> cases = {
        {"headless", "", "--headless "},
        // SDL's dummy video driver: the window path with its software renderer, no display needed.
        {"window", "SDL_VIDEODRIVER=dummy ", ""},
    };
    for (const Case& c : cases) {
        std::string png = dir.file(std::string(c.how) + ".png");
        RunResult r = run(c.env + std::string(LETTERBLOOM_BINARY) + " " + c.flags + "--frames 3 --size 270x480 --screenshot " + png +
                              " --data-dir " + dir.path(),
                          false);
        ASSERT_EQ(r.exitCode, 0) << c.how << "\n" << r.output;
        auto pic = engine::Bitmap::load(png);
        ASSERT_TRUE(pic.has_value()) << c.how;
        EXPECT_EQ(pic->width(), 270) << c.how;
        EXPECT_EQ(pic->height(), 480) << c.how;
        engine::Color mid = pic->colorAt(135, 240);
        EXPECT_GT(mid.r, 0.9f) << c.how;
        EXPECT_GT(mid.g, 0.85f) << c.how;
    }
    // A plain file where the folder should be: the picture cannot be written there.
    std::FILE* blocker = std::fopen(dir.file("blocker").c_str(), "w");
    ASSERT_NE(blocker, nullptr);
    std::fclose(blocker);
    RunResult bad = run("--headless --frames 1 --screenshot " + dir.file("blocker") + "/x.png --data-dir " + dir.path());
    EXPECT_EQ(bad.exitCode, 1) << bad.output;
    EXPECT_NE(bad.output.find("cannot save the screenshot"), std::string::npos) << bad.output;
}

TEST(CommandLine, ProgressGoesOutAndComesBackThroughBackupFiles) {
    TempDir from, to, files;
    const std::string backup = files.file("progress.lbsave");
    // A player who has played: one start makes the player record and the preferences.
    ASSERT_EQ(run("--headless --frames 200 --data-dir " + from.path()).exitCode, 0);
    RunResult out = run("--export-progress " + backup + " --data-dir " + from.path());
    EXPECT_EQ(out.exitCode, 0) << out.output;
    RunResult in = run("--import-progress " + backup + " --data-dir " + to.path());
    EXPECT_EQ(in.exitCode, 0) << in.output;
    EXPECT_TRUE(std::filesystem::exists(to.file("PlayerData/player.json")));

    std::ofstream(files.file("junk.lbsave")) << "not an archive";
    for (std::string args : {"--import-progress " + files.file("junk.lbsave"), "--import-progress " + files.file("none.lbsave"),
                             "--export-progress " + files.file("junk.lbsave") + "/inside-a-file.lbsave"}) {
        RunResult r = run(args + " --data-dir " + to.path());
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.output.find("letterbloom: cannot"), std::string::npos) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << "one clear line: " << r.output;
    }
}
