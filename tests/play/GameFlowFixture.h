#pragma once
// The game as a player plays it, headless: from the startup scene into the game scene, with
// taps on the letters, the mascot, the buttons and the popups' buttons, and keys. What the
// player had before (hints, progress, the tutorial seen) is put in the persistent folder
// before the start, as a player who has played before has it there.
#include "board/GameController.h"
#include "board/LetterCellVC.h"
#include "board/LetterRowVC.h"
#include "board/TutorialController.h"
#include "board/WordCellVC.h"
#include "board/WordsListViewVC.h"
#include "content/GameData.h"
#include "content/GameDataManager.h"
#include "content/LevelData.h"
#include "content/PackData.h"
#include "content/Utf8Text.h"
#include "content/WordData.h"
#include "engine/World.h"
#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "engine/node/Button.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "monetization/AdsManager.h"
#include "monetization/MonetizationFixtures.h"
#include "map/LevelBtnVC.h"
#include "map/MainMenuScene.h"
#include "map/MainSC.h"
#include "map/PackBtnVC.h"
#include "map/MapSC.h"
#include "map/MapScene.h"
#include "map/MapVC.h"
#include "play/GameSC.h"
#include "progress/PlayerData.h"
#include "progress/PlayerDataProvider.h"
#include "progress/PlayerPrefsHelper.h"
#include "progress/ProgressProviders.h"
#include "progress/ProgressRecords.h"
#include "services/ISocialService.h"
#include "services/ReviewPopupVC.h"
#include "support/TestApp.h"
#include "ui/AgePopupVC.h"
#include "ui/PausePopupButtonTypeGetter.h"
#include "ui/PausePopupVC.h"
#include "ui/PopupsController.h"
#include "ui/PrivacyPolicyPopupVC.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace play_test {

inline const char* kMonster = "Canvas/Safe/Game/MonsterButton";
inline const char* kHint = "Canvas/Safe/Game/Buttons/HintButton";
inline const char* kNext = "Canvas/Safe/Game/Buttons/NextLevelButton";
inline const char* kPause = "Canvas/Safe/Game/TopBar/PauseButton";

// The stored records of a player who has played before, written before the game starts.
class StoredState {
public:
    explicit StoredState(game::SystemLanguage language = game::SystemLanguage::English)
        : content_(game::GameDataManager::GenerateGameDataForLanguageId(language)) {}

    const game::GameData& content() const { return *content_; }

    void hints(std::int32_t count) {
        game::PlayerData p;
        p.FillDefaultData(count);
        engine::Files::createDirectories(engine::Files::join(engine::Files::persistentDataDir(), "PlayerData"));
        engine::Files::writeTextAtomic(game::PlayerDataProvider::FilePath(), p.EncodeData());
    }

    // Levels 1 .. upTo - 1 of `pack` completed, `upTo` open and last played.
    void playedUpTo(std::int32_t pack, std::int32_t upTo) {
        game::PackProgressDataProvider packs;
        game::PackProgressData record = packs.LoadData(*content_->GetPackData(pack));
        for (std::int32_t l = 1; l < upTo; ++l) record.SetStateMandatory(l, game::LevelState::Completed);
        record.SetStateMandatory(upTo, game::LevelState::Opened);
        packs.ChangeData(record);
        game::GameProgressDataProvider games;
        game::GameProgressData g = games.LoadData(*content_);
        g.SetStateMandatory(pack, game::PackState::Opened);
        g.SetLastPlayedLevelAndPack(pack, upTo);
        games.ChangeData(g);
    }

    // The level's stored record with these words (letters closed).
    void levelRecord(std::int32_t pack, std::int32_t level, const std::vector<std::string>& words) {
        auto data = content_->GetLevelData(pack, level);
        game::LevelProgressDataProvider levels;
        auto record = levels.LoadData(*data);
        for (auto& w : std::vector<std::shared_ptr<game::WordData>>(record->WordDataList())) record->RemoveWord(w->Word());
        for (auto& w : words) record->AddWord(w);
        levels.ChangeData(record);
    }

private:
    std::shared_ptr<const game::GameData> content_;
};

class GameFlowTest : public ::testing::Test {
protected:
    GameFlowTest() {
        game::ISocialService::Install(nullptr);
        // A player who has played before has seen the tutorial.
        game::PlayerPrefsHelper::SetBool(game::TutorialController::k_FirstTutorialCompleted, true);
        game::PlayerPrefsHelper::SetBool(game::TutorialController::k_ShuffleLettersTutorialCompleted, true);
        engine::Prefs::save();
    }
    ~GameFlowTest() override { game::ISocialService::Install(nullptr); }

    // Starts the game, answers the first-start prompts as a player does (accepts the policy,
    // gives an age), waits until the level is on screen and takes taps, and puts an ad network
    // the test drives in place of the simulated one.
    void startGame() {
        app.loadScene("StartupScene");
        ASSERT_TRUE(answerStartPromptsUntilTheLevel()) << "the game scene did not become ready";
        fakeAds = &monetization_fixtures::installFakeProvider();
    }

    // The first-start prompts, then the pack list (the last played pack) and its map (the level
    // at the marker), as a player goes from the start into the level.
    bool answerStartPromptsUntilTheLevel() {
        int lastTap = -1000;
        for (int frame = 0; frame < 3000; ++frame) {
            if (levelShown()) return true;
            if (frame - lastTap > 60 && tapOnTheWayToTheLevel()) {
                lastTap = frame;
                continue;
            }
            engine::Node& root = app.world().sceneRoot();
            if (auto* policy = root.getComponentInChildren<game::PrivacyPolicyPopupVC>(); policy && !policy->IsAnimating() &&
                                                                                      !policy->IsHiding() && policy->acceptButton) {
                app.tap(policy->acceptButton->node());
                continue;
            }
            if (auto* age = root.getComponentInChildren<game::AgePopupVC>(); age && !age->IsAnimating() && !age->IsHiding() &&
                                                                           age->okBtn) {
                app.tap(age->numericBtns[2]->node());
                app.tap(age->numericBtns[5]->node());
                app.tap(age->okBtn->node());
                continue;
            }
            app.step();
        }
        return false;
    }
    // One tap of the way from the pack list or the map into the level; false when there is
    // nothing to tap (yet).
    bool tapOnTheWayToTheLevel() {
        auto covered = [this] {
            engine::Node* block = app.find("Canvas/BlockTouch");
            engine::Node* fader = app.find("Canvas/Fader");
            return (block && block->activeInHierarchy()) || (fader && fader->getComponent<engine::Image>()->enabled);
        };
        engine::Node& root = app.world().sceneRoot();
        if (auto* menu = root.getComponentInChildren<game::MainSC>()) {
            if (!menu->IsReady() || covered()) return false;
            if (game::PackBtnVC* pack = menu->PackBtnForPack(menu->gameProgressData.LastPlayedPackNumber())) {
                app.tap(pack->node());
                return true;
            }
            return false;
        }
        if (auto* map = root.getComponentInChildren<game::MapSC>()) {
            game::MapVC* vc = map->Map();
            if (!map->MapShown() || !vc || covered()) return false;
            const int level = vc->MarkerLevelNumber();
            if (level < 1 || level > static_cast<int>(vc->LevelBtnVCs().size())) return false;
            if (auto* btn = vc->LevelBtnVCs()[level - 1].get()) {
                app.tap(btn->node());
                return true;
            }
        }
        return false;
    }

    bool levelShown() {
        game::GameSC* s = sc();
        engine::Node* fader = app.find("Canvas/Fader");
        return s && s->IsReady() && fader && !fader->getComponent<engine::Image>()->enabled;
    }

    bool waitForLevel() {
        return app.stepUntil([this] { return levelShown(); }, 900);
    }

    // Passing on may lead through the map of the pack (when the next level was closed at the
    // level's start): there the player taps the next level's button once the map takes touches.
    bool passOnTo(int pack, int level, int frames = 1500) {
        int lastTap = -1000;
        for (int f = 0; f < frames; ++f) {
            game::GameSC* s = sc();
            if (s && s->CurrentSceneParameters().packNumber == pack && s->CurrentSceneParameters().levelNumber == level)
                return true;
            if (app.world().sceneName() == game::kMapSceneName && f - lastTap > 60) {
                engine::Node* n = app.find("MapScene");
                auto* map = n ? n->getComponent<game::MapSC>() : nullptr;
                engine::Node* block = app.find("Canvas/BlockTouch");
                engine::Node* fader = app.find("Canvas/Fader");
                bool interactive = map && map->MapShown() && !(block && block->activeInHierarchy()) &&
                                   !(fader && fader->getComponent<engine::Image>()->enabled);
                game::MapVC* vc = map ? map->Map() : nullptr;
                if (interactive && vc && level >= 1 && level <= static_cast<int>(vc->LevelBtnVCs().size())) {
                    if (auto* btn = vc->LevelBtnVCs()[level - 1].get()) {
                        app.tap(btn->node());
                        lastTap = f;
                    }
                }
            }
            app.step();
        }
        return false;
    }

    game::GameSC* sc() {
        engine::Node* n = app.find("GameScene");
        return n ? n->getComponent<game::GameSC>() : nullptr;
    }
    game::GameController& board() { return *sc()->gameController.get(); }
    game::PopupsController& popups() { return *sc()->popupsController.get(); }
    game::PlayerData& player() { return game::GameDataManager::Instance()->PlayerData(); }
    std::vector<std::string> levelWords() { return sc()->CurrentLevelData()->Words(); }
    std::string input() { return board().CurrentInputLetters(); }

    // Taps the first letter of the set (left to right) that shows `letter`.
    void tapLetter(const std::string& letter) {
        dismissReview();
        for (game::LetterCellVC* c : board().bottomLetterRowVC->CellsInDisplayOrder())
            if (c->IsOn() && c->Letter() == letter) {
                app.tap(c->node());
                return;
            }
        ADD_FAILURE() << "no letter " << letter << " to tap";
    }
    void tapWord(const std::string& word) {
        for (auto& c : game::Utf8Text::SplitCharacters(word)) tapLetter(c);
    }
    // Builds the word with taps and taps the mascot, once it takes taps again: while it jumps
    // for joy or pulls a face (and while a hint flies) a tap on it does nothing.
    void submit(const std::string& word) {
        tapWord(word);
        EXPECT_EQ(input(), word);
        EXPECT_TRUE(app.stepUntil([this] { return sc()->CanSubmit(); }, 600));
        dismissReview();
        app.tap(kMonster);
    }
    void wait(float seconds) { app.step(static_cast<int>(seconds * 60.0f) + 1); }

    game::WordCellVC* wordCell(const std::string& word) {
        for (auto& [id, cell] : board().wordsListVC->WordsCells())
            if (cell->Word() == word) return cell;
        return nullptr;
    }
    bool wordOpen(const std::string& word) {
        game::WordCellVC* c = wordCell(word);
        return c && c->AllLettersIsOn();
    }

    // The store-review prompt comes once in a while after a good word; the player says "not now".
    void dismissReview() {
        auto* review = popups().GetCurrentPopupVC<game::ReviewPopupVC>();
        if (!review) return;
        app.stepUntil([review = engine::WeakRef<game::ReviewPopupVC>(review)] { return !review || !review->IsAnimating(); }, 120);
        if (engine::Node* later = review->node().findDeep("LaterButton")) app.tap(*later);
        wait(0.5f);
    }

    template <typename T>
    T* popup() {
        return popups().GetCurrentPopupVC<T>();
    }
    template <typename T>
    bool waitForPopup(int frames = 600) {
        return app.stepUntil([this] { return sc() && popup<T>() != nullptr; }, frames);
    }
    // The shown button of the open pause popup that does `type`, once the popup has settled;
    // null when there is none.
    engine::Node* pauseButton(game::PausePopupVC::ButtonType type) {
        if (!waitForPopup<game::PausePopupVC>()) return nullptr;
        app.stepUntil([this] { return !popup<game::PausePopupVC>()->IsAnimating(); }, 300);
        for (engine::Button* b : buttonsUnder(popup<game::PausePopupVC>()->node()))
            if (auto* t = b->node().getComponent<game::PausePopupButtonTypeGetter>(); t && t->buttonType == type) return &b->node();
        return nullptr;
    }
    // The shown buttons of a popup, in their order.
    static std::vector<engine::Button*> buttonsUnder(engine::Node& n) {
        std::vector<engine::Button*> all, shown;
        n.getComponentsInChildren<engine::Button>(all);
        for (engine::Button* b : all)
            if (b->node().activeInHierarchy()) shown.push_back(b);
        return shown;
    }

    // The stored level record (what a later start would read).
    std::shared_ptr<game::LevelProgressData> storedLevel(std::int32_t pack, std::int32_t level) {
        game::LevelProgressDataProvider levels;
        return levels.LoadData(*stored.content().GetLevelData(pack, level));
    }
    game::PackProgressData storedPack(std::int32_t pack) {
        game::PackProgressDataProvider packs;
        return packs.LoadData(*stored.content().GetPackData(pack));
    }
    game::GameProgressData storedGame() {
        game::GameProgressDataProvider games;
        return games.LoadData(stored.content());
    }
    std::unique_ptr<game::PlayerData> storedPlayer() {
        auto text = engine::Files::readText(game::PlayerDataProvider::FilePath());
        return text ? game::PlayerData::DecodeData(*text) : nullptr;
    }

    // Plays every word of the level that is still closed, waiting for each celebration.
    void playAllWords() {
        for (const std::string& w : levelWords())
            if (!wordOpen(w)) {
                submit(w);
                wait(0.2f);
            }
    }

    testing_support::TestApp app;
    StoredState stored;
    monetization_fixtures::FakeAdsProvider* fakeAds = nullptr;  // the facade's, from startGame on
    monetization_fixtures::ResetGuard ads;  // after the app: destroyed first
};

} // namespace play_test
