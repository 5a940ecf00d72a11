#pragma once
#include "progress/ZipArchive.h"

#include <functional>
#include <string>

namespace game {

class ArchiveService {
public:
    // Unpacks the archive into the folder that holds it, on a thread of its own, and reports on
    // the main thread (through the world's main-thread queue, in a later frame). Every entry is
    // first written into a temporary folder beside it; only when all are written do they take
    // their places (replacing what has their names), so a refused or failed archive changes
    // nothing. Refused: entries that would leave the folder (absolute, ".."), links, and more
    // entries or bytes than `limits`. A "__MACOSX" folder of the archive is left out.
    static void ExtractZipFile(const std::string& archiveFilenameIn, std::function<void(bool)> callback,
                               const ZipLimits& limits = {});
    // The same work on the calling thread; false with `error` set when nothing was changed.
    static bool ExtractZipFileNow(const std::string& archiveFilenameIn, const ZipLimits& limits, std::string& error);
};

} // namespace game
