// The shared library's localization manager and its components: its own stored language, its
// strings as addressable text assets, its start without a startup sequence.
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/render/Addressables.h"
#include "engine/render/Bitmap.h"
#include "settings/CoreLocalizationManager.h"
#include "settings/CoreLocalizedImage.h"
#include "settings/CoreLocalizedText.h"
#include "settings/LocalizationFixtures.h"
#include "settings/LocalizationManager.h"
#include "settings/SystemLanguageHelper.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using namespace game;
using CoreManager = game::corelib::LocalizationManager;
using testing_support::TempDir;
using testing_support::TestApp;

namespace {

// "<packaged>/addressables/Res/locData/<id>_strings.json".
void writeAddressableStrings(const std::string& dir, const std::string& id, const std::string& text) {
    engine::Files::createDirectories(dir + "/addressables/Res/locData");
    // A failed ASSERT in a helper returns from the helper only; the calling test is marked as
    // failed but carries on.
    ASSERT_TRUE(engine::Files::writeTextAtomic(dir + "/addressables/Res/locData/" + id + "_strings.json", text));
}

// Each file puts its own id into kNextLevel, as in "next-es", so a lookup reveals which file was
// loaded. kWords points to a second key that holds three plural forms separated by hyphens.
void writeAll(const std::string& dir) {
    for (const char* id : {"en", "es", "ru", "tr"})
        writeAddressableStrings(
            dir, id,
            localization_fixtures::validStrings("\"kNextLevel\": \"next-" + std::string(id) +
                                                "\", \"kWords\": \"%d [kWordForms]\", \"[kWordForms]\": \"слово-слова-слов\""));
}

struct CoreLocalization : ::testing::Test {
    TestApp app;
    TempDir packaged;
    void SetUp() override {
        // Each test gets an empty folder of its own, so a strings file exists only if the test
        // wrote it.
        engine::Files::setPackagedDataDir(packaged.path());
        SetDeviceCultureOverride("en_US.UTF-8");
    }
    // The override is set through a free function and not held by the fixture, so without this it
    // would carry over into later tests.
    void TearDown() override { SetDeviceCultureOverride(""); }
    // The manager starts picking on its first frame, like the component in a scene.
    CoreManager& make(bool debugTurkish = false) {
        engine::Node& n = app.world().sceneRoot().addChild("CoreLocalizationManager");
        CoreManager& m = n.addComponent<CoreManager>();
        if (debugTurkish) {
            m._useDebugLanguage = true;
            m._debugLanguage = SystemLanguage::Turkish;
        }
        return m;
    }
};

// Checks the order in which a start language is chosen: the debug language, then a saved language
// that is offered, then the device language if offered, and English last.
TEST_F(CoreLocalization, StartLanguageWithoutTheRussianRuleAndItsOwnStoredKey) {
    writeAll(packaged.path());
    struct Case {
        const char* device;
        const char* saved;  // under "KVR_savedLanguage"
        bool debugTurkish;
        SystemLanguage expected;
    } cases[] = {
        {"es_MX", "", false, SystemLanguage::Spanish},
        {"uk_UA.UTF-8", "", false, SystemLanguage::English},  // no Russian rule here
        {"de_DE", "", false, SystemLanguage::English},        // not offered
        {"de_DE", "ru", false, SystemLanguage::Russian},      // the saved id wins
        {"es_ES", "fr", false, SystemLanguage::Spanish},      // a saved language not offered is ignored
        {"es_ES", "ru", true, SystemLanguage::Turkish},       // the debug language wins
    };
    for (const Case& c : cases) {
        // Each case runs in an app of its own, so its manager goes through a complete first start.
        TestApp run;
        engine::Files::setPackagedDataDir(packaged.path());
        SetDeviceCultureOverride(c.device);
        // The game's own stored language is not this manager's.
        engine::Prefs::setString(game::LocalizationManager::k_savedLanguage, "tr");
        // A case with no saved id leaves the key alone, as on a first start.
        if (*c.saved) engine::Prefs::setString(CoreManager::k_savedLanguage, c.saved);
        CoreManager& m = run.world().sceneRoot().addChild("M").addComponent<CoreManager>();
        // Set before any frame has run, because the manager picks its language on its first frame
        // and would miss a later change.
        if (c.debugTurkish) {
            m._useDebugLanguage = true;
            m._debugLanguage = SystemLanguage::Turkish;
        }
        ASSERT_TRUE(run.stepUntil([&] { return m.IsReady(); }, 10)) << c.device;
        EXPECT_EQ(m.CurrentLanguage(), c.expected) << c.device << " saved " << c.saved;
        EXPECT_EQ(m.GetLocalizedValue("kNextLevel"), "next-" + m.LanguageIdForCurrentLocale());
        // The chosen language is written back over what was stored: the unusable "fr" becomes
        // "es", and the debug start replaces "ru" with "tr".
        EXPECT_EQ(engine::Prefs::getString(CoreManager::k_savedLanguage), m.LanguageIdForCurrentLocale());
        EXPECT_EQ(engine::Prefs::getString(game::LocalizationManager::k_savedLanguage), "tr");
        EXPECT_EQ(engine::Addressables::shared().liveHandles(), 0u) << "the text asset is released once decoded";
    }
}

// Follows loading through its outcomes: no file, a file marked invalid, a valid one, and one
// without the validity key. Having strings and being ready are separate states, and only a valid
// file brings the second.
TEST_F(CoreLocalization, RetriesUntilAFileLoadsAndOnlyAValidFileReportsSuccess) {
    CoreManager& m = make();
    app.step(5);
    EXPECT_FALSE(m.StringsLoaded()) << "no file yet: it keeps trying";
    // The file appears while the manager is already running, so loading it proves that the manager
    // tries again by itself.
    writeAddressableStrings(packaged.path(), "en", R"({"kStringsAreValid": "0", "kNextLevel": "next"})");
    ASSERT_TRUE(app.stepUntil([&] { return m.StringsLoaded(); }, 5));
    app.step(3);
    EXPECT_FALSE(m.IsReady()) << "loaded, but not valid";
    // Strings from a file that is not valid can still be looked up, although the manager does not
    // call itself ready.
    EXPECT_EQ(m.GetLocalizedValue("kNextLevel"), "next");

    std::vector<std::string> answers;
    // Builds a callback that adds its label and result to answers, so the list shows the order of
    // the replies as well as their values.
    auto record = [&](const char* what) { return [&answers, what](bool ok) { answers.push_back(std::string(what) + (ok ? " ok" : " failed")); }; };
    writeAddressableStrings(packaged.path(), "es", localization_fixtures::validStrings("\"kNextLevel\": \"sig\""));
    writeAddressableStrings(packaged.path(), "ru", R"({"kNextLevel": "дальше"})");
    m.SwitchLanguage(SystemLanguage::Spanish, record("es"));
    app.step(3);
    // Spanish is already current, so this reply comes inside the call, before the Russian load on
    // the next line begins.
    m.SwitchLanguage(SystemLanguage::Spanish, record("same"));  // answered at once, nothing loaded
    m.SwitchLanguage(SystemLanguage::Russian, record("ru"));    // loads, but lacks the validity key
    m.LoadStringsForLanguageId("tr", record("dropped"));        // a load is running
    app.step(3);
    // A switch to a language with no file answers with a failure within a few frames, unlike the
    // start, which goes on trying.
    m.SwitchLanguage(SystemLanguage::Turkish, record("tr"));    // no file
    app.step(3);
    // The refused Turkish request has no entry at all: a call made during a running load is
    // ignored and its callback never runs.
    EXPECT_EQ(answers, (std::vector<std::string>{"es ok", "same ok", "ru failed", "tr failed"}));
    EXPECT_EQ(engine::Addressables::shared().liveHandles(), 0u);
}

// Sets up the components before any manager exists, then adds one and checks that texts and
// pictures catch up by themselves.
TEST_F(CoreLocalization, TextsPluralsAndPicturesFollowTheManager) {
    writeAll(packaged.path());
    SetDeviceCultureOverride("ru_RU");
    engine::Files::createDirectories(packaged.path() + "/addressables/flags");
    ASSERT_TRUE(engine::Bitmap(4, 4, 0xff3060a0).savePng(packaged.path() + "/addressables/flags/flag_ru.png"));

    engine::Node& ui = app.world().sceneRoot().addChild("ui");
    engine::Node& title = ui.addChild("title");
    // The label's first text is the key that will be translated, so it has to be there before the
    // component starts its work.
    title.addComponent<engine::Label>().setText("kNextLevel");
    auto& text = title.addComponent<corelib::LocalizedText>();
    engine::Node& flag = ui.addChild("flag");
    auto& flagImage = flag.addComponent<engine::Image>();
    // Starts switched off, so finding it enabled later proves that the component loaded a picture
    // and turned it on.
    flagImage.enabled = false;
    auto& addressable = flag.addComponent<corelib::LocalizedImage>();
    addressable._useAddressables = true;
    addressable._useResources = true;  // not used when the picture is addressable
    // The language id is added to this base name, so Russian gives "flags/flag_ru", the picture
    // saved above.
    addressable._imageBaseName = "flags/flag_";
    engine::Node& missing = ui.addChild("missing");
    auto& missingImage = missing.addComponent<engine::Image>();
    missingImage.enabled = false;
    auto& none = missing.addComponent<corelib::LocalizedImage>();
    none._useAddressables = true;
    // No picture with this base name exists, so this component goes through the failed load.
    none._imageBaseName = "flags/none_";

    app.step(3);
    EXPECT_EQ(title.getComponent<engine::Label>()->text(), "kNextLevel") << "no manager yet";
    // Without a manager, the static lookup also returns the key itself, not an empty text.
    EXPECT_EQ(corelib::LocalizedText::T("kNextLevel"), "kNextLevel");
    CoreManager& m = make();
    ASSERT_TRUE(app.stepUntil([&] { return m.IsReady(); }, 10));
    // Being ready concerns the strings only; the components get a few more frames to update and
    // the flag to load.
    app.step(4);
    EXPECT_TRUE(text.Localized());
    EXPECT_EQ(title.getComponent<engine::Label>()->text(), "next-ru");
    // The number replaces %d and picks one of the three forms by the Russian rules: 1 takes the
    // first, 3 the second and 11 the third, although 11 also ends in 1.
    EXPECT_EQ(corelib::LocalizedText::T_Q("kWords", 1), "1 слово");
    EXPECT_EQ(corelib::LocalizedText::T_Q("kWords", 3), "3 слова");
    EXPECT_EQ(corelib::LocalizedText::T_Q("kWords", 11), "11 слов");
    EXPECT_TRUE(flagImage.enabled);
    EXPECT_EQ(flagImage.sprite, "flags/flag_ru");
    EXPECT_FALSE(missingImage.enabled) << "a picture that does not load leaves the image as it was";
    EXPECT_EQ(missingImage.sprite, "");

    // The flag keeps its handle for as long as it shows the picture, unlike the strings, which are
    // released once decoded.
    EXPECT_GT(engine::Addressables::shared().liveHandles(), 0u);
    flag.destroy();
    app.step();
    // The node whose picture failed to load is still in the scene, so zero also shows that a
    // failed load keeps no handle.
    EXPECT_EQ(engine::Addressables::shared().liveHandles(), 0u) << "released with the component";
}

} // namespace
