// `letterbloom --autoplay N --headless`: the bot plays N levels from the normal start.
#include "support/TestApp.h"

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
};

RunResult run(const std::string& args) {
    std::string cmd = std::string(LETTERBLOOM_BINARY) + " " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

} // namespace

TEST(AutoPlayCli, ThreeLevelsOneLineEachThenExitZero) {
    TempDir dir;
    RunResult r = run("--autoplay 3 --headless --seed 3 --data-dir " + dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.out;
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
    EXPECT_EQ(levels, 3) << r.out;

    // A second run goes on from where the first left the player.
    RunResult again = run("--autoplay 1 --headless --data-dir " + dir.path());
    ASSERT_EQ(again.exitCode, 0);
    EXPECT_NE(again.out.find("level pack=1 level=4 "), std::string::npos) << again.out;
}

TEST(AutoPlayCli, ABadLevelCountIsUsage) {
    for (const char* args : {"--autoplay", "--autoplay 0", "--autoplay x"}) {
        RunResult r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args;
    }
}
