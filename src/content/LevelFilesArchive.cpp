/*
 * Packs a language's level files into one archive and reads it back as views into a single buffer.
 * Write takes its names from ListLevelFiles and puts byte counts before each entry, so names and
 * texts may themselves hold spaces or line breaks. Read loads the file and hands the bytes to
 * Parse, which checks every count against the buffer before cutting a view and gives nothing at
 * the first mismatch.
 */
#include "content/LevelFilesArchive.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace game {
namespace {

constexpr std::string_view kHeader = "letterbloom-levels 1\n";

// Reads a decimal number ended by `end` at `pos`; advances past the terminator.
bool readNumber(std::string_view s, std::size_t& pos, char end, std::size_t& out) {
    // An empty number, a sign, a blank or trailing characters such as "12x" are refused, as is a
    // value too large for size_t; `pos` moves only on success.
    auto stop = s.find(end, pos);
    if (stop == std::string_view::npos || stop == pos) return false;
    auto [p, ec] = std::from_chars(s.data() + pos, s.data() + stop, out);
    if (ec != std::errc() || p != s.data() + stop) return false;
    pos = stop + 1;
    return true;
}

} // namespace

std::vector<std::string> LevelFilesArchive::ListLevelFiles(const std::string& languageFolder) {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(languageFolder, ec)) return out;
    for (fs::recursive_directory_iterator it(languageFolder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it.depth() == 0 && it->path().filename() == kDailyFolderName && it->is_directory(ec)) {
            // Skipping the entry alone would still let the iterator descend into the folder on its
            // next increment.
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        // The generic form uses forward slashes on every platform, so the stored names and their
        // sort order agree. Sorting is by bytes: "10.json" comes before "2.json".
        out.push_back(fs::relative(it->path(), languageFolder, ec).generic_string());
    }
    if (ec) engine::Log::error("LevelFilesArchive: listing " + languageFolder + " failed: " + ec.message());
    std::sort(out.begin(), out.end());
    return out;
}

bool LevelFilesArchive::Write(const std::string& languageFolder, const std::string& archivePath) {
    auto names = ListLevelFiles(languageFolder);
    std::string out(kHeader);
    out += std::to_string(names.size()) + "\n";
    for (auto& name : names) {
        auto text = engine::Files::readText(engine::Files::join(languageFolder, name));
        if (!text) {
            engine::Log::error("LevelFilesArchive: cannot read " + engine::Files::join(languageFolder, name));
            // One unreadable file ends the run before anything is written, so an earlier archive
            // stays as it was.
            return false;
        }
        // For the name "a/1.json" and the text "{}" this adds "8 2", a line break, "a/1.json{}"
        // and a line break.
        out += std::to_string(name.size()) + " " + std::to_string(text->size()) + "\n";
        out += name;
        out += *text;
        out += "\n";
    }
    return engine::Files::writeTextAtomic(archivePath, out);
}

std::optional<LevelFilesArchive::Contents> LevelFilesArchive::Read(const std::string& archivePath) {
    if (!engine::Files::exists(archivePath)) return std::nullopt;
    auto text = engine::Files::readText(archivePath);
    if (!text) {
        engine::Log::error("LevelFilesArchive: cannot read " + archivePath);
        return std::nullopt;
    }
    return Parse(std::move(*text), archivePath);
}

std::optional<LevelFilesArchive::Contents> LevelFilesArchive::Parse(std::string buffer, const std::string& source) {
    Contents c;
    // The text goes to its final place before any view is taken, since moving a short string can
    // move its bytes.
    c.buffer = std::make_unique<const std::string>(std::move(buffer));
    std::string_view s = *c.buffer;
    auto fail = [&](const std::string& why) {
        engine::Log::error("LevelFilesArchive: " + source + " is damaged (" + why + "); reading the level files instead");
        return std::nullopt;
    };
    if (s.substr(0, kHeader.size()) != kHeader) return fail("unknown header");
    std::size_t pos = kHeader.size(), count = 0;
    if (!readNumber(s, pos, '\n', count)) return fail("no entry count");
    // An entry takes more than one byte, so a larger count cannot be true; checking first keeps a
    // damaged count from reserving huge memory.
    if (count > s.size()) return fail("entry count too large");
    c.entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t nameSize = 0, textSize = 0;
        if (!readNumber(s, pos, ' ', nameSize) || !readNumber(s, pos, '\n', textSize))
            return fail("entry " + std::to_string(i + 1) + " has no sizes");
        // Sizes are compared by subtraction because adding unchecked ones could wrap around. With
        // the single entry above, `pos` is 27 and the buffer 38 bytes: the closing line break sits
        // at 27 + 8 + 2 = 37, and `pos` ends at 38.
        if (nameSize > s.size() - pos || textSize > s.size() - pos - nameSize || pos + nameSize + textSize >= s.size() ||
            s[pos + nameSize + textSize] != '\n')
            return fail("entry " + std::to_string(i + 1) + " runs past the end");
        c.entries.push_back({s.substr(pos, nameSize), s.substr(pos + nameSize, textSize)});
        pos += nameSize + textSize + 1;
    }
    if (pos != s.size()) return fail("bytes after the last entry");
    return c;
}

} // namespace game
