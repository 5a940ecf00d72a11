/*
 * Pins down how loosely typed JSON records are turned into ints, bools, texts, lists, maps and
 * enums. Each check parses a small record, normally with its value under "v", and passes it to one
 * static conversion. Three outcomes are kept apart: a missing key gives the default or an empty
 * list where the conversion has one, a convertible value is converted, and the rest throws
 * RecordReadError. Lists and maps apply such conversions to their elements, so one bad element
 * fails the whole read.
 */
#include "core/DictionaryExtensions.h"
#include "core/ProgressStates.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using game::DictionaryExtensions;
using game::Json;
using game::LevelState;
using game::PackState;
using game::RecordReadError;

namespace {
// The text must be valid JSON: parse throws on a malformed one, before any conversion is reached.
Json rec(const char* text) { return Json::parse(text); }
} // namespace

// The default of 5 is none of the expected results, so a conversion that quietly fell back to it
// would be noticed.
TEST(DictionaryExtensions, IntConversions) {
    struct Case { const char* json; int want; };
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. A stored null
    // counts as 0.
    for (Case c : {Case{R"({"v": 12})", 12}, Case{R"({"v": 2.5})", 2}, Case{R"({"v": 3.5})", 4},
                   Case{R"({"v": -2.5})", -2}, Case{R"({"v": true})", 1}, Case{R"({"v": false})", 0},
                   Case{R"({"v": " 12 "})", 12}, Case{R"({"v": "-7"})", -7}, Case{R"({"v": null})", 0},
                   Case{R"({"v": 2147483647})", 2147483647}}) {
        EXPECT_EQ(DictionaryExtensions::GetSafeIntValue(rec(c.json), "v", 5), c.want) << c.json;
    }
    // The default is for a missing key; a null that is present does not use it.
    EXPECT_EQ(DictionaryExtensions::GetSafeIntValue(rec("{}"), "v", 5), 5);
    // 2147483648 is one above the largest 32-bit int and is refused, not wrapped. A fraction is
    // rounded when it is a number but refused when it is text, as "1.5" shows.
    for (const char* bad : {R"({"v": "abc"})", R"({"v": "1.5"})", R"({"v": 2147483648})", R"({"v": 1e12})",
                            R"({"v": [1]})", R"({"v": {}})", R"({"v": ""})"}) {
        EXPECT_THROW(DictionaryExtensions::GetSafeIntValue(rec(bad), "v", 0), RecordReadError) << bad;
    }
}

TEST(DictionaryExtensions, BoolAndTextConversions) {
    using D = DictionaryExtensions;
    // Spaces around the word and its letter case do not matter.
    EXPECT_TRUE(D::GetSafeBoolValue(rec(R"({"v": " tRuE "})"), "v", false));
    EXPECT_FALSE(D::GetSafeBoolValue(rec(R"({"v": "False"})"), "v", true));
    EXPECT_TRUE(D::GetSafeBoolValue(rec(R"({"v": 0.5})"), "v", false));
    // The default is true here, so the false can only come from the null itself.
    EXPECT_FALSE(D::GetSafeBoolValue(rec(R"({"v": null})"), "v", true));
    EXPECT_TRUE(D::GetSafeBoolValue(rec("{}"), "v", true));
    EXPECT_THROW(D::GetSafeBoolValue(rec(R"({"v": "yes"})"), "v", false), RecordReadError);

    EXPECT_EQ(D::GetSafeStringValue(rec(R"({"v": 7})"), "v", "d"), "7");
    EXPECT_EQ(D::GetSafeStringValue(rec(R"({"v": null})"), "v", "d"), "");
    // A bool becomes text with a capital letter, not as JSON spells it.
    EXPECT_EQ(D::GetSafeStringValue(rec(R"({"v": true})"), "v", "d"), "True");
    EXPECT_EQ(D::GetSafeStringValue(rec(R"({"v": 2.5})"), "v", "d"), "2.5");
    EXPECT_EQ(D::GetSafeStringValue(rec("{}"), "v", "d"), "d");
}

TEST(DictionaryExtensions, Lists) {
    using D = DictionaryExtensions;
    EXPECT_TRUE(D::GetSafeIntList(rec("{}"), "v").empty());
    // Each element follows the rules for a single int, so numbers and numeric text can be mixed.
    EXPECT_EQ(D::GetSafeIntList(rec(R"({"v": [1, 2.0, "3"]})"), "v"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(D::GetSafeStringList(rec(R"({"v": ["a", 1, null]})"), "v"), (std::vector<std::string>{"a", "1", ""}));
    EXPECT_THROW(D::GetSafeIntList(rec(R"({"v": [1, "x"]})"), "v"), RecordReadError);
    // A lone number is not taken as a list of one.
    EXPECT_THROW(D::GetSafeIntList(rec(R"({"v": 3})"), "v"), RecordReadError);
}

TEST(DictionaryExtensions, Maps) {
    using D = DictionaryExtensions;
    // States may be stored by name or by number in the same map; 1 stands for Opened.
    auto states = D::GetSafeLevelNumLevelStateDict<LevelState>(rec(R"({"v": {"1": "Completed", "2": 1}})"), "v");
    EXPECT_EQ(states, (std::map<int, LevelState>{{1, LevelState::Completed}, {2, LevelState::Opened}}));
    auto packs = D::GetSafeIntEnumDict<PackState>(rec(R"({"v": {"3": "Closed"}})"), "v");
    EXPECT_EQ(packs.at(3), PackState::Closed);
    // "1" and "01" are the same level: a failure, never a silent overwrite.
    EXPECT_THROW((D::GetSafeIntEnumDict<LevelState>(rec(R"({"v": {"1": 0, "01": 1}})"), "v")), RecordReadError);
    // A missing enum map is a failure, whereas the plain int map below reads a list or a null as
    // empty.
    EXPECT_THROW((D::GetSafeIntEnumDict<LevelState>(rec("{}"), "v")), RecordReadError);
    EXPECT_THROW((D::GetSafeIntEnumDict<LevelState>(rec(R"({"v": [1]})"), "v")), RecordReadError);

    EXPECT_TRUE(D::GetSafeIntDictionary(rec(R"({"v": [1, 2]})"), "v").empty());
    EXPECT_TRUE(D::GetSafeIntDictionary(rec(R"({"v": null})"), "v").empty());
    EXPECT_EQ(D::GetSafeIntDictionary(rec(R"({"v": {"a": "4", "b": 2.5}})"), "v"),
              (std::map<std::string, int>{{"a", 4}, {"b", 2}}));

    // Stored order is kept.
    EXPECT_EQ(D::GetSafeStringBoolDict(rec(R"({"v": {"y": "True", "x": 0}})"), "v"),
              (D::OrderedMap<bool>{{"y", true}, {"x", false}}));
    // OrderedMap is looked up by position, so at(0) is the first stored pair and second is its
    // list.
    EXPECT_EQ(D::GetSafeStringListBoolDict(rec(R"({"v": {"x": [true, false]}})"), "v").at(0).second,
              (std::vector<bool>{true, false}));
    // Elements of these lists must be real bools, although a single bool in the map above may be
    // stored as 0.
    EXPECT_THROW(D::GetSafeStringListBoolDict(rec(R"({"v": {"x": [true, 1]}})"), "v"), RecordReadError);
}

TEST(DictionaryExtensions, Enums) {
    using D = DictionaryExtensions;
    EXPECT_EQ(D::GetSafeEnumValue<LevelState>(rec(R"({"v": "Completed"})"), "v"), LevelState::Completed);
    EXPECT_EQ(D::GetSafeEnumValue<LevelState>(rec(R"({"v": 1})"), "v"), LevelState::Opened);
    EXPECT_EQ(D::GetSafeEnumValue<LevelState>(rec(R"({"v": "2"})"), "v"), LevelState::Completed);
    // Names must match in full and in letter case, and a number must belong to a state. The empty
    // record fails too, as no default is passed.
    for (const char* bad : {R"({"v": "completed"})", R"({"v": "Open"})", R"({"v": 9})", "{}"}) {
        EXPECT_THROW(D::GetSafeEnumValue<LevelState>(rec(bad), "v"), RecordReadError) << bad;
    }
    // Only an object counts as a dictionary at the top level; what is nested inside it may be a
    // list or null.
    EXPECT_TRUE(D::ToDictionaryString(rec(R"({"a": [1, {"b": null}]})")));
    EXPECT_FALSE(D::ToDictionaryString(rec("[1]")));
}
