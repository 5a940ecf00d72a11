// The configuration records read at start: AppConfigData.json (which may name a
// GameConfigData_<id>.json beside it), GameConfigData_<id>.json and PlayerConfig.json. The
// first byte picks the file.
#include "FuzzSupport.h"
#include "content/AppConfigData.h"
#include "content/GameConfigData.h"
#include "content/PlayerConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::quiet();
    // An empty input has no selector byte, and size - 1 below would wrap round to a huge length.
    if (size == 0) return 0;
    const std::string text = fuzz_support::text(data + 1, size - 1);
    const std::string dir = fuzz_support::scratchDir();
    // The remainder lets every byte value reach a reader: 4 % 3 is 1, so a first byte of 4 picks
    // the second case.
    switch (data[0] % 3) {
    case 0: {
        const std::string path = engine::Files::join(dir, game::AppConfigData::kFileName);
        engine::Files::writeTextAtomic(path, text);
        (void)game::AppConfigData::LoadFile(path);
        break;
    }
    case 1: {
        const std::string path = engine::Files::join(dir, game::GameConfigData::FileNameForLanguage(game::SystemLanguage::English));
        engine::Files::writeTextAtomic(path, text);
        game::GameConfigData config = game::GameConfigData::LoadFile(path);
        // Asks for numbers from 0 to one past the count, so a configuration with 3 packs is
        // queried for 0 to 4, both ends included.
        for (std::int32_t n = 0; n <= config.GetPacksCount() + 1; ++n) (void)config.GetPackConfigData(n);
        break;
    }
    case 2: (void)game::PlayerConfig::FromJsonText(text, "fuzz"); break;
    }
    return 0;
}
