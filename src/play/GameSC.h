#pragma once
#include "core/SceneParameters.h"
#include "engine/core/BindWeak.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"
#include "play/DailyLevelFlow.h"
#include "play/GameAnnouncer.h"
#include "play/LevelCompletion.h"
#include "play/LevelRecords.h"
#include "ui/LevelCompletePopupVC.h"
#include "ui/PackCompletePopupVC.h"
#include "ui/PausePopupVC.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Label;
class Node;
} // namespace engine

namespace game {

class AchievementsChecker;
class BannerSpaceVC;
class AnimationsManager;
class GameController;
class TutorialController;
class HintBtnVC;
class LetterCellVC;
class LevelData;
class LevelProgressData;
class MonsterBtnVC;
class PopupsController;
class SignInController;
class StateButton;
class ReviewController;
class SceneFader;
class StarsController;
class WordCellVC;
class WordData;

// The controller of the game scene, where one level is played: it takes the level to play from
// the game scene's parameter slot, loads the level and its progress records, hands the words
// and letters to the word board, judges every submitted word, spends hints, keeps score and
// stars, completes the level with its rewards and passes on to the next level, directly or
// through the map.
//
// Saving: the level record when the scene is left and when the application is paused (the
// player record too, so the score of the words found since the last save is never lost); the
// pack, game and player records at their moments of change (a spent hint, a completed level).
// Nothing is saved before the startup manager is initialised.
//
// Every callback handed to popups, ads and animations holds a WeakRef to this controller: a
// report that arrives after the scene has gone does nothing.
class GameSC : public engine::Behaviour {
public:
    using SceneParameters = GameSceneParameters;

    GameSC();
    ~GameSC() override;

    // The taps the scene builder connected to this controller's handlers; cut with it.
    engine::ConnectionList builderTaps;
    // Scene values.
    engine::WeakRef<SceneFader> sceneFader;
    engine::WeakRef<AnimationsManager> animationsManager;
    engine::WeakRef<PopupsController> popupsController;
    engine::WeakRef<SignInController> signInController;  // made when the scene starts
    engine::WeakRef<PopupsController> monsterPopupsController;
    engine::WeakRef<GameController> gameController;
    engine::WeakRef<StarsController> starsController;
    engine::WeakRef<ReviewController> reviewController;
    engine::WeakRef<AchievementsChecker> achievementChecker;
    engine::WeakRef<StateButton> nextLevelBtn;  // shown only while on
    engine::WeakRef<HintBtnVC> hintBtnVC;
    engine::WeakRef<engine::Label> levelNumberLabel;
    engine::WeakRef<engine::Label> scoresLabel;
    // "Bonus words: N" of the level: grows with every new extra word the player finds.
    engine::WeakRef<engine::Label> bonusWordsLabel;
    engine::WeakRef<engine::Image> bgImage;
    engine::WeakRef<engine::Node> blockTouches;
    engine::WeakRef<MonsterBtnVC> monsterBtnVC;
    engine::WeakRef<engine::Button> leaderBtn;
    engine::WeakRef<BannerSpaceVC> bannerSpace;  // the content's band above the banner
    float autoHidePopupsTime = 2.5f;
    // Sound catalogue names.
    std::string openLetter, wordGuessed, wordFail, levelCompleted, openLevel, purchase;
    // The level played when the scene is opened without parameters; none: the last played
    // level of the game record (how the game starts until the pack list and the map exist).
    std::optional<SceneParameters> debugSceneParameters;
    // The picture shown when the pack's background cannot be found.
    std::string fallbackBackground = "ui/background";

    // Stores the parameters in the slot and opens the game scene.
    static void LoadStandartLevel(const SceneParameters& sceneParameters);

    // Bound to the scene's buttons.
    void MonsterBtnTapped();
    void PauseBtnTapped();
    void HintBtnTapped();
    void NextLevelBtnTapped();
    void LeaderboardBtnTouched();
    void ShuffleBtnTapped();

    // Helpers of the level's flow.
    void UpdateView();
    void SaveLevelProgress();
    void SavePackProgress();
    void SaveGameProgress();
    void ShowBanner(bool show);
    void PreloadAds();
    void TryShowStorePopup();
    void OnHardwareBackBtnTapped();

    // Hints and score.
    void TryUseHint();
    void UseHint(WordCellVC& wordCellVC, LetterCellVC& letterCellVC);
    void ModifyScores(std::int32_t amount);
    void NewStarOpened(std::int32_t openedStarsCount);

    // Completing the level and passing on.
    void ChangeProgressDatasAndTryActivatePassToNextLevelBtn();
    bool conditionForTryOpenNextLevelIsTrue() const;
    void SetupNextBtn();
    void TryOpenNextLevel();
    void OpenNextLevel();
    void ActionsAfterGoodMonsterAnimationEnded();
    void TryShowPopupsForPassToNextLevel();
    void LevelCompletePopupBtnTapped(LevelCompletePopupVC* popup, LevelCompletePopupVC::ButtonType buttonType);
    // "Words of this level" over the level-complete popup (the daily puzzle's: in place of its
    // popup, `closed` bringing that back).
    void ShowWordReview(std::function<void()> closed = {});
    void RememberRefusedWord(const std::string& word);
    void PackCompletePopupBtnTapped(PackCompletePopupVC* popup, PackCompletePopupVC::ButtonType buttonType);
    void TryShowPassToNextLevelPopupForAdView();
    void TryPassToNextLevelForViewRewardedAd(bool adIsReadyForShow);
    void PassToNextLevelFromPopupViewAdForPass(bool adIsReadyForShow, bool adViewed);
    void PassToNextLevelWithTryLogEventPackPass();
    void PassToNextLevel();

    // The daily puzzle (the scene's parameters carry a daily level; see DailyLevelFlow).
    bool IsDailyPuzzle() const { return daily_.Active(); }
    using DailyOutcome = DailyLevelFlow::Outcome;
    // None until the day is recorded.
    const std::optional<DailyOutcome>& DailyPuzzleOutcome() const { return daily_.CurrentOutcome(); }

    // State, for the keyboard, the bot and tests.
    bool IsReady() const { return ready_; }
    bool TouchesBlocked() const;
    bool NextLevelBtnIsOn() const;
    bool PackCompleted() const { return completion_.packCompleted; }
    bool PassToNextLevelThroughTheMap() const { return completion_.passToNextLevelThroughTheMap; }
    const SceneParameters& CurrentSceneParameters() const { return sceneParameters; }
    const std::shared_ptr<const LevelData>& CurrentLevelData() const { return records_.levelData; }
    const std::shared_ptr<LevelProgressData>& CurrentLevelProgressData() const { return records_.levelProgressData; }
    // Hint flights in the air.
    int HintFlightsInAir() const;
    // The mascot button takes a submission now (it is not while a hint is in flight).
    bool CanSubmit() const { return MonsterCanSubmit(); }

protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    // The scene's tutorial, given the controls it points at that it was not built with.
    TutorialController* Tutorial();
    engine::Routine StartRoutine();
    // The records a level's start writes (the last played level, the play time) wait until the
    // fade-in is over: each save waits on the disk, and the first frames must not. Written at
    // once if the scene ends or the application pauses before that.
    void SaveStartRecords();
    bool InitializeSceneWithParameters();
    void LoadBackground();
    void FadeIn();
    void ExitScene();
    void OnApplicationPause(bool paused);

    void InputWordChanged(const std::shared_ptr<WordData>& wordData, const std::string& word);
    void ShowWordDescription(const std::shared_ptr<WordData>& wordData);
    void SomeBtnFromPausePopupTouched(PausePopupVC::ButtonType buttonType);
    void ShowMonsterPopup(const std::string& messageKey, int emotion, bool withCircles);
    void HideMonsterPopups();
    // The joy jump with its finish callback, which always runs once: when the jump ends, when
    // it cannot start (the monster is hidden, or a jump is already running, whose end then
    // runs both), or when the monster is hidden while it jumps. A face has no callback.
    void PlayMonsterGood(std::function<void()> finishCallback);
    void PlayMonsterFail();
    void RunPendingGoodCallbacks();
    void SetMonsterActive(bool active);
    void SetMonsterInteractable(bool interactable);
    bool MonsterCanSubmit() const;
    void PlaySound(const std::string& soundName);
    void PlayWordGuessedAnimation(WordCellVC* wordCellVC);
    void OpenMapOfCurrentPack(bool showAnimationMoveToNextLevel);
    void TryOpenStar();

    SceneParameters sceneParameters;
    std::map<std::string, std::string> wordDescriptionsDictionary;
    // Words the dictionary refused in this level, newest last, for the review's missing-word reports.
    std::vector<std::string> refusedWords_;
    LevelRecords records_;
    LevelCompletion completion_{records_, sceneParameters};
    bool ready_ = false;
    bool passing_ = false;  // a pass to the next level has been asked for
    DailyLevelFlow daily_{records_, sceneParameters, popupsController,
                          {engine::bindWeak(this, &GameSC::UpdateView), engine::bindWeak(this, &GameSC::SetMonsterActive),
                           engine::bindWeak(this, &GameSC::ShowWordReview)}};
    GameAnnouncer announcer_;
    bool fadedIn_ = false;
    bool startRecordsPending_ = false;
    // Finish callbacks of the mascot's joy jump that has not ended yet (see PlayMonsterAnimation).
    std::vector<std::function<void()>> pendingGoodCallbacks_;

    engine::ConnectionList boardConnections_;
    engine::ScopedConnection backButton_;
    engine::ScopedConnection appPause_;
    // The banner asked for before it had loaded is shown once it has.
    bool bannerWanted_ = false;
    bool bannerOnScreen_ = false;
    engine::ConnectionList adConnections_;
    // Holds the background picture's load; its holder goes with the scene.
};

} // namespace game
