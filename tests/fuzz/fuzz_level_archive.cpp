// The level archive a language's content is packed into (levels.pack), and the levels in it.
#include "FuzzSupport.h"
#include "content/LevelData.h"
#include "content/LevelFilesArchive.h"
#include "core/DictionaryExtensions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::quiet();
    auto contents = game::LevelFilesArchive::Parse(fuzz_support::text(data, size), "fuzz");
    if (!contents) return 0;
    for (auto& entry : contents->entries) {
        try {
            if (auto level = game::LevelData::DecodeData(entry.text)) (void)level->UnplayableReason();
        } catch (const game::RecordReadError&) {
        }
    }
    return 0;
}
