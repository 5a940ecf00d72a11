#pragma once
#include "core/SceneParameters.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {
class Node;
} // namespace engine

namespace game {

class LevelRecords;
class PopupsController;

// The daily puzzle played in the game scene (its parameters carry a daily level): hints and
// scores follow the economy as in any level, but no pack, level or game record is read or
// written. Once every word is found the day is recorded (streak, best score; the reward only
// the first time for a day, never for a day at or before the latest one rewarded), a popup
// says so, and its button leads back to the pack list (analytics hears of it then, by the day
// and never by a pack or level); its other button opens the word review, which brings the
// popup back as it closes.
//
// The game scene owns it and asks it at its seams; `records`, `parameters` and `popups` are the
// scene's own and outlive it. The hooks are the scene's view refresh and mascot switch.
class DailyLevelFlow : public engine::Object {
public:
    struct Hooks {
        std::function<void()> updateView;
        std::function<void(bool)> setMonsterActive;
        // "Words of this level"; the callback runs as it closes.
        std::function<void(std::function<void()>)> showWordReview;
    };
    // What completing the daily puzzle gave: hints (0 when the day had been rewarded) and the
    // streak.
    struct Outcome {
        bool rewarded = false;
        std::int32_t hints = 0;
        std::int32_t streak = 0;
        std::int32_t score = 0;
    };

    DailyLevelFlow(LevelRecords& records, const GameSceneParameters& parameters,
                   const engine::WeakRef<PopupsController>& popups, Hooks hooks);

    // The scene plays the daily puzzle.
    bool Active() const;
    // Counts a change of score towards the day's score (nothing outside the daily puzzle).
    void AddScore(std::int32_t amount);
    // Records the day once; the popup follows when the mascot's joy jump ends, else shortly
    // after on `sceneNode`'s clock.
    void Complete(engine::Node& sceneNode);
    // The popup of the recorded day, once (again after the word review).
    void ShowCompletePopup();
    // Opens the pack list, where the daily puzzle is reached from; false when this build has none.
    static bool BackToPackList();

    // None until the day is recorded.
    const std::optional<Outcome>& CurrentOutcome() const { return outcome_; }

private:
    LevelRecords& records_;
    const GameSceneParameters& parameters_;
    const engine::WeakRef<PopupsController>& popups_;
    Hooks hooks_;
    std::int32_t score_ = 0;  // the level and extra words found so far
    std::optional<Outcome> outcome_;
    bool popupShown_ = false;
    bool passLogged_ = false;
};

} // namespace game
