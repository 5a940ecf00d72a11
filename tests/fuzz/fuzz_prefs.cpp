// The preference store (prefs.json): read, looked up as the game does, written back.
#include "FuzzSupport.h"
#include "engine/core/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::quiet();
    fuzz_support::useScratchAsDataFolder();
    const std::string path = engine::Files::join(fuzz_support::scratchDir(), engine::Prefs::kFileName);
    engine::Files::writeTextAtomic(path, fuzz_support::text(data, size));
    // Drops the values held in memory, so the next lookup has to read the file written just above.
    engine::Prefs::unload();
    const int starts = engine::Prefs::getInt("qpz_numberOfStarts", 0);
    (void)engine::Prefs::getFloat("musicVolume", 1.0f);
    (void)engine::Prefs::getString("QPZ_savedLanguage", "");
    // The count stops at 2147483647, since adding one there would overflow a signed int; a stored
    // 4 becomes 5, and the check below repeats the same rule.
    engine::Prefs::setInt("qpz_numberOfStarts", starts == 2147483647 ? starts : starts + 1);
    engine::Prefs::save();
    engine::Prefs::unload();
    if (engine::Prefs::getInt("qpz_numberOfStarts", 0) != (starts == 2147483647 ? starts : starts + 1)) __builtin_trap();
    return 0;
}
