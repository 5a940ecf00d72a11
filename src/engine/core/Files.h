#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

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
    // Resolves the folders from the environment and the executable's location.
    static void resolveDefaults(const std::string& executablePath);

    static std::string join(std::string_view a, std::string_view b);
    static bool exists(const std::string& path);
    static bool isDirectory(const std::string& path);
    static bool createDirectories(const std::string& path);
    static bool remove(const std::string& path);
    static bool copyFile(const std::string& from, const std::string& to);  // atomic at `to`

    static std::optional<std::string> readText(const std::string& path);
    static std::optional<std::vector<std::uint8_t>> readBytes(const std::string& path);
    // False (with an error line) when the folder cannot be written; the old file is untouched.
    static bool writeTextAtomic(const std::string& path, std::string_view text);
    static bool writeBytesAtomic(const std::string& path, const void* data, std::size_t size);
};

} // namespace engine
