#pragma once
#include "core/ProgressStates.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Button;
class Label;
class Node;
} // namespace engine

namespace game {

// The testers' level-completion tool, for the content of the current language: pick a pack and
// a level, and Apply marks every level up to that one as completed in the stored progress
// (all earlier packs whole), opening the level after it, or the next pack when the chosen
// level is the pack's last. Screens that show progress see it the next time they are built.
class SetCompleteLevelsCheatVC : public engine::Behaviour {
public:
    // The most levels a pack is handled with.
    static constexpr std::int32_t kLevelsPerPack = 45;

    // A list of decimal options stepped through with two arrow buttons; `value` is the index of
    // the selected option.
    struct Dropdown {
        std::vector<std::string> options;
        int value = 0;
        engine::WeakRef<engine::Label> captionText;
        engine::WeakRef<engine::Button> previousButton;
        engine::WeakRef<engine::Button> nextButton;
        std::string captionKey;  // localized text with "{0}" for the option

        void ClearOptions();
        void AddOptions(const std::vector<std::string>& more);
        void RefreshShownValue();
    };

    Dropdown packsDropdown;
    Dropdown levelsDropdown;
    engine::WeakRef<engine::Button> applyButton;

    // Builds the tool's view (pickers and Apply) under `parent`; returns its node.
    static engine::Node& BuildView(engine::Node& parent);

    // Bound to the pack list's change: fills the level list with the levels of pack i + 1.
    void PackSetted(int indexOfValueChanged);
    void ApplyBtnTapped();
    // Loads the level's stored record; Completed opens all its words; saves it.
    static void SetLevelState(std::int32_t packNumber, std::int32_t levelNumber, LevelState levelState);

    // Selects an option by index (clamped), as a player's steps do.
    void SelectPack(int index);
    void SelectLevel(int index);

protected:
    void onEnable() override;

private:
    void FillPacks();
    void Step(Dropdown& dropdown, int by);

    bool filled_ = false;
    engine::ConnectionList taps_;
};

} // namespace game
