/*
 * Moves file writes off the calling thread through a first-in, first-out queue drained by one
 * worker. submit() records the newest bytes per path and appends a job; run() takes jobs from the
 * front, calls the writer and wakes the waiters. One mutex guards the queue, the per-path counts
 * and the flags, and two condition variables carry the signals each way.
 */
#include "engine/core/SaveQueue.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<SaveQueue*> g_shared{nullptr};
} // namespace

SaveQueue& SaveQueue::shared() {
    static SaveQueue& queue = []() -> SaveQueue& {
        // What the worker uses is built first, so it is destroyed after this queue, whose
        // destructor still writes what a run left queued.
        { Log::Capture warm; }
        Files::prepareBackgroundWrites();
        static SaveQueue instance([](const std::string& path, std::string_view bytes) {
            return Files::replaceAtomically(path, bytes.data(), bytes.size());
        });
        g_shared = &instance;
        return instance;
    }();
    return queue;
}

SaveQueue* SaveQueue::existing() { return g_shared.load(); }

SaveQueue::SaveQueue(Writer writer) : writer_(std::move(writer)) {}

SaveQueue::~SaveQueue() {
    {
        std::lock_guard lock(mutex_);
        held_ = false;
        stop_ = true;
    }
    work_.notify_all();
    if (worker_.joinable()) worker_.join();
    SaveQueue* self = this;
    // Clears the global pointer only if it names this queue, so destroying a separately built one
    // leaves the shared queue registered.
    g_shared.compare_exchange_strong(self, nullptr);
}

void SaveQueue::startWorker() {
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
}

void SaveQueue::submit(std::string path, std::string bytes) {
    MainThread::check("SaveQueue::submit");
    auto shared = std::make_shared<const std::string>(std::move(bytes));
    {
        std::lock_guard lock(mutex_);
        PathState& state = paths_[path];
        state.newest = shared;
        // Submitting A, A leaves one job with the second bytes; A, B, A leaves three, and A's
        // write count is 2. A job already being written has left the queue, so it is never altered
        // here.
        if (!queue_.empty() && queue_.back().path == path) {
            queue_.back().bytes = std::move(shared);  // not started, nothing behind it: superseded
            return;
        }
        ++state.writes;
        queue_.push_back({std::move(path), std::move(shared)});
        startWorker();
    }
    work_.notify_one();
}

void SaveQueue::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stop_ || (!queue_.empty() && (!held_ || waiters_ > 0)); });
        // Stopping ends the loop only when the queue is empty, so jobs left at destruction are
        // still written.
        if (queue_.empty()) {
            if (stop_) return;
            continue;
        }
        Job job = std::move(queue_.front());
        queue_.pop_front();
        running_ = true;
        // The writer runs unlocked so submit() and the queries need not wait for the disk;
        // running_ keeps this job counted meanwhile.
        lock.unlock();
        const bool ok = writer_(job.path, *job.bytes);
        lock.lock();
        running_ = false;
        if (!ok) failed_ = true;
        auto it = paths_.find(job.path);
        // The entry outlives the pop, so pendingBytes() still answers during the write, and goes
        // only with the path's last job.
        if (it != paths_.end() && --it->second.writes <= 0) paths_.erase(it);
        idle_.notify_all();
    }
}

bool SaveQueue::flush() {
    std::unique_lock lock(mutex_);
    ++waiters_;
    work_.notify_one();
    idle_.wait(lock, [this] { return queue_.empty() && !running_; });
    --waiters_;
    const bool ok = !failed_;
    // Reading the result resets it: after one failed write, the first flush returns false and the
    // next true, unless another write fails.
    failed_ = false;
    return ok;
}

void SaveQueue::waitFor(const std::string& path) {
    std::unique_lock lock(mutex_);
    if (!paths_.count(path)) return;
    ++waiters_;
    work_.notify_one();
    // Jobs queued ahead for other paths are written first, since the order is kept.
    idle_.wait(lock, [&] { return paths_.count(path) == 0; });
    --waiters_;
}

std::optional<std::string> SaveQueue::pendingBytes(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = paths_.find(path);
    if (it == paths_.end()) return std::nullopt;
    return *it->second.newest;
}

bool SaveQueue::hasPending(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return paths_.count(path) != 0;
}

std::size_t SaveQueue::pendingCount() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + (running_ ? 1 : 0);
}

void SaveQueue::setHeld(bool held) {
    {
        std::lock_guard lock(mutex_);
        held_ = held;
    }
    work_.notify_all();
}

} // namespace engine
