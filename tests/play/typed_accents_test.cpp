// A player with a Spanish, Russian or Turkish keyboard types a level's word with the letters as
// the language writes them (ó, ё, ş, a dotless ı ...): each one plays the tile it stands for and
// the word is found.
#include "GameFlowFixture.h"

#include "content/Utf8Text.h"
#include "engine/core/Prefs.h"
#include "settings/LocalizationManager.h"

namespace {

using game::SystemLanguage;

struct TypedLetter {
    SystemLanguage language;
    const char* languageId;
    const char* tile;   // as the level's letters have it
    const char* typed;  // as the player's keyboard writes it
};

std::ostream& operator<<(std::ostream& out, const TypedLetter& t) { return out << t.languageId << " " << t.typed; }

// A level of the language's content with a word that has the tile: its pack, level and word.
struct Found {
    std::int32_t pack = 0, level = 0;
    std::string word;
};

Found levelWithTile(const game::GameData& content, const std::string& tile) {
    for (std::int32_t p = 1; p <= content.PacksCount(); ++p)
        for (std::int32_t l = 1; l <= content.GetLevelsCount(p); ++l) {
            auto level = content.GetLevelData(p, l);
            if (!level) continue;
            for (const std::string& w : level->Words()) {
                const auto letters = game::Utf8Text::SplitCharacters(w);
                if (std::find(letters.begin(), letters.end(), tile) != letters.end()) return {p, l, w};
            }
        }
    return {};
}

class TypedAccentsTest : public play_test::GameFlowTest, public ::testing::WithParamInterface<TypedLetter> {};

TEST_P(TypedAccentsTest, AWordTypedWithTheLanguagesLettersIsFound) {
    const TypedLetter& t = GetParam();
    play_test::StoredState content(t.language);
    const Found found = levelWithTile(content.content(), t.tile);
    ASSERT_FALSE(found.word.empty()) << "no level of " << t.languageId << " has the letter " << t.tile;
    content.playedUpTo(found.pack, found.level);
    engine::Prefs::setString(game::LocalizationManager::k_savedLanguage, t.languageId);
    engine::Prefs::save();
    startGame();
    ASSERT_EQ(sc()->CurrentLevelData()->Words().size(), content.content().GetLevelData(found.pack, found.level)->Words().size());

    // The word as typed: the tile written the keyboard's way, the other letters as they are.
    std::string typed;
    for (const std::string& c : game::Utf8Text::SplitCharacters(found.word)) typed += c == t.tile ? t.typed : c;
    app.backend().typeText(typed);
    app.step();
    EXPECT_EQ(input(), found.word) << "typed " << typed;
    app.backend().key(engine::KeyCode::Enter);
    app.step();
    EXPECT_TRUE(wordOpen(found.word)) << found.word;
}

INSTANTIATE_TEST_SUITE_P(
    Keyboards, TypedAccentsTest,
    ::testing::Values(TypedLetter{SystemLanguage::Spanish, "es", "O", "ó"}, TypedLetter{SystemLanguage::Spanish, "es", "E", "é"},
                      TypedLetter{SystemLanguage::Spanish, "es", "Ñ", "ñ"}, TypedLetter{SystemLanguage::Russian, "ru", "Е", "ё"},
                      TypedLetter{SystemLanguage::Turkish, "tr", "I", "ı"}, TypedLetter{SystemLanguage::Turkish, "tr", "İ", "i"},
                      TypedLetter{SystemLanguage::Turkish, "tr", "İ", "İ"}, TypedLetter{SystemLanguage::Turkish, "tr", "Ş", "ş"},
                      TypedLetter{SystemLanguage::Turkish, "tr", "Ğ", "ğ"}, TypedLetter{SystemLanguage::Turkish, "tr", "Ç", "ç"},
                      TypedLetter{SystemLanguage::Turkish, "tr", "Ö", "ö"}, TypedLetter{SystemLanguage::Turkish, "tr", "Ü", "ü"}));

} // namespace
