/*
 * Checks the engine's core services: saved preferences, file access and data folders, the frame
 * clock, seeded random numbers and the log. Much of this is state shared by the whole process, so
 * tests put back or reset several of the settings they change, such as the log echo and the
 * packaged folder. The Prefs tests go through prefs.json in the TestApp's data folder, where
 * unload makes the next read come from disk. Expected failures are checked by counting error lines
 * in a Log::Capture.
 */
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using testing_support::TempDir;
using testing_support::TestApp;

TEST(Prefs, TypedValuesSurviveSaveAndReload) {
    TestApp app;
    engine::Prefs::setInt("qpz_level", 7);
    engine::Prefs::setFloat("volume", 1.0f);
    engine::Prefs::setString("k_savedLanguage", "Türkçe \"quoted\"");
    EXPECT_TRUE(engine::Prefs::save());
    // Drops the values held in memory, so the reads below show what save really wrote to the file.
    engine::Prefs::unload();
    EXPECT_EQ(engine::Prefs::getInt("qpz_level"), 7);
    EXPECT_FLOAT_EQ(engine::Prefs::getFloat("volume"), 1.0f);
    EXPECT_EQ(engine::Prefs::getString("k_savedLanguage"), "Türkçe \"quoted\"");
    // The wrong type reads as the default, like the engine's preferences.
    EXPECT_EQ(engine::Prefs::getInt("volume", -1), -1);
    EXPECT_EQ(engine::Prefs::getString("qpz_level", "none"), "none");
    EXPECT_TRUE(engine::Prefs::hasKey("volume"));
    engine::Prefs::deleteKey("volume");
    EXPECT_FALSE(engine::Prefs::hasKey("volume"));
    engine::Prefs::deleteAll();
    EXPECT_FALSE(engine::Prefs::hasKey("qpz_level"));
}

TEST(Prefs, MissingOrCorruptFileReadsAsEmptyWithOneErrorLine) {
    TestApp app;
    engine::Log::Capture capture;
    EXPECT_EQ(engine::Prefs::getInt("a", 3), 3);  // missing file: no error
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 0);
    // The array and the quoted text are valid JSON but not objects, so a parse that succeeds is
    // not enough.
    for (const char* bad : {"{not json", "[1,2]", "", "\"text\""}) {
        engine::Prefs::unload();
        ASSERT_TRUE(engine::Files::writeTextAtomic(engine::Files::join(app.dataDir(), "prefs.json"), bad));
        // Cleared after the write, so that only lines logged by reading the file are counted.
        capture.clear();
        EXPECT_EQ(engine::Prefs::getInt("a", 3), 3) << bad;
        EXPECT_FALSE(engine::Prefs::hasKey("a"));
        // Two reads took place, getInt and hasKey, but only the first reports the bad file; the
        // failed load is not repeated on each access.
        EXPECT_EQ(capture.count(engine::LogLevel::Error), 1) << bad;
    }
}

TEST(Prefs, AKillDuringSaveLeavesTheOldOrTheNewFile) {
    TestApp app;
    const std::string path = engine::Files::join(app.dataDir(), "prefs.json");
    std::string big(200000, 'x');
    for (int round = 0; round < 12; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child stays in this loop until it is killed and so does not go on into the rest of
        // the test. SIGKILL cannot be caught, which means a save can be cut off at any point.
        if (child == 0) {
            // Saves alternate between two complete states as fast as they can.
            for (int i = 0;; ++i) {
                engine::Prefs::setInt("generation", i % 2);
                // The length is tied to the generation: 0 goes with 100000 characters and 1 with
                // 200000. A file mixing two saves would break that pairing.
                engine::Prefs::setString("payload", big.substr(0, 100000 + (i % 2) * 100000));
                engine::Prefs::save();
            }
        }
        // The wait grows from 2 ms in round 0 to 18.5 ms in round 11, so the kills land at
        // different moments of the saving.
        usleep(2000 + round * 1500);
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone; before that it could still replace the file while
        // it is being read.
        waitpid(child, &status, 0);
        auto text = engine::Files::readText(path);
        if (!text) continue;  // killed before the first rename
        // With exceptions turned off, a torn file gives a discarded value, which is not an object
        // and fails the next check.
        auto j = nlohmann::json::parse(*text, nullptr, false);
        ASSERT_TRUE(j.is_object()) << "torn file after kill in round " << round;
        int gen = j["generation"].get<int>();
        EXPECT_EQ(j["payload"].get<std::string>().size(), 100000u + gen * 100000u);
    }
}

TEST(Files, AtomicWritesAndReads) {
    TempDir dir;
    std::string p = dir.file("sub/folder/file.bin");
    // Includes 0 and 255, which handling the content as text could cut short or alter.
    const unsigned char bytes[] = {0, 1, 2, 255};
    ASSERT_TRUE(engine::Files::writeBytesAtomic(p, bytes, sizeof bytes));
    auto back = engine::Files::readBytes(p);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), 4u);
    EXPECT_EQ((*back)[3], 255);
    ASSERT_TRUE(engine::Files::writeTextAtomic(p, "new"));
    EXPECT_EQ(*engine::Files::readText(p), "new");
    EXPECT_FALSE(engine::Files::readText(dir.file("missing")));
    // No temporary files are left beside the target.
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path() + "/sub/folder")) ++entries, (void)e;
    EXPECT_EQ(entries, 1);
    engine::Log::Capture capture;
    // Folders cannot be created under /proc, even by root, so this write fails whoever runs the
    // test.
    EXPECT_FALSE(engine::Files::writeTextAtomic("/proc/definitely/not/here", "x"));
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 1);
}

TEST(Files, PersistentFolderFromTheEnvironment) {
    TempDir dir;
    engine::Files::setPersistentDataDir("");
    setenv(engine::Files::kDataDirEnv, dir.path().c_str(), 1);
    EXPECT_EQ(engine::Files::persistentDataDir(), dir.path());
    // Without the first variable the folder comes from XDG_DATA_HOME. That one names a base folder
    // shared by programs, so the game's own folder name is added, while kDataDirEnv is used as it
    // stands.
    unsetenv(engine::Files::kDataDirEnv);
    engine::Files::setPersistentDataDir("");
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    EXPECT_EQ(engine::Files::persistentDataDir(), dir.path() + "/letterbloom");
    engine::Files::setPersistentDataDir("");
}

// Where the game finds its packaged data: beside the binary in a build folder, in
// share/letterbloom/data of an installed prefix, through a symbolic link, or from PATH.
TEST(Files, PackagedFolderBesideTheBinaryOrInTheInstalledPrefix) {
    namespace fs = std::filesystem;
    // Kept so the last line can put it back: the packaged folder is shared by the whole process.
    const std::string saved = engine::Files::packagedDataDir();
    // The variable wins over the search beside the executable, as the end of this test shows, so
    // it must be unset for the cases to mean anything.
    unsetenv(engine::Files::kPackagedDirEnv);
    TempDir root;
    // Resolves links in the temporary path itself; otherwise the expected strings could differ
    // from the resolved paths although the folders are the same.
    const fs::path base = fs::weakly_canonical(root.path());
    fs::create_directories(base / "usr/bin");
    fs::create_directories(base / "usr/share/letterbloom/data");
    fs::create_directories(base / "build/data");
    for (const char* exe : {"usr/bin/letterbloom", "build/letterbloom"}) std::ofstream(base / exe) << "";
    fs::create_directories(base / "links");
    // There is no data folder beside the link or relative to it, so only following it to usr/bin
    // leads to the right place.
    fs::create_symlink(base / "usr/bin/letterbloom", base / "links/letterbloom");
    struct Case {
        std::string executable;
        fs::path packaged;
    } cases[] = {
        {(base / "usr/bin/letterbloom").string(), base / "usr/share/letterbloom/data"},
        {(base / "links/letterbloom").string(), base / "usr/share/letterbloom/data"},
        {(base / "build/letterbloom").string(), base / "build/data"},
    };
    for (const auto& c : cases) {
        engine::Files::resolveDefaults(c.executable);
        EXPECT_EQ(engine::Files::packagedDataDir(), c.packaged.string()) << c.executable;
    }
    // A bare name (found through PATH) is this very program.
    engine::Files::resolveDefaults("letterbloom");
    // Compares the folder that holds the data folder with the one that holds the running test
    // program, which Linux gives through /proc/self/exe.
    EXPECT_EQ(fs::path(engine::Files::packagedDataDir()).parent_path(), fs::read_symlink("/proc/self/exe").parent_path());
    setenv(engine::Files::kPackagedDirEnv, "/somewhere/else", 1);
    // This executable has packaged data of its own, so the result shows that the variable takes
    // precedence.
    engine::Files::resolveDefaults(cases[0].executable);
    EXPECT_EQ(engine::Files::packagedDataDir(), "/somewhere/else");
    unsetenv(engine::Files::kPackagedDirEnv);
    engine::Files::setPackagedDataDir(saved);
}

TEST(Time, StallsAreClampedAndScaleApplies) {
    engine::Time t;
    // The first frame has no earlier one to measure from, so its delta is zero whatever the start
    // time.
    EXPECT_EQ(t.beginFrame(10.0), 0);
    EXPECT_FLOAT_EQ(t.deltaTime(), 0.0f);
    t.beginFrame(10.05);
    EXPECT_NEAR(t.deltaTime(), 0.05f, 1e-6f);
    t.beginFrame(20.0);  // a ten-second stall
    EXPECT_NEAR(t.deltaTime(), engine::Time::kMaxDelta, 1e-6f);
    t.setTimeScale(0.5f);
    // Measured from 20.0, the real time of the stalled frame, not from the clamped one: 0.04 s,
    // which the scale of 0.5 turns into 0.02 s.
    t.beginFrame(20.04);
    EXPECT_NEAR(t.deltaTime(), 0.02f, 1e-6f);
    EXPECT_NEAR(t.unscaledDeltaTime(), 0.04f, 1e-6f);
    EXPECT_EQ(t.frameCount(), 4);
}

TEST(Random, SeededRunsRepeat) {
    auto& r = engine::Random::shared();
    r.seed(99);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(r.range(0, 1000));
    r.seed(99);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(r.range(0, 1000), a[i]);
    // A range whose ends are equal gives that value.
    EXPECT_EQ(r.range(5, 5), 5);
}

TEST(Log, CapturesBothLevels) {
    engine::Log::Capture c;
    // Turned off around the lines logged on purpose, to keep them out of the test output; captures
    // and the log file still get them.
    engine::Log::setEchoToStderr(false);
    engine::Log::message("hello");
    engine::Log::error("bad thing");
    engine::Log::setEchoToStderr(true);
    EXPECT_EQ(c.texts(engine::LogLevel::Message), (std::vector<std::string>{"hello"}));
    EXPECT_EQ(c.texts(engine::LogLevel::Error), (std::vector<std::string>{"bad thing"}));
    TempDir dir;
    ASSERT_TRUE(engine::Log::openFile(dir.file("log.txt")));
    engine::Log::setEchoToStderr(false);
    engine::Log::error("to file");
    engine::Log::setEchoToStderr(true);
    // Closed before it is read back, so that the line has reached the file.
    engine::Log::closeFile();
    EXPECT_NE(engine::Files::readText(dir.file("log.txt"))->find("[error] to file"), std::string::npos);
}

TEST(Log, LinesFromSeveralThreadsArriveWholeInEveryCaptureAndTheFile) {
    TempDir dir;
    ASSERT_TRUE(engine::Log::openFile(dir.file("log.txt")));
    engine::Log::setEchoToStderr(false);
    engine::Log::Capture c;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 300; ++i) engine::Log::message("thread " + std::to_string(t) + " line " + std::to_string(i));
        });
    // The bound is 4 threads times 300 lines. The point is to read the capture while other threads
    // add to it; how many lines have arrived by then is left open.
    for (int i = 0; i < 300; ++i) EXPECT_LE(c.count(engine::LogLevel::Message), 1200);  // reading while they write
    // The threads have to finish before the file is closed, or their last lines would be missing
    // from it.
    for (auto& th : threads) th.join();
    engine::Log::closeFile();
    engine::Log::setEchoToStderr(true);
    EXPECT_EQ(c.count(engine::LogLevel::Message), 1200);
    EXPECT_EQ(c.countContaining("thread 3 line 299"), 1);
    const std::string file = *engine::Files::readText(dir.file("log.txt"));
    // One newline for each message, so a line lost on the way to the file would show here.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 1200);
}
