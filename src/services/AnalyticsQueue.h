#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {
class MainThreadQueue;
}

namespace game {

enum class DeliveryResult {
    Delivered,  // the service took the batch
    Retry,      // no answer, a server error or throttling: the same batch again after a pause
    Rejected,   // the service refused the batch for good (a client error): dropped, logged
};

// A bounded queue of events on disk, delivered in batches by a worker thread.
//
// The journal is one line per event, appended with a single write by the caller's thread
// (a few microseconds, never waits for the worker's disk or network work), so an event handed
// over survives a kill or a crash of the game; a line torn by one is detected (no line end)
// and skipped. A second small file keeps how far the journal has been delivered; it names the
// journal file it belongs to, so a restart never skips a line of a journal it did not count.
// The worker sends the oldest lines first, retries with doubling pauses, and past `capacity`
// undelivered events drops the oldest with one log line. What it reports goes to the main
// thread through `reports` (dropped once that queue has gone).
class AnalyticsQueue {
public:
    struct Options {
        std::string path;  // the journal; its folder is created
        std::size_t capacity = 10000;
        std::size_t batchSize = 25;
        double retryInitialSeconds = 2.0;
        double retryMaxSeconds = 300.0;
        std::string name;  // for log lines
    };
    // Called on the worker thread with the oldest undelivered lines (without line ends).
    // `stopping` turns true when the queue is being destroyed: a long request should give up.
    using BatchSender = std::function<DeliveryResult(const std::vector<std::string>& lines, const std::atomic<bool>& stopping)>;

    AnalyticsQueue(Options options, BatchSender sender, std::weak_ptr<engine::MainThreadQueue> reports);
    // Stops the worker (an unfinished request is abandoned); undelivered lines stay on disk for
    // the next run.
    ~AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    // Any thread. `line` must not hold a line break (JSON from a dump has none).
    void enqueue(const std::string& line);
    // Events handed over and not yet delivered (approximate while the worker runs).
    std::size_t undelivered() const;
    // Blocks until nothing is undelivered or `seconds` have passed (tests, benches, shutdown);
    // true when everything was delivered.
    bool waitUntilDelivered(double seconds) const;

private:
    struct Pending {
        std::string line;
        std::uint64_t end;  // journal offset just past this line's end
    };
    void run();
    void readNew();
    void enforceCapacity();
    void storeAck();
    void compact();
    void report(std::string line, bool error);

    Options options_;
    BatchSender sender_;
    std::weak_ptr<engine::MainThreadQueue> reports_;

    // Guards the journal's append descriptor and the counters that enqueue touches.
    mutable std::mutex appendMutex_;
    int fd_ = -1;
    std::uint64_t appended_ = 0;  // lines handed over, ever
    std::uint64_t settled_ = 0;   // lines delivered, rejected or dropped, ever

    // Worker only.
    std::deque<Pending> pending_;
    std::uint64_t initialSize_ = 0;  // the journal's size when this run opened it
    std::uint64_t readOffset_ = 0;
    std::uint64_t ackOffset_ = 0;
    unsigned long long journalId_ = 0;
    bool overflowLogged_ = false;

    mutable std::mutex wakeMutex_;
    mutable std::condition_variable wake_;
    mutable std::condition_variable idle_;
    bool signalled_ = false;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> loaded_{false};  // the worker has read what earlier runs left
    std::thread worker_;
};

} // namespace game
