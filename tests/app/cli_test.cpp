// The program as a player or a script starts it.
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

using testing_support::TempDir;

namespace {
struct RunResult {
    int exitCode;
    std::string output;
};
RunResult run(const std::string& args) {
    std::string cmd = std::string(LETTERBLOOM_BINARY) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}
} // namespace

TEST(CommandLine, HeadlessFramesRunTheStartupSceneAndExitZero) {
    TempDir dir;
    RunResult r = run("--headless --frames 30 --seed 7 --data-dir " + dir.path() + " --log-file " + dir.file("log.txt"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("StartupManager Initialized"), std::string::npos) << r.output;
    std::FILE* f = std::fopen(dir.file("log.txt").c_str(), "r");
    ASSERT_NE(f, nullptr) << "the log file is written";
    std::fclose(f);
}

TEST(CommandLine, BadInputPrintsTheUsageAndExitsTwo) {
    for (const char* args : {"--frames", "--frames ten", "--frames -3", "--seed x", "--bogus", "--scene NoSuchScene --headless",
                             "--data-dir"}) {
        RunResult r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
        EXPECT_NE(r.output.find("usage: letterbloom"), std::string::npos) << args;
    }
    RunResult help = run("--help");
    EXPECT_EQ(help.exitCode, 0);
}
