#pragma once
#include "content/PackConfigData.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"
#include "progress/ProgressRecords.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace engine {
class Button;
class Label;
class Node;
} // namespace engine

namespace game {

class DailyPuzzleBtnVC;
class ItemsListVC;
class LevelData;
class PackBtnVC;
class PackProgressVC;
class PopupsController;
class SignInController;
class SceneFader;

// The controller of the main menu: the packs of the current language as a snapping list of
// pack buttons, the progress panel of the pack at the snap point, the player's score, and the
// settings, achievements and leaderboard buttons.
//
// Start: touches are swallowed (blockTouch) until the picture of the last played pack has
// arrived and the list has snapped to it; then the score shows, the sign-in is tried, the
// progress panel fills and the scene fades in. Pack buttons are built once; a change of pack
// state shows the next time the scene is loaded. Once a tap has chosen the next scene, further
// taps are ignored.
//
// Every callback handed to the list, the pack buttons and popups holds a WeakRef to this
// controller: a report after the scene has gone does nothing.
class MainSC : public engine::Behaviour {
public:
    static constexpr const char* defaultPackBtnId = "defaultPackBtnId";

    // The taps the scene builder connected to this controller's handlers; cut with it.
    engine::ConnectionList builderTaps;
    // Scene values.
    engine::WeakRef<SceneFader> sceneFader;
    engine::WeakRef<engine::Node> blockTouch;
    engine::WeakRef<ItemsListVC> packsListVC;
    engine::WeakRef<engine::Label> scoresLabel;
    engine::WeakRef<PopupsController> popupsController;
    engine::WeakRef<SignInController> signInController;
    engine::WeakRef<PackProgressVC> packProgressVC;
    std::vector<engine::WeakRef<engine::Node>> toDisableObjsWhenGameServicesIsDisabled;
    engine::WeakRef<engine::Button> leaderBtn;
    // The daily puzzle's entry; shown once the language's daily pool is found.
    engine::WeakRef<DailyPuzzleBtnVC> dailyPuzzleBtnVC;

    // Set by code. gameProgressData is a copy of the record as the scene started.
    GameProgressData gameProgressData;
    std::vector<engine::WeakRef<PackBtnVC>> packBtnVCs;

    engine::Routine Start();
    engine::Routine WaitForPackBtnVCsSetupDidFinish();
    engine::Routine SomePackBtnVCNotSetupedYet();
    void UpdatePackProgressVC(std::int32_t packNumber);

    void PackBtnTouched(std::int32_t packNumber, const PackConfigData& packConfigData);
    // Plays today's daily puzzle (DailyPuzzleData::Today, the local date) in the game scene.
    void DailyPuzzleBtnTouched();
    void SetupDailyPuzzleBtn();
    void SettingsBtnTouched();
    void AchievementsBtnTouched();
    void LeaderboardBtnTouched();

    int GetItemsCount(ItemsListVC& itemsListVC);
    engine::Node* SetupCellForIndex(int index, ItemsListVC& itemsListVC);
    void ListScrollStarted(ItemsListVC& itemsListVC);
    void ListScrollEnded(ItemsListVC& itemsListVC);
    void OnHardwareBackBtnTapped();

    // The back key with no popup open asks the application to quit: the platform layer (the
    // program's main loop) listens here and ends the run.
    static engine::Signal<>& ApplicationQuitRequested();

    // True once blockTouch has been lifted (the list is ready for the player).
    bool IsReady() const { return ready_; }
    // The pack button whose pack is `packNumber`, or null.
    PackBtnVC* PackBtnForPack(std::int32_t packNumber) const;
    // Words found and words in all of a pack's levels (cached for the scene's life).
    std::pair<std::int32_t, std::int32_t> GuessedAndAllWords(std::int32_t packNumber);

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    bool ApplyDragThreshold();
    int SnapIndexForPack(std::int32_t packNumber) const;
    bool GameServicesEnabled() const;
    // The scene's sign-in controller, made on first use (the preferences are loaded by then).
    SignInController* SignIn();
    void TryToSignIn();
    void ShowSignInPopup();
    bool Leave();

    engine::ScopedConnection backButton_;
    engine::ConnectionList listEvents_;
    std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> wordsCounts_;
    std::vector<std::shared_ptr<const LevelData>> dailyPool_;  // of the current language
    bool ready_ = false;
    bool leaving_ = false;
};

} // namespace game
