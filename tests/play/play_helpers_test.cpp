// The hint badge and the case rules of typed letters.
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "play/HintBtnVC.h"
#include "play/LetterCase.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace {

// One component is reused for each count, so a row also checks that nothing of the previous count
// lingers in the text, the side or the font size.
TEST(HintBtnVC, TheBadgeGrowsWithTheDigitsAndOffersTheStoreAtZero) {
    testing_support::TestApp app;
    engine::Node& badge = app.world().sceneRoot().addChild("Badge");
    // The starting side of 50 matches no expected side below, so a call that left the rect alone
    // would fail on the first row.
    badge.rect().sizeDelta = {50, 50};
    auto& label = badge.addChild("Count").addComponent<engine::Label>();
    auto& vc = badge.addComponent<game::HintBtnVC>();
    vc.hintCountLabel = &label;
    vc.hintCountLabelRT = &badge;
    vc.widthForOneSymbol = 40;
    vc.autoChangeSizeIfStringLengthMoreThanNumber = 1;
    struct Case {
        int count;
        const char* text;
        float side;
    };
    // The side is 40 per symbol shown: "123" gives 3 * 40 = 120, and "+" counts as one symbol, 40.
    // Going from 12 to 7 makes the badge shrink from 80 back to 40, which rising counts alone
    // would not exercise.
    for (const Case& c : {Case{12, "12", 80}, Case{7, "7", 40}, Case{0, "+", 40}, Case{123, "123", 120}}) {
        vc.SetHintCountLabel(c.count);
        EXPECT_EQ(label.text(), c.text);
        EXPECT_FLOAT_EQ(badge.rectValue().sizeDelta.x, c.side) << c.count;
        EXPECT_FLOAT_EQ(badge.rectValue().sizeDelta.y, c.side) << c.count;
        // Compared with the component's own two fields, so changing either default size does not
        // break the test.
        EXPECT_FLOAT_EQ(label.fontSize, c.count == 0 ? vc.countIsZeroFontSize : vc.defaultFontSize);
    }
}

TEST(LetterCase, TypedLettersTakeTheLanguagesUpperCase) {
    using game::SystemLanguage;
    struct Case {
        const char* typed;
        SystemLanguage language;
        const char* expected;
    };
    // The same typed "i" gives "I" in English but the dotted "İ" in Turkish, where "I" belongs to
    // the dotless "ı". Input with nothing to raise comes back as it was: a capital, a digit, and
    // the lone byte 0xFF, which is not valid UTF-8.
    for (const Case& c : {Case{"i", SystemLanguage::English, "I"}, Case{"i", SystemLanguage::Turkish, "İ"},
                          Case{"ı", SystemLanguage::Turkish, "I"}, Case{"ş", SystemLanguage::Turkish, "Ş"},
                          Case{"ğ", SystemLanguage::Turkish, "Ğ"}, Case{"ç", SystemLanguage::Turkish, "Ç"},
                          Case{"ñ", SystemLanguage::Spanish, "Ñ"}, Case{"я", SystemLanguage::Russian, "Я"},
                          Case{"ё", SystemLanguage::Russian, "Ё"}, Case{"Q", SystemLanguage::English, "Q"},
                          Case{"7", SystemLanguage::English, "7"}, Case{"\xff", SystemLanguage::English, "\xff"}})
        EXPECT_EQ(game::LetterCase::ToUpper(c.typed, c.language), c.expected) << c.typed;
    // A whole word follows the same rules, with both the two-byte "ş" and the one-byte "i"
    // changing.
    EXPECT_EQ(game::LetterCase::ToUpperText("şiir", SystemLanguage::Turkish), "ŞİİR");
}

TEST(LetterCase, TypedLettersFoldToTheTilesTheContentUses) {
    using game::SystemLanguage;
    struct Case {
        const char* typed;
        SystemLanguage language;
        const char* tile;
    };
    // Folding comes on top of upper-casing: Spanish "ó" ends as "O", while "ñ" keeps its mark
    // because Ñ is a letter of its own. Turkish "î" loses the circumflex but stays dotted, "İ".
    // The Russian tile for "ё" is the Cyrillic "Е", not the Latin look-alike, so retyping it on a
    // Latin keyboard would break the row.
    for (const Case& c : {Case{"ó", SystemLanguage::Spanish, "O"}, Case{"Á", SystemLanguage::Spanish, "A"},
                          Case{"ü", SystemLanguage::Spanish, "U"}, Case{"ñ", SystemLanguage::Spanish, "Ñ"},
                          Case{"ё", SystemLanguage::Russian, "Е"}, Case{"Ё", SystemLanguage::Russian, "Е"},
                          Case{"й", SystemLanguage::Russian, "Й"}, Case{"â", SystemLanguage::Turkish, "A"},
                          Case{"î", SystemLanguage::Turkish, "İ"}, Case{"Î", SystemLanguage::Turkish, "İ"},
                          Case{"û", SystemLanguage::Turkish, "U"}, Case{"i", SystemLanguage::Turkish, "İ"},
                          Case{"ı", SystemLanguage::Turkish, "I"}, Case{"ö", SystemLanguage::Turkish, "Ö"},
                          // Each language folds only its own marks.
                          Case{"ó", SystemLanguage::Turkish, "Ó"}, Case{"ё", SystemLanguage::Spanish, "Ё"},
                          Case{"\xff", SystemLanguage::Spanish, "\xff"}})
        EXPECT_EQ(game::LetterCase::ToTileLetter(c.typed, c.language), c.tile) << c.typed;
}

} // namespace
