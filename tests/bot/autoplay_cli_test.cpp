// `letterbloom --autoplay N --headless`: the bot plays N levels from the normal start.
#include "content/LevelData.h"
#include "core/Base64.h"
#include "engine/core/Files.h"
#include "progress/ProgressProviders.h"
#include "support/Screenshot.h"
#include "support/TestApp.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <sys/wait.h>

using testing_support::TempDir;

namespace {

struct RunResult {
    int exitCode;
    std::string out;  // stdout only
    std::string err;  // the error stream's last lines (with StdoutOnly), to say why a run failed
};

// With `stderr` the error stream is in `out` too.
enum class Streams { StdoutOnly, Both };
RunResult run(const std::string& args, Streams streams = Streams::StdoutOnly) {
    TempDir errDir;
    const std::string errFile = errDir.path() + "/stderr.txt";
    std::string cmd = std::string(LETTERBLOOM_BINARY) + " " + args + (streams == Streams::Both ? " 2>&1" : " 2>" + errFile);
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    int status = pclose(p);
    std::string err = engine::Files::readText(errFile).value_or("");
    constexpr std::size_t kKept = 4000;
    if (err.size() > kKept) err = "..." + err.substr(err.size() - kKept);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, err};
}

} // namespace

TEST(AutoPlayCli, ThreeLevelsOneLineEachThenExitZero) {
    TempDir dir;
    RunResult r = run("--autoplay 3 --headless --seed 3 --data-dir " + dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const std::regex line(R"(level pack=(\d+) level=(\d+) words=(\d+)/(\d+) score=(\d+) hints=(\d+)\n)");
    int levels = 0, lastScore = -1;
    for (std::sregex_iterator it(r.out.begin(), r.out.end(), line), end; it != end; ++it) {
        const std::smatch& m = *it;
        ++levels;
        EXPECT_EQ(m[1], "1");
        EXPECT_EQ(std::stoi(m[2]), levels) << "the levels follow each other from the first";
        EXPECT_EQ(m[3], m[4]) << "every word of the level found";
        EXPECT_GT(std::stoi(m[5]), lastScore);
        lastScore = std::stoi(m[5]);
        // One hint spent and one earned by each first completion: the wallet holds its 10.
        EXPECT_EQ(m[6], "10");
    }
    EXPECT_EQ(levels, 3) << r.out << r.err;

    // A second run goes on from where the first left the player.
    RunResult again = run("--autoplay 1 --headless --data-dir " + dir.path());
    ASSERT_EQ(again.exitCode, 0) << again.out << again.err;
    EXPECT_NE(again.out.find("level pack=1 level=4 "), std::string::npos) << again.out << again.err;
}

TEST(AutoPlayCli, ABadLevelCountIsUsage) {
    for (const char* args : {"--autoplay", "--autoplay 0", "--autoplay x"}) {
        RunResult r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args;
    }
}

// The bot always ends: it leaves a level solved before by the next-level button, closes the
// popups it meets on the map, and when it cannot go on it stops with one line saying where.
TEST(AutoPlayCli, TheBotAlwaysEndsAndSaysWhereItStopped) {
    {
        TempDir dir;
        ASSERT_EQ(run("--autoplay 1 --headless --data-dir " + dir.path()).exitCode, 0);
        // Level 2 solved (its record holds every word) while the pack still says only opened,
        // as a run killed between the two saves leaves it: the marker stands on it.
        auto level = game::LevelData::DecodeData(
            *engine::Files::readText(testing_support::buildDataDir() + "/content/en/pack_1/en_level_1_2.json"));
        ASSERT_TRUE(level);
        nlohmann::ordered_json record = {{"language", "English"}, {"packNumber", 1}, {"levelNumber", 2}};
        for (auto& w : level->Words()) {
            record["wordDataDict"][w] = std::vector<bool>(w.size(), true);
            record["wordDescriptionsViewedDict"][w] = false;
        }
        record["foundedAdditionalWords"] = nlohmann::ordered_json::array();
        record["hintUsed"] = false;
        ASSERT_TRUE(engine::Files::writeTextAtomic(dir.path() + "/GameData/English/packsProgress/pack_1/levelsProgress/level_2.json",
                                                   game::Base64Encode(record.dump())));
        RunResult r = run("--autoplay 1 --headless --data-dir " + dir.path());
        EXPECT_EQ(r.exitCode, 0) << r.out;
        EXPECT_NE(r.out.find("level pack=1 level=3 "), std::string::npos) << r.out;
    }
    {
        // Level 15 brings the artefact popup on the map.
        TempDir dir;
        RunResult r = run("--autoplay 16 --headless --data-dir " + dir.path());
        EXPECT_EQ(r.exitCode, 0) << r.out;
        EXPECT_NE(r.out.find("level pack=1 level=16 "), std::string::npos) << r.out;
    }
    {
        // Nothing can be hit on a screen of one pixel.
        TempDir dir;
        RunResult r = run("--autoplay 1 --headless --size 1x1 --data-dir " + dir.path(), Streams::Both);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.out.find("letterbloom: the bot played 0 of 1 levels and stopped: stuck at "), std::string::npos) << r.out;
    }
}
