#pragma once
#include "content/ConfigEnums.h"
#include "engine/core/Object.h"
#include "engine/node/Component.h"

#include <cstdint>
#include <string>

namespace engine {
class Image;
class Label;
class Node;
} // namespace engine

namespace game {

// The progress panel of the pack list: how many of a pack's words are found ("12 of 340"), a
// bar filled by that share (its horizontal scale), and the reward the pack gives when
// completed ("+3" beside a hint picture).
class PackProgressVC : public engine::Component {
public:
    static constexpr const char* ofSymbolKey = "kOf";

    engine::WeakRef<engine::Image> rewardImg;
    std::string hintRewardImg = "ui/bulb";
    engine::WeakRef<engine::Label> guessedWordsCountLabel;
    engine::WeakRef<engine::Label> rewardCountLabel;  // its parent is the reward group
    engine::WeakRef<engine::Node> progressState;       // horizontal scale = share found

    // A pack without words shows an empty bar; counts outside 0..all are shown as given with
    // the bar clamped to empty or full.
    void UpdateView(RewardCompleteType rewardType, std::int32_t rewardCount, std::int32_t guessedWordsInPack,
                    std::int32_t allWordsInPack);
    void SetActiveReward(bool isActive);
};

} // namespace game
