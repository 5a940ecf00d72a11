/*
 * Fetches a file on a worker thread while the owner stays on the main thread. The two sides meet
 * only in a shared Run of atomics: the worker writes progress and completion there, and the owner
 * writes the cancel flag. Bytes go to a temporary file that is renamed over the target at the end,
 * and the result returns through the main thread's queue. Each Download call makes a new Run, so a
 * late message from an earlier download still sees that one's own cancel flag.
 */
#include "services/FileDownloader.h"

#include "engine/World.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace game {

// What the worker and the main thread share for one download.
struct FileDownloader::Run {
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
    std::atomic<std::uint64_t> received{0};
    // Stays 0 while the size is unknown; Update() then reports 0 and does not divide.
    std::atomic<std::uint64_t> total{0};
};

FileDownloader::FileDownloader(std::string fileUrl, std::string fileLocalPath, std::uint64_t maxBytes)
    : fileUrl_(std::move(fileUrl)), fileLocalPath_(std::move(fileLocalPath)), maxBytes_(maxBytes) {}

// Cancelling first keeps the join short. The join is needed because destroying a std::thread that
// is still joinable ends the program.
FileDownloader::~FileDownloader() {
    CancelDownload();
    if (worker_.joinable()) worker_.join();
}

bool FileDownloader::IsDownloading() const { return run_ && !run_->finished && !run_->cancelled; }

void FileDownloader::CancelDownload() {
    if (run_) run_->cancelled = true;
    progressUpdateCallback_ = nullptr;
}

// With 3 MB of 12 MB received the callback gets 0.25. Nothing is reported once the worker has
// finished, so the owner should take completion from the finish callback and not wait for 1.0.
void FileDownloader::Update() {
    if (!IsDownloading() || !progressUpdateCallback_) return;
    const std::uint64_t total = run_->total, received = run_->received;
    progressUpdateCallback_(total ? float(double(received) / double(total)) : 0.0f);
}

void FileDownloader::Download(std::function<void(float)> progressUpdateCallback, std::function<void(bool)> finishCallback) {
    CancelDownload();
    // Assigning over a joinable thread would end the program, and the wait also keeps two workers
    // from writing the same target.
    if (worker_.joinable()) worker_.join();
    progressUpdateCallback_ = std::move(progressUpdateCallback);
    auto run = std::make_shared<Run>();
    run_ = run;
    // Held weakly: if the world is gone when the worker ends, the lock fails and the finish
    // callback is not called.
    std::weak_ptr<engine::MainThreadQueue> queue;
    if (engine::World::exists()) queue = engine::World::current().mainThreadQueueHandle();

    worker_ = std::thread([run, queue, url = fileUrl_, path = fileLocalPath_, maxBytes = maxBytes_,
                           finish = std::move(finishCallback)] {
        bool ok = false;
        const auto slash = path.find_last_of('/');
        const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
        engine::Files::createDirectories(dir);
        // Named like every other temporary of the game's writes, so the next start clears one
        // that a kill left behind.
        static std::atomic<unsigned> counter{1u << 30};
        // The temporary sits in the target's directory because rename() cannot cross file systems.
        // O_EXCL below refuses a name that already exists.
        const std::string temp = path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            engine::Log::error("FileDownloader: cannot write beside " + path);
        } else {
            engine::HttpRequest req;
            req.url = url;
            req.maxBodyBytes = maxBytes;
            req.timeoutMs = 10 * 60 * 1000;  // a large file on a slow line
            req.connectTimeoutMs = 15000;
            bool writeFailed = false;
            auto resp = engine::HttpClient::perform(
                req,
                [&](std::uint64_t received, std::uint64_t total) {
                    run->received = received;
                    run->total = total;
                    return !run->cancelled.load();
                },
                [&](const char* data, std::size_t size) {
                    // write() may take only part of a block: if it takes 10000 of 16384 bytes, the
                    // next pass writes the remaining 6384. An interrupted call is simply repeated.
                    for (std::size_t done = 0; done < size;) {
                        const ssize_t n = ::write(fd, data + done, size - done);
                        if (n < 0) {
                            if (errno == EINTR) continue;
                            writeFailed = true;
                            return false;
                        }
                        done += std::size_t(n);
                    }
                    return true;
                });
            // The data is flushed before the rename, so that after a crash the target's name does
            // not point at contents that never reached the disk.
            ok = resp.ok() && !writeFailed && ::fsync(fd) == 0;
            ::close(fd);
            // Checked again because a cancel can arrive after the last progress call.
            if (ok && !run->cancelled) ok = std::rename(temp.c_str(), path.c_str()) == 0;
            else ok = false;
            if (!ok) std::remove(temp.c_str());
            else engine::Log::message("Downloaded file to path: " + path);
            // A cancel is not logged as an error; a status of 0 falls back to the transfer's own
            // error text.
            if (!resp.ok() && !resp.cancelled)
                engine::Log::error("FileDownloader: " + (resp.status ? "the server answered " + std::to_string(resp.status) : resp.error));
        }
        run->finished = true;
        auto q = queue.lock();
        if (!q || !finish) return;
        q->post([run, finish, ok] {
            // Tested on the main thread, since the owner may cancel between the post and this
            // call.
            if (!run->cancelled) finish(ok);
        });
    });
}

} // namespace game
