// A language's strings file (Res/locData/<id>_strings).
#include "FuzzSupport.h"
#include "settings/LocalizationManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::quiet();
    std::optional<game::LocalizationManager::Dictionary> strings;
    auto state = game::LocalizationManager::DecodeStrings(fuzz_support::text(data, size), strings);
    // The check runs one way: a Valid answer must bring a dictionary, while any other state may
    // leave it unset without a trap.
    if (state == game::LocalizationManager::StringsFile::Valid && !strings) __builtin_trap();
    return 0;
}
