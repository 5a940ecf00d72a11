// The shipped texts as a player sees them: a settings list, a tutorial message, the level-end
// question with its two buttons and a pack title, drawn in each language through LocalizedText.
// Set LETTERBLOOM_SCREENSHOT_DIR to keep the pictures.
#include "../engine/render_scene_helpers.h"
#include "engine/core/Log.h"
#include "engine/node/Label.h"
#include "engine/scene/SceneRegistry.h"
#include "settings/LocalizationManager.h"
#include "settings/LocalizedText.h"
#include "support/Screenshot.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace render_test;
using game::LocalizationManager;
using game::LocalizedText;
using testing_support::Screenshot;
using testing_support::TestApp;

namespace {

const Color kInk = Color::rgba8(92, 58, 34);

// The label starts with the key as its text, and the LocalizedText beside it puts the translation
// in its place. A label that was missed would still show its key, which is what the test looks
// for.
Label& text(Node& parent, const std::string& name, Vec2 centre, Vec2 size, const std::string& key, float fontSize,
            Color color) {
    Node& n = place(parent, name, centre, size);
    Label& l = label(n, key, fontSize, color);
    l.autoSize = true;
    // Text that does not fit may shrink to 60 percent of its size, from 44 down to 26.4 for a row,
    // so long translations have some room.
    l.minSize = fontSize * 0.6f;
    n.addComponent<LocalizedText>();
    return l;
}

void button(Node& parent, const std::string& name, Vec2 centre, const char* sprite, const std::string& key) {
    Node& b = place(parent, name, centre, {440, 130});
    image(b, sprite, Image::Type::Sliced);
    // One line on a button: a long text shrinks rather than wraps.
    text(b, "Text", {220, 72}, {400, 100}, key, 44, Color(1, 1, 1)).wrap = false;
}

// Scene builder, registered under a name and run when that scene is loaded. It makes twelve texts:
// the pack title, the settings title and its five rows, the tutorial message, two lines of the
// level end and two buttons. The test checks that number, so a text added here must be counted
// there.
void buildSheet(Node& root) {
    Node& canvas = makeCanvas(root);
    Node& bg = canvas.addChild("Background");
    bg.rect().stretchToFill();
    image(bg, "ui/background");

    text(canvas, "Pack", {540, 1820}, {1000, 110}, "kPackName_12", 78, Color::rgba8(214, 84, 42));

    Node& settings = place(canvas, "Settings", {540, 1430}, {980, 560});
    image(settings, "ui/panel", Image::Type::Sliced);
    text(settings, "Title", {490, 500}, {900, 90}, "kSettingsTitle", 60, kInk);
    const char* rows[] = {"kSound", "kTurnOffAds", "kLanguage", "kRateGame", "kPrivacyPolicy"};
    for (int i = 0; i < 5; ++i) {
        // Heights grow upwards, so the rows step down from 410 by 84 to 74, inside a panel 560
        // high.
        Label& l = text(settings, std::string("Row") + rows[i], {460, 410.0f - i * 84}, {820, 76}, rows[i], 44, kInk);
        l.align = TextAlign::Left;
    }

    Node& tutorial = place(canvas, "Tutorial", {540, 930}, {980, 300});
    image(tutorial, "ui/panel_inset", Image::Type::Sliced);
    text(tutorial, "Message", {490, 150}, {900, 260}, "kTutorialMessage_3", 48, kInk);

    Node& levelEnd = place(canvas, "LevelEnd", {540, 440}, {980, 560});
    image(levelEnd, "ui/panel", Image::Type::Sliced);
    text(levelEnd, "Line1", {490, 470}, {900, 90}, "kYouCanMoveToNextLevel", 46, kInk);
    text(levelEnd, "Line2", {490, 380}, {900, 90}, "kButSomeWordsNotGuessed", 46, kInk);
    button(levelEnd, "Next", {490, 240}, "ui/button_secondary", "kNextLevel");
    button(levelEnd, "Continue", {490, 90}, "ui/button_primary", "kContinueGuessing");
}

class StringsRender : public ::testing::TestWithParam<const char*> {};

// The order matters: the language must be loaded before the scene, so that the texts find their
// strings when they start. The screenshot is declared after the app it refers to and is therefore
// destroyed before it.
TEST_P(StringsRender, EveryTextOfTheSheetIsLocalizedAndDrawnWithoutErrors) {
    const std::string id = GetParam();
    TestApp app;
    app.world().scenes().add("Sheet", buildSheet);
    Screenshot shot(app, 540, 960);
    Log::Capture log;
    auto* m = LocalizationManager::CreateObject(app.world().sceneRoot()).getComponent<LocalizationManager>();
    m->SwitchLanguage(game::LanguageForIdString(id), nullptr);
    // The language switch finishes over some frames. Stopping here after ten keeps a failed load
    // from showing up later as twelve unlocalized texts.
    ASSERT_TRUE(app.stepUntil([m] { return m->IsInitialized(); }, 10));
    app.loadScene("Sheet");
    app.step(3);
    // Draws even when no picture is to be kept, so errors raised while drawing are in the log
    // before it is counted.
    shot.take();
    shot.saveIfAsked("strings_" + id);
    EXPECT_EQ(log.count(LogLevel::Error), 0) << (log.texts(LogLevel::Error).empty() ? "" : log.texts(LogLevel::Error)[0]);

    std::vector<LocalizedText*> texts;
    app.world().sceneRoot().getComponentsInChildren(texts);
    ASSERT_EQ(texts.size(), 12u);
    for (LocalizedText* t : texts) {
        EXPECT_TRUE(t->Localized());
        const std::string& shown = t->node().getComponent<Label>()->text();
        // The keys used on the sheet start with a small k, so a shown text that does so is taken
        // for a key left in place. A translation that really began with that letter would fail
        // here too.
        EXPECT_FALSE(shown.empty() || shown[0] == 'k') << id << ": " << shown;
    }
}

// Each id runs the whole test in its own app, and the id also goes into the picture's name.
INSTANTIATE_TEST_SUITE_P(Languages, StringsRender, ::testing::Values("en", "es", "ru", "tr"));

} // namespace
