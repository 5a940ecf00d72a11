// The screen reader's voice: what one frame says comes out together and cuts the frame before
// short; the log stands in when speech-dispatcher's library is missing; the settings row turns
// it on and off and keeps the choice.
#include "backends/speechd/SpeechDispatcherOutput.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/node/FocusManager.h"
#include "services/ScreenReader.h"
#include "settings/LocalizedText.h"
#include "settings/settings_screen_fixture.h"
#include "support/RecordingSpeechOutput.h"
#include "support/TestApp.h"
#include "ui/ImageSwitchControl.h"

#include <gtest/gtest.h>

namespace {

using game::ScreenReader;
using testing_support::RecordingSpeechOutput;
using testing_support::SpeechRecord;

class ScreenReaderTest : public ::testing::Test {
protected:
    ScreenReaderTest() {
        ScreenReader::Instance().SetOutput(std::make_unique<RecordingSpeechOutput>(record));
        ScreenReader::Instance().SetOn(true);
        app.step();
        record->events.clear();
    }
    testing_support::TestApp app;
    std::shared_ptr<SpeechRecord> record = std::make_shared<SpeechRecord>();
};

TEST_F(ScreenReaderTest, AFramesTextsAreSpokenTogetherNextFrameAndInterruptTheFrameBefore) {
    ScreenReader& reader = ScreenReader::Instance();
    reader.FocusChanged("Hint");
    reader.Say("Found CAT!");
    reader.FocusChanged("Hint");  // the same text twice in a frame is said once
    EXPECT_TRUE(record->events.empty()) << "nothing before the frame ends";
    app.step();
    reader.PopupOpened({"Level complete", "", "__", "You earned 3 hints\n"});  // a blank field is not read
    app.step();
    EXPECT_EQ(record->events, (std::vector<std::string>{"(cancel)", "[en] Hint", "[en] Found CAT!", "(cancel)",
                                                         "[en] Level complete. You earned 3 hints."}));

    // Turned off, what waits is dropped and the voice stops at once.
    record->events.clear();
    reader.Say("never heard");
    reader.SetOn(false);
    app.step(2);
    EXPECT_EQ(record->events, std::vector<std::string>{"(cancel)"});
    reader.Say("still not heard");
    app.step(2);
    EXPECT_EQ(record->events, std::vector<std::string>{"(cancel)"});
}

TEST(SpeechDispatcherOutput, AMissingLibraryLeavesTheLogToSayEachTextOnOneLine) {
    engine::Log::Capture log;
    std::unique_ptr<engine::SpeechOutput> output = engine::SpeechDispatcherOutput::OpenOrLog("libspeechd-absent.so.2");
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(log.countContaining("libspeechd-absent.so.2 is not available"), 1) << "one line says why";
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0) << "a machine without speech is no error";
    output->cancel();
    output->speak("¡Palabra extra:\nSOL!", "es");
    EXPECT_EQ(log.countContaining("Speech [es]: ¡Palabra extra: SOL!"), 1);
}

TEST(SpeechDispatcherOutput, TheReaderFallsBackToTheLogThroughItsDefaultOpener) {
    testing_support::TestApp app;
    engine::Log::Capture log;
    ScreenReader& reader = ScreenReader::Instance();
    reader.SetOutputOpener([] { return engine::SpeechDispatcherOutput::OpenOrLog("libspeechd-absent.so.2"); });
    reader.TurnOnForThisRun();
    reader.Say("Level 1");
    reader.Say("Pause");
    app.step();
    EXPECT_EQ(log.countContaining("Speech [en]: Level 1"), 1);
    EXPECT_EQ(log.countContaining("Speech [en]: Pause"), 1);
    EXPECT_EQ(log.countContaining("is not available"), 1) << "opened once, not per text";
}

class ScreenReaderSettingsRow : public settings_screen_testing::SettingsScreenTest {
protected:
    // The row closes the list, below the fold: the player scrolls down to it.
    void scrollToTheEnd() {
        for (int i = 0; i < 3; ++i) app.drag({270, 760}, {270, 160}, 12);
        app.step(90);
    }
};

TEST_F(ScreenReaderSettingsRow, TheRowTurnsTheReaderOnAndOffSaysSoAndIsKept) {
    auto record = std::make_shared<SpeechRecord>();
    ScreenReader::Instance().SetOutput(std::make_unique<RecordingSpeechOutput>(record));
    openSettings();
    ASSERT_NE(row("ScreenReader"), nullptr);
    EXPECT_FALSE(ScreenReader::Instance().IsOn());
    scrollToTheEnd();
    tapRow("ScreenReader");
    app.step(2);
    EXPECT_TRUE(ScreenReader::Instance().IsOn());
    EXPECT_EQ(engine::Prefs::getInt(ScreenReader::k_screenReader, 0), 1);
    ASSERT_FALSE(record->said().empty());
    EXPECT_EQ(record->said().back(), "[en] " + game::LocalizedText::T("kSpeechReaderOn"));
    EXPECT_EQ(engine::FocusManager::spokenLabel(*row("ScreenReader")), "Screen reader, on") << "the row says its state";
    // Every control of the screen has something to say, icon buttons and switches included.
    for (engine::Node* n : engine::FocusManager::current()->focusOrder(app.world()))
        EXPECT_FALSE(engine::FocusManager::spokenLabel(*n).empty()) << n->path();

    tapRow("ScreenReader");
    app.step(2);
    EXPECT_FALSE(ScreenReader::Instance().IsOn());
    EXPECT_EQ(engine::Prefs::getInt(ScreenReader::k_screenReader, 1), 0);

    // A later start reads the stored choice and shows it.
    tapRow("ScreenReader");
    engine::Prefs::unload();
    ScreenReader::Instance().Load();
    EXPECT_TRUE(ScreenReader::Instance().IsOn());
    app.loadScene("SettingsScene");
    ASSERT_TRUE(waitForSettings());
    auto* control = row("ScreenReader")->getComponentInChildren<game::ImageSwitchControl>();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->IsOn());
}

} // namespace
