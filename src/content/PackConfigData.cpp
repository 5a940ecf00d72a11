/*
 * Fills the pack configuration records by passing a ConfigFieldReader down the nesting: a record
 * reads its own fields, and a nested one gets a child reader. Children share the parent's problem
 * list, so complaints from any depth end up together.
 */
#include "content/PackConfigData.h"

#include "content/ConfigFieldReader.h"

#include <nlohmann/json.hpp>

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
        // The path grows with the nesting: below "packs[1]" it becomes "packs[1].levelConfigData",
        // while at the top there is no leading dot.
        ConfigFieldReader child(*level, r.Where().empty() ? "levelConfigData" : r.Where() + ".levelConfigData",
                                r.Problems());
        levelConfigData.FillDataFrom(child);
    }
    r.Enum("rewardCompleteType", rewardCompleteType);
    r.Int("rewardCount", rewardCount);
    r.Int("id", id);
    r.Text("nameKey", nameKey);
    std::vector<ArtConfig> arts;
    r.ForEach("artConfigs", [&](const Json& e, const std::string& where) {
        if (!e.is_object()) {
            r.Problems().push_back(where + ": not a map");
            return;
        }
        ConfigFieldReader child(e, where, r.Problems());
        arts.emplace_back().FillDataFrom(child);
    });
    // A list without usable entries leaves the earlier artConfigs in place; otherwise the new list
    // replaces them whole.
    if (!arts.empty()) artConfigs = std::move(arts);
    r.TextList("pieceOfMapAddresses", pieceOfMapAddresses);
    r.Text("gameSceneBackgroundImgAddress", gameSceneBackgroundImgAddress);
    r.Text("iconImgAddress", iconImgAddress);
    r.Text("darkSmallIconImgAddress", darkSmallIconImgAddress);
    r.Text("lightSmallIconImgAddress", lightSmallIconImgAddress);
}

} // namespace game
