#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whether a read found the file. A file that exists but cannot be read (permissions, an I/O
// error, a folder in its place) is not an absent one: it is never replaced by a write until a
// read of it succeeds, so a passing fault never turns into lost data.
enum class ReadStatus { Ok, Absent, Unreadable };

// The three folders of the game and whole-file I/O. Every stored file is replaced atomically:
// the bytes go to a temporary file in the same folder, are flushed to disk, and the temporary
// file is renamed over the target, so a crash at any moment leaves the old file or the new one.
class Files {
public:
    // Environment variable that overrides the persistent data folder (tests, CI, kiosks).
    static constexpr const char* kDataDirEnv = "LETTERBLOOM_DATA_DIR";
    // Environment variable that overrides the packaged data folder.
    static constexpr const char* kPackagedDirEnv = "LETTERBLOOM_PACKAGED_DATA";

    // Read-only data shipped with the game (build/data, installed beside the binary).
    static const std::string& packagedDataDir();
    // Per-user data: --data-dir, else $LETTERBLOOM_DATA_DIR, else $XDG_DATA_HOME/letterbloom,
    // else ~/.local/share/letterbloom. Created on first use.
    static const std::string& persistentDataDir();
    static const std::string& temporaryDir();

    static void setPackagedDataDir(std::string dir);
    static void setPersistentDataDir(std::string dir);
    // Resolves the folders from the environment and the executable's location: the packaged
    // data folder is "data" beside the binary, else <prefix>/share/letterbloom/data for a
    // binary in <prefix>/bin (the installed layout).
    static void resolveDefaults(const std::string& executablePath);

    static std::string join(std::string_view a, std::string_view b);
    // True too for a file whose first write is still queued (SaveQueue).
    static bool exists(const std::string& path);
    static bool isDirectory(const std::string& path);
    static bool createDirectories(const std::string& path);
    // Waits for the path's queued writes first, so a queued write never brings it back.
    static bool remove(const std::string& path);
    static bool copyFile(const std::string& from, const std::string& to);  // atomic at `to`

    // Nothing when the file is absent or cannot be read; the two-result forms tell which (and
    // log one line per unreadable path). A path with writes queued in SaveQueue reads as the
    // newest of them.
    static std::optional<std::string> readText(const std::string& path);
    static std::optional<std::vector<std::uint8_t>> readBytes(const std::string& path);
    static ReadStatus readText(const std::string& path, std::string& out);
    static ReadStatus readBytes(const std::string& path, std::vector<std::uint8_t>& out);
    // Reads of `path` fail as an I/O error would, until cleared: how tests meet an unreadable
    // file whatever user they run as. Its queued writes land first.
    static void injectReadFault(const std::string& path);
    static void clearReadFaults();
    // Writes of `path` fail as on a full disk (one error line each), until cleared.
    static void injectWriteFault(const std::string& path);
    static void clearWriteFaults();
    // Removes the temporary files that interrupted writes left under `dir` (any depth): those
    // of other processes, last changed before this process started. The number removed.
    static int removeStaleTemporaries(const std::string& dir);
    // Moves a damaged file aside as "<name>.damaged-<UTC date and time>" (never deleted); the
    // new path, or empty when it could not be moved. Waits for the path's queued writes first.
    static std::string moveAside(const std::string& path);
    // Written now, on the calling thread, after the path's queued writes. False (with an error
    // line) when the folder cannot be written, or when the file exists but cannot be read (see
    // ReadStatus); the old file is untouched. For large or rare files and for threads of their
    // own; the game's records go through writeTextQueued.
    static bool writeTextAtomic(const std::string& path, std::string_view text);
    static bool writeBytesAtomic(const std::string& path, const void* data, std::size_t size);
    // Main thread: the same replace, done by SaveQueue's worker in submission order; reads see
    // `text` at once. False (with an error line, nothing queued) when the file exists but cannot
    // be read; true means queued, and SaveQueue::flush() tells whether it reached the disk.
    static bool writeTextQueued(const std::string& path, std::string text);

private:
    friend class SaveQueue;
    // The atomic replace itself, without waiting for the queue (its worker calls it).
    static bool replaceAtomically(const std::string& path, const void* data, std::size_t size);
    // Builds the state replaceAtomically uses, before the shared queue that outlives it.
    static void prepareBackgroundWrites();
};

} // namespace engine
