#pragma once
#include "content/ConfigEnums.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class ConfigFieldReader;

// Star thresholds of a level: one percentage of guessed words per star, in star order.
class LevelConfigData {
public:
    const std::vector<std::int32_t>& PercentageOfWordsInTaskForStarReceived() const {
        return percentageOfWordsInTaskForStarReceived;
    }
    void FillDataFrom(ConfigFieldReader& reader);

    std::vector<std::int32_t> percentageOfWordsInTaskForStarReceived;
};

// An artefact shown on a pack's map, carried by the map button of one level.
class ArtConfig {
public:
    const std::string& Key() const { return key; }
    std::int32_t LevelNumber() const { return levelNumber; }
    const std::string& MiniImgAddress() const { return miniImgAddress; }
    void FillDataFrom(ConfigFieldReader& reader);

    std::string key;
    std::int32_t levelNumber = 0;
    std::string miniImgAddress;
};

// Configuration of one pack: stars, reward, theme (which map it shows) and its pictures.
class PackConfigData {
public:
    const LevelConfigData& LevelConfig() const { return levelConfigData; }
    RewardCompleteType RewardType() const { return rewardCompleteType; }
    std::int32_t RewardCount() const { return rewardCount; }
    std::int32_t Id() const { return id; }
    const std::string& NameKey() const { return nameKey; }
    const std::vector<ArtConfig>& ArtConfigs() const { return artConfigs; }
    const std::vector<std::string>& PieceOfMapAddresses() const { return pieceOfMapAddresses; }
    const std::string& GameSceneBackgroundImgAddress() const { return gameSceneBackgroundImgAddress; }
    const std::string& IconImgAddress() const { return iconImgAddress; }
    const std::string& DarkSmallIconImgAddress() const { return darkSmallIconImgAddress; }
    const std::string& LightSmallIconImgAddress() const { return lightSmallIconImgAddress; }

    void FillDataFrom(ConfigFieldReader& reader);
    // What the build's configuration gives pack `packNumber` (tools/convert/make_pack_configs.py
    // writes the same; keep the two in step): a damaged configuration falls back to it.
    static PackConfigData ShippedDefault(std::int32_t packNumber);

    LevelConfigData levelConfigData;
    RewardCompleteType rewardCompleteType = RewardCompleteType::Hint;
    std::int32_t rewardCount = 0;
    std::int32_t id = 0;
    std::string nameKey;
    std::vector<ArtConfig> artConfigs;
    std::vector<std::string> pieceOfMapAddresses;
    std::string gameSceneBackgroundImgAddress;
    std::string iconImgAddress;
    std::string darkSmallIconImgAddress;
    std::string lightSmallIconImgAddress;
};

} // namespace game
