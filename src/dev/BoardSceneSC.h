#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"

#include <cstdint>
#include <memory>

namespace engine {
class Button;
class Label;
} // namespace engine

namespace game {

class GameController;
class LevelData;
class LevelProgressData;

// Controller of the development scene "BoardScene": one English level of the packaged content
// (pack 1 level 1 unless the game scene's parameter slot names another) on the word board,
// with a few words already open, playable with the scene's shuffle, check and hint buttons.
// Works without the startup managers and writes no progress: the level's record lives only
// in this scene.
class BoardSceneSC : public engine::Behaviour {
public:
    // Scene values.
    engine::WeakRef<GameController> gameController;
    engine::WeakRef<engine::Label> titleLabel;
    engine::WeakRef<engine::Label> progressLabel;
    engine::WeakRef<engine::Button> shuffleButton;
    engine::WeakRef<engine::Button> checkButton;
    engine::WeakRef<engine::Button> hintButton;
    bool openSomeWords = true;  // a few words open, one word selected, as a picture of play

    // The record the board plays on (its WordData objects are the board's).
    const std::shared_ptr<LevelProgressData>& LevelProgress() const { return levelProgress; }
    const std::shared_ptr<const LevelData>& Level() const { return levelData; }

    void ShuffleBtnTapped();
    // Opens the input word when it is a word of the level still to find; clears the input of
    // a word already found; leaves anything else in place to be corrected.
    void CheckBtnTapped();
    // Chooses a closed letter of the selected word (else of a random word) and opens it a
    // moment later, as the game's hint flight would.
    void HintBtnTapped();

protected:
    void start() override;

private:
    void UpdateView();

    std::shared_ptr<const LevelData> levelData;
    std::shared_ptr<LevelProgressData> levelProgress;
    engine::ConnectionList connections_;
};

} // namespace game
