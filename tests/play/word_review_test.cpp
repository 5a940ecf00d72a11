// "Words of this level": what the review shows, and the reports a player files from it.
#include "GameFlowFixture.h"

#include "bot/AutoPlayer.h"
#include "engine/node/ScrollRect.h"
#include "progress/WordReportsData.h"
#include "services/AnalyticsManager.h"
#include "support/RecordingAnalyticsSender.h"
#include "ui/LevelCompletePopupVC.h"
#include "ui/WordReviewPopupVC.h"
#include "worddb/WordsDatabaseManager.h"

#include <algorithm>
#include <map>

using namespace play_test;
using game::WordReviewPopupVC;
using Section = WordReviewPopupVC::Section;

namespace {

// How many events `name` (with the language's suffix) about `word` the service received.
int eventsAbout(const testing_support::RecordingAnalyticsSender& sent, const std::string& name, const std::string& word) {
    const std::string head = name + "_en ";
    return static_cast<int>(std::count_if(sent.events.begin(), sent.events.end(), [&](const std::string& e) {
        return e.rfind(head, 0) == 0 && (e + " ").find(" word=" + word + " ") != std::string::npos;
    }));
}

} // namespace

TEST(WordReviewContent, LevelWordsWithCluesThenExtraWordsWithDefinitionsWhereThereAreAny) {
    const std::map<std::string, std::string> clues{
        {"CAT", "A small pet"}, {"ACT", "NO DESCRIPTIONS FOR WORD IN LEVEL ID = 7"}};
    const std::map<std::string, std::string> definitions{{"TAC", "A short sound"}, {"CATS", "unused"}};
    using E = WordReviewPopupVC::Entry;
    const std::vector<E> expected{
        {Section::LevelWord, "CAT", "A small pet"},
        {Section::LevelWord, "ACT", ""},  // the database's placeholder is not shown
        {Section::LevelWord, "TA", ""},   // no clue at all
        {Section::ExtraWord, "TAC", "A short sound"},
        {Section::ExtraWord, "ATC", ""},  // no definition: none rather than another language's
        {Section::RefusedWord, "TCA", ""},
    };
    // A refused word that was later found (or is the level's) is not offered as missing.
    EXPECT_EQ(WordReviewPopupVC::Collect({"CAT", "ACT", "TA"}, clues, {"TAC", "ATC"}, definitions,
                                         {"TCA", "TAC", "CAT", "", "TCA"}),
              expected);
}

TEST(WordReportsData, StoredOncePerWordAndLanguageAndReadBack) {
    testing_support::TestApp app;
    game::WordReportsData r = game::WordReportsData::Load();
    EXPECT_TRUE(r.Add("en", "CAT", game::WordReportsData::Kind::WrongClue));
    EXPECT_FALSE(r.Add("en", "CAT", game::WordReportsData::Kind::Offensive)) << "one report per word";
    EXPECT_TRUE(r.Add("ru", "CAT", game::WordReportsData::Kind::Offensive));
    EXPECT_FALSE(r.Add("en", "", game::WordReportsData::Kind::MissingWord));
    const game::WordReportsData again = game::WordReportsData::Load();
    EXPECT_TRUE(again.HasReport("en", "CAT"));
    EXPECT_TRUE(again.HasReport("ru", "CAT"));
    EXPECT_FALSE(again.HasReport("es", "CAT"));
    EXPECT_EQ(again.Count(), 2u);

    // A damaged file is read as no reports, and the next report replaces it with a sound one.
    const std::string path = engine::Files::join(engine::Files::persistentDataDir(), game::WordReportsData::kFileName);
    engine::Files::writeTextAtomic(path, "{\"en:CAT\": \"wrong_cl");
    game::WordReportsData damaged = game::WordReportsData::Load();
    EXPECT_EQ(damaged.Count(), 0u);
    EXPECT_TRUE(damaged.Add("en", "DOG", game::WordReportsData::Kind::Offensive));
    EXPECT_TRUE(game::WordReportsData::Load().HasReport("en", "DOG"));
}

TEST_F(GameFlowTest, TheReviewAfterALevelListsItsWordsAndFilesEachReportOnce) {
    startGame();
    const std::vector<std::string> words = levelWords();
    const std::vector<std::string> letters = sc()->CurrentLevelData()->Letters();
    const std::string extra = game::AutoPlayer::FindExtraWord(letters, words);
    const std::string refused = game::AutoPlayer::FindNonWord(letters, words);
    ASSERT_FALSE(extra.empty());
    ASSERT_FALSE(refused.empty());
    submit(extra);
    wait(0.6f);
    submit(refused);
    wait(0.6f);
    // The refused letters stay to be corrected: tapping the first of the input gives them back.
    for (game::LetterCellVC* c : board().topLetterRowVC->CellsInDisplayOrder())
        if (c->IsOn()) {
            app.tap(c->node());
            break;
        }
    ASSERT_EQ(input(), "");
    playAllWords();

    ASSERT_TRUE(waitForPopup<game::LevelCompletePopupVC>());
    auto* complete = popup<game::LevelCompletePopupVC>();
    auto sent = std::make_shared<testing_support::RecordingAnalyticsSender>();
    game::AnalyticsManager::Instance().AddAnalyticsSender(sent);
    wait(0.6f);
    ASSERT_TRUE(complete->reviewWordsBtn->node().activeInHierarchy());
    app.tap(complete->reviewWordsBtn->node());
    ASSERT_TRUE(waitForPopup<WordReviewPopupVC>());
    auto* review = popup<WordReviewPopupVC>();
    app.stepUntil([review] { return !review->IsAnimating(); }, 300);

    const auto& entries = review->Entries();
    ASSERT_EQ(entries.size(), words.size() + 2);
    for (std::size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(entries[i].section, Section::LevelWord);
        EXPECT_EQ(entries[i].word, words[i]);
        EXPECT_FALSE(entries[i].text.empty()) << "every level word has its clue: " << words[i];
    }
    EXPECT_EQ(entries[words.size()].section, Section::ExtraWord);
    EXPECT_EQ(entries[words.size()].word, extra);
    // English extra words are explained from the generated glossary.
    EXPECT_EQ(entries[words.size()].text,
              game::WordsDatabaseManager::Instance()->GetShortDefinitions({extra})[extra]);
    EXPECT_EQ(entries[words.size() + 1].section, Section::RefusedWord);
    EXPECT_EQ(entries[words.size() + 1].word, refused);

    // A wrong clue, tapped as the player taps it: stored, sent, and the row now only thanks.
    const std::string first = words.front();
    engine::Node* row = review->node().findDeep("Row_" + first);
    ASSERT_NE(row, nullptr);
    engine::Node* flag = row->findDeep("Report");
    ASSERT_TRUE(flag && flag->activeInHierarchy());
    EXPECT_FALSE(row->findDeep("WrongClue")->activeInHierarchy()) << "the choice opens from the flag";
    app.tap(*flag);
    app.step();
    engine::Node* wrong = row->findDeep("WrongClue");
    ASSERT_TRUE(wrong && wrong->activeInHierarchy());
    app.tap(*wrong);
    app.step();
    EXPECT_EQ(eventsAbout(*sent, "word_rate", first), 1);
    EXPECT_TRUE(game::WordReportsData::Load().HasReport("en", first));
    EXPECT_FALSE(row->findDeep("WrongClue")->activeInHierarchy());
    EXPECT_FALSE(row->findDeep("Offensive")->activeInHierarchy());
    EXPECT_FALSE(row->findDeep("Report")->activeInHierarchy());
    EXPECT_TRUE(row->findDeep("Thanks")->activeInHierarchy());
    review->OffensiveTapped(0);
    EXPECT_EQ(eventsAbout(*sent, "word_rate", first), 1) << "never asked twice for the same word";

    // One choice open at a time, and a second tap on a flag closes it; an extra word has no clue
    // that could be wrong.
    ASSERT_GE(words.size(), 2u);
    engine::Node* second = review->node().findDeep("Row_" + words[1]);
    engine::Node* extraRow = review->node().findDeep("Row_" + extra);
    review->ReportTapped(1);
    app.step();
    EXPECT_TRUE(second->findDeep("ReportChoice")->activeInHierarchy());
    review->ReportTapped(words.size());
    app.step();
    EXPECT_FALSE(second->findDeep("ReportChoice")->activeInHierarchy());
    EXPECT_TRUE(extraRow->findDeep("Offensive")->activeInHierarchy());
    EXPECT_EQ(extraRow->findDeep("WrongClue"), nullptr);
    review->ReportTapped(words.size());
    app.step();
    EXPECT_FALSE(extraRow->findDeep("ReportChoice")->activeInHierarchy());
    EXPECT_EQ(eventsAbout(*sent, "word_rate", words[1]), 0) << "opening the choice reports nothing";
    wait(0.3f);  // the list's glide to the opened row ends

    // The refused words are at the end of the list: the player scrolls down to them.
    review->node().findDeep("List")->getComponent<engine::ScrollRect>()->setNormalizedPosition({0, 0});
    app.step(2);
    engine::Node* missing = review->node().findDeep("Row_" + refused)->findDeep("MissingWord");
    ASSERT_TRUE(missing && missing->activeInHierarchy());
    app.tap(*missing);
    app.step();
    EXPECT_EQ(eventsAbout(*sent, "send_word", refused), 1);

    // Closed and opened again, the review remembers what was reported; the level passes on as before.
    app.tap(*review->node().findDeep("Close"));
    ASSERT_TRUE(app.stepUntil([this] { return popup<WordReviewPopupVC>() == nullptr; }, 300));
    wait(0.5f);
    app.tap(complete->reviewWordsBtn->node());
    ASSERT_TRUE(waitForPopup<WordReviewPopupVC>());
    review = popup<WordReviewPopupVC>();
    app.stepUntil([review] { return !review->IsAnimating(); }, 300);
    EXPECT_TRUE(review->node().findDeep("Row_" + first)->findDeep("Thanks")->activeInHierarchy());
    EXPECT_FALSE(review->node().findDeep("Row_" + refused)->findDeep("MissingWord")->activeInHierarchy());
    app.tap(*review->node().findDeep("Close"));
    ASSERT_TRUE(app.stepUntil([this] { return popup<WordReviewPopupVC>() == nullptr; }, 300));
    wait(0.5f);
    app.tap(complete->furtherBtn->node());
    ASSERT_TRUE(passOnTo(1, 2));
    EXPECT_EQ(eventsAbout(*sent, "word_rate", first), 1);
}
