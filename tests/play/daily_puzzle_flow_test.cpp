// The daily puzzle as a player plays it: from the pack list's entry into the day's level,
// hints by the wallet's rules, every word found, the day recorded once, back to the pack list;
// the packs' records untouched. Set LETTERBLOOM_SCREENSHOT_DIR to keep the pictures.
#include "play/GameFlowFixture.h"

#include "content/DailyPuzzlePool.h"
#include "engine/core/Log.h"
#include "engine/core/SaveQueue.h"
#include "engine/node/Label.h"
#include "map/DailyPuzzleBtnVC.h"
#include "mascot/InfoMonsterPopup.h"
#include "mascot/RateVC.h"
#include "progress/DailyPuzzleData.h"
#include "progress/WordReportsData.h"
#include "settings/LocalizationManager.h"
#include "settings/LocalizedText.h"
#include "services/AnalyticsManager.h"
#include "support/RecordingAnalyticsSender.h"
#include "support/Screenshot.h"
#include "ui/MessagePopupVC.h"
#include "ui/WordReviewPopupVC.h"

#include <filesystem>
#include <map>

using namespace play_test;
using game::DailyPuzzleBtnVC;
using game::DailyPuzzleData;
using game::DateTime;

namespace {

DateTime day(int y, int m, int d) { return {y, m, d, 9, 30, 0}; }

class DailyPuzzleFlow : public GameFlowTest {
protected:
    DailyPuzzleFlow() { setToday(day(2027, 1, 2)); }

    void setToday(DateTime d) {
        today = d;
        DailyPuzzleData::SetTodaySource([this] { return today; });
    }

    // A player who has played before starts the game and lands on the pack list.
    bool startToThePackList() {
        app.answeredFirstStartPrompts();
        app.loadScene("StartupScene");
        return waitForThePackList();
    }
    game::MainSC* menu() {
        engine::Node* n = app.find("MainMenu");
        return n ? n->getComponent<game::MainSC>() : nullptr;
    }
    bool waitForThePackList() {
        return app.stepUntil(
            [this] {
                engine::Node* fader = app.find("Canvas/Fader");
                return menu() && menu()->IsReady() && fader && !fader->getComponent<engine::Image>()->enabled;
            },
            1200);
    }
    DailyPuzzleBtnVC& entry() { return *menu()->dailyPuzzleBtnVC.get(); }

    // The day's level, as the pool and the date choose it.
    std::int32_t todaysLevelId() {
        auto pool = game::DailyPuzzlePool::Load(game::SystemLanguage::English);
        return pool.at(static_cast<std::size_t>(DailyPuzzleData::PuzzleIndex(today, "en", static_cast<int>(pool.size()))))->Id();
    }

    // Every progress record of the packs, by file (the daily puzzle's own records aside).
    static std::map<std::string, std::string> packRecords() {
        namespace fs = std::filesystem;
        engine::SaveQueue::shared().flush();  // listed from the disk
        std::map<std::string, std::string> out;
        const fs::path root = fs::path(engine::Files::persistentDataDir()) / "GameData";
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file() && it->path().filename().string().rfind("daily_", 0) != 0)
                out[it->path().string()] = engine::Files::readText(it->path().string()).value_or("");
        return out;
    }

    // Taps the entry, plays the day's level to its end and waits for the popup that says so.
    game::MessagePopupVC* playTheDailyPuzzle() {
        app.tap(entry().node());
        if (!waitForLevel()) return nullptr;
        playAllWords();
        if (!waitForPopup<game::MessagePopupVC>()) return nullptr;
        app.stepUntil([this] { return !popup<game::MessagePopupVC>()->IsAnimating(); }, 300);
        return popup<game::MessagePopupVC>();
    }
    // The popup's buttons: the word review, then back to the pack list.
    engine::Node* popupButton(game::MessagePopupVC& done, const std::string& key) {
        for (engine::Button* b : buttonsUnder(done.node()))
            if (auto* l = b->node().getComponentInChildren<engine::Label>(); l && l->text() == game::LocalizedText::T(key))
                return &b->node();
        return nullptr;
    }
    bool backToThePackList(game::MessagePopupVC& done) {
        engine::Node* back = popupButton(done, "kDailyPuzzleBackToPacks");
        if (!back) return false;
        app.tap(*back);
        return waitForThePackList();
    }

    DateTime today;
};

TEST_F(DailyPuzzleFlow, PackListToTheDaysLevelAndBackRewardedOnceAndThePacksUntouched) {
    stored.hints(5);
    stored.playedUpTo(1, 3);
    ASSERT_TRUE(startToThePackList());
    const auto packsBefore = packRecords();
    ASSERT_FALSE(packsBefore.empty());
    ASSERT_TRUE(entry().node().activeInHierarchy());
    EXPECT_EQ(entry().CurrentState(), DailyPuzzleBtnVC::State::New);
    EXPECT_EQ(entry().Streak(), 0);

    app.tap(entry().node());
    ASSERT_TRUE(waitForLevel());
    ASSERT_TRUE(sc()->IsDailyPuzzle());
    EXPECT_EQ(sc()->CurrentLevelData()->Id(), todaysLevelId());
    EXPECT_EQ(sc()->levelNumberLabel->text(), game::LocalizedText::T("kDailyPuzzle"));
    EXPECT_FALSE(sc()->NextLevelBtnIsOn());
    // A hint costs one from the wallet, as in any level.
    app.tap(kHint);
    wait(1.5f);
    EXPECT_EQ(player().Hints(), 4);
    // A word found, then home through the pause popup and back: the day's board is as it was.
    const std::string found = levelWords().front();
    submit(found);
    wait(1.0f);
    ASSERT_TRUE(wordOpen(found));
    app.tap(kPause);
    engine::Node* home = pauseButton(game::PausePopupVC::ButtonType::Home);
    ASSERT_NE(home, nullptr);
    app.tap(*home);
    ASSERT_TRUE(waitForThePackList());
    EXPECT_EQ(packRecords(), packsBefore);
    app.tap(entry().node());
    ASSERT_TRUE(waitForLevel());
    EXPECT_TRUE(wordOpen(found));
    playAllWords();
    ASSERT_TRUE(waitForPopup<game::MessagePopupVC>());
    ASSERT_TRUE(sc()->DailyPuzzleOutcome());
    const game::GameSC::DailyOutcome first = *sc()->DailyPuzzleOutcome();
    EXPECT_TRUE(first.rewarded);
    EXPECT_EQ(first.streak, 1);
    EXPECT_GT(first.hints, 0);
    EXPECT_GT(first.score, 0);
    EXPECT_EQ(player().Hints(), 4 + first.hints);
    app.stepUntil([this] { return !popup<game::MessagePopupVC>()->IsAnimating(); }, 300);
    ASSERT_TRUE(backToThePackList(*popup<game::MessagePopupVC>()));
    EXPECT_EQ(app.world().sceneName(), game::kMainMenuSceneName) << "the pack list, not a map";

    EXPECT_EQ(packRecords(), packsBefore) << "no pack, level or game record changed";
    EXPECT_EQ(storedGame().LastPlayedLevelNumber(), 3);
    const DailyPuzzleData::Record record = DailyPuzzleData::Load().Get("en");
    EXPECT_EQ(record.streak, 1);
    EXPECT_EQ(record.bestScore, first.score);
    EXPECT_EQ(record.lastRewardedDay, DailyPuzzleData::DayNumber(today));
    EXPECT_EQ(entry().CurrentState(), DailyPuzzleBtnVC::State::Solved);
    EXPECT_EQ(entry().Streak(), 1);

    // The same day again (the same level, played for fun), and the clock turned back a day
    // (a day at or before the latest rewarded): solved, and no second reward.
    for (const DateTime& d : {day(2027, 1, 2), day(2027, 1, 1)}) {
        SCOPED_TRACE(d.ToInvariantString());
        setToday(d);
        app.loadScene(game::kMainMenuSceneName);
        ASSERT_TRUE(waitForThePackList());
        EXPECT_EQ(entry().CurrentState(), DailyPuzzleBtnVC::State::Solved);
        game::MessagePopupVC* done = playTheDailyPuzzle();
        ASSERT_NE(done, nullptr);
        EXPECT_EQ(sc()->CurrentLevelData()->Id(), todaysLevelId());
        EXPECT_FALSE(sc()->DailyPuzzleOutcome()->rewarded);
        EXPECT_EQ(sc()->DailyPuzzleOutcome()->streak, 1);
        EXPECT_EQ(player().Hints(), 4 + first.hints);
        ASSERT_TRUE(backToThePackList(*done));
    }

    // The next day: another level, new again, the streak still standing.
    setToday(day(2027, 1, 3));
    app.loadScene(game::kMainMenuSceneName);
    ASSERT_TRUE(waitForThePackList());
    EXPECT_EQ(entry().CurrentState(), DailyPuzzleBtnVC::State::New);
    EXPECT_EQ(entry().Streak(), 1);
    app.tap(entry().node());
    ASSERT_TRUE(waitForLevel());
    EXPECT_EQ(sc()->CurrentLevelData()->Id(), todaysLevelId());
    setToday(day(2027, 1, 2));
    EXPECT_NE(sc()->CurrentLevelData()->Id(), todaysLevelId()) << "another day, another level";
    EXPECT_EQ(packRecords(), packsBefore);
}

TEST_F(DailyPuzzleFlow, TheSolvedDayReviewsItsWordsAndAnalyticsHearsOfItByTheDayNotAPackLevel) {
    ASSERT_TRUE(startToThePackList());
    auto sent = std::make_shared<testing_support::RecordingAnalyticsSender>();
    game::AnalyticsManager::Instance().AddAnalyticsSender(sent);
    app.tap(entry().node());
    ASSERT_TRUE(waitForLevel());
    const std::vector<std::string> words = levelWords();
    // A found word's clue rated down under the mascot.
    submit(words.front());
    wait(1.0f);
    app.tap(wordCell(words.front())->btn->node());
    app.step(30);
    auto* bubble = sc()->monsterPopupsController->GetCurrentPopupVC<game::InfoMonsterPopup>();
    ASSERT_TRUE(bubble && bubble->rateVC && bubble->rateVC->CurrentState() == game::RateVC::State::Rate);
    const std::string clue = bubble->messageLabel->text();
    app.tap(*bubble->rateVC->rateBtnsContainer->find("ThumbDown"));
    playAllWords();
    ASSERT_TRUE(waitForPopup<game::MessagePopupVC>());
    game::MessagePopupVC* done = popup<game::MessagePopupVC>();
    app.stepUntil([done] { return !done->IsAnimating(); }, 300);

    // The review lists the day's words with their clues.
    engine::Node* reviewBtn = popupButton(*done, "kWordsOfThisLevel");
    ASSERT_NE(reviewBtn, nullptr);
    app.tap(*reviewBtn);
    ASSERT_TRUE(waitForPopup<game::WordReviewPopupVC>());
    auto* review = popup<game::WordReviewPopupVC>();
    app.stepUntil([review] { return !review->IsAnimating(); }, 300);
    const std::vector<game::WordReviewPopupVC::Entry> entries = review->Entries();
    ASSERT_EQ(entries.size(), words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(entries[i].section, game::WordReviewPopupVC::Section::LevelWord);
        EXPECT_EQ(entries[i].word, words[i]);
        EXPECT_FALSE(entries[i].text.empty()) << "every word of the day has its clue: " << words[i];
    }
    // A wrong clue reported: stored once, sent with the day.
    engine::Node* row = review->node().findDeep("Row_" + words.front());
    app.tap(*row->findDeep("Report"));
    app.step();
    engine::Node* wrong = row->findDeep("WrongClue");
    ASSERT_TRUE(wrong && wrong->activeInHierarchy());
    app.tap(*wrong);
    app.step();
    review->WrongClueTapped(0);
    EXPECT_TRUE(game::WordReportsData::Load().HasReport("en", words.front()));

    // Closed, the day's popup is back and leads home.
    app.tap(*review->node().findDeep("Close"));
    ASSERT_TRUE(app.stepUntil([this] { return popup<game::WordReviewPopupVC>() == nullptr && popup<game::MessagePopupVC>(); }, 600));
    done = popup<game::MessagePopupVC>();
    app.stepUntil([done] { return !done->IsAnimating(); }, 300);
    ASSERT_TRUE(backToThePackList(*done));

    const std::string day = "2027-01-02";
    const std::string rated = "word_rate_en mode=daily day=" + day + " word=" + words.front() + " description=" + clue + " rate=0";
    EXPECT_EQ(entries.front().text, clue);
    EXPECT_EQ(sent->events, (std::vector<std::string>{
                                rated, rated,
                                "level_pass_total_en mode=daily day=" + day}))
        << "once each, by the day: no pack or level number joins the packs' funnels";
}

// The entry and the daily level in each language, at a phone's and a laptop's size: both
// speak the language, and the pictures are drawn without an error line.
class DailyPuzzlePictures : public DailyPuzzleFlow,
                            public ::testing::WithParamInterface<std::tuple<const char*, int, int>> {};

TEST_P(DailyPuzzlePictures, TheEntryAndTheLevelSpeakTheLanguage) {
    const auto [id, width, height] = GetParam();
    const std::string name = std::string(id) + "_" + std::to_string(width) + "x" + std::to_string(height);
    engine::Prefs::setString(game::LocalizationManager::k_savedLanguage, id);
    engine::Prefs::save();
    testing_support::Screenshot shot(app, width, height);
    engine::Log::Capture log;
    ASSERT_TRUE(startToThePackList());
    ASSERT_TRUE(entry().node().activeInHierarchy());
    EXPECT_EQ(entry().titleLabel->text(), game::LocalizedText::T("kDailyPuzzle"));
    EXPECT_NE(game::LocalizedText::T("kDailyPuzzle"), "kDailyPuzzle");
    shot.take();
    shot.saveIfAsked("daily_entry_" + name);
    app.tap(entry().node());
    ASSERT_TRUE(waitForLevel());
    EXPECT_EQ(sc()->CurrentLevelData()->Language(), game::LanguageForIdString(id));
    EXPECT_EQ(sc()->levelNumberLabel->text(), game::LocalizedText::T("kDailyPuzzle"));
    shot.take();
    shot.saveIfAsked("daily_game_" + name);
    playAllWords();
    ASSERT_TRUE(waitForPopup<game::MessagePopupVC>());
    wait(1.2f);
    shot.take();
    shot.saveIfAsked("daily_solved_" + name);
    EXPECT_EQ(log.texts(engine::LogLevel::Error), std::vector<std::string>{});
}

std::vector<std::tuple<const char*, int, int>> pictureCases() {
    std::vector<std::tuple<const char*, int, int>> out;
    for (const char* id : {"en", "es", "ru", "tr"}) {
        out.emplace_back(id, 540, 960);
        out.emplace_back(id, 1280, 720);
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Languages, DailyPuzzlePictures, ::testing::ValuesIn(pictureCases()), [](const auto& info) {
    return std::string(std::get<0>(info.param)) + "_" + std::to_string(std::get<1>(info.param));
});

} // namespace
