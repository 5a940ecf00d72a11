// One level file of the packaged content: read, checked, and (when playable) written back.
#include "FuzzSupport.h"
#include "content/LevelData.h"
#include "core/DictionaryExtensions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::quiet();
    try {
        auto level = game::LevelData::DecodeData(fuzz_support::text(data, size));
        if (!level || level->UnplayableReason()) return 0;
        auto again = game::LevelData::DecodeData(level->EncodeData());
        if (!again || !again->Equals(*level)) __builtin_trap();
    } catch (const game::RecordReadError&) {
        // A refused file: the loader skips it with one line.
    }
    return 0;
}
