/*
 * Resolves the game's folders and moves whole files between memory and disk. A read takes the
 * bytes of a still-queued write if there are any, else the file itself, and records whether the
 * disk read succeeded. Writes, direct or queued, end in one atomic replace, which consults that
 * record first and refuses to cover a file that cannot be read. The record is shared by all
 * threads and guarded by one mutex; the folder strings have no lock, so settle them before other
 * threads ask for them.
 */
#include "engine/core/Files.h"

#include "engine/core/Log.h"
#include "engine/core/SaveQueue.h"

#include <atomic>
#include <ctime>
#include <mutex>
#include <regex>
#include <set>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {
namespace {
// An empty string means "not resolved yet". The persistent and temporary folders are then worked
// out on demand, while the packaged one stays empty until it is set or resolveDefaults runs. The
// getters return references to these strings, so a later setter changes what a held reference
// shows.
struct Folders {
    std::string packaged;
    std::string persistent;
    std::string temporary;
};
Folders& folders() {
    static Folders f;
    return f;
}

// A variable that is set but empty counts as unset, so the fallback applies to it too.
std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return (v && *v) ? std::string(v) : fallback;
}

// write may take fewer bytes than it was given, so the loop goes on from where it stopped: if 4096
// of 10000 bytes are taken, the next call offers the remaining 5904. On failure errno still holds
// the cause for the caller's log line.
bool writeAll(int fd, const void* data, std::size_t size) {
    auto* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}
} // namespace

const std::string& Files::packagedDataDir() { return folders().packaged; }

const std::string& Files::persistentDataDir() {
    auto& f = folders();
    if (f.persistent.empty()) {
        std::string xdg = envOr("XDG_DATA_HOME", "");
        if (xdg.empty()) xdg = join(envOr("HOME", "/tmp"), ".local/share");
        f.persistent = envOr(kDataDirEnv, join(xdg, "letterbloom"));
    }
    // Runs on every call, not just when the path is first resolved, so a folder deleted while the
    // game runs comes back at the next request.
    createDirectories(f.persistent);
    return f.persistent;
}

const std::string& Files::temporaryDir() {
    auto& f = folders();
    if (f.temporary.empty()) {
        // The error-code form yields an empty path instead of throwing when the system's temporary
        // folder is unusable; the next check then falls back to /tmp.
        std::error_code ec;
        f.temporary = fs::temp_directory_path(ec).string();
        if (f.temporary.empty()) f.temporary = "/tmp";
    }
    return f.temporary;
}

void Files::setPackagedDataDir(std::string dir) { folders().packaged = std::move(dir); }
// An empty `dir` undoes an earlier choice: the next persistentDataDir() works the folder out from
// the environment again.
void Files::setPersistentDataDir(std::string dir) {
    folders().persistent = std::move(dir);
    if (!folders().persistent.empty()) createDirectories(folders().persistent);
}

void Files::resolveDefaults(const std::string& executablePath) {
    std::error_code ec;
    fs::path exe(executablePath);
    // A bare name was found through PATH (a desktop menu's "Exec=letterbloom"): it says nothing
    // about where the file is, the kernel does.
    if (!exe.has_parent_path()) {
        fs::path self = fs::read_symlink("/proc/self/exe", ec);
        if (!ec) exe = self;
    }
    exe = fs::weakly_canonical(exe, ec);  // through symbolic links to the real file
    // A build folder has the data beside the binary; an installed game in
    // <prefix>/share/letterbloom/data, beside <prefix>/bin.
    const fs::path beside = exe.parent_path() / "data";
    // For /usr/bin/letterbloom this gives /usr/share/letterbloom/data, and `beside` is
    // /usr/bin/data.
    const fs::path installed = exe.parent_path().parent_path() / "share" / "letterbloom" / "data";
    // The folder beside the binary wins when both exist, and is also the answer when neither does,
    // so later errors name a definite path.
    const bool useInstalled = !fs::is_directory(beside, ec) && fs::is_directory(installed, ec);
    folders().packaged = envOr(kPackagedDirEnv, (useInstalled ? installed : beside).string());
}

// Puts exactly one slash at the seam when at most one stands on each side: "a/" and "/b" give
// "a/b". A leading slash in `b` does not make it replace `a`, as it would with the filesystem
// library's own path operator.
std::string Files::join(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    std::string out(a);
    if (out.back() != '/') out += '/';
    out += (b.front() == '/') ? b.substr(1) : b;
    return out;
}

bool Files::exists(const std::string& path) {
    if (SaveQueue* queue = SaveQueue::existing(); queue && queue->hasPending(path)) return true;
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::isDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Files::createDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a folder that was already there, so its result is no
    // use here; what counts is that a directory stands at the path afterwards.
    return !ec && fs::is_directory(path, ec);
}

// False means either that nothing was there or that the removal failed; the two are not told
// apart.
bool Files::remove(const std::string& path) {
    if (SaveQueue* queue = SaveQueue::existing()) queue->waitFor(path);
    std::error_code ec;
    return fs::remove(path, ec);
}

bool Files::copyFile(const std::string& from, const std::string& to) {
    // Goes through readBytes, so a source with a queued write is copied in its newest state, not
    // as it is on disk.
    auto bytes = readBytes(from);
    if (!bytes) {
        Log::error("Files: cannot read " + from);
        return false;
    }
    return writeBytesAtomic(to, bytes->data(), bytes->size());
}

namespace {
// Paths whose last read failed although the file is there: writes leave them alone.
struct UnreadablePaths {
    std::mutex mutex;
    // Entries leave when a later read succeeds or finds the file gone.
    std::set<std::string> paths;
    // Paths already logged. A good read does not take them out, so a file that fails on and off is
    // reported once until clearReadFaults().
    std::set<std::string> reported;
    std::set<std::string> injected;
    std::set<std::string> writeFaults;
};
UnreadablePaths& unreadable() {
    static UnreadablePaths u;
    return u;
}
// Runs `change` on the fault state under its lock; its answer.
template <typename F>
auto underLock(F&& change) {
    // The mutex is not recursive: `change` must not call noteRead, readWhole or anything else that
    // takes this lock.
    auto& u = unreadable();
    std::lock_guard lock(u.mutex);
    return change(u);
}

void noteRead(const std::string& path, ReadStatus status, int error) {
    auto& u = unreadable();
    std::lock_guard lock(u.mutex);
    // An absent file clears the mark as well, since there is nothing left to protect from a write.
    if (status != ReadStatus::Unreadable) {
        u.paths.erase(path);
        return;
    }
    u.paths.insert(path);
    if (u.reported.insert(path).second)
        Log::error("Files: " + path + " exists but cannot be read (" + std::strerror(error) +
                   "); it is left as it is and not written over");
}

// One read of the known size: atlas pages of a megabyte and more come through here, and a
// byte-wise copy of them shows in the frame that first draws one.
template <typename Buffer>
ReadStatus readWhole(const std::string& path, Buffer& out) {
    out.clear();
    // Copied out in a scope of its own so that the lock is released before noteRead takes the same
    // mutex; holding it on would deadlock.
    bool injected;
    {
        auto& u = unreadable();
        std::lock_guard lock(u.mutex);
        injected = u.injected.count(path) != 0;
    }
    // The injected fault applies just to a file that exists. A missing one goes on to the open
    // below and reads as Absent, as it would with a real disk fault.
    if (injected && ::access(path.c_str(), F_OK) == 0) {
        noteRead(path, ReadStatus::Unreadable, EIO);
        return ReadStatus::Unreadable;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        int e = errno;
        // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist. Other
        // errors, such as denied permission, leave open that it does, and count as Unreadable.
        ReadStatus status = (e == ENOENT || e == ENOTDIR) ? ReadStatus::Absent : ReadStatus::Unreadable;
        noteRead(path, status, e);
        return status;
    }
    struct stat st {};
    int error = 0;
    // Opening a directory read-only succeeds, so it has to be turned away here.
    if (::fstat(fd, &st) != 0) error = errno;
    else if (S_ISDIR(st.st_mode)) error = EISDIR;
    if (!error) {
        // The reported size is a first guess, not a limit; the loop copes with files that grow,
        // shrink or report no size.
        if (S_ISREG(st.st_mode) && st.st_size > 0) out.resize(static_cast<std::size_t>(st.st_size));
        std::size_t used = 0;
        for (;;) {
            // A read into no space returns 0, which would look like the end of the file, so there
            // must be room even after the expected size has arrived. A 10000-byte file fills its
            // buffer, the buffer grows to 20000, the next read returns 0, and the resize after the
            // loop cuts it back to 10000.
            if (used == out.size()) out.resize(out.size() < 4096 ? 4096 : out.size() * 2);  // grew, or not a plain file
            ssize_t n = ::read(fd, reinterpret_cast<char*>(out.data()) + used, out.size() - used);
            if (n < 0) {
                if (errno == EINTR) continue;
                error = errno;
                break;
            }
            if (n == 0) break;
            used += static_cast<std::size_t>(n);
        }
        out.resize(used);
    }
    ::close(fd);
    if (error) {
        // Drops a partial read, so `out` is empty whenever the status is not Ok.
        out.clear();
        noteRead(path, ReadStatus::Unreadable, error);
        return ReadStatus::Unreadable;
    }
    noteRead(path, ReadStatus::Ok, 0);
    return ReadStatus::Ok;
}

// True when `path` exists and must not be written over: its last read failed and it still
// cannot be read, or it cannot even be opened for reading.
bool keepUnreadable(const std::string& path) {
    bool known;
    {
        auto& u = unreadable();
        std::lock_guard lock(u.mutex);
        known = u.paths.count(path) != 0;
    }
    // A marked path is really read again, because only that shows whether the fault has passed.
    // Success, or finding the file gone, also clears the mark inside readWhole and lets the write
    // go ahead.
    if (known) {
        std::string probe;
        return readWhole(path, probe) == ReadStatus::Unreadable;
    }
    // A path without a mark gets just this cheap permission check, not a full read before each
    // write.
    if (::access(path.c_str(), R_OK) == 0 || errno == ENOENT || errno == ENOTDIR) return false;
    noteRead(path, ReadStatus::Unreadable, errno);
    return true;
}
} // namespace

void Files::injectReadFault(const std::string& path) {
    // The fault is the disk's: it meets the file as saved, not bytes still queued.
    if (SaveQueue* queue = SaveQueue::existing()) queue->waitFor(path);
    underLock([&](UnreadablePaths& u) { u.injected.insert(path); });
}

void Files::clearReadFaults() {
    underLock([](UnreadablePaths& u) {
        u.injected.clear();
        // Dropping the marks as well makes the paths writable again without a successful read in
        // between.
        u.paths.clear();
        u.reported.clear();
    });
}

void Files::injectWriteFault(const std::string& path) {
    underLock([&](UnreadablePaths& u) { u.writeFaults.insert(path); });
}

void Files::clearWriteFaults() {
    underLock([](UnreadablePaths& u) { u.writeFaults.clear(); });
}

namespace {
// The bytes a queued write will leave, else the file.
template <typename Buffer>
ReadStatus readCurrent(const std::string& path, Buffer& out) {
    // Pending bytes answer without touching the disk, so such a read neither meets an injected
    // fault nor changes the unreadable record.
    if (SaveQueue* queue = SaveQueue::existing())
        if (auto pending = queue->pendingBytes(path)) {
            out.assign(pending->begin(), pending->end());
            return ReadStatus::Ok;
        }
    return readWhole(path, out);
}
} // namespace

ReadStatus Files::readText(const std::string& path, std::string& out) { return readCurrent(path, out); }
ReadStatus Files::readBytes(const std::string& path, std::vector<std::uint8_t>& out) { return readCurrent(path, out); }

std::optional<std::string> Files::readText(const std::string& path) {
    std::string out;
    if (readCurrent(path, out) != ReadStatus::Ok) return std::nullopt;
    return out;
}

std::optional<std::vector<std::uint8_t>> Files::readBytes(const std::string& path) {
    std::vector<std::uint8_t> out;
    if (readCurrent(path, out) != ReadStatus::Ok) return std::nullopt;
    return out;
}

int Files::removeStaleTemporaries(const std::string& dir) {
    // Written by writeBytesAtomic: "<target>.tmp<pid>_<counter>".
    static const std::regex temporaryName(R"(.+\.tmp([0-9]+)_[0-9]+$)");
    static const auto processStart = fs::file_time_type::clock::now();
    const std::string ownPid = std::to_string(::getpid());
    int removed = 0;
    std::error_code ec;
    fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::smatch m;
        const std::string name = it->path().filename().string();
        // This process's own temporaries are skipped, as another thread may be writing one now.
        if (!std::regex_match(name, m, temporaryName) || m[1] == ownPid) continue;
        // Separate from `ec`, so trouble with one file skips that file and does not end the walk.
        std::error_code fileEc;
        // When the time cannot be read the call returns the earliest possible value, which would
        // pass as old; the final `fileEc` test keeps such a file.
        if (!it->is_regular_file(fileEc) || it->last_write_time(fileEc) >= processStart || fileEc) continue;
        if (fs::remove(it->path(), fileEc)) ++removed;
    }
    if (removed > 0) Log::message("Files: removed " + std::to_string(removed) + " left-over temporary files under " + dir);
    return removed;
}

std::string Files::moveAside(const std::string& path) {
    if (SaveQueue* queue = SaveQueue::existing()) queue->waitFor(path);
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string aside = path + ".damaged-" + stamp;
    // A second file moved aside within the same second gets "-2", the next "-3", because rename
    // would silently replace an earlier one.
    for (int n = 2; exists(aside); ++n) aside = path + ".damaged-" + stamp + "-" + std::to_string(n);
    // Renaming does not read the contents, so an unreadable file can be moved too. The next write
    // to `path` then finds it absent and is allowed.
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        Log::error("Files: cannot move " + path + " aside: " + std::strerror(errno));
        return {};
    }
    return aside;
}

bool Files::writeTextAtomic(const std::string& path, std::string_view text) {
    return writeBytesAtomic(path, text.data(), text.size());
}

bool Files::writeBytesAtomic(const std::string& path, const void* data, std::size_t size) {
    // Without this wait an older queued write could land after this one and replace the newer
    // bytes.
    if (SaveQueue* queue = SaveQueue::existing()) queue->waitFor(path);
    return replaceAtomically(path, data, size);
}

bool Files::writeTextQueued(const std::string& path, std::string text) {
    // Checked here so the caller learns of a refusal at once; replaceAtomically checks again when
    // the write is carried out, as the file may have changed by then.
    if (keepUnreadable(path)) return false;
    SaveQueue::shared().submit(path, std::move(text));
    return true;
}

// Calling unreadable() constructs its static now. Statics are destroyed in reverse order of
// construction, so one built later is gone before this state is.
void Files::prepareBackgroundWrites() { unreadable(); }

bool Files::replaceAtomically(const std::string& path, const void* data, std::size_t size) {
    // Gives threads of this process different temporary names for the same target; the process id
    // in the name does so between processes.
    static std::atomic<unsigned> counter{0};
    if (keepUnreadable(path)) return false;
    fs::path target(path);
    fs::path dir = target.parent_path();
    if (!dir.empty() && !createDirectories(dir.string())) {
        Log::error("Files: cannot create folder " + dir.string());
        return false;
    }
    // Same folder as the target so the rename never crosses file systems.
    std::string tmp = path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::error("Files: cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    // Tested after the temporary file is open, so an injected failure leaves the target untouched
    // and cleans up as a real one does.
    if (underLock([&](UnreadablePaths& u) { return u.writeFaults.count(path) != 0; })) {
        ::close(fd);
        ::unlink(tmp.c_str());
        Log::error("Files: cannot write " + path + ": " + std::strerror(ENOSPC));
        return false;
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on a file whose contents never arrived.
    bool ok = writeAll(fd, data, size) && ::fsync(fd) == 0;
    // close stands first so that it runs even when the write has failed; the other way round, &&
    // would skip it and leak the descriptor.
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::error("Files: cannot write " + path + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is no failure: the rename has already happened and readers
    // see the new file.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

} // namespace engine
