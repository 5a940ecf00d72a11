// The level model: shared letter and word records, the level file format and navigation.
#include "content/GameData.h"
#include "content/LetterData.h"
#include "content/LevelData.h"
#include "content/PackData.h"
#include "content/WordData.h"
#include "core/DictionaryExtensions.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

// A word and the caller's list point at the same letter objects, so switching letters through the
// word shows up in the list. The states {true, false, true} leave one letter off, which is what
// the hidden count of 1 reports.
TEST(WordDataTest, WordSharesTheLettersItWasBuiltFrom) {
    auto letters = LetterData::CreateLettersListFromString("cat", {true, false, true});
    WordData word(letters);
    EXPECT_EQ(word.Word(), "cat");
    EXPECT_FALSE(word.AllLettersIsOn());
    EXPECT_EQ(word.GetHidenLettersCount(), 1);

    word.SetStateAllLetters(true);
    EXPECT_TRUE(letters[1]->IsOn());  // the caller's own object changed
    EXPECT_TRUE(word.AllLettersIsOn());
    // An empty word has no letter that is off, so it counts as fully open.
    EXPECT_TRUE(WordData({}).AllLettersIsOn());
}

// Copying states is guarded by the same test as operator==: the letters must match, the on/off
// states need not.
TEST(WordDataTest, CopyLetterFieldsOnlyBetweenEqualWords) {
    WordData cat(LetterData::CreateLettersListFromStringAllStates("cat", false));
    WordData cut(LetterData::CreateLettersListFromStringAllStates("cut", true));
    // "cut" has all its letters on, so a copy that ignored the differing middle letter would lower
    // the hidden count from 3. It staying at 3 shows that a mismatch copies nothing, not even the
    // letters that agree.
    cat.CopyLetterFieldsFromOther(cut);
    EXPECT_EQ(cat.GetHidenLettersCount(), 3);

    WordData openCat(LetterData::CreateLettersListFromString("cat", {false, true, true}));
    cat.CopyLetterFieldsFromOther(openCat);
    EXPECT_EQ(cat.GetHidenLettersCount(), 1);
    EXPECT_TRUE(cat == openCat);  // states take no part in equality
    EXPECT_FALSE(cat == cut);
}

// Splitting goes by UTF-8 sequences and not by bytes: "дом" takes six bytes and gives three
// strings. Index and state lists therefore count characters too.
TEST(LetterDataTest, CharactersAreCodePointsAndShortStateListsDoNotOverrun) {
    EXPECT_EQ(LetterData::CreateLettersStringListFromString("дом"), (std::vector<std::string>{"д", "о", "м"}));
    EXPECT_EQ(LetterData::CreateLettersStringListFromString("ñağ"), (std::vector<std::string>{"ñ", "a", "ğ"}));
    // A stray byte is a character of its own, not a crash or a lost tail.
    EXPECT_EQ(LetterData::CreateLettersStringListFromString("a\xd0z"), (std::vector<std::string>{"a", "\xd0", "z"}));

    // One state is given for three letters. The first letter takes it, the others stay off, and
    // the shortage is logged once for the list and not once per letter.
    engine::Log::Capture capture;
    auto letters = LetterData::CreateLettersListFromString("дом", {true});
    ASSERT_EQ(letters.size(), 3u);
    EXPECT_TRUE(letters[0]->IsOn());
    EXPECT_FALSE(letters[2]->IsOn());
    EXPECT_EQ(letters[2]->Index(), 2);
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 1);
}

// The whole text is compared, so key order, the absence of spaces and unescaped Cyrillic are all
// part of the file format. Just the quote and the backslash get a backslash in front of them here.
TEST(LevelDataTest, EncodedTextKeepsKeyOrderLettersAsThemselvesAndReadsBack) {
    LevelData level(12, SystemLanguage::Russian, 2, 5, {"д", "о", "м", "\"", "\\"}, {"дом", "до\"м"});
    std::string text = level.EncodeData();
    EXPECT_EQ(text, R"({"id":12,"language":"Russian","packNumber":2,"levelNumber":5,"letters":["д","о","м","\"","\\"],)"
                    R"("words":["дом","до\"м"]})");
    // DecodeData can answer with nothing, so the result is checked before it is dereferenced.
    // Equals fills diff with the reason for a mismatch, which becomes the failure message.
    auto back = LevelData::DecodeData(text);
    ASSERT_TRUE(back);
    std::string diff;
    EXPECT_TRUE(back->Equals(level, diff)) << diff;
    EXPECT_EQ(back->Words()[1], "до\"м");
}

// Decoding ends in one of three ways: empty text gives no level and no exception, absent lists and
// numbers take defaults, and malformed text, a missing language or a wrong type throws
// RecordReadError.
TEST(LevelDataTest, DecodingFollowsTheReadersRules) {
    EXPECT_FALSE(LevelData::DecodeData(""));
    // Missing lists are empty; the language may be its number; missing numbers are 0.
    auto level = LevelData::DecodeData(R"({"id":3,"language":10,"words":["a"]})");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Language(), SystemLanguage::English);
    EXPECT_TRUE(level->Letters().empty());
    EXPECT_EQ(level->PackNumber(), 0);

    // The language is the one field here whose absence is an error: {"id":1} throws, while the
    // level above was read without a packNumber. The last two inputs have a valid language, so
    // their wrong field types are what must throw.
    for (const char* bad : {"not json", "[1,2]", R"({"id":1})", R"({"language":"Klingon"})",
                            R"({"language":"English","letters":"abc"})", R"({"language":"English","id":"x"})"}) {
        EXPECT_THROW(LevelData::DecodeData(bad), RecordReadError) << bad;
    }
}

// Equals checks in a fixed order and stops at the first mismatch: id, language, pack, level,
// counts, then contents. The third case differs in both id and language, yet just the id is
// reported. The id in the message is that of the object Equals is called on, 5, and not the
// other's 6.
TEST(LevelDataTest, EqualsReportsTheFirstDifference) {
    const LevelData base(5, SystemLanguage::English, 1, 2, {"a", "a", "b"}, {"ab", "ba"});
    // An empty info stands for "equal", so one field gives both the expected text and the expected
    // result. Contents are compared with their repeats: {a, b, b} has as many letters as {a, a, b}
    // and passes the count check, then fails on b because the base has one b, not two.
    struct Case {
        LevelData other;
        std::string info;
    } cases[] = {
        {base, ""},
        {LevelData(5, SystemLanguage::English, 1, 2, {"b", "a", "a"}, {"ba", "ab"}), ""},  // multisets
        {LevelData(6, SystemLanguage::Russian, 1, 2, base.Letters(), base.Words()),
         "Level id=5 Duplicate level number and pack number or Id not equals with old data"},
        {LevelData(5, SystemLanguage::Russian, 1, 2, base.Letters(), base.Words()), "Level id=5 Language not equals"},
        {LevelData(5, SystemLanguage::English, 2, 2, base.Letters(), base.Words()), "Level id=5 PackNumber not equals"},
        {LevelData(5, SystemLanguage::English, 1, 3, base.Letters(), base.Words()), "Level id=5 LevelNumber not equals"},
        {LevelData(5, SystemLanguage::English, 1, 2, {"a", "b"}, base.Words()), "Level id=5 Letters.Count not equals"},
        {LevelData(5, SystemLanguage::English, 1, 2, base.Letters(), {"ab"}), "Level id=5 Words.Count not equals"},
        {LevelData(5, SystemLanguage::English, 1, 2, {"a", "b", "b"}, base.Words()),
         "Level id=5 Source letters not have letter = b !"},
        {LevelData(5, SystemLanguage::English, 1, 2, base.Letters(), {"ab", "Ba"}),
         "Level id=5 Source words not have word = Ba !"},
    };
    for (auto& c : cases) {
        // The text starts out non-empty to show that Equals clears it when the levels are equal,
        // so callers may reuse one string.
        std::string info = "stale";
        EXPECT_EQ(base.Equals(c.other, info), c.info.empty()) << c.info;
        EXPECT_EQ(info, c.info);
    }
}

// Packs 1..3 with 2, 3 and 1 levels.
GameData makeGame() {
    GameData::PackDatasMap packs;
    // Ids run on across the packs while level numbers restart at 1: pack 1 gets ids 1 and 2, pack
    // 2 gets 3 to 5, pack 3 gets 6.
    int id = 0;
    for (auto [pack, count] : {std::pair{1, 2}, {2, 3}, {3, 1}}) {
        std::vector<std::shared_ptr<const LevelData>> levels;
        for (int l = 1; l <= count; ++l)
            levels.push_back(std::make_shared<LevelData>(++id, SystemLanguage::English, pack, l,
                                                         std::vector<std::string>{}, std::vector<std::string>{}));
        packs.emplace(pack, std::make_shared<PackData>(SystemLanguage::English, pack, levels));
    }
    return GameData(SystemLanguage::English, std::move(packs));
}

// A number one below the first means the last, and one past the last means the first. With three
// packs, 0 gives pack 3 and 4 gives pack 1; the levels inside a pack wrap in the same way.
TEST(GameDataTest, NavigationWrapsRoundPacksAndLevels) {
    GameData game = makeGame();
    EXPECT_EQ(game.GetPackData(0)->PackNumber(), 3);
    EXPECT_EQ(game.GetPackData(4)->PackNumber(), 1);
    EXPECT_EQ(game.GetPackData(2)->GetLevelData(0)->LevelNumber(), 3);
    EXPECT_EQ(game.GetPackData(2)->GetLevelData(4)->LevelNumber(), 1);

    // Pack 3 has a single level, so 3/1 is the end of the game and its next level is 1/1 again.
    auto last = game.GetLevelData(3, 1);
    auto first = game.GetLevelData(1, 1);
    EXPECT_EQ(game.GetNextLevelData(*last), first);
    EXPECT_EQ(game.GetPrevLevelData(*first), last);
    // Level 2 is the last of pack 1, so the step forward lands on level 1 of pack 2. The step back
    // has to land on pack 1's last level, 2, and not on its first.
    auto next = game.GetNextLevelData(*game.GetLevelData(1, 2));  // across a pack border
    EXPECT_EQ(next->PackNumber(), 2);
    EXPECT_EQ(next->LevelNumber(), 1);
    EXPECT_EQ(game.GetPrevLevelData(*next)->LevelNumber(), 2);
    EXPECT_EQ(game.GetPrevPackData(*game.GetPackData(1))->PackNumber(), 3);
    EXPECT_EQ(game.GetNextPackData(*game.GetPackData(3))->PackNumber(), 1);
}

// Lookup of a level by pack and level number does not wrap as GetPackData does: pack 9 is simply
// absent, and the answers are false, nothing, 0 and an empty list.
TEST(GameDataTest, MissingPacksAnswerWithoutFailing) {
    GameData game = makeGame();
    EXPECT_FALSE(game.LevelExist(9, 1));
    EXPECT_FALSE(game.GetLevelData(9, 1));
    EXPECT_EQ(game.GetLevelsCount(9), 0);
    EXPECT_TRUE(game.GetLevelDatas(9).empty());
    EXPECT_EQ(game.GetNextLevelState(1, 1), LevelState::Closed);  // no progress side installed

    // With no packs there is nothing to wrap round to, so even GetPackData has to answer with
    // nothing.
    GameData empty(SystemLanguage::English, {});
    EXPECT_FALSE(empty.GetPackData(1));
    EXPECT_FALSE(empty.GetLevelData(1, 1));
}

TEST(PackDataTest, SecondLevelWithTheSameNumberIsReportedAndLeftOut) {
    auto a = std::make_shared<LevelData>(1, SystemLanguage::English, 1, 1, std::vector<std::string>{},
                                         std::vector<std::string>{});
    auto b = std::make_shared<LevelData>(2, SystemLanguage::English, 1, 1, std::vector<std::string>{},
                                         std::vector<std::string>{});
    // The capture has to exist before the pack is built, because the duplicate is reported during
    // construction. The level that came first in the list, id 1, keeps the number.
    engine::Log::Capture capture;
    PackData pack(SystemLanguage::English, 1, {a, b});
    EXPECT_EQ(pack.LevelsCount(), 1);
    EXPECT_EQ(pack.GetLevelData(1)->Id(), 1);
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 1);
}

} // namespace
