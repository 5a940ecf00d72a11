/*
 * Records a finished daily puzzle, pays its reward and shows the closing popup. AddScore gathers
 * the score while the level is played, Complete turns it into the outcome, and ShowCompletePopup
 * builds its text from that outcome, so it does nothing before Complete has run. Delayed and
 * button callbacks hold weak references, because the flow may be gone by the time they run.
 */
#include "play/DailyLevelFlow.h"

#include "app/GameScenesManager.h"
#include "content/ButtonConfig.h"
#include "content/LevelData.h"
#include "core/SystemLanguage.h"
#include "engine/core/Log.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/World.h"
#include "play/LevelCompletion.h"
#include "play/LevelRecords.h"
#include "progress/DailyPuzzleData.h"
#include "progress/PlayerData.h"
#include "services/AnalyticsHelper.h"
#include "settings/LocalizedText.h"
#include "ui/MessagePopupVC.h"
#include "ui/PopupsController.h"

#include <string>
#include <vector>

namespace game {
namespace {

using engine::Log;

} // namespace

DailyLevelFlow::DailyLevelFlow(LevelRecords& records, const GameSceneParameters& parameters,
                               const engine::WeakRef<PopupsController>& popups, Hooks hooks)
    : records_(records), parameters_(parameters), popups_(popups), hooks_(std::move(hooks)) {}

bool DailyLevelFlow::Active() const { return records_.IsDaily(); }

void DailyLevelFlow::AddScore(std::int32_t amount) {
    // The amount is a change, so a negative one lowers the day's score.
    if (Active()) score_ += amount;
}

void DailyLevelFlow::Complete(engine::Node& sceneNode) {
    // A stored outcome marks the day as recorded, so a second call can neither pay the hints again
    // nor start another timer.
    if (outcome_ || !records_.levelData || !records_.playerData) return;
    const std::string languageId = LanguageIdStringForType(records_.levelData->Language());
    DailyPuzzleData daily = DailyPuzzleData::Load();
    Outcome outcome;
    outcome.score = score_;
    // SolveDay works on the loaded record in memory; the result reaches storage only with
    // daily.Save() below.
    outcome.rewarded = daily.SolveDay(languageId, parameters_.dailyDayNumber, score_) == DailyPuzzleData::Result::Rewarded;
    if (outcome.rewarded) {
        // A finished level's hints, by the economy's rule for any level.
        outcome.hints = LevelCompletion::GetHintsCountForOpenNextLevel();
        // Uses the same number that the popup later shows, so the text and the payment agree.
        records_.playerData->ModifyHints(outcome.hints);
        records_.SavePlayerData();
    }
    // Read after SolveDay, so that the streak reflects the day just solved.
    outcome.streak = daily.Get(languageId).streak;
    records_.ForgetDailyBoard();
    if (!daily.Save()) Log::error("GameSC: the daily puzzle's record was not saved");
    Log::message("Daily puzzle " + languageId + " day " + std::to_string(parameters_.dailyDayNumber) +
                 (outcome.rewarded ? " rewarded" : " already rewarded") + ", streak " + std::to_string(outcome.streak));
    // Set before the view refresh and the timer, since CurrentOutcome and ShowCompletePopup both
    // depend on it.
    outcome_ = outcome;
    if (hooks_.updateView) hooks_.updateView();
    // The mascot's joy jump shows the popup when it ends; without one (the mascot hidden, or
    // the jump already over) this does, a moment later.
    engine::WeakRef<DailyLevelFlow> self(this);
    // This timer and the mascot's jump may both ask for the popup; popupShown_ turns the later
    // request into a no-op.
    engine::tweens().delayedCall(sceneNode, 1.5f, [self] {
        if (DailyLevelFlow* s = self.get()) s->ShowCompletePopup();
    });
}

void DailyLevelFlow::ShowCompletePopup() {
    PopupsController* popups = popups_.get();
    // Leaving here keeps popupShown_ false, so a call that came too early does not use up the one
    // showing.
    if (!popups || !outcome_ || popupShown_) return;
    popupShown_ = true;
    popups->HideAllPopups();
    if (hooks_.setMonsterActive) hooks_.setMonsterActive(false);
    MessagePopupVC* popup = popups->Create<MessagePopupVC>();
    if (!popup) return;
    std::vector<std::string> lines;
    lines.push_back(outcome_->rewarded ? LocalizedText::T("kDailyPuzzleReward", std::to_string(outcome_->hints))
                                       : LocalizedText::T("kDailyPuzzleAlreadyRewarded"));
    lines.push_back(LocalizedText::T("kDailyPuzzleStreak", std::to_string(outcome_->streak)));
    std::vector<ButtonConfig> buttons;
    engine::WeakRef<DailyLevelFlow> self(this);
    // The review button appears only when the scene supplied the hook, which its callback then
    // calls without another check.
    if (hooks_.showWordReview)
        buttons.emplace_back(LocalizedText::T("kWordsOfThisLevel"), ButtonColor::Brown, [self] {
            DailyLevelFlow* s = self.get();
            if (!s) return;
            s->hooks_.showWordReview([self] {
                if (DailyLevelFlow* again = self.get()) {
                    // Clearing the flag lets ShowCompletePopup pass its own guard and build the
                    // popup afresh from the same outcome_.
                    again->popupShown_ = false;
                    again->ShowCompletePopup();
                }
            });
        });
    buttons.emplace_back(LocalizedText::T("kDailyPuzzleBackToPacks"), ButtonColor::Orange, [self] {
        // The popup can come back after the word review, so passLogged_ is kept in the flow, not
        // in the popup, to log the pass once.
        if (DailyLevelFlow* s = self.get(); s && !s->passLogged_) {
            s->passLogged_ = true;
            AnalyticsHelper::LogDailyPuzzlePass(DailyPuzzleData::DayText(s->parameters_.dailyDayNumber));
        }
        // Outside the condition and static, so the button still leads back when the flow itself
        // has gone.
        BackToPackList();
    });
    popup->Setup(LocalizedText::T("kDailyPuzzleSolved"), lines, std::move(buttons), "", engine::TextAlign::Center);
    popup->SetDarkBG();
    popup->Show();
}

bool DailyLevelFlow::BackToPackList() {
    // The scene is looked up first, so a build without the main menu scene gets false and no load
    // is attempted.
    const bool registered = engine::World::exists() &&
                            engine::World::current().scenes().has(std::string(enumName(SceneType::MainMenuScene)));
    if (registered) GameScenesManager::Load(SceneType::MainMenuScene);
    return registered;
}

} // namespace game
