// The player record as stored in PlayerData/player.json.
#include "FuzzSupport.h"
#include "progress/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::quiet();
    if (auto record = game::PlayerData::DecodeData(fuzz_support::text(data, size))) {
        // What play does with a record read back: counters move, the record is written again.
        record->ModifyHints(1);
        record->ModifyScores(125);
        record->ModifyAdditionalWordsFoundedCount(1);
        auto again = game::PlayerData::DecodeData(record->EncodeData());
        if (!again || again->Hints() != record->Hints() || again->Scores() != record->Scores()) __builtin_trap();
    }
    return 0;
}
