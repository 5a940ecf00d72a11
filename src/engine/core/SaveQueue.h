#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

namespace engine {

// Whole-file writes done by one worker thread, so a frame that stores a record pays for the
// serialising only, never for the disk (an fsync on a busy phone takes tens of milliseconds).
//
// Order: files are written one at a time in the order they were submitted, across paths too,
// so after a crash the disk holds what the game held at some moment of its run, never a newer
// level record beside an older pack record that was saved before it. A write that is still
// queued is superseded by a newer write of the same path only while it is the last in the
// queue; superseding one with other writes behind it would break that order.
//
// Reads: Files' reads and exists() answer from the newest queued bytes of a path, so no code
// reads a file older than its own save; Files' synchronous writes, remove() and moveAside()
// wait for the path's queued writes first.
//
// Threads: submit() on the main thread only (checked in debug builds); flush(), waitFor() and
// pendingBytes() from any thread. The worker touches nothing but the writer and the log.
class SaveQueue {
public:
    // Stores one file; true when it is on disk. Runs on the worker thread.
    using Writer = std::function<bool(const std::string& path, std::string_view bytes)>;

    // The game's queue (Files' atomic replace as its writer); its thread starts with the first
    // write.
    static SaveQueue& shared();
    // The game's queue when something has used it, else null (nothing can be pending).
    static SaveQueue* existing();

    explicit SaveQueue(Writer writer);
    // Writes everything still queued, then stops the worker.
    ~SaveQueue();
    SaveQueue(const SaveQueue&) = delete;
    SaveQueue& operator=(const SaveQueue&) = delete;

    // Queues `bytes` (what the file is to hold from now on) for `path`.
    void submit(std::string path, std::string bytes);
    // Waits until everything submitted is written. True when every write that ended since the
    // previous flush succeeded; a failure (logged by the writer) makes it false once.
    bool flush();
    // Waits until no write of `path` is queued or running.
    void waitFor(const std::string& path);
    // The bytes `path` will hold once its queued writes are done; nothing when none is queued.
    std::optional<std::string> pendingBytes(const std::string& path) const;
    bool hasPending(const std::string& path) const;
    // Writes not yet finished (queued or running).
    std::size_t pendingCount() const;

    // Tests: while held, the worker starts a write only when a flush or waitFor asks for it,
    // as an extremely slow disk would, so what reaches the disk without a flush shows.
    void setHeld(bool held);

private:
    struct Job {
        std::string path;
        std::shared_ptr<const std::string> bytes;
    };
    struct PathState {
        std::shared_ptr<const std::string> newest;
        int writes = 0;  // queued or running
    };

    void run();
    void startWorker();

    Writer writer_;
    mutable std::mutex mutex_;
    std::condition_variable work_;  // the worker waits here for jobs
    std::condition_variable idle_;  // flush and waitFor wait here for jobs to end
    std::deque<Job> queue_;
    std::unordered_map<std::string, PathState> paths_;
    bool running_ = false;  // the worker is writing a job
    bool failed_ = false;   // a write failed since the last flush
    bool held_ = false;
    bool stop_ = false;
    int waiters_ = 0;
    std::thread worker_;
};

} // namespace engine
