// The progress records (gameProgress.json, pack_<N>.json, level_<N>.json, daily_puzzle.json,
// which a restored backup also writes): the first byte picks the record, the rest is the text.
#include "FuzzSupport.h"
#include "content/WordData.h"
#include "progress/DailyPuzzleData.h"
#include "progress/ProgressRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::quiet();
    if (size == 0) return 0;
    const std::string stored = fuzz_support::text(data + 1, size - 1);
    // The remainder maps each byte value to one of the four cases: a first byte of 6 gives 2, the
    // level record.
    switch (data[0] % 4) {
    case 0:
        if (auto r = game::GameProgressData::DecodeData(stored)) {
            r->TryChangeStateToOpen(r->LastPlayedPackNumber());
            // The record was changed after it was read, so this catches a change that makes the
            // encoded text unreadable.
            if (!game::GameProgressData::DecodeData(r->EncodeData())) __builtin_trap();
        }
        break;
    case 1:
        if (auto r = game::PackProgressData::DecodeData(stored)) {
            (void)r->AllLevelIsCompleted();
            r->TryChangeStateToComplete(1);
            if (!game::PackProgressData::DecodeData(r->EncodeData())) __builtin_trap();
        }
        break;
    case 2:
        if (auto r = game::LevelProgressData::DecodeData(stored)) {
            for (auto& w : r->WordDataList()) (void)w->GetHidenLettersCount();
            r->TryAddAdditionalWord("cab");
            if (!game::LevelProgressData::DecodeData(r->EncodeData())) __builtin_trap();
        }
        break;
    case 3: {
        game::DailyPuzzleData d = game::DailyPuzzleData::DecodeData(stored);
        game::DailyPuzzleData other = d;
        // The copy gets one more solved day, 2 January 2027, so Reconcile merges two records with
        // the same past and different ends.
        other.Solve("en", {2027, 1, 2, 12, 0, 0}, 40);
        d.Reconcile(other);
        // Encoding has to be stable after the merge: decoding the text and encoding it again must
        // give the same text, character for character.
        if (game::DailyPuzzleData::DecodeData(d.EncodeData()).EncodeData() != d.EncodeData()) __builtin_trap();
        break;
    }
    }
    return 0;
}
