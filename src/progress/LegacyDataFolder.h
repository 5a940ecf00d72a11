#pragma once
#include <string>

namespace game {

// Where the older edition kept its data folder, as the platform knows it. The import asks
// only this; each platform answers in its own way.
class LegacyDataPathGetter {
public:
    virtual ~LegacyDataPathGetter() = default;
    // The folder, or empty when the platform has none.
    virtual std::string GetPath() const = 0;
};

// Android: the "app_data" folder beside the application's files directory.
class AndroidCoronaFilesSavePathGetter final : public LegacyDataPathGetter {
public:
    std::string GetPath() const override;
};

// Desktop: a configured folder. `--legacy-data DIR` (SetPath), else $LETTERBLOOM_LEGACY_DATA,
// else $XDG_DATA_HOME/lexicove (~/.local/share/lexicove), where a desktop copy of the older
// edition kept its database.
class DesktopLegacyDataFolder final : public LegacyDataPathGetter {
public:
    static constexpr const char* kEnv = "LETTERBLOOM_LEGACY_DATA";
    std::string GetPath() const override;

    // An empty folder restores the default.
    static void SetPath(std::string folder);
    static std::string DefaultPath();
};

// The getter of the platform the game was built for.
const LegacyDataPathGetter& PlatformLegacyDataPathGetter();

} // namespace game
