#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// What an archive the game did not write may hold before it is refused.
struct ZipLimits {
    std::size_t maxEntries = 4096;
    std::uint64_t maxEntryBytes = 16u << 20;   // one entry, as read (not as the header claims)
    std::uint64_t maxTotalBytes = 64u << 20;   // all entries together
};

struct ZipEntry {
    std::string name;   // relative, '/'-separated; a folder ends in '/'
    std::string bytes;  // empty for a folder
    bool IsFolder() const { return !name.empty() && name.back() == '/'; }
};

// Whole-archive reads and writes of ZIP files through libzip. A read checks the archive's
// consistency and every entry's checksum, and refuses (nothing returned, `error` says why) an
// archive with an entry whose name leaves the folder it is unpacked into (absolute, "..",
// backslashes, a drive letter), a link, or more entries or bytes than the limits allow.
class ZipArchive {
public:
    static std::optional<std::vector<ZipEntry>> Read(const std::string& path, std::string& error,
                                                     const ZipLimits& limits = {});
    // The archive of `entries` as bytes (deflated), or nothing with `error` set.
    static std::optional<std::string> Write(const std::vector<ZipEntry>& entries, std::string& error);
    // A relative name that stays inside the folder it is unpacked into.
    static bool SafeEntryName(std::string_view name);
};

} // namespace game
