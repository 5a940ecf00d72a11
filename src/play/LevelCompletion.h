#pragma once
#include "core/SceneParameters.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game {

class AchievementsChecker;
class GameController;
class LevelRecords;

// When a level counts as complete, what completing it gives and opens, and where the player
// goes next: the records' side of finishing a level. The game scene shows the button, the
// popups and the ads around it. `records` and `parameters` are the scene's own and outlive
// this object.
class LevelCompletion {
public:
    LevelCompletion(LevelRecords& records, const GameSceneParameters& parameters);

    // Hints given for completing a level (remote configuration, else the economy record).
    static std::int32_t GetHintsCountForOpenNextLevel();
    // True when no more words are left to guess than the left-to-guess threshold allows.
    static bool conditionForTryOpenNextLevelIsTrue(const GameController& board);

    // Whether the next-level button is on when the level starts: the next level is open in
    // its record (the last level of the game: always).
    bool NextBtnOnAtStart() const;
    // A level finished now for the first time becomes Completed in its pack record with its
    // hints, and its pack with the pack's reward once every level is Completed; the
    // achievements of a finished level are checked whenever it is finished.
    void CompleteIfFinished(const GameController& board, AchievementsChecker* achievements);
    // Opens the level after this one in its record (level 1 of the next pack after a pack's
    // last level). Notes first whether that level was closed: then the way on is the map.
    void OpenNextLevel();
    // The stored state of the next level is Closed.
    bool NextLevelClosed() const;
    // The game scene's parameters for the level after this one; none past the content's end.
    std::optional<GameSceneParameters> NextLevelParameters() const;
    // Logs the pack pass when the next level lies in a later pack (above pack 1).
    void TryLogPackPassForNextLevel() const;

    // The pack-complete popup's pictures and reward.
    struct PackCompleteView {
        std::string darkSmallIcon;   // the completed pack
        std::string lightSmallIcon;  // the next pack (pack 1 after the last)
        std::int32_t packReward = 0;
    };
    PackCompleteView GetPackCompleteView() const;

    bool passToNextLevelThroughTheMap = false;  // set once the next level was opened from closed
    bool packCompleted = false;                 // finishing this level completed its pack


private:
    LevelRecords& records_;
    const GameSceneParameters& parameters_;
};

} // namespace game
