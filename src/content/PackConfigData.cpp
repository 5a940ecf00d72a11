/*
 * Fills pack configurations from decoded JSON through a ConfigFieldReader, or builds a complete
 * one from the pack number alone. Nested records get a child reader that shares the parent's
 * problem list, so one list gathers the problems of the whole pack.
 */
#include "content/PackConfigData.h"

#include "content/ConfigFieldReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace game {

void LevelConfigData::FillDataFrom(ConfigFieldReader& r) {
    r.IntList("percentageOfWordsInTaskForStarReceived", percentageOfWordsInTaskForStarReceived);
}

void ArtConfig::FillDataFrom(ConfigFieldReader& r) {
    r.Text("key", key);
    r.Int("levelNumber", levelNumber);
    r.Text("miniImgAddress", miniImgAddress);
}

void PackConfigData::FillDataFrom(ConfigFieldReader& r) {
    if (const Json* level = r.Record("levelConfigData")) {
        // The child's path extends the parent's with a dot, or starts at the bare key when the
        // parent has none.
        ConfigFieldReader child(*level, r.Where().empty() ? "levelConfigData" : r.Where() + ".levelConfigData",
                                r.Problems());
        levelConfigData.FillDataFrom(child);
    }
    r.Enum("rewardCompleteType", rewardCompleteType);
    r.Int("rewardCount", rewardCount);
    r.Int("id", id);
    r.Text("nameKey", nameKey);
    // Entries are gathered aside, and the current artConfigs are replaced only if at least one
    // entry was a map.
    std::vector<ArtConfig> arts;
    r.ForEach("artConfigs", [&](const Json& e, const std::string& where) {
        if (!e.is_object()) {
            r.Problems().push_back(where + ": not a map");
            return;
        }
        ConfigFieldReader child(e, where, r.Problems());
        arts.emplace_back().FillDataFrom(child);
    });
    if (!arts.empty()) artConfigs = std::move(arts);
    r.TextList("pieceOfMapAddresses", pieceOfMapAddresses);
    r.Text("gameSceneBackgroundImgAddress", gameSceneBackgroundImgAddress);
    r.Text("iconImgAddress", iconImgAddress);
    r.Text("darkSmallIconImgAddress", darkSmallIconImgAddress);
    r.Text("lightSmallIconImgAddress", lightSmallIconImgAddress);
}

PackConfigData PackConfigData::ShippedDefault(std::int32_t packNumber) {
    constexpr std::int32_t kThemes = 5, kMapPieces = 4;
    constexpr std::int32_t kArtLevels[] = {15, 30, 45};
    // Numbers below 1 count as pack 1; a negative one would otherwise give a negative remainder
    // below.
    const std::int32_t n = std::max(packNumber, 1);
    // Themes repeat every five packs: pack 5 gives 5, pack 6 gives 1 again.
    const std::int32_t theme = (n - 1) % kThemes + 1;
    const std::string t = std::to_string(theme);
    const std::string base = "maps/theme_" + t;
    PackConfigData c;
    c.levelConfigData.percentageOfWordsInTaskForStarReceived = {30, 60, 90};
    c.rewardCompleteType = RewardCompleteType::Hint;
    // Packs 1 to 4 give 3, packs 5 to 8 give 4, and from pack 21 on it stays at 8.
    c.rewardCount = std::min(3 + (n - 1) / 4, 8);
    // The id is the theme, so packs 1 and 6 share it, while the name key keeps the pack's own
    // number.
    c.id = theme;
    c.nameKey = "kPackName_" + std::to_string(n);
    for (std::int32_t k = 0; k < 3; ++k)
        c.artConfigs.push_back({"art_" + t + "_" + std::to_string(k + 1), kArtLevels[k],
                                base + "/art_" + std::to_string(k + 1) + "_mini"});
    for (std::int32_t k = 1; k <= kMapPieces; ++k) c.pieceOfMapAddresses.push_back(base + "/piece_" + std::to_string(k));
    c.gameSceneBackgroundImgAddress = "backgrounds/game_theme_" + t;
    c.iconImgAddress = "packs/icon_theme_" + t;
    c.darkSmallIconImgAddress = "packs/icon_small_dark_theme_" + t;
    c.lightSmallIconImgAddress = "packs/icon_small_light_theme_" + t;
    return c;
}

} // namespace game
