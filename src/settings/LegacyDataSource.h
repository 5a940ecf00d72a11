#pragma once
#include <functional>

namespace game {

// Whether the legacy import found data of the older edition, for the managers that change
// their start when it did (Russian as the first language, no first tutorial). The legacy
// reader installs its check at startup; until then there is no legacy data.
class LegacyDataSource {
public:
    static void Set(std::function<bool()> exists);
    static bool Exists();
};

} // namespace game
