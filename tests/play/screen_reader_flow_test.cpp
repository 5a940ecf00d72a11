// The screen reader as a player hears it: selecting a word row, submitting words of every kind
// and opening a popup, in the language the game is played in; and silence while it is off.
#include "play/GameFlowFixture.h"

#include "engine/core/Log.h"
#include "engine/node/FocusManager.h"
#include "engine/World.h"
#include "services/ScreenReader.h"
#include "settings/LocalizedText.h"
#include "support/RecordingSpeechOutput.h"
#include "ui/LevelCompletePopupVC.h"
#include "worddb/WordsDatabaseManager.h"

#include <gmock/gmock.h>

#include <algorithm>

using namespace play_test;

namespace {

// A text of the strings with "{0}", "{1}" filled in, as the reader says it.
std::string spoken(const std::string& key, const std::vector<std::string>& values) {
    std::string text = game::LocalizedText::T(key);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        text.replace(text.find(mark), mark.size(), values[i]);
    }
    return text;
}

class ScreenReaderFlow : public GameFlowTest {
protected:
    // The game in `language` with the reader's switch stored as `on`, its voice recorded.
    void start(const std::string& language, bool on) {
        engine::Prefs::setString("QPZ_savedLanguage", language);
        engine::Prefs::setInt(game::ScreenReader::k_screenReader, on ? 1 : 0);
        engine::Prefs::save();
        game::ScreenReader::Instance().SetOutput(std::make_unique<testing_support::RecordingSpeechOutput>(record));
        startGame();
        app.step(2);
        record->events.clear();  // what the way into the level said
    }

    // A real word of the level's letters that the level does not ask for.
    std::string extraWord() {
        const std::vector<std::string> letters = sc()->CurrentLevelData()->Letters();
        const std::vector<std::string> words = levelWords();
        game::WordsDatabaseManager* db = game::WordsDatabaseManager::Instance();
        std::vector<int> pick;
        std::string found;
        // Three and four letters, each letter of the set used once.
        auto search = [&](auto& self, std::size_t length) -> void {
            if (!found.empty()) return;
            if (pick.size() == length) {
                std::string w;
                for (int i : pick) w += letters[i];
                if (std::find(words.begin(), words.end(), w) == words.end() && db->IsExist(w)) found = w;
                return;
            }
            for (int i = 0; i < static_cast<int>(letters.size()); ++i)
                if (std::find(pick.begin(), pick.end(), i) == pick.end()) {
                    pick.push_back(i);
                    self(self, length);
                    pick.pop_back();
                }
        };
        for (std::size_t length = 3; length <= 4 && found.empty(); ++length) search(search, length);
        return found;
    }
    // Letters of the level that make no word: the longest word backwards, or its letters
    // rotated, whichever the dictionary does not know.
    std::string notAWord() {
        std::vector<std::string> letters = game::Utf8Text::SplitCharacters(levelWords().back());
        game::WordsDatabaseManager* db = game::WordsDatabaseManager::Instance();
        for (std::size_t turn = 0; turn < letters.size(); ++turn) {
            std::rotate(letters.begin(), letters.begin() + 1, letters.end());
            std::string w;
            for (auto& l : letters) w += l;
            const auto words = levelWords();
            if (std::find(words.begin(), words.end(), w) == words.end() && !db->IsExist(w)) return w;
        }
        return {};
    }
    void giveBackTheInput() {
        for (game::LetterCellVC* c : board().topLetterRowVC->CellsInDisplayOrder())
            if (c->IsOn()) {
                app.tap(c->node());
                return;
            }
    }
    std::string closedWord() {
        for (const std::string& w : levelWords())
            if (!wordOpen(w)) return w;
        return {};
    }

    std::shared_ptr<testing_support::SpeechRecord> record = std::make_shared<testing_support::SpeechRecord>();
};

TEST_F(ScreenReaderFlow, SaysTheClueEveryVerdictAndThePopupInTheGamesLanguage) {
    start("ru", true);
    const std::string right = levelWords().front();
    const std::string wrong = notAWord();
    const std::string bonus = extraWord();
    ASSERT_FALSE(wrong.empty());
    ASSERT_FALSE(bonus.empty()) << "the level's letters make no extra word";

    // The player selects a closed word row: its length, then its clue.
    const std::string asked = closedWord();
    app.tap(wordCell(asked)->node());
    app.step(2);
    const std::string clue = game::WordsDatabaseManager::Instance()
                                 ->GetWordDescriptionsDictionary(sc()->CurrentLevelData()->Id(), {asked})
                                 .at(asked);
    ASSERT_FALSE(record->said().empty());
    EXPECT_THAT(record->said().front(),
                ::testing::StartsWith("[ru] " + spoken("kSpeechWordLetters", {std::to_string(game::Utf8Text::CharacterCount(asked))}) +
                                      ". " + clue));

    record->events.clear();
    submit(right);
    wait(2.0f);
    submit(wrong);
    wait(1.5f);
    giveBackTheInput();
    submit(right);
    wait(2.0f);
    submit(bonus);
    wait(2.0f);
    app.tap(kPause);
    ASSERT_TRUE(waitForPopup<game::PausePopupVC>());
    app.step(2);

    const std::vector<std::string> expected = {
        "[ru] " + spoken("kSpeechWordFound", {right}),
        "[ru] " + spoken("kSpeechWordWrong", {wrong}),
        "[ru] " + spoken("kSpeechWordRepeated", {right}),
        "[ru] " + spoken("kSpeechWordBonus", {bonus}),
        "[ru] " + game::LocalizedText::T("kPauseTitle") + ".",
    };
    EXPECT_EQ(record->said(), expected) << "all said: " << ::testing::PrintToString(record->events);
    // Each of them cut the one before it short.
    EXPECT_GE(std::count(record->events.begin(), record->events.end(), "(cancel)"), 5);
}

TEST_F(ScreenReaderFlow, SaysEachHintAndTheCompletedLevelWithItsStars) {
    // English pack 1 level 1: FOR OUR YES YOU YOUR YOURSELF.
    stored.hints(5);
    start("en", true);
    app.tap(wordCell("FOR")->node());
    for (int i = 0; i < 3; ++i) {
        app.tap(kHint);
        wait(1.8f);
    }
    ASSERT_TRUE(wordOpen("FOR"));
    // The row's clue, one line per hint with the letter it opened and the hints left, and the
    // word completed by the last one.
    const std::vector<std::string> said = record->said();
    ASSERT_EQ(said.size(), 5u) << ::testing::PrintToString(said);
    for (int i = 0; i < 3; ++i) {
        std::vector<std::string> possible;
        for (const char* letter : {"F", "O", "R"})
            possible.push_back("[en] " + spoken("kSpeechHintUsed", {letter, "3", std::to_string(4 - i)}));
        EXPECT_THAT(possible, ::testing::Contains(said[1 + i]));
    }
    EXPECT_EQ(said.back(), "[en] " + spoken("kSpeechWordFound", {"FOR"}));

    record->events.clear();
    playAllWords();
    ASSERT_TRUE(waitForPopup<game::LevelCompletePopupVC>());
    app.step(2);
    const std::vector<std::string>& events = record->events;
    const auto complete = std::find(events.begin(), events.end(), "[en] " + spoken("kSpeechLevelComplete", {"3", "3"}));
    ASSERT_NE(complete, events.end()) << ::testing::PrintToString(events);
    EXPECT_EQ(*(complete - 1), "[en] " + spoken("kSpeechWordFound", {"YOURSELF"})) << "said with the last word, not cut by it";
    // The popup is read as it opens, after the verdict.
    EXPECT_EQ(events.back().rfind("[en] " + game::LocalizedText::T("kLevelCompleteTitle"), 0), 0u) << events.back();
}

TEST_F(ScreenReaderFlow, SaysTheFocusedControlAndAPopupsTextBeforeItsFirstControl) {
    start("es", true);
    engine::FocusManager& focus = *engine::FocusManager::current();
    auto press = [this](engine::KeyCode key) {
        app.backend().key(key);
        app.step(2);
    };
    // Tab through the board's controls: each one's label as it gets the focus.
    for (int i = 0; i < 4; ++i) {
        record->events.clear();
        press(engine::KeyCode::Tab);
        ASSERT_NE(focus.focused(), nullptr);
        const std::string label = engine::FocusManager::spokenLabel(*focus.focused());
        ASSERT_FALSE(label.empty()) << focus.focused()->path() << " has nothing to say";
        EXPECT_EQ(record->events, (std::vector<std::string>{"(cancel)", "[es] " + label}));
    }

    // Enter on the pause button: the popup's text, then the control the focus moved to,
    // after it and not over it.
    ASSERT_TRUE(focus.focus(app.world(), *app.find(kPause)));
    app.step(2);
    record->events.clear();
    press(engine::KeyCode::Enter);
    ASSERT_TRUE(waitForPopup<game::PausePopupVC>());
    app.step(30);
    ASSERT_NE(focus.focused(), nullptr);
    EXPECT_EQ(record->events, (std::vector<std::string>{"(cancel)", "[es] " + game::LocalizedText::T("kPauseTitle") + ".",
                                                         "[es] " + engine::FocusManager::spokenLabel(*focus.focused())}));
}

TEST_F(ScreenReaderFlow, EveryControlOfTheLevelHasALabelAndNoRowGivesItsWordAway) {
    start("tr", true);
    engine::FocusManager& focus = *engine::FocusManager::current();
    auto unlabelled = [&] {
        std::vector<std::string> out;
        for (engine::Node* n : focus.focusOrder(app.world()))
            if (engine::FocusManager::spokenLabel(*n).empty()) out.push_back(n->path());
        return out;
    };
    EXPECT_EQ(unlabelled(), std::vector<std::string>{});
    for (const std::string& w : levelWords()) {
        game::WordCellVC* cell = wordCell(w);
        ASSERT_NE(cell, nullptr);
        const std::string label = engine::FocusManager::spokenLabel(cell->btn->node());
        EXPECT_EQ(label, spoken("kSpeechWordLetters", {std::to_string(game::Utf8Text::CharacterCount(w))}))
            << "a closed row says only its length";
    }
    app.tap(kPause);
    ASSERT_TRUE(waitForPopup<game::PausePopupVC>());
    app.step(30);
    EXPECT_EQ(unlabelled(), std::vector<std::string>{}) << "the pause popup";
}

TEST_F(ScreenReaderFlow, OffSaysNothingAndWritesNoSpeechToTheLog) {
    engine::Log::Capture log;
    start("en", false);
    app.tap(wordCell(closedWord())->node());
    submit(levelWords().front());
    wait(2.0f);
    app.tap(kPause);
    ASSERT_TRUE(waitForPopup<game::PausePopupVC>());
    app.step(2);
    EXPECT_TRUE(record->events.empty()) << ::testing::PrintToString(record->events);
    EXPECT_EQ(log.countContaining("Speech"), 0);
}

} // namespace
