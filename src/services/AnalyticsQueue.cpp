/*
 * Moves events from the caller to a delivery function by way of a journal file: enqueue() appends
 * a line and wakes the worker, which reads the file back, sends batches and records the offset
 * reached. Three offsets drive this: ackOffset_ (settled up to here), readOffset_ (read into
 * pending_ up to here) and initialSize_ (where this run's lines begin). waitUntilDelivered() takes
 * appendMutex_ while holding wakeMutex_, so no code may take them in the opposite order.
 */
#include "services/AnalyticsQueue.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>

namespace game {
namespace {

// Identifies the file itself, not its path: a journal put in place by rename gets another id,
// which makes an older ".acked" record invalid. 0 means the file could not be examined.
unsigned long long fileId(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0) return 0;
    return (static_cast<unsigned long long>(st.st_dev) << 32) ^ static_cast<unsigned long long>(st.st_ino);
}

// O_APPEND puts each write at the current end of the file, so no write position has to be kept.
int openJournal(const std::string& path) { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644); }

// write() may take only part of the data: if 60 of 100 bytes go out, the loop continues with the
// other 40. An interrupted call is repeated.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

// Reads `path` from `offset` to its end (the worker's own descriptor: appends may go on).
std::string readFrom(const std::string& path, std::uint64_t offset) {
    std::string out;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return out;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, off_t(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buf, std::size_t(n));
        offset += std::uint64_t(n);
    }
    ::close(fd);
    return out;
}

} // namespace

AnalyticsQueue::AnalyticsQueue(Options options, BatchSender sender, std::weak_ptr<engine::MainThreadQueue> reports)
    : options_(std::move(options)), sender_(std::move(sender)), reports_(std::move(reports)) {
    // A capacity of 0 would drop each event before it is sent, and a batch size of 0 would make
    // run() index pending_[n - 1] with n = 0.
    if (options_.capacity == 0) options_.capacity = 1;
    if (options_.batchSize == 0) options_.batchSize = 1;
    const auto slash = options_.path.find_last_of('/');
    if (slash != std::string::npos) engine::Files::createDirectories(options_.path.substr(0, slash));
    fd_ = openJournal(options_.path);
    if (fd_ < 0) engine::Log::error("Analytics " + options_.name + ": cannot open its event queue; events stay in memory only");
    else {
        struct stat st {};
        if (fstat(fd_, &st) == 0) initialSize_ = std::uint64_t(st.st_size);
        journalId_ = fileId(fd_);
        // A kill in the middle of an append left a line without its end: close it, so the
        // next event starts a line of its own.
        if (initialSize_ > 0) {
            const std::string last = readFrom(options_.path, initialSize_ - 1);
            // The added line end counts as part of the earlier runs' data, so readNew() does not
            // take the torn line for one of this run's.
            if (!last.empty() && last.back() != '\n' && writeAll(fd_, "\n", 1)) ++initialSize_;
        }
    }
    // How far an earlier run delivered: "<journal id> <offset>", valid for that journal only.
    if (auto text = engine::Files::readText(options_.path + ".acked")) {
        std::istringstream in(*text);
        unsigned long long id = 0;
        std::uint64_t offset = 0;
        // If any check fails the offset stays 0 and the whole journal is read again: events may be
        // repeated rather than skipped.
        if (in >> id >> offset && id == journalId_ && offset <= initialSize_) ackOffset_ = offset;
    }
    readOffset_ = ackOffset_;
    // Started last, because run() uses the fields set above at once.
    worker_ = std::thread([this] { run(); });
}

AnalyticsQueue::~AnalyticsQueue() {
    {
        // Set under the lock so that a worker about to sleep cannot miss the wake-up. signalled_
        // is needed as well, since the idle wait tests only that.
        std::lock_guard lock(wakeMutex_);
        stopping_ = true;
        signalled_ = true;
    }
    wake_.notify_all();
    // Joined before the descriptor is closed, because compact() on the worker may still replace
    // fd_.
    if (worker_.joinable()) worker_.join();
    std::lock_guard lock(appendMutex_);
    if (fd_ >= 0) ::close(fd_);
}

void AnalyticsQueue::enqueue(const std::string& line) {
    {
        std::lock_guard lock(appendMutex_);
        if (fd_ >= 0) {
            std::string record = line;
            record += '\n';
            // One write of the whole line: a kill leaves the line whole or without its end.
            if (!writeAll(fd_, record.data(), record.size()))
                engine::Log::error("Analytics " + options_.name + ": could not append an event to its queue");
        }
        ++appended_;
    }
    {
        std::lock_guard lock(wakeMutex_);
        // Set after the append, so the woken worker finds the line. If the worker is busy the flag
        // stays set and its next idle wait returns at once.
        signalled_ = true;
    }
    wake_.notify_one();
}

std::size_t AnalyticsQueue::undelivered() const {
    std::lock_guard lock(appendMutex_);
    // The min keeps the unsigned difference from wrapping round to a huge number.
    return std::size_t(appended_ - std::min(appended_, settled_));
}

bool AnalyticsQueue::waitUntilDelivered(double seconds) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::unique_lock lock(wakeMutex_);
    // Until loaded_ is set, lines left by earlier runs are not in the counters, and a count of 0
    // would prove nothing.
    while (!loaded_ || undelivered() > 0) {
        if (std::chrono::steady_clock::now() >= until) return loaded_ && undelivered() == 0;
        // The worker notifies idle_ without holding wakeMutex_, so a notification can be missed;
        // the 5 ms limit makes the loop look again.
        idle_.wait_for(lock, std::chrono::milliseconds(5));
    }
    return true;
}

void AnalyticsQueue::report(std::string line, bool error) {
    auto queue = reports_.lock();
    if (!queue) return;
    queue->post([line = std::move(line), error] {
        if (error) engine::Log::error(line);
        else engine::Log::message(line);
    });
}

void AnalyticsQueue::readNew() {
    std::string text = readFrom(options_.path, readOffset_);
    std::size_t start = 0;
    std::uint64_t earlier = 0;  // lines of earlier runs met for the first time
    for (;;) {
        const auto nl = text.find('\n', start);
        if (nl == std::string::npos) break;  // an unfinished (or torn) last line waits
        // With readOffset_ at 100 and the line end at index 19 of the text, the line ends at
        // offset 120.
        const std::uint64_t end = readOffset_ + nl + 1;
        std::string line = text.substr(start, nl - start);
        if (end <= initialSize_) ++earlier;
        // A line torn by a kill was closed by the next run's open: it is not JSON, skip it.
        if (nlohmann::json::accept(line)) pending_.push_back({std::move(line), end});
        else if (end > initialSize_) {
            std::lock_guard lock(appendMutex_);
            // enqueue() has already counted this run's line, so skipping it must settle it. A
            // skipped line of an earlier run is taken back out of `earlier` instead and enters
            // neither counter.
            ++settled_;
        } else --earlier;
        start = nl + 1;
    }
    // Moves past complete lines only, so an unfinished one is read again from its start next time.
    readOffset_ += start;
    if (earlier) {
        std::lock_guard lock(appendMutex_);
        appended_ += earlier;
    }
}

void AnalyticsQueue::enforceCapacity() {
    if (pending_.size() <= options_.capacity) {
        // Back within capacity: the next overflow is logged again.
        overflowLogged_ = false;
        return;
    }
    const std::size_t drop = pending_.size() - options_.capacity;
    // Taken before the erase. With a capacity of 10000 and 10003 pending, 3 are dropped and the
    // offset becomes the end of pending_[2]; storing it below keeps a restart from bringing them
    // back.
    ackOffset_ = pending_[drop - 1].end;
    pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(drop));
    {
        std::lock_guard lock(appendMutex_);
        settled_ += drop;
    }
    storeAck();
    if (!overflowLogged_) {
        overflowLogged_ = true;
        report("Analytics " + options_.name + ": queue full (" + std::to_string(options_.capacity) +
                   " events); dropping the oldest until the service answers",
               true);
    }
}

void AnalyticsQueue::storeAck() {
    engine::Files::writeTextAtomic(options_.path + ".acked", std::to_string(journalId_) + " " + std::to_string(ackOffset_) + "\n");
}

// Replaces the journal by its undelivered tail once the delivered head dominates it. The copy
// is made without holding the append lock; only the few lines appended meanwhile are moved
// under it.
void AnalyticsQueue::compact() {
    const bool allDelivered = pending_.empty() && ackOffset_ > 0;
    // Beyond 1 MiB delivered, and more than half of what was read: 3 MiB of 5 qualifies, 2 of 5
    // does not. The copied tail is thus smaller than the head it frees.
    const bool headDominates = ackOffset_ > (1u << 20) && ackOffset_ * 2 > readOffset_;
    if (!allDelivered && !headDominates) return;
    const std::string fresh = options_.path + ".new";
    std::string tail = readFrom(options_.path, ackOffset_);
    // Cuts off lines appended since the last read; they are copied from readOffset_ under the
    // lock, and would otherwise appear twice.
    tail.resize(std::size_t(readOffset_ - ackOffset_));
    const int out = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) return;
    bool ok = writeAll(out, tail.data(), tail.size()) && ::fsync(out) == 0;
    // Under the lock only the lines appended meanwhile (usually none): the game's appends wait
    // for no flush of the whole tail.
    std::lock_guard lock(appendMutex_);
    if (ok) {
        std::string meanwhile = readFrom(options_.path, readOffset_);
        if (!meanwhile.empty()) ok = writeAll(out, meanwhile.data(), meanwhile.size()) && ::fsync(out) == 0;
    }
    // The rename swaps the journal in one step. On failure the old file, its descriptor and the
    // offsets are still unchanged.
    if (!ok || std::rename(fresh.c_str(), options_.path.c_str()) != 0) {
        ::close(out);
        std::remove(fresh.c_str());
        return;
    }
    ::close(out);
    // The old descriptor still points to the replaced file, where further appends would be lost.
    if (fd_ >= 0) ::close(fd_);
    fd_ = openJournal(options_.path);
    journalId_ = fd_ >= 0 ? fileId(fd_) : 0;
    // Offsets now count from the old ackOffset_: with 800 acknowledged and 1000 read, a line end
    // at 900 becomes 100 and readOffset_ becomes 200.
    for (auto& p : pending_) p.end -= ackOffset_;
    readOffset_ -= ackOffset_;
    // Earlier runs' lines have been read and counted by now; whatever is read from here on was
    // counted by enqueue().
    initialSize_ = 0;
    ackOffset_ = 0;
    // A kill just before this leaves a record naming the old file. The next run ignores it and
    // starts at 0, which is right for a journal holding only the undelivered tail.
    storeAck();
}

void AnalyticsQueue::run() {
    using Clock = std::chrono::steady_clock;
    double backoff = options_.retryInitialSeconds;
    Clock::time_point nextAttempt = Clock::now();
    bool failing = false;
    while (!stopping_) {
        readNew();
        loaded_ = true;
        enforceCapacity();
        compact();
        if (pending_.empty()) {
            idle_.notify_all();
            std::unique_lock lock(wakeMutex_);
            // The loop reads the journal again after each wake-up, so one flag is enough for
            // several appends.
            wake_.wait(lock, [this] { return signalled_; });
            signalled_ = false;
            continue;
        }
        if (Clock::now() < nextAttempt) {
            std::unique_lock lock(wakeMutex_);
            // Only stopping ends the pause early; new events wait in the journal and are read when
            // it is over.
            wake_.wait_until(lock, nextAttempt, [this] { return stopping_.load(); });
            signalled_ = false;
            continue;
        }
        const std::size_t n = std::min(options_.batchSize, pending_.size());
        std::vector<std::string> batch;
        batch.reserve(n);
        // Copied, not moved: after Retry the same lines are still needed in pending_.
        for (std::size_t i = 0; i < n; ++i) batch.push_back(pending_[i].line);
        const DeliveryResult result = sender_(batch, stopping_);
        // The result is not recorded when stopping, so the next run sends this batch again.
        if (stopping_) break;
        if (result == DeliveryResult::Retry) {
            // Only the first failure in a row is logged.
            if (!failing)
                report("Analytics " + options_.name + ": delivery failed; retrying in " + std::to_string(backoff) + " s", true);
            failing = true;
            nextAttempt = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(backoff));
            // With the default options the pauses are 2, 4, 8 and so on to 256, then 300 seconds.
            backoff = std::min(options_.retryMaxSeconds, backoff * 2);
            continue;
        }
        if (result == DeliveryResult::Rejected)
            report("Analytics " + options_.name + ": the service refused " + std::to_string(n) + " events; dropped", true);
        else if (failing)
            report("Analytics " + options_.name + ": delivering again", false);
        failing = false;
        backoff = options_.retryInitialSeconds;
        nextAttempt = Clock::now();
        // Rejected batches come here too, so that a refused batch cannot block those behind it.
        // The offset is stored only after the service has answered: a kill in between repeats the
        // batch and loses nothing.
        ackOffset_ = pending_[n - 1].end;
        pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(n));
        storeAck();
        {
            std::lock_guard lock(appendMutex_);
            settled_ += n;
        }
        idle_.notify_all();
    }
}

} // namespace game
