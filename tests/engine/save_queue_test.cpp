#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/SaveQueue.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

using testing_support::TempDir;

namespace {

// A queue whose writer records what it was given, in order.
struct RecordingQueue {
    std::mutex mutex;
    std::vector<std::string> written;  // "<path>=<bytes>"
    engine::SaveQueue queue{[this](const std::string& path, std::string_view bytes) {
        std::lock_guard lock(mutex);
        written.push_back(path + "=" + std::string(bytes));
        return true;
    }};
    std::string writes() {
        std::lock_guard lock(mutex);
        std::string out;
        for (auto& w : written) out += (out.empty() ? "" : " ") + w;
        return out;
    }
};

// What the disk holds, past the queue.
std::string onDisk(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<absent>";
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// Submissions made while the worker waits, and what reaches the writer: a write is superseded
// only by the next submission of its own path, so the files change in the order they were saved.
TEST(SaveQueue, WritesInSubmissionOrderAndCoalescesOnlyATrailingWriteOfThePath) {
    struct Case {
        const char* submissions;  // "<path>=<bytes>" separated by spaces
        const char* written;
    };
    const Case cases[] = {
        {"a=1 a=2 a=3", "a=3"},
        {"a=1 b=1 a=2", "a=1 b=1 a=2"},
        {"a=1 a=2 b=1 b=2 a=3", "a=2 b=2 a=3"},
        {"a=1 b=1 c=1 b=2 b=3", "a=1 b=1 c=1 b=3"},
    };
    for (const Case& c : cases) {
        RecordingQueue q;
        q.queue.setHeld(true);
        std::istringstream in(c.submissions);
        for (std::string item; in >> item;) {
            const auto eq = item.find('=');
            q.queue.submit(item.substr(0, eq), item.substr(eq + 1));
        }
        EXPECT_TRUE(q.queue.flush());
        EXPECT_EQ(q.writes(), c.written) << c.submissions;
        EXPECT_EQ(q.queue.pendingCount(), 0u);
    }
}

// A write the worker has started is on its way to the disk: a newer one of the path follows it.
TEST(SaveQueue, AWriteUnderWayIsNotSupersededAndReadsSeeTheNewestBytes) {
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false, release = false;
    std::vector<std::string> written;
    engine::SaveQueue queue([&](const std::string& path, std::string_view bytes) {
        std::unique_lock lock(mutex);
        started = true;
        changed.notify_all();
        changed.wait(lock, [&] { return release; });
        written.push_back(path + "=" + std::string(bytes));
        return true;
    });
    queue.submit("a", "1");
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return started; });
    }
    EXPECT_EQ(queue.pendingBytes("a").value_or(""), "1");
    queue.submit("a", "2");
    EXPECT_EQ(queue.pendingBytes("a").value_or(""), "2");
    EXPECT_FALSE(queue.pendingBytes("b"));
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    changed.notify_all();
    EXPECT_TRUE(queue.flush());
    EXPECT_EQ(written, (std::vector<std::string>{"a=1", "a=2"}));
    EXPECT_FALSE(queue.hasPending("a"));
}

// The game's queue behind Files: until its write lands, a saved file reads as saved, exists,
// and a synchronous write, a removal or a move aside of it comes after the queued write.
TEST(SaveQueue, FilesSeeAQueuedWriteAndKeepItsOrder) {
    TempDir dir;
    auto& queue = engine::SaveQueue::shared();
    const std::string path = dir.file("GameData/record.json");
    queue.setHeld(true);
    ASSERT_TRUE(engine::Files::writeTextQueued(path, "saved"));
    EXPECT_EQ(onDisk(path), "<absent>") << "held: nothing is written without a flush";
    EXPECT_TRUE(engine::Files::exists(path));
    EXPECT_EQ(engine::Files::readText(path).value_or(""), "saved");
    std::string text;
    EXPECT_EQ(engine::Files::readText(path, text), engine::ReadStatus::Ok);
    EXPECT_EQ(text, "saved");

    // Removed after the queued write landed: it stays removed.
    EXPECT_TRUE(engine::Files::remove(path));
    EXPECT_TRUE(queue.flush());
    EXPECT_EQ(onDisk(path), "<absent>");
    EXPECT_FALSE(engine::Files::exists(path));

    // A synchronous write after a queued one of the same path is the one that stays.
    ASSERT_TRUE(engine::Files::writeTextQueued(path, "queued"));
    ASSERT_TRUE(engine::Files::writeTextAtomic(path, "direct"));
    EXPECT_TRUE(queue.flush());
    EXPECT_EQ(onDisk(path), "direct");

    // Moved aside: the queued bytes are what moves.
    ASSERT_TRUE(engine::Files::writeTextQueued(path, "damaged"));
    const std::string aside = engine::Files::moveAside(path);
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(onDisk(aside), "damaged");
    EXPECT_EQ(onDisk(path), "<absent>");
    queue.setHeld(false);
}

// A write the disk refuses: one error line, the old file as it was, reads back on the old
// bytes, and the flush that waited for it says so once.
TEST(SaveQueue, AFailedWriteIsLoggedOnceAndReportedByTheFlush) {
    TempDir dir;
    auto& queue = engine::SaveQueue::shared();
    const std::string path = dir.file("prefs.json");
    ASSERT_TRUE(engine::Files::writeTextAtomic(path, "old"));
    engine::Files::injectWriteFault(path);
    engine::Log::Capture capture;
    ASSERT_TRUE(engine::Files::writeTextQueued(path, "new"));
    EXPECT_FALSE(queue.flush());
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 1);
    EXPECT_EQ(capture.countContaining("cannot write " + path), 1);
    EXPECT_EQ(onDisk(path), "old");
    EXPECT_EQ(engine::Files::readText(path).value_or(""), "old");
    EXPECT_TRUE(queue.flush()) << "the failure is reported to the flush that waited for it";

    engine::Files::clearWriteFaults();
    ASSERT_TRUE(engine::Files::writeTextQueued(path, "new"));
    EXPECT_TRUE(queue.flush());
    EXPECT_EQ(onDisk(path), "new");

    // A file that is there but did not read is refused at once, as a direct write refuses it.
    engine::Files::injectReadFault(path);
    EXPECT_FALSE(engine::Files::readText(path));
    EXPECT_FALSE(engine::Files::writeTextQueued(path, "over"));
    EXPECT_FALSE(queue.hasPending(path));
    engine::Files::clearReadFaults();
}

// Many saves of a few records from the main thread while the worker writes them: every read
// between them sees the last save, and the disk ends with the last save of each.
TEST(SaveQueue, ManySavesWhileTheWorkerWrites) {
    TempDir dir;
    auto& queue = engine::SaveQueue::shared();
    std::vector<std::string> paths;
    for (int i = 0; i < 4; ++i) paths.push_back(dir.file("packsProgress/pack_" + std::to_string(i) + ".json"));
    for (int n = 0; n < 2000; ++n) {
        const std::string& path = paths[static_cast<std::size_t>(n * 7 % 4)];
        const std::string text = "save " + std::to_string(n);
        ASSERT_TRUE(engine::Files::writeTextQueued(path, text));
        ASSERT_EQ(engine::Files::readText(path).value_or(""), text) << n;
    }
    EXPECT_TRUE(queue.flush());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        int last = -1;
        for (int n = 0; n < 2000; ++n)
            if (static_cast<std::size_t>(n * 7 % 4) == i) last = n;
        EXPECT_EQ(onDisk(paths[i]), "save " + std::to_string(last));
    }
    EXPECT_EQ(queue.pendingCount(), 0u);
}
