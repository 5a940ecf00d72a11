/*
 * Shows one pack's word counts, reward and progress on the panel. UpdateView looks up each widget
 * through its weak reference and skips one that is gone, so the remaining widgets are still filled
 * in. It does not touch the reward group's visibility, which SetActiveReward sets on its own.
 */
#include "map/PackProgressVC.h"

#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "settings/LocalizedText.h"

#include <algorithm>

namespace game {

void PackProgressVC::UpdateView(RewardCompleteType rewardType, std::int32_t rewardCount, std::int32_t guessed,
                                std::int32_t all) {
    if (rewardType == RewardCompleteType::Hint) {
        if (engine::Image* img = rewardImg.get()) img->sprite = hintRewardImg;
        if (engine::Label* l = guessedWordsCountLabel.get())
            l->setText(std::to_string(guessed) + " " + LocalizedText::T(ofSymbolKey) + " " + std::to_string(all));
    }
    if (engine::Label* l = rewardCountLabel.get()) {
        // Appended, not "+" + text: GCC 12 raises a false -Wrestrict alarm in std::string's insert.
        std::string reward = "+";
        reward += std::to_string(rewardCount);
        l->setText(reward);
    }
    if (engine::Node* bar = progressState.get()) {
        // No words: nothing to fill (and no division by zero).
        float share = all > 0 ? static_cast<float>(guessed) / static_cast<float>(all) : 0.0f;
        // 12 of 340 gives about 0.035; 350 of 340 would give 1.03 and stretch the bar past its
        // full width.
        share = std::clamp(share, 0.0f, 1.0f);
        bar->rect().localScale = {share, 1, 1};
    }
}

void PackProgressVC::SetActiveReward(bool isActive) {
    // Switches the label's parent, so whatever shares that group appears and disappears with the
    // number.
    if (engine::Label* l = rewardCountLabel.get())
        if (engine::Node* group = l->node().parent()) group->setActive(isActive);
}

} // namespace game
