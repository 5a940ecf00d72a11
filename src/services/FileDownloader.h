#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace game {

// Downloads one file over HTTP on a worker thread. The bytes go to a temporary file beside the
// target, which is flushed and renamed over `fileLocalPath` only once the whole answer has come
// with a success status: a transfer that fails, breaks off halfway, exceeds `maxBytes` or is
// cancelled leaves the old file (or none) and no partial one. The finish callback comes once on
// the main thread (never after the downloader is gone or cancelled); the progress callback is
// called by Update(), which the owner calls once per frame.
class FileDownloader {
public:
    static constexpr std::uint64_t kDefaultMaxBytes = 64ull << 20;

    FileDownloader(std::string fileUrl, std::string fileLocalPath, std::uint64_t maxBytes = kDefaultMaxBytes);
    // Cancels a running download.
    ~FileDownloader();
    FileDownloader(const FileDownloader&) = delete;
    FileDownloader& operator=(const FileDownloader&) = delete;

    const std::string& fileUrl() const { return fileUrl_; }
    const std::string& fileLocalPath() const { return fileLocalPath_; }

    // Starts the download (a running one is cancelled first).
    void Download(std::function<void(float)> progressUpdateCallback, std::function<void(bool)> finishCallback);
    // Passes the progress (0 to 1) to the progress callback while a download runs.
    void Update();
    // Aborts the download and drops the callbacks: a cancelled download reports nothing.
    void CancelDownload();
    bool IsDownloading() const;

private:
    struct Run;
    std::string fileUrl_;
    std::string fileLocalPath_;
    std::uint64_t maxBytes_;
    std::function<void(float)> progressUpdateCallback_;
    std::shared_ptr<Run> run_;
    std::thread worker_;
};

} // namespace game
