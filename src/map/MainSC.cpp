/*
 * Runs the main menu from loading to leaving. Start waits for the managers, loads the progress,
 * fills the pack list and the daily entry, then hands over to a second routine. That one waits for
 * the last played pack's card, snaps the list to it, lets touches through and fades the scene in.
 * Later the list's scroll events hide and refill the progress panel, and taps that open another
 * scene pass through Leave, which lets just one of them succeed. The pack buttons collected while
 * the list loads link pack numbers to list positions, which differ when a pack has no
 * configuration.
 */
#include "map/MainSC.h"

#include "app/DeviceEventsManager.h"
#include "app/GameScenesManager.h"
#include "app/SceneFader.h"
#include "app/StartupManager.h"
#include "content/DailyPuzzlePool.h"
#include "content/GameData.h"
#include "content/GameDataManager.h"
#include "content/LevelData.h"
#include "content/WordData.h"
#include "core/SceneParameters.h"
#include "engine/core/BindWeak.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/node/Button.h"
#include "engine/node/EventSystem.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "map/DailyPuzzleBtnVC.h"
#include "map/PackBtnVC.h"
#include "map/PackProgressVC.h"
#include "progress/DailyPuzzleData.h"
#include "progress/PlayerData.h"
#include "progress/ProgressProviders.h"
#include "services/GameServicesManagerWrapper.h"
#include "settings/MusicDirector.h"
#include "settings/SettingsManager.h"
#include "ui/ItemsListVC.h"
#include "ui/PopupsController.h"
#include "ui/SignInController.h"

#include <algorithm>

namespace game {
namespace {

using engine::Log;

} // namespace

// One signal for the whole program, created on first use, so a listener can connect before a menu
// exists and stay connected when it is gone.
engine::Signal<>& MainSC::ApplicationQuitRequested() {
    static engine::Signal<> s;
    return s;
}

void MainSC::start() { startRoutine(Start()); }

void MainSC::onEnable() {
    // Connected only while this component is enabled, so a disabled menu does not answer the back
    // button.
    backButton_ = DeviceEventsManager::HardwareBackBtnTappedEvent().connect(engine::bindWeak(this, &MainSC::OnHardwareBackBtnTapped));
}

void MainSC::onDisable() { backButton_.disconnect(); }

// Returns false when the settings or the event system are not up yet, which tells Start to try
// again after its wait.
bool MainSC::ApplyDragThreshold() {
    SettingsManager* settings = SettingsManager::Instance();
    engine::EventSystem* events = engine::EventSystem::current();
    if (!settings || !settings->IsInitialized() || !events) return false;
    int threshold = settings->AppConfigData().Common().ScrollRectDragBeginTreeshold();
    if (threshold < 0) {
        Log::error("scrollRectDragBeginTreeshold is negative (" + std::to_string(threshold) + "); using 0");
        // A bad configuration value is logged and replaced, so -5 gives 0 and the menu goes on
        // loading.
        threshold = 0;
    }
    events->pixelDragThreshold = threshold;
    return true;
}

bool MainSC::GameServicesEnabled() const { return GameServicesManagerWrapper::Enabled(); }

engine::Routine MainSC::Start() {
    // The configuration comes with the settings manager: before it is up, the threshold is set
    // as soon as it is (touches are swallowed until then anyway).
    const bool thresholdSet = ApplyDragThreshold();
    // The panel has no pack to describe yet, and taps must wait until the list and its data are
    // there.
    if (PackProgressVC* panel = packProgressVC.get()) panel->node().setActive(false);
    if (engine::Node* block = blockTouch.get()) block->setActive(true);

    engine::Routine ready = StartupManager::WaitForInstanceCreatedAndInitialized();
    co_await std::move(ready);
    MusicDirector::Request(MusicMood::Calm);
    // Tried again only if the first attempt came too early; the managers are initialized by now.
    if (!thresholdSet) ApplyDragThreshold();

    GameDataManager* data = GameDataManager::Instance();
    // Without game data the progress record keeps its initial state and the menu still opens.
    if (data && data->GameData()) gameProgressData = data->GameProgressDataProvider().LoadData(*data->GameData());

    if (ItemsListVC* list = packsListVC.get()) {
        // The list keeps these callbacks, so they hold the controller weakly. Once it is gone they
        // report no items and no cell instead of reaching into a destroyed object.
        engine::WeakRef<MainSC> self(this);
        list->Setup(
            [self](ItemsListVC& l) {
                MainSC* s = self.get();
                return s ? s->GetItemsCount(l) : 0;
            },
            [self](int index, ItemsListVC& l) -> engine::Node* {
                MainSC* s = self.get();
                return s ? s->SetupCellForIndex(index, l) : nullptr;
            });
        // SetupCellForIndex appends to this vector during the reload. Entries left from before
        // would shift the positions that SnapIndexForPack returns.
        packBtnVCs.clear();
        list->ReloadCells();
        // Connected after the reload, so scroll events raised while the cells are built do not
        // touch the progress panel.
        listEvents_ += list->ListDidStartScrolling.connect(engine::bindWeak(this, &MainSC::ListScrollStarted));
        listEvents_ += list->ListDidStopScrolling.connect(engine::bindWeak(this, &MainSC::ListScrollEnded));
    } else {
        Log::error("MainSC: no pack list");
    }

    SetupDailyPuzzleBtn();

    if (!GameServicesEnabled()) {
        if (engine::Button* b = leaderBtn.get()) b->interactable = false;
        for (auto& w : toDisableObjsWhenGameServicesIsDisabled)
            if (engine::Node* n = w.get()) n->setActive(false);
    }

    // Started last, because it looks up the last played pack among the buttons that the reload has
    // just collected.
    startRoutine(WaitForPackBtnVCsSetupDidFinish());
}

int MainSC::SnapIndexForPack(std::int32_t packNumber) const {
    // Packs without configuration have no cell, so positions and pack numbers can differ:
    // look for the pack itself, and fall back to the nearest position.
    for (std::size_t i = 0; i < packBtnVCs.size(); ++i)
        if (PackBtnVC* b = packBtnVCs[i].get(); b && b->PackNumber() == packNumber) return static_cast<int>(i);
    // Must stand before the clamp: without buttons the upper bound would be -1, below the lower
    // one, which std::clamp does not allow.
    if (packBtnVCs.empty()) return -1;
    // With cells for packs 1, 2 and 4, pack 4 is found above at position 2. Pack 3 has no cell and
    // gives 3 - 1 = 2, which is pack 4's card; pack 9 is cut from 8 to 2.
    return std::clamp(packNumber - 1, 0, static_cast<int>(packBtnVCs.size()) - 1);
}

// Finds exact matches only and returns null otherwise, unlike SnapIndexForPack, which settles for
// a near position. Buttons that are already gone are skipped.
PackBtnVC* MainSC::PackBtnForPack(std::int32_t packNumber) const {
    for (auto& w : packBtnVCs)
        if (PackBtnVC* b = w.get(); b && b->PackNumber() == packNumber) return b;
    return nullptr;
}

// Waits only for the card that will be shown first, checking once a frame, so the other packs do
// not delay the opening. The weak reference ends the wait if the button is destroyed in the
// meantime.
engine::Routine MainSC::SomePackBtnVCNotSetupedYet() {
    const int index = SnapIndexForPack(gameProgressData.LastPlayedPackNumber());
    if (index < 0) co_return;
    engine::WeakRef<PackBtnVC> button = packBtnVCs[static_cast<std::size_t>(index)];
    while (button && !button->IsInitialized()) co_await engine::nextFrame();
}

engine::Routine MainSC::WaitForPackBtnVCsSetupDidFinish() {
    engine::Routine waitPicture = SomePackBtnVCNotSetupedYet();
    co_await std::move(waitPicture);

    const std::int32_t lastPlayed = gameProgressData.LastPlayedPackNumber();
    // Looked up after the wait, because frames have passed and a button may have gone since.
    const int index = SnapIndexForPack(lastPlayed);
    if (ItemsListVC* list = packsListVC.get(); list && index >= 0) list->SnapToCellAtIndex(index, false);

    if (engine::Label* score = scoresLabel.get())
        if (GameDataManager* data = GameDataManager::Instance()) score->setText(std::to_string(data->PlayerData().Scores()));

    if (engine::Node* block = blockTouch.get()) block->setActive(false);
    ready_ = true;

    TryToSignIn();

    PackBtnVC* shown = index >= 0 ? packBtnVCs[static_cast<std::size_t>(index)].get() : nullptr;
    // Describes the card that is really in front, which is another pack than the last played one
    // if that has no cell. With no card at all the last played number is used.
    UpdatePackProgressVC(shown ? shown->PackNumber() : lastPlayed);

    // Comes last, so the list position, score and progress panel are in place before the cover
    // lifts.
    if (SceneFader* fader = sceneFader.get()) fader->FadeIn();
}

// Counts packs, not cells: SetupCellForIndex may still return null for some of these positions.
int MainSC::GetItemsCount(ItemsListVC&) {
    GameDataManager* data = GameDataManager::Instance();
    return data ? data->GetPacksCount() : 0;
}

engine::Node* MainSC::SetupCellForIndex(int index, ItemsListVC& list) {
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return nullptr;
    // List positions start at 0 and pack numbers at 1.
    const std::int32_t packNumber = index + 1;
    const auto& packs = data->GameConfigDataDictionary();
    auto config = packs.find(data->CurrentLanguage());
    // GetPackConfigData falls back to pack 1 for a missing pack: look for the pack itself.
    if (config == packs.end() || !config->second.PackConfigDataDict().count(packNumber)) {
        Log::error("No pack configuration for pack " + std::to_string(packNumber) + "; it has no cell");
        return nullptr;
    }
    engine::Node* cell = list.DequeueReusableCellForIdentifier(defaultPackBtnId);
    if (!cell) return nullptr;
    auto* button = cell->getComponent<PackBtnVC>();
    if (!button) {
        Log::error(std::string("The cell template ") + defaultPackBtnId + " has no PackBtnVC");
        // The cell has already been taken from the list, so it is destroyed rather than left
        // without an owner in the scene.
        cell->destroy();
        return nullptr;
    }
    const PackState state = gameProgressData.GetPackState(packNumber);
    button->Setup(packNumber, config->second.PackConfigDataDict().at(packNumber), state,
                  engine::bindWeak(this, &MainSC::PackBtnTouched));
    // Reached only for a cell that is returned, so the vector has the same order and gaps as the
    // cells in the list.
    packBtnVCs.emplace_back(button);
    return cell;
}

// Walks through the pack's levels and loads the progress of each, so the result is kept per pack
// and reused when the list stops there again. Nothing here drops an entry, so words found later do
// not change a count already made.
std::pair<std::int32_t, std::int32_t> MainSC::GuessedAndAllWords(std::int32_t packNumber) {
    if (auto it = wordsCounts_.find(packNumber); it != wordsCounts_.end()) return it->second;
    std::int32_t guessed = 0, all = 0;
    GameDataManager* data = GameDataManager::Instance();
    auto content = data ? data->GameData() : nullptr;
    if (content) {
        // The default configuration's level count serves as the fallback when the current language
        // has no configuration.
        std::int32_t levels = GameConfigData{}.LevelsCountInPack();
        const auto& configs = data->GameConfigDataDictionary();
        if (auto c = configs.find(data->CurrentLanguage()); c != configs.end()) levels = c->second.LevelsCountInPack();
        for (std::int32_t level = 1; level <= levels; ++level) {
            // Only levels that exist: asking for a missing one would wrap round to level 1 and
            // count its words twice.
            if (!content->LevelExist(packNumber, level)) continue;
            auto levelData = content->GetLevelData(packNumber, level);
            if (!levelData) continue;
            LevelProgressDataProvider provider;
            auto progress = provider.LoadData(*levelData);
            // A level without a progress record adds to neither number. Two loaded levels of 5 and
            // 6 words with 3 found give 3 of 11.
            if (!progress) continue;
            for (const auto& word : progress->WordDataList()) {
                ++all;
                if (word && word->AllLettersIsOn()) ++guessed;
            }
        }
    }
    // The result is stored even when there is no game data, in which case it is 0 of 0.
    return wordsCounts_[packNumber] = {guessed, all};
}

void MainSC::UpdatePackProgressVC(std::int32_t packNumber) {
    PackProgressVC* panel = packProgressVC.get();
    if (!panel) return;
    const PackState state = gameProgressData.GetPackState(packNumber);
    // A closed pack has no progress to show. The panel was hidden at the start or when scrolling
    // began, and it simply stays hidden.
    if (state == PackState::Closed) return;
    GameDataManager* data = GameDataManager::Instance();
    const std::int32_t rewardCount = data ? data->GetPackConfigData(packNumber).RewardCount() : 0;
    auto [guessed, all] = GuessedAndAllWords(packNumber);
    // The reward is shown only while it can still be earned.
    panel->SetActiveReward(state != PackState::Completed);
    // Every pack rewards hints, whatever its record says.
    panel->UpdateView(RewardCompleteType::Hint, rewardCount, guessed, all);
    // Shown after the update, so the previous pack's numbers never appear for the new one.
    panel->node().setActive(true);
}

void MainSC::ListScrollStarted(ItemsListVC&) {
    if (PackProgressVC* panel = packProgressVC.get()) panel->node().setActive(false);
}

void MainSC::ListScrollEnded(ItemsListVC& list) {
    engine::Node* cell = list.GetCellAtSnapPoint();
    // With no card at the snap point the panel stays hidden until the next scroll ends.
    if (!cell) return;
    // The cell's own pack: with a pack left out, list positions and pack numbers differ.
    if (auto* button = cell->getComponent<PackBtnVC>()) UpdatePackProgressVC(button->PackNumber());
    else UpdatePackProgressVC(list.IndexOfCell(cell) + 1);
}

// A one-way latch for taps that open another scene: the first caller gets true, later ones false,
// and nothing here resets it. Call it only once the scene change is certain, since touches stay
// blocked afterwards.
bool MainSC::Leave() {
    if (leaving_) return false;
    leaving_ = true;
    if (engine::Node* block = blockTouch.get()) block->setActive(true);
    return true;
}

void MainSC::PackBtnTouched(std::int32_t packNumber, const PackConfigData&) {
    if (!Leave()) return;
    Log::message("Open the map of pack " + std::to_string(packNumber));
    MapSceneParameters parameters;
    parameters.packNumber = packNumber;
    LoadDefaultMap(parameters);
}

void MainSC::SetupDailyPuzzleBtn() {
    DailyPuzzleBtnVC* entry = dailyPuzzleBtnVC.get();
    GameDataManager* data = GameDataManager::Instance();
    if (!entry || !data) return;
    const SystemLanguage language = data->CurrentLanguage();
    // Kept for the tap, which picks its puzzle from this same pool.
    dailyPool_ = DailyPuzzlePool::Load(language);
    if (dailyPool_.empty()) {
        entry->node().setActive(false);
        return;
    }
    const std::string languageId = LanguageIdStringForType(language);
    const DateTime today = DailyPuzzleData::Today();
    const DailyPuzzleData record = DailyPuzzleData::Load();
    // New as long as today's reward can still be taken in this language, otherwise Solved.
    const auto state = record.CanReward(languageId, today) ? DailyPuzzleBtnVC::State::New : DailyPuzzleBtnVC::State::Solved;
    entry->Setup(state, record.CurrentStreak(languageId, today), engine::bindWeak(this, &MainSC::DailyPuzzleBtnTouched));
    entry->node().setActive(true);
}

void MainSC::DailyPuzzleBtnTouched() {
    GameDataManager* data = GameDataManager::Instance();
    if (dailyPool_.empty() || !data) return;
    // The date is read again at the tap, so a menu left open past midnight opens the new day's
    // puzzle.
    const DateTime today = DailyPuzzleData::Today();
    const int index = DailyPuzzleData::PuzzleIndex(today, LanguageIdStringForType(data->CurrentLanguage()),
                                                   static_cast<int>(dailyPool_.size()));
    // The index is checked before Leave is called; the other way round, a failed lookup would
    // leave the menu blocked with no scene to go to.
    if (index < 0 || !Leave()) return;
    GameSceneParameters parameters;
    parameters.dailyLevel = dailyPool_[static_cast<std::size_t>(index)];
    // Uses the same `today` as the index, so the puzzle and its day number belong together.
    parameters.dailyDayNumber = DailyPuzzleData::DayNumber(today);
    Log::message("Open the daily puzzle: place " + std::to_string(index + 1) + " of " + std::to_string(dailyPool_.size()));
    LoadStandartLevel(parameters);
}

void MainSC::SettingsBtnTouched() {
    if (!Leave()) return;
    GameScenesManager::Load(SceneType::SettingsScene);
}

void MainSC::AchievementsBtnTouched() {
    // Does not go through Leave: the menu stays open under the achievements or the sign-in popup
    // and must keep taking taps.
    if (GameServicesManagerWrapper::IsLoggedIn()) GameServicesManagerWrapper::ShowAchievementsView();
    else ShowSignInPopup();
}

void MainSC::LeaderboardBtnTouched() {
    if (GameServicesManagerWrapper::IsLoggedIn()) GameServicesManagerWrapper::ShowLeaderboardsView();
    else ShowSignInPopup();
}

void MainSC::OnHardwareBackBtnTapped() {
    PopupsController* popups = popupsController.get();
    if (popups && popups->HasActivePopup()) return;  // the popup stack handles it
    Log::message("Quit application");
    // Only announces the wish to quit; what happens next is up to the signal's listeners.
    ApplicationQuitRequested().emit();
}

// Creates the controller on first use and gives it the popup layer before anyone can call it. The
// automatic attempt at the start and the popup from the buttons then share one instance.
SignInController* MainSC::SignIn() {
    if (!signInController) {
        auto& c = node().addComponent<SignInController>();
        c.Setup(popupsController.get());
        signInController.reset(&c);
    }
    return signInController.get();
}

void MainSC::TryToSignIn() { SignIn()->TryToSignIn(); }

void MainSC::ShowSignInPopup() { SignIn()->ShowSignInPopup(); }

} // namespace game
