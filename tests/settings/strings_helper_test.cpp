/*
 * Checks StringsHelper's functions on literal input: choosing a plural form by quantity, cutting
 * and joining text, reversing it and comparing versions. The calls are static and share no state,
 * so the tests can run in any order. Much of the input is malformed on purpose, to fix what comes
 * back when there is nothing valid to return.
 */
#include "settings/StringsHelper.h"

#include <gtest/gtest.h>

using game::StringsHelper;

namespace {

// The last two digits decide. An ending of 1 takes form 0 and 2 to 4 take form 1, except that 11
// to 14 take form 2 like the rest: 21 gives 0, 112 ends in 12 and gives 2. Negative quantities are
// expected to take form 2 as well, even -1 and -21.
TEST(StringsHelper, RussianPluralRule) {
    const std::vector<std::string> forms{"слово", "слова", "слов"};
    struct Case {
        long long qty;
        int form;
    } cases[] = {{1, 0},  {21, 0},  {101, 0}, {2, 1},   {3, 1},   {4, 1},   {22, 1},  {24, 1},  {0, 2},
                 {5, 2},  {11, 2},  {12, 2},  {14, 2},  {19, 2},  {20, 2},  {25, 2},  {30, 2},  {111, 2},
                 {112, 2}, {114, 2}, {-1, 2}, {-3, 2},  {-21, 2}};
    for (auto c : cases) EXPECT_EQ(StringsHelper::GetStringWithEndingForQty(c.qty, forms), forms[c.form]) << c.qty;

    // Fewer forms than the index needs: the last one; none: nothing.
    for (long long q : {1, 3, 11}) EXPECT_EQ(StringsHelper::GetStringWithEndingForQty(q, {"hint"}), "hint");
    // A quantity of 5 asks for index 2, and a list of two falls back to its last entry.
    EXPECT_EQ(StringsHelper::GetStringWithEndingForQty(5, {"a", "b"}), "b");
    EXPECT_EQ(StringsHelper::GetStringWithEndingForQty(5, std::vector<std::string>{}), "");

    // One text split at any separator character, empty parts dropped.
    EXPECT_EQ(StringsHelper::GetStringWithEndingForQty(3, "подсказка--подсказки|подсказок", "-|"), "подсказки");
    EXPECT_EQ(StringsHelper::GetStringWithEndingForQty(7, "подсказка-подсказки-подсказок", "-"), "подсказок");
}

TEST(StringsHelper, SubstringsListsAndReverse) {
    EXPECT_EQ(StringsHelper::GetSubstringBetweenChars("You have [hints]!", '[', ']', true), "[hints]");
    EXPECT_EQ(StringsHelper::GetSubstringBetweenChars("You have [hints]!", '[', ']', false), "hints");
    // The closing character counts only after the opening one, so this order yields nothing.
    EXPECT_EQ(StringsHelper::GetSubstringBetweenChars("a ] b [ c", '[', ']', true), "");
    EXPECT_EQ(StringsHelper::GetSubstringBetweenChars("no brackets", '[', ']', false), "");
    EXPECT_EQ(StringsHelper::GetSubstringBetweenChars("[]", '[', ']', false), "");

    EXPECT_EQ(StringsHelper::GetConcatenatedString({3, -1, 20}, ","), "3,-1,20");
    EXPECT_EQ(StringsHelper::GetConcatenatedString({}, ","), "");
    // Parts that are no number, empty parts and values beyond 32 bits, such as 99999999999, are
    // left out without ending the parse. Spaces around a number are accepted.
    EXPECT_EQ(StringsHelper::GetIntListFromConcatenatedString("3,x,-1,, 20 ,99999999999,7", ","),
              (std::vector<std::int32_t>{3, -1, 20, 7}));
    EXPECT_EQ(StringsHelper::GetIntListFromConcatenatedString("1::2", "::"), (std::vector<std::int32_t>{1, 2}));

    EXPECT_EQ(StringsHelper::Reverse("abc"), "cba");
    // The letters ğ and ç take two bytes each in UTF-8, so the reversal must move whole
    // characters. Reversing bytes would produce invalid text.
    EXPECT_EQ(StringsHelper::Reverse("ağaç"), "çağa");
    EXPECT_EQ(StringsHelper::Reverse("мир"), "рим");
}

// Parts compare as numbers, so 1.10.0 is above 1.9.9 although it sorts lower as text. A part that
// is absent counts as 0, which makes 1.2 equal to 1.2.0 and an empty version equal to 0.
TEST(StringsHelper, VersionComparison) {
    struct Case {
        const char* a;
        const char* b;
        bool greaterOrEqual;
    } cases[] = {{"1.0.0", "1.0.0", true}, {"1.0.1", "1.0.0", true}, {"1.0.0", "1.0.1", false},
                 {"1.10.0", "1.9.9", true}, {"1.2", "1.2.0", true},  {"1.2", "1.2.1", false},
                 {"2", "1.9.9", true},      {"", "0", true},         {"x.1", "0.1", true}};
    for (auto& c : cases) EXPECT_EQ(StringsHelper::VersionIsGreaterOrEqual(c.a, c.b), c.greaterOrEqual) << c.a << " vs " << c.b;
}

} // namespace
