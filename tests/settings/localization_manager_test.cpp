/*
 * Starts and switches the localization manager against strings files the tests write into a
 * temporary folder, and checks which language it picks and what its lookups return. The packaged
 * data folder, the device culture and the legacy data source are set through free or static
 * functions, outside any app object, so each test sets what it needs before the manager starts and
 * puts the overrides back afterwards. The manager's start is a routine that has to be driven frame
 * by frame, and language loads also finish in later frames. The text and picture components and
 * the locale helper are tested on the way; the last test reads the game's own strings files
 * instead.
 */
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "settings/LanguagesConfig.h"
#include "settings/LegacyDataSource.h"
#include "settings/LocalizationFixtures.h"
#include "settings/LocalizationManager.h"
#include "settings/LocalizedImage.h"
#include "settings/LocalizedText.h"
#include "settings/SystemLanguageHelper.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>

using namespace game;
using namespace localization_fixtures;
using testing_support::TempDir;
using testing_support::TestApp;

namespace {

// Each language gets its own value for the same key, "next-en", "next-ru" and so on, so one lookup
// of kNextLevel tells whose strings are loaded.
void writeAllLanguages(const std::string& dir) {
    for (const char* id : {"en", "es", "ru", "tr"})
        writeStrings(dir, id, validStrings("\"kNextLevel\": \"next-" + std::string(id) + "\""));
}

// With nothing changed, a test starts in English with four languages on offer. The manager is not
// made in SetUp, so a test can still rewrite a strings file or change the locale before its first
// call of manager() or initialize().
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Files::setPackagedDataDir(packaged.path());
        SetDeviceCultureOverride("en_US.UTF-8");
        writeAllLanguages(packaged.path());
    }
    // The overrides are not part of the app object, so without this they would carry over into the
    // next test.
    void TearDown() override {
        SetDeviceCultureOverride("");
        LegacyDataSource::Set(nullptr);
    }
    // Makes the manager on the first call and returns the same one afterwards. The pointer does
    // not own it: its node hangs in the app's world and goes with it.
    LocalizationManager& manager() {
        if (!manager_) manager_ = LocalizationManager::CreateObject(app.world().sceneRoot()).getComponent<LocalizationManager>();
        return *manager_;
    }
    // The start language is chosen while Initialize runs, so fields such as _useDebugLanguage have
    // to be set through manager() before this call.
    bool initialize() { return runToEnd(app, manager(), manager().Initialize()); }

    TestApp app;
    TempDir packaged;
    LocalizationManager* manager_ = nullptr;
};

// The table shows the order of the rules: a saved id that is still offered beats the device;
// legacy data gives Russian on an English device; otherwise the device's language counts, with
// English when it is not supported. For "tr_TR" with "fr" saved, the saved id is passed over and
// the device gives Turkish.
TEST(LocalizationStart, StartLanguageRules) {
    TempDir packaged;
    writeAllLanguages(packaged.path());
    struct Case {
        const char* device;
        const char* saved;
        // What the legacy data source answers when it is asked.
        bool legacy;
        SystemLanguage expected;
    } cases[] = {
        {"uk_UA.UTF-8", "", false, SystemLanguage::Russian},   // treated as Russian
        {"kk_KZ", "", false, SystemLanguage::Russian},
        {"de_DE.UTF-8", "", false, SystemLanguage::English},   // not supported
        {"es_MX", "", false, SystemLanguage::Spanish},
        {"C", "", false, SystemLanguage::English},
        {"de_DE", "tr", false, SystemLanguage::Turkish},        // the saved id wins
        {"uk_UA", "es", false, SystemLanguage::Spanish},
        {"en_US", "xx", false, SystemLanguage::English},        // unknown id
        {"tr_TR", "fr", false, SystemLanguage::Turkish},        // a language no longer offered is ignored
        {"en_US", "", true, SystemLanguage::Russian},           // legacy data of the Russian edition
    };
    // Every case ends with its language stored, so the cases without a saved id depend on a new
    // TestApp beginning with empty preferences.
    for (auto& c : cases) {
        TestApp app;
        engine::Files::setPackagedDataDir(packaged.path());
        SetDeviceCultureOverride(c.device);
        // The flag is copied into the callback, which therefore holds no reference to the case
        // table; the table ends with this function, while the source stays set until it is
        // replaced.
        LegacyDataSource::Set([legacy = c.legacy] { return legacy; });
        // An empty id writes nothing, which is different from saving an empty string: the manager
        // then sees a player who never chose.
        if (*c.saved) {
            engine::Prefs::setString(LocalizationManager::k_savedLanguage, c.saved);
            engine::Prefs::save();
        }
        auto* m = LocalizationManager::CreateObject(app.world().sceneRoot()).getComponent<LocalizationManager>();
        ASSERT_TRUE(runToEnd(app, *m, m->Initialize())) << c.device;
        EXPECT_EQ(m->CurrentLanguage(), c.expected) << c.device << " saved " << c.saved;
        EXPECT_TRUE(m->IsInitialized());
        // The choice is stored, and its strings are the ones loaded.
        engine::Prefs::unload();
        // Read after the unload, so the id must have reached the store and not just the
        // preferences in memory.
        EXPECT_EQ(engine::Prefs::getString(LocalizationManager::k_savedLanguage), m->LanguageIdForCurrentLocale());
        // For "uk_UA" without a saved id this expects "next-ru": the id stored and the strings
        // loaded must agree.
        EXPECT_EQ(m->GetLocalizedValue("kNextLevel"), "next-" + m->LanguageIdForCurrentLocale());
    }
    // There is no fixture here to reset the overrides, so the test does it itself.
    SetDeviceCultureOverride("");
    LegacyDataSource::Set(nullptr);
}

// Device, saved id and debug field name three different languages, English, Spanish and Turkish,
// so the result shows which of them won.
TEST_F(LocalizationTest, DebugLanguageOverridesEverything) {
    engine::Prefs::setString(LocalizationManager::k_savedLanguage, "es");
    manager()._useDebugLanguage = true;
    manager()._debugLanguage = SystemLanguage::Turkish;
    ASSERT_TRUE(initialize());
    EXPECT_EQ(manager().CurrentLanguage(), SystemLanguage::Turkish);
}

// Results are kept as numbers: 1 is an answer of success, 0 one of failure, and the length of the
// list is the number of answers.
TEST_F(LocalizationTest, SwitchingToTheCurrentLanguageAnswersAtOnce) {
    ASSERT_TRUE(initialize());
    engine::Prefs::setString(LocalizationManager::k_savedLanguage, "marker");  // would be overwritten by a store
    std::vector<int> results;
    manager().SwitchLanguage(SystemLanguage::English, [&](bool ok) { results.push_back(ok); });
    // No frame has been stepped since the call, so the callback ran inside SwitchLanguage itself.
    // Callers must be ready for an answer before the call returns.
    EXPECT_EQ(results, std::vector<int>{1});
    EXPECT_EQ(engine::Prefs::getString(LocalizationManager::k_savedLanguage), "marker");

    // Another language loads in a later frame; a second request while it loads is dropped.
    std::vector<int> dropped;
    manager().SwitchLanguage(SystemLanguage::Russian, [&](bool ok) { results.push_back(ok); });
    manager().LoadStringsForLanguage(SystemLanguage::Spanish, [&](bool ok) { dropped.push_back(ok); });
    // Still the one answer from before: the Russian load has not finished within the call.
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(manager().GetLocalizedValue("kNextLevel"), "next-en");  // the old strings until the new arrive
    app.step(2);
    EXPECT_EQ(results, (std::vector<int>{1, 1}));
    // The dropped request gets no answer here, neither true nor false, so a caller must not wait
    // for its callback.
    EXPECT_TRUE(dropped.empty());
    EXPECT_EQ(manager().GetLocalizedValue("kNextLevel"), "next-ru");
    // The marker is gone: a switch that really loads stores its id, unlike the one to the language
    // already in use.
    EXPECT_EQ(engine::Prefs::getString(LocalizationManager::k_savedLanguage), "ru");
}

TEST_F(LocalizationTest, LookupsOfMissingKeysAndOfValuesThatAreNotTexts) {
    // Replaces the English file from SetUp, which has to happen before the manager loads it.
    writeStrings(packaged.path(), "en", validStrings("\"kOf\": \"of\", \"kCount\": 5, \"kNothing\": null"));
    ASSERT_TRUE(initialize());
    EXPECT_EQ(manager().GetLocalizedValue("kOf"), "of");
    // The key exists but its value is a number, so the lookup gives an empty text. The key itself
    // comes back just when it is absent, as with kUntranslated below.
    EXPECT_EQ(manager().GetLocalizedValue("kCount"), "");
    EXPECT_EQ(manager().GetLocalizedValue("kNothing"), "");
    EXPECT_EQ(manager().GetLocalizedValue("kUntranslated"), "kUntranslated");
}

// The start never waits on a strings file that cannot be used: another language's strings stand
// in, else the keys, with one line more than the file's own.
TEST(LocalizationStart, BrokenStringsFilesAreReportedOnceAndTheStartGoesOnWithAFallback) {
    struct Case {
        const char* text;  // null: no file at all
        // A piece of the error text that tells this kind of damage from the others.
        const char* fragment;
        // Whether kOf is found when no other language can stand in. The first two files parse and
        // carry it, and just their kStringsAreValid entry is wrong or absent, so their strings are
        // still used. The empty object parses too but has no kOf.
        bool keysResolve;
    } cases[] = {
        {"{\"kStringsAreValid\": \"0\", \"kOf\": \"of\"}", "kStringsAreValid", true},
        {"{\"kOf\": \"of\"}", "kStringsAreValid", true},
        {"{\"kOf\": \"of\",", "not a JSON object", false},
        {"[\"kOf\"]", "not a JSON object", false},
        {"{}", "kStringsAreValid", false},
        {"\x89PNG\x01\xff garbage", "not a JSON object", false},
        {nullptr, "no strings file", false},
    };
    // Without Spanish the manager is left with the damaged file's own strings or the bare keys;
    // with it, a whole language can stand in.
    for (bool spanishShipped : {false, true}) {
        for (auto& c : cases) {
            SCOPED_TRACE(std::string(c.fragment) + (spanishShipped ? ", Spanish strings shipped" : ""));
            TestApp app;
            TempDir dir;
            engine::Files::setPackagedDataDir(dir.path());
            SetDeviceCultureOverride("en_US");
            if (c.text) writeStrings(dir.path(), "en", c.text);
            if (spanishShipped) writeStrings(dir.path(), "es", validStrings("\"kNextLevel\": \"siguiente\""));
            // Capturing starts before the manager exists, so the counts below cover everything it
            // logs.
            engine::Log::Capture log;
            auto* m = LocalizationManager::CreateObject(app.world().sceneRoot()).getComponent<LocalizationManager>();
            std::vector<int> results;
            // Asked for before Initialize, so the start meets a load that was already requested.
            // The file must still be reported once and the request answered once.
            m->SwitchLanguage(SystemLanguage::English, [&](bool ok) { results.push_back(ok); });
            ASSERT_TRUE(runToEnd(app, *m, m->Initialize()));
            EXPECT_TRUE(m->IsInitialized());
            // The start counts as done although the strings are a fallback; this flag is how the
            // two states are told apart.
            EXPECT_TRUE(m->ShowsFallbackStrings());
            EXPECT_EQ(m->CurrentLanguage(), SystemLanguage::English) << "the content language stays";
            EXPECT_EQ(results, std::vector<int>{0});
            // One error names the file and one more follows. The next check finds the path in a
            // single line, so the second error does not repeat it.
            EXPECT_EQ(log.count(engine::LogLevel::Error), 2);
            EXPECT_EQ(log.countContaining(m->StringsFilePath("en")), 1);
            EXPECT_TRUE(log.contains(c.fragment));
            if (spanishShipped) {
                EXPECT_EQ(m->GetLocalizedValue("kNextLevel"), "siguiente");
            } else {
                EXPECT_EQ(m->GetLocalizedValue("kOf"), c.keysResolve ? "of" : "kOf");
                // None of the damaged files holds kNextLevel, so here the key comes back in every
                // case.
                EXPECT_EQ(m->GetLocalizedValue("kNextLevel"), "kNextLevel");
            }
        }
    }
    SetDeviceCultureOverride("");
}

// The bracketed word in a text is itself a key, whose value lists three plural forms parted by
// hyphens. The number picks the form and also fills %d: with 3, "[hint]" becomes the second form,
// giving "Осталось 3 подсказки".
TEST_F(LocalizationTest, PluralTextsThroughTheBracketedKey) {
    writeStrings(packaged.path(), "ru",
                 validStrings("\"kHintsLeft\": \"Осталось %d [hint]\", \"[hint]\": \"подсказка-подсказки-подсказок\","
                              " \"kNextLevel\": \"next-ru\""));
    // Replaces the en_US set in SetUp, in time for the start to pick Russian.
    SetDeviceCultureOverride("ru_RU");
    ASSERT_TRUE(initialize());
    EXPECT_EQ(LocalizedText::T_Q("kHintsLeft", 1), "Осталось 1 подсказка");
    EXPECT_EQ(LocalizedText::T_Q("kHintsLeft", 3), "Осталось 3 подсказки");
    // 12 ends in 2, like numbers that take the second form, but Russian gives 11 to 14 the third
    // one. A rule that looked at the last digit alone would fail here.
    EXPECT_EQ(LocalizedText::T_Q("kHintsLeft", 12), "Осталось 12 подсказок");
    EXPECT_EQ(LocalizedText::T_Q("kNextLevel", 4), "next-ru");  // nothing bracketed
}

TEST_F(LocalizationTest, TextsAndPicturesLocalizeOnceTheManagerIsReady) {
    SetDeviceCultureOverride("es_ES");
    engine::Node& ui = app.world().sceneRoot().addChild("ui");
    engine::Node& title = ui.addChild("title");
    // The label's own text serves as the key, so it has to be set before the component localizes
    // it.
    title.addComponent<engine::Label>().setText("kNextLevel");
    auto& text = title.addComponent<LocalizedText>();
    engine::Node& flag = ui.addChild("flag");
    flag.addComponent<engine::Image>();
    auto& byMap = flag.addComponent<LocalizedImage>();
    // This picture is chosen from a map by language; the banner below is found by name instead.
    byMap._localizedImages = {{SystemLanguage::Spanish, "flag_es"}, {SystemLanguage::English, "flag_en"}};
    engine::Node& banner = ui.addChild("banner");
    auto& bannerImage = banner.addComponent<engine::Image>();
    // Starts hidden, to show that localizing also switches the picture on once its sprite is set.
    bannerImage.enabled = false;
    auto& byName = banner.addComponent<LocalizedImage>();
    byName._useResources = true;
    // The language id is put after this base name: "banner_" and "es" make "banner_es".
    byName._imageBaseName = "banner_";

    app.step(3);  // no manager yet: the key stays
    EXPECT_EQ(title.getComponent<engine::Label>()->text(), "kNextLevel");
    ASSERT_TRUE(initialize());
    app.step(2);
    EXPECT_TRUE(text.Localized());
    EXPECT_EQ(title.getComponent<engine::Label>()->text(), "next-es");
    EXPECT_EQ(flag.getComponent<engine::Image>()->sprite, "flag_es");
    EXPECT_EQ(bannerImage.sprite, "banner_es");
    EXPECT_TRUE(bannerImage.enabled);

    // Once only: a language switch reaches the text only when it is built again.
    manager().SwitchLanguage(SystemLanguage::Turkish, nullptr);
    app.step(3);
    // Turning the node off and on enables the component again. It has already localized, so the
    // Spanish text must stay although Turkish is loaded by now.
    title.setActive(false);
    title.setActive(true);
    EXPECT_EQ(title.getComponent<engine::Label>()->text(), "next-es");
}

// Russian itself is not among the languages to convert: "ru_RU" gives Unknown and false, just like
// a locale the helper cannot read.
TEST(SystemLanguageHelper, LanguagesTreatedAsRussian) {
    struct Case {
        const char* locale;
        SystemLanguageHelper::SystemLanguage language;
        bool russian;
    } cases[] = {
        {"uk_UA.UTF-8", SystemLanguageHelper::SystemLanguage::Ukrainian, true},
        {"be_BY", SystemLanguageHelper::SystemLanguage::Belarussian, true},
        {"kk_KZ", SystemLanguageHelper::SystemLanguage::Kazakh, true},
        {"ka_GE", SystemLanguageHelper::SystemLanguage::Georgian, false},
        {"ru_RU", SystemLanguageHelper::SystemLanguage::Unknown, false},
        {"C", SystemLanguageHelper::SystemLanguage::Unknown, false},
        {"fil_PH", SystemLanguageHelper::SystemLanguage::Unknown, false},
    };
    // Covers the whole loop, as the message looked for afterwards comes from single cases in it.
    engine::Log::Capture log;
    for (auto& c : cases) {
        SetDeviceCultureOverride(c.locale);
        EXPECT_EQ(SystemLanguageHelper::GetSystemLanguage(), c.language) << c.locale;
        EXPECT_EQ(SystemLanguageHelper::CurrentOperationSystemLocaleExistInLanguagesListForConvertToRussianSystemLanguage(),
                  c.russian)
            << c.locale;
    }
    SetDeviceCultureOverride("");
    // The message says that the number of ISO characters is wrong for telling a language by two of
    // them. "C" and "fil" in the table are the codes that are not two letters long.
    EXPECT_TRUE(log.contains("Неверное количество символов ISO для определения языка по 2 символам"));
    // For Chinese the language code is not enough: the region, as in TW, or the script, as in
    // Hans, decides between the two. Both "_" and "-" are accepted as separators.
    EXPECT_EQ(SystemLanguageForLocaleName("zh_TW.UTF-8"), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(SystemLanguageForLocaleName("zh-Hans"), SystemLanguage::ChineseSimplified);
    EXPECT_EQ(SystemLanguageForLocaleName("pt_BR"), SystemLanguage::Portuguese);

    LanguagesConfig languages = LanguagesConfig::Default();
    EXPECT_EQ(languages.GetLanguageImage(SystemLanguage::Russian), "flag_ru");
    EXPECT_EQ(languages.GetLanguageLabel(SystemLanguage::Turkish), "Türkçe");
    // German is not in the default list, so it has no picture, and its label falls back to the
    // language's English name.
    EXPECT_EQ(languages.GetLanguageImage(SystemLanguage::German), "");
    EXPECT_EQ(languages.GetLanguageLabel(SystemLanguage::German), "German");
}

} // namespace

namespace {

// The shipped strings files: each loads as a valid language and carries every key the game
// asks for, with the same keys and placeholders in every language.
TEST(PackagedStrings, EveryLanguageIsCompleteAndConsistent) {
    // Reads the data folder in the source tree, so an edit to a strings file is tested without
    // packaging it first.
    const std::string source = std::string(LETTERBLOOM_SOURCE_DIR) + "/data";
    const std::vector<std::string> required = {
        "kButSomeWordsNotGuessed", "kContinueGuessing", "kDB:", "kNextLevel", "kNoInternetMessage", "kOf",
        "kStoreHints", "kStringsAreValid", "kTutorialMessage_0", "kTutorialMessage_1", "kTutorialMessage_2",
        "kTutorialMessage_3", "kVersion:", "kWordAlreadyGuessed", "kWordNotInTask", "kYouCanMoveToNextLevel",
        "kFooter", "kSignInMessage", "kSignInError", "kLevelNumber", "kStoreWatchVideo", "kPrivacyMessage",
        "kAgeTitle", "kReviewMessage", "kPauseHelp", "kLevelCompleteTitle", "kPackCompleteTitle"};
    // Keys the game builds from numbers are added by loops: 40 pack names, and 5 times 3 art keys
    // from "art_1_1" to "art_5_3".
    std::vector<std::string> all = required;
    for (int i = 1; i <= 40; ++i) all.push_back("kPackName_" + std::to_string(i));
    for (int t = 1; t <= 5; ++t)
        for (int a = 1; a <= 3; ++a) all.push_back("art_" + std::to_string(t) + "_" + std::to_string(a));

    // Filled during the first pass and compared with in the later ones, so "en" must stay first in
    // the list below.
    std::map<std::string, std::string> english;
    for (const char* id : {"en", "es", "ru", "tr"}) {
        TestApp app;
        engine::Files::setPackagedDataDir(source);
        engine::Log::Capture log;
        auto* m = LocalizationManager::CreateObject(app.world().sceneRoot()).getComponent<LocalizationManager>();
        m->SwitchLanguage(LanguageForIdString(id), nullptr);
        ASSERT_TRUE(app.stepUntil([m] { return m->IsInitialized(); }, 10)) << id;
        EXPECT_EQ(log.count(engine::LogLevel::Error), 0) << id;
        for (const auto& key : all) {
            const std::string text = m->GetLocalizedValue(key);
            // A lookup returns the key itself when it is missing, so getting the key back means
            // the language lacks it.
            EXPECT_NE(text, key) << id << " lacks " << key;
            EXPECT_FALSE(text.empty()) << id << " " << key;
            if (std::string(id) == "en") english[key] = text;
            // Compares whether a placeholder occurs, not how often or where, as word order differs
            // between languages.
            for (const char* placeholder : {"{0}", "%s"})
                EXPECT_EQ(text.find(placeholder) != std::string::npos,
                          english[key].find(placeholder) != std::string::npos)
                    << id << " " << key << " " << placeholder;
        }
        // The same keys as English, none more, none fewer.
        auto text = engine::Files::readText(m->StringsFilePath(id));
        ASSERT_TRUE(text);
        std::set<std::string> keys;
        const nlohmann::json parsed = nlohmann::json::parse(*text);
        for (auto& [key, value] : parsed.items()) keys.insert(key);
        // Static, so the set from the English pass is still there for the other languages; English
        // is compared with itself.
        static std::set<std::string> englishKeys;
        if (std::string(id) == "en") englishKeys = keys;
        EXPECT_EQ(keys, englishKeys) << id;
    }
}

} // namespace
