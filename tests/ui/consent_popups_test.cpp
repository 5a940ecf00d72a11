// The first-start prompts on their own: the age pad's rules, answers given once, the desktop
// keys, links refused by the opener, and what a player sees (pictures at 1080 x 1920 in the
// four languages; set LETTERBLOOM_SCREENSHOT_DIR to keep them).
#include "services/consent_fixtures.h"

#include "app/DeviceEventsManager.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/node/FocusManager.h"
#include "engine/node/Button.h"
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/render/SpriteRegistry.h"
#include "settings/LocalizationManager.h"
#include "settings/LocalizedText.h"
#include "support/Screenshot.h"
#include "support/TestApp.h"
#include "ui/AgePopupVC.h"
#include "ui/PopupsController.h"
#include "ui/PrivacyPolicyPopupVC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::AgePopupVC;
using game::PrivacyPolicyPopupVC;

namespace {

// Puts the privacy and age prompts on a canvas with a real popup controller and acts as the
// player: taps on named nodes, typed keys, and direct handler calls where two answers must come
// within one frame. SetUp registers both templates, which has to happen before a test calls
// Create. Prompts open below the Popups layer, so tap paths start with Canvas/Popups. The guard is
// declared before the app and is therefore destroyed after it, once the node tree is gone. The
// picture tests reuse the fixture once per language.
class ConsentPopups : public ::testing::Test {
protected:
    void SetUp() override {
        app.world().sceneRoot().addChild("DeviceEvents").addComponent<game::DeviceEventsManager>();
        engine::Node& canvas = app.world().sceneRoot().addChild("Canvas");
        canvas.addComponent<engine::Canvas>();
        canvas.addComponent<engine::CanvasScaler>();
        engine::Node& layer = canvas.addChild("Popups");
        layer.rect().stretchToFill();
        popups = &canvas.addComponent<game::PopupsController>();
        popups->popupsParent = &layer;
        popups->commonPopups.push_back(PrivacyPolicyPopupVC::Template());
        popups->commonPopups.push_back(AgePopupVC::Template());
        app.step();
    }
    // The strings arrive some frames after the switch, so this waits until the manager is ready.
    // ASSERT_TRUE works only in a function returning void, so the helper hands nothing back.
    void useLanguage(const std::string& id) {
        auto* m = game::LocalizationManager::CreateObject(app.world().sceneRoot()).getComponent<game::LocalizationManager>();
        m->SwitchLanguage(game::LanguageForIdString(id), nullptr);
        ASSERT_TRUE(app.stepUntil([m] { return m->IsInitialized(); }, 20));
    }
    // A null vector means the test does not care about the answer. The callback keeps the pointer,
    // so a vector passed in must outlive the prompt. The 40 steps let the prompt open before the
    // first tap.
    AgePopupVC* openAge(std::vector<int>* answers) {
        auto* p = popups->Create<AgePopupVC>();
        p->Setup([answers](int age) {
            if (answers) answers->push_back(age);
        });
        p->Show();
        app.step(40);
        return p;
    }
    // The path names the node and not the instance, so only one age prompt should be open at a
    // time.
    void tapKey(const std::string& key) { app.tap("Canvas/Popups/AgePopup/Body/" + key); }

    consent_fixtures::ResetGuard guard;
    testing_support::TestApp app;
    game::PopupsController* popups = nullptr;
};

// Each row opens a fresh prompt, taps its keys and compares the label, the age and the OK button.
// With Key1, Key7, Key3 the third digit is dropped and 17 stays; with Key1, Key7, Erase the last
// digit goes and 1 is left, which still counts as an answer.
TEST_F(ConsentPopups, TheAgePadTypesAtMostTwoDigitsWithoutALeadingZero) {
    struct Case {
        std::vector<std::string> keys;
        // Two underscores are what the field shows while no digit is entered.
        std::string field;
        int age;
        bool ok;
    } cases[] = {
        {{}, "__", 0, false},
        {{"Key0"}, "__", 0, false},
        {{"Key1", "Key7"}, "17", 17, true},
        {{"Key1", "Key0"}, "10", 10, true},
        {{"Key1", "Key7", "Key3"}, "17", 17, true},
        {{"Key9", "Key9"}, "99", 99, true},
        {{"Key4", "Erase"}, "__", 0, false},
        {{"Key1", "Key7", "Erase"}, "1", 1, true},
        {{"Key1", "Key7", "Erase", "Erase"}, "__", 0, false},
        {{"Erase", "Key5"}, "5", 5, true},
    };
    for (const Case& c : cases) {
        AgePopupVC* p = openAge(nullptr);
        for (const std::string& k : c.keys) tapKey(k);
        // Names the row in a failure by its first and last key, such as Key1...Erase. The empty
        // row is handled apart because front() needs at least one element.
        std::string what = c.keys.empty() ? "(nothing)" : c.keys.front() + "..." + c.keys.back();
        EXPECT_EQ(p->ageFieldLabel->text(), c.field) << what;
        EXPECT_EQ(p->SelectedAge(), c.age) << what;
        EXPECT_EQ(p->okBtn->interactable, c.ok) << what;
        EXPECT_LE(p->Digits().size(), AgePopupVC::kMaxDigits);
        p->DestroyPopup();
        // Lets the old prompt leave the tree, so the next row's paths find the new one.
        app.step(2);
    }
}

TEST_F(ConsentPopups, OkReportsTheAgeOnceAndClosesButOnlyWithADigit) {
    std::vector<int> answers;
    AgePopupVC* p = openAge(&answers);
    // The raw pointer dangles once the prompt is destroyed; the weak reference turns false instead
    // and can be polled.
    engine::WeakRef<AgePopupVC> ref(p);
    tapKey("OkButton");
    EXPECT_TRUE(answers.empty()) << "OK is off without a digit";
    tapKey("Key4");
    tapKey("Key2");
    // Two quick taps: the second lands while the prompt closes.
    p->OkBtnTapped();
    p->OkBtnTapped();
    EXPECT_EQ(answers, std::vector<int>{42});
    EXPECT_TRUE(app.stepUntil([&] { return !ref; }, 120)) << "the prompt closes";
}

TEST_F(ConsentPopups, DesktopKeysWorkAsThePad) {
    std::vector<int> answers;
    AgePopupVC* p = openAge(&answers);
    // A leading zero is ignored here too, so 0 followed by 28 reads 28, Backspace leaves 2 and
    // Enter reports 2. A frame is stepped after each input before its effect is checked.
    app.backend().typeText("0");
    app.step();
    app.backend().typeText("28");
    app.step();
    EXPECT_EQ(p->ageFieldLabel->text(), "28");
    app.backend().key(engine::KeyCode::Backspace);
    app.step();
    EXPECT_EQ(p->ageFieldLabel->text(), "2");
    app.backend().key(engine::KeyCode::Enter);
    app.step();
    EXPECT_EQ(answers, std::vector<int>{2});
}

TEST_F(ConsentPopups, PolicyLinksOpenOnlyAsWebOrMailAddresses) {
    consent_fixtures::OpenedLinks links;
    int accepted = 0;
    auto* p = popups->Create<PrivacyPolicyPopupVC>();
    p->Setup("javascript:alert(1)", "https://example.com/terms", [&] { ++accepted; })->Show();
    app.step(40);
    // Capturing starts after the prompt is open, so the single error counted below comes from the
    // taps.
    engine::Log::Capture log;
    app.tap(p->policyButton->node());
    app.tap(p->termsButton->node());
    EXPECT_EQ(links.urls, std::vector<std::string>{"https://example.com/terms"});
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1) << "the refused address is reported";
    EXPECT_EQ(accepted, 0);
    // Both calls fall in the same frame, yet the callback may run only once.
    p->AcceptButtonTapped();
    p->AcceptButtonTapped();
    EXPECT_EQ(accepted, 1);
}

TEST_F(ConsentPopups, ALinkNoBrowserOpensShowsItsAddressInThePrompt) {
    bool opens = false;
    std::vector<std::string> asked;
    // The opener reads the flag by reference, so setting it to true later changes the outcome
    // without installing another opener.
    engine::LinkOpener::setOpenerForTests([&](const std::string& url) {
        asked.push_back(url);
        return opens;
    });
    auto* p = popups->Create<PrivacyPolicyPopupVC>();
    p->Setup("https://example.com/privacy", "https://example.com/terms", nullptr)->Show();
    app.step(40);
    auto shown = [&](const char* what) { return p->node().find(std::string("Body/") + what)->activeInHierarchy(); };
    ASSERT_FALSE(shown("LinkNote"));

    app.tap(p->policyButton->node());
    app.step();
    EXPECT_TRUE(shown("LinkNote")) << "a failed open shows the address";
    EXPECT_FALSE(shown("Intro")) << "in place of the message";
    EXPECT_EQ(p->linkAddressLabel->text(), "https://example.com/privacy");
    app.tap(p->termsButton->node());
    app.step();
    EXPECT_EQ(p->linkAddressLabel->text(), "https://example.com/terms") << "the note follows the last link tapped";

    app.tap(*p->linkNote);
    app.step();
    EXPECT_FALSE(shown("LinkNote")) << "a tap on the note brings the message back";
    EXPECT_TRUE(shown("Intro"));

    opens = true;
    app.tap(p->policyButton->node());
    app.step();
    EXPECT_FALSE(shown("LinkNote")) << "nothing shows when the browser took the link";
    // Privacy, terms and privacy again; the tap on the note itself asked for nothing.
    EXPECT_EQ(asked.size(), 3u);
}

// What a player sees: each prompt open, in each language, with no text left as its key.
class ConsentPromptPictures : public ConsentPopups, public ::testing::WithParamInterface<const char*> {};

TEST_P(ConsentPromptPictures, BothPromptsDrawLocalisedWithoutErrors) {
    const std::string language = GetParam();
    testing_support::Screenshot shot(app, 1080, 1920);
    useLanguage(language);
    engine::Log::Capture log;
    for (int which = 0; which < 2; ++which) {
        game::BasePopupVC* p = nullptr;
        if (which == 0) {
            auto* privacy = popups->Create<PrivacyPolicyPopupVC>();
            privacy->Setup("https://example.com/p", "https://example.com/t", nullptr);
            p = privacy;
        } else {
            auto* age = popups->Create<AgePopupVC>();
            age->Setup(nullptr);
            age->NumBtnTapped(1);
            age->NumBtnTapped(2);
            // The OK key shows a check; the reader still says the word.
            EXPECT_EQ(engine::FocusManager::spokenLabel(age->okBtn->node()), game::LocalizedText::T("kOk"));
            p = age;
        }
        p->Show();
        app.step(50);
        std::vector<engine::Label*> labels;
        // A key is recognised by a k followed by a capital Latin letter: kOk would fail, while a
        // single k or a word like km passes.
        p->node().getComponentsInChildren(labels);
        for (engine::Label* l : labels)
            EXPECT_FALSE(l->text().size() > 1 && l->text()[0] == 'k' && l->text()[1] >= 'A' && l->text()[1] <= 'Z')
                << l->node().path() << ": " << l->text();
        shot.take();
        shot.saveIfAsked(std::string(which == 0 ? "consent_privacy_" : "consent_age_") + language);
        p->DestroyPopup();
        app.step(2);
    }
    // An empty tag means the settings pictures are not in this build's atlases. Only then are
    // missing-sprite errors let through; other errors fail the test either way.
    bool packed = !engine::SpriteRegistry::shared().tagOf("settings/shield").empty();
    for (const std::string& e : log.texts(engine::LogLevel::Error))
        if (packed || e.rfind("Sprite not found: ", 0) != 0) ADD_FAILURE() << e;
}

INSTANTIATE_TEST_SUITE_P(Languages, ConsentPromptPictures, ::testing::Values("en", "es", "ru", "tr"));

} // namespace
