/*
 * Unpacks a zip archive in two phases: entries are written under a staging folder beside the
 * archive, then each top-level name is renamed into place. ExtractZipFileNow does this on the
 * calling thread and returns its reason for failing as text. ExtractZipFile runs it on a detached
 * thread and posts the outcome to the main-thread queue, where it is logged and handed to the
 * callback.
 */
#include "progress/ArchiveService.h"

#include "engine/World.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

namespace game {
namespace fs = std::filesystem;

namespace {
constexpr const char* kMacMetadataFolder = "__MACOSX";

bool isMacMetadata(const std::string& name) {
    return name == std::string(kMacMetadataFolder) + "/" || name.rfind(std::string(kMacMetadataFolder) + "/", 0) == 0;
}

// The process id separates processes and the atomic counter separates threads, so extractions
// running side by side don't share a staging folder.
std::string stagingName() {
    static std::atomic<unsigned> counter{0};
    return ".unzip-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}
} // namespace

bool ArchiveService::ExtractZipFileNow(const std::string& archiveFilenameIn, const ZipLimits& limits,
                                       std::string& error) {
    auto entries = ZipArchive::Read(archiveFilenameIn, error, limits);
    if (!entries) return false;
    // Made absolute first because a bare "a.zip" has an empty parent path.
    const fs::path target = fs::absolute(fs::path(archiveFilenameIn)).parent_path();
    const fs::path staging = target / stagingName();
    std::error_code ec;
    auto abandon = [&](std::string why) {
        error = std::move(why);
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        return false;
    };
    // create_directory also returns false for a folder that already exists, so leftovers are never
    // mixed with new entries.
    if (!fs::create_directory(staging, ec)) return abandon("cannot make a folder in " + target.string());
    std::vector<std::string> topLevel;
    for (const ZipEntry& e : *entries) {
        if (isMacMetadata(e.name)) continue;
        fs::path out = staging / fs::path(e.name);
        // "a/b.txt" gives "a"; a name without a slash is taken whole, as find returns npos.
        std::string top = e.name.substr(0, e.name.find('/'));
        if (std::find(topLevel.begin(), topLevel.end(), top) == topLevel.end()) topLevel.push_back(top);
        if (e.IsFolder()) {
            fs::create_directories(out, ec);
            if (ec) return abandon("cannot make " + out.string() + ": " + ec.message());
            continue;
        }
        // An archive may list a file without listing its folder.
        fs::create_directories(out.parent_path(), ec);
        if (ec) return abandon("cannot make " + out.parent_path().string() + ": " + ec.message());
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        file.write(e.bytes.data(), static_cast<std::streamsize>(e.bytes.size()));
        // Flushed before the test so that a failed buffered write shows in the stream's state.
        file.flush();
        if (!file) return abandon("cannot write " + out.string());
    }
    // Every entry is written: they take their places, each by one rename.
    for (const std::string& name : topLevel) {
        const fs::path to = target / name;
        // symlink_status looks at a link itself, so a dangling one is found too. Removal comes
        // first because rename cannot replace a folder that has contents.
        if (fs::exists(fs::symlink_status(to, ec))) fs::remove_all(to, ec);
        fs::rename(staging / name, to, ec);
        if (ec) return abandon("cannot move " + name + " into " + target.string() + ": " + ec.message());
    }
    fs::remove_all(staging, ec);
    return true;
}

void ArchiveService::ExtractZipFile(const std::string& archiveFilenameIn, std::function<void(bool)> callback,
                                    const ZipLimits& limits) {
    engine::MainThreadQueue& queue = engine::World::current().mainThreadQueue();
    // The thread touches the queue only to post its answer, as its last act.
    std::thread([&queue, archiveFilenameIn, callback = std::move(callback), limits]() mutable {
        std::string error;
        bool ok = false;
        // An exception leaving a thread's function would end the whole process.
        try {
            ok = ExtractZipFileNow(archiveFilenameIn, limits, error);
        } catch (const std::exception& e) {
            error = e.what();
        }
        // The log is the main thread's: the reason travels with the answer.
        queue.post([callback = std::move(callback), ok, error] {
            if (!ok) engine::Log::error("Unzip exception: " + error);
            if (callback) callback(ok);
        });
    }).detach();
}

} // namespace game
