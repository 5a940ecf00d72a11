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

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <thread>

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

TEST_F(ScreenReaderTest, WhileTheOutputConnectsTheNewestTextsWaitAndAreSaidInOrderOnceItCan) {
    ScreenReader& reader = ScreenReader::Instance();
    record->ready = false;
    reader.PopupOpened({"Daily puzzle"});
    app.step();
    reader.FocusChanged("Play");
    app.step(4);
    reader.FocusChanged("Settings");  // the focus moved on: "Play" is no longer worth saying
    app.step();
    for (int i = 1; i <= 7; ++i) {
        reader.Say("text " + std::to_string(i));
        app.step();
    }
    EXPECT_TRUE(record->events.empty()) << "nothing reaches an output that cannot speak, and no cancel drops it";
    record->ready = true;
    app.step();
    // Eight wait at most, the oldest going first.
    EXPECT_EQ(record->said(), (std::vector<std::string>{"[en] Settings", "[en] text 1", "[en] text 2", "[en] text 3", "[en] text 4",
                                                        "[en] text 5", "[en] text 6", "[en] text 7"}));
    record->events.clear();
    reader.Say("next");
    app.step();
    EXPECT_EQ(record->events, (std::vector<std::string>{"(cancel)", "[en] next"})) << "then as before";
}

// The speech output against a stand-in for libspeechd whose connection opens when the test
// lets it.
class SpeechDispatcherFake : public ::testing::Test {
protected:
    SpeechDispatcherFake() {
        handle = dlopen(FAKE_SPEECHD_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(handle, nullptr) << dlerror();
        holdOpen = reinterpret_cast<void (*)(int)>(dlsym(handle, "fake_spd_hold_open"));
        takeRecord = reinterpret_cast<const char* (*)()>(dlsym(handle, "fake_spd_take_record"));
        takeRecord();
    }
    ~SpeechDispatcherFake() override {
        holdOpen(0);
        ScreenReader::Reset();
    }
    // What the server was told, in order, once it has been told `last` (the speech thread works
    // on its own); waits for that as long as a loaded machine may take.
    std::vector<std::string> toldUpTo(const std::string& last) {
        for (int i = 0; i < 2000 && std::find(told.begin(), told.end(), last) == told.end(); ++i) {
            std::string chunk = takeRecord();
            for (std::size_t at = 0, end; (end = chunk.find('\n', at)) != std::string::npos; at = end + 1)
                told.push_back(chunk.substr(at, end - at));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::vector<std::string> texts = told;
        std::erase_if(texts, [](const std::string& t) { return t == "(cancel)" || t.rfind("(language", 0) == 0; });
        return texts;
    }
    // Until the connection is closed: the speech thread has ended.
    std::vector<std::string> toldUntilClosed() { return toldUpTo("(close)"); }
    std::vector<std::string> told;
    void* handle = nullptr;
    void (*holdOpen)(int) = nullptr;
    const char* (*takeRecord)() = nullptr;
};

TEST_F(SpeechDispatcherFake, WhatIsSaidWhileTheConnectionOpensAndAtExitIsSpoken) {
    testing_support::TestApp app;
    ScreenReader& reader = ScreenReader::Instance();
    holdOpen(1);
    std::unique_ptr<engine::SpeechDispatcherOutput> output = engine::SpeechDispatcherOutput::Open(FAKE_SPEECHD_LIBRARY);
    ASSERT_NE(output, nullptr);
    engine::SpeechDispatcherOutput* speech = output.get();
    reader.SetOutput(std::move(output));
    reader.TurnOnForThisRun();
    reader.PopupOpened({"Daily puzzle", "Solved!"});
    app.step(5);
    reader.FocusChanged("Back to the packs");
    app.step(5);
    EXPECT_FALSE(speech->ready());
    holdOpen(0);
    for (int i = 0; i < 2000 && !speech->ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    app.step();
    EXPECT_EQ(toldUpTo("Back to the packs"), (std::vector<std::string>{"Daily puzzle. Solved!", "Back to the packs"}));
    // The last frame's text, before the frame that would have said it.
    reader.Say("Goodbye");
    reader.Shutdown();
    EXPECT_EQ(toldUntilClosed(), (std::vector<std::string>{"Daily puzzle. Solved!", "Back to the packs", "Goodbye", "(close)"}));
}

TEST_F(SpeechDispatcherFake, AServerThatNeverOpensDoesNotHoldTheExit) {
    testing_support::TestApp app;
    ScreenReader& reader = ScreenReader::Instance();
    holdOpen(1);
    reader.SetOutput(engine::SpeechDispatcherOutput::Open(FAKE_SPEECHD_LIBRARY));
    reader.TurnOnForThisRun();
    reader.Say("Level 1");
    app.step();
    reader.Say("Goodbye");
    reader.Shutdown();  // returns with the connection still opening
    // Had it opened after all, it would still have said what waited.
    holdOpen(0);
    EXPECT_EQ(toldUntilClosed(), (std::vector<std::string>{"Level 1", "Goodbye", "(close)"}));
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
