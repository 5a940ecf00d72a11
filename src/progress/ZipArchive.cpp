/*
 * Reads a ZIP file into a list of entries in memory, or packs such a list into bytes, without
 * unpacking anything to disk. Both directions put names through SafeEntryName, and both give a
 * complete result or none. Much of the code settles who releases each libzip handle on each way
 * out.
 */
#include "progress/ZipArchive.h"

#include <zip.h>

#include <memory>
#include <sys/stat.h>

namespace game {
namespace {
// The text is copied before zip_error_fini, which may release the memory that zip_error_strerror
// points to.
std::string zipError(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    std::string text = zip_error_strerror(&e);
    zip_error_fini(&e);
    return text;
}

// zip_discard closes without writing anything back, which suits an archive that is only read, and
// it covers each early return in Read.
struct ArchiveCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
} // namespace

bool ZipArchive::SafeEntryName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return false;
    if (name.size() >= 2 && name[1] == ':') return false;  // "C:..."
    std::size_t begin = 0;
    // The <= lets the loop see the empty part after a final slash. "a/b/" gives "a", "b" and "",
    // and only that last empty part is accepted, so folder names pass. ".." is refused as a whole
    // part, while "a..b" is an ordinary name.
    while (begin <= name.size()) {
        std::size_t end = name.find('/', begin);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(begin, end - begin);
        if (part == "..") return false;
        if (part.empty() && end != name.size()) return false;  // "a//b"
        begin = end + 1;
    }
    return true;
}

std::optional<std::vector<ZipEntry>> ZipArchive::Read(const std::string& path, std::string& error,
                                                      const ZipLimits& limits) {
    int code = 0;
    Archive archive(zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive) {
        error = "not a readable ZIP archive (" + zipError(code) + ")";
        return std::nullopt;
    }
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > limits.maxEntries) {
        error = "the archive holds more than " + std::to_string(limits.maxEntries) + " entries";
        return std::nullopt;
    }
    std::vector<ZipEntry> out;
    std::uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* rawName = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        std::string name = rawName ? rawName : "";
        if (!SafeEntryName(name)) {
            error = "the entry '" + name + "' would leave the folder it is unpacked into";
            return std::nullopt;
        }
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        // For entries made on Unix the upper 16 bits hold the file mode. A link with mode 0120777
        // has attributes 0xA1FF0000, and the shift gives back 0xA1FF for S_ISLNK.
        if (zip_file_get_external_attributes(archive.get(), static_cast<zip_uint64_t>(i), 0, &opsys, &attributes) == 0 &&
            opsys == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16)) {
            error = "the entry '" + name + "' is a link";
            return std::nullopt;
        }
        ZipEntry entry{name, {}};
        if (!entry.IsFolder()) {
            zip_file_t* file = zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0);
            if (!file) {
                error = "the entry '" + name + "' cannot be read (" + std::string(zip_strerror(archive.get())) + ")";
                return std::nullopt;
            }
            char buffer[16384];
            zip_int64_t n = 0;
            bool tooBig = false;
            while ((n = zip_fread(file, buffer, sizeof buffer)) > 0) {
                total += static_cast<std::uint64_t>(n);
                // Tested before the append, on bytes actually unpacked, so an entry that expands
                // far beyond its stated size is stopped within one buffer of the limit. `total`
                // runs on across entries: with the default limits, four entries of 16 MiB fit and
                // one more byte is refused.
                if (entry.bytes.size() + static_cast<std::size_t>(n) > limits.maxEntryBytes || total > limits.maxTotalBytes) {
                    tooBig = true;
                    break;
                }
                entry.bytes.append(buffer, static_cast<std::size_t>(n));
            }
            // The message belongs to `file`, so it must be copied before zip_fclose. Closing here,
            // ahead of both checks, means neither return leaks the handle.
            std::string readError = n < 0 ? zip_file_strerror(file) : "";
            zip_fclose(file);
            if (tooBig) {
                error = "the entry '" + name + "' is larger than an archive of the game can be";
                return std::nullopt;
            }
            if (n < 0) {
                error = "the entry '" + name + "' is damaged (" + readError + ")";
                return std::nullopt;
            }
        }
        out.push_back(std::move(entry));
    }
    return out;
}

std::optional<std::string> ZipArchive::Write(const std::vector<ZipEntry>& entries, std::string& error) {
    zip_error_t e;
    zip_error_init(&e);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &e);
    if (!buffer) {
        error = zip_error_strerror(&e);
        zip_error_fini(&e);
        return std::nullopt;
    }
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &e);
    if (!archive) {
        error = zip_error_strerror(&e);
        // The failed open did not take over the source, so it is still ours to release.
        zip_source_free(buffer);
        zip_error_fini(&e);
        return std::nullopt;
    }
    zip_error_fini(&e);
    // Closing or discarding the archive drops its own reference to the source. This second
    // reference keeps the finished bytes alive, and each path from here on must release it once.
    zip_source_keep(buffer);  // read back after the archive is closed
    // `why` is taken by value, so text from zip_strerror(archive) is copied before the archive is
    // discarded. Usable only while the archive is open.
    auto fail = [&](std::string why) -> std::optional<std::string> {
        error = std::move(why);
        zip_discard(archive);
        zip_source_free(buffer);
        return std::nullopt;
    };
    for (const ZipEntry& entry : entries) {
        if (!SafeEntryName(entry.name)) return fail("the entry name '" + entry.name + "' is not allowed");
        if (entry.IsFolder()) {
            if (zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8) < 0) return fail(zip_strerror(archive));
            continue;
        }
        // The archive copies the bytes when it is closed; `entries` outlives that.
        zip_source_t* data = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        if (!data) return fail(zip_strerror(archive));
        if (zip_file_add(archive, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            // libzip takes over `data` only when the add succeeds; after a failure it must be
            // released here.
            zip_source_free(data);
            return fail(zip_strerror(archive));
        }
    }
    // A failed close leaves the archive open, so fail() may still discard it. After a successful
    // one the handle is gone, and the later errors release only `buffer`.
    if (zip_close(archive) < 0) return fail(zip_strerror(archive));
    std::string bytes;
    zip_stat_t st;
    if (zip_source_stat(buffer, &st) < 0 || zip_source_open(buffer) < 0) {
        zip_source_free(buffer);
        error = "the archive cannot be read back";
        return std::nullopt;
    }
    bytes.resize(static_cast<std::size_t>(st.size));
    zip_int64_t n = bytes.empty() ? 0 : zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    zip_source_free(buffer);
    // Catches a short read as well as the -1 of a failed one, so a cut-off archive is never
    // returned.
    if (n != static_cast<zip_int64_t>(bytes.size())) {
        error = "the archive cannot be read back";
        return std::nullopt;
    }
    return bytes;
}

} // namespace game
