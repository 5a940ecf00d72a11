/*
 * Locates the game's folders and wraps whole-file reads and writes so that failures come back as
 * false or nullopt. The folder paths live in one static struct that setters and getters share
 * without a lock, and the getters return references into it, so a later setter changes what an
 * earlier caller holds. Copies, text and bytes all reach disk through writeBytesAtomic().
 */
#include "engine/core/Files.h"

#include "engine/core/Log.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {
namespace {
struct Folders {
    std::string packaged;
    std::string persistent;
    std::string temporary;
};
Folders& folders() {
    static Folders f;
    return f;
}

// A variable set to the empty string counts as unset.
std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return (v && *v) ? std::string(v) : fallback;
}

// write() may take fewer bytes than asked, so the loop continues from where it stopped: if 6 of 10
// bytes go out, the next call offers the last 4.
bool writeAll(int fd, const void* data, std::size_t size) {
    auto* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            // A signal interrupted the call before it wrote anything, so the same range is tried
            // again.
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}
} // namespace

// Empty until resolveDefaults() or setPackagedDataDir() has run; unlike the other two folders it
// isn't resolved on demand.
const std::string& Files::packagedDataDir() { return folders().packaged; }

const std::string& Files::persistentDataDir() {
    auto& f = folders();
    if (f.persistent.empty()) {
        std::string xdg = envOr("XDG_DATA_HOME", "");
        if (xdg.empty()) xdg = join(envOr("HOME", "/tmp"), ".local/share");
        // The override is used as it stands, while the XDG path gets the game's subfolder. With
        // only HOME=/home/u set, the result is /home/u/.local/share/letterbloom.
        f.persistent = envOr(kDataDirEnv, join(xdg, "letterbloom"));
    }
    // Runs on every call, not just the first, so a folder deleted in the meantime is made again.
    createDirectories(f.persistent);
    return f.persistent;
}

const std::string& Files::temporaryDir() {
    auto& f = folders();
    if (f.temporary.empty()) {
        std::error_code ec;
        f.temporary = fs::temp_directory_path(ec).string();
        // With an error code, temp_directory_path() returns an empty path on failure instead of
        // throwing.
        if (f.temporary.empty()) f.temporary = "/tmp";
    }
    return f.temporary;
}

void Files::setPackagedDataDir(std::string dir) { folders().packaged = std::move(dir); }
// An empty string drops the cached path, so the next persistentDataDir() call resolves it from the
// environment again.
void Files::setPersistentDataDir(std::string dir) {
    folders().persistent = std::move(dir);
    if (!folders().persistent.empty()) createDirectories(folders().persistent);
}

void Files::resolveDefaults(const std::string& executablePath) {
    std::error_code ec;
    // Follows symbolic links, so a game launched through a link finds the data beside the real
    // binary. On an error the path is empty and the default becomes "data", relative to the
    // working directory.
    fs::path exe = fs::weakly_canonical(fs::path(executablePath), ec);
    std::string besideBinary = (exe.parent_path() / "data").string();
    folders().packaged = envOr(kPackagedDirEnv, besideBinary);
}

std::string Files::join(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    std::string out(a);
    if (out.back() != '/') out += '/';
    // At most one slash is dropped from b, so "a/" and "/b" give "a/b". A leading slash doesn't
    // make b replace a, as it would with fs::path.
    out += (b.front() == '/') ? b.substr(1) : b;
    return out;
}

bool Files::exists(const std::string& path) {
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
    // create_directories() also returns false when the folder already exists, so success is judged
    // by the error code and a final look at the path.
    return !ec && fs::is_directory(path, ec);
}

// Also false when there was nothing to remove.
bool Files::remove(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

bool Files::copyFile(const std::string& from, const std::string& to) {
    auto bytes = readBytes(from);
    if (!bytes) {
        Log::error("Files: cannot read " + from);
        return false;
    }
    return writeBytesAtomic(to, bytes->data(), bytes->size());
}

std::optional<std::string> Files::readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // Only a read error counts: streaming an empty file sets the fail bit on ss, not on the input,
    // and correctly yields an empty string.
    if (in.bad()) return std::nullopt;
    return std::move(ss).str();
}

std::optional<std::vector<std::uint8_t>> Files::readBytes(const std::string& path) {
    // Opening at the end makes tellg() report the file size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // One read of the known size: atlas pages of a megabyte and more come through here, and
    // a byte-wise copy of them shows in the frame that first draws one.
    const std::streamoff size = in.tellg();
    if (size < 0 || !in.seekg(0)) return std::nullopt;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(size));
    // A file that shrank since it was measured gives a short read and so nullopt; an empty file
    // skips the read and yields an empty vector.
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) return std::nullopt;
    return out;
}

bool Files::writeTextAtomic(const std::string& path, std::string_view text) {
    return writeBytesAtomic(path, text.data(), text.size());
}

bool Files::writeBytesAtomic(const std::string& path, const void* data, std::size_t size) {
    // Keeps temporary names apart within the process, as the process id does between processes.
    static std::atomic<unsigned> counter{0};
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
    bool ok = writeAll(fd, data, size) && ::fsync(fd) == 0;
    // close() comes first in the expression so the descriptor is released even after a failed
    // write, and its own error still counts as a failure.
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::error("Files: cannot write " + path + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place here, so failing to open the folder doesn't change the
    // result.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

} // namespace engine
