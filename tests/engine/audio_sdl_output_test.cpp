#include "backends/sdl/SdlAudioOutput.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/node/Node.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

using testing_support::TestApp;

namespace {

engine::AudioClipPtr shortClip() {
    std::vector<float> s(2205, 0.3f);  // 50 ms at 44.1 kHz
    return engine::AudioClip::fromSamples("short", 1, 44100, s);
}

TEST(SdlAudioOutput, TheDeviceThreadDrivesTheMixer) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TestApp app;
    ASSERT_TRUE(engine::startSdlAudio());
    auto& s = app.world().sceneRoot().addChild("s").addComponent<engine::AudioSource>();
    s.setClip(shortClip());
    s.play();
    // No game frames run here: only SDL's own thread can bring the clip to its end.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (s.isPlaying() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(s.isPlaying());
    engine::stopSdlAudio();
}

TEST(SdlAudioOutput, NoDeviceMeansOneErrorLineAndSilence) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    TestApp app(0.01);
    engine::Log::Capture capture;
    EXPECT_FALSE(engine::startSdlAudio());
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(capture.contains("Audio: no sound"));
    // The game goes on with the clock-driven null output: sounds still end on time.
    auto& s = app.world().sceneRoot().addChild("s").addComponent<engine::AudioSource>();
    s.setClip(shortClip());
    s.play();
    EXPECT_TRUE(app.stepUntil([&] { return !s.isPlaying(); }, 20));
    engine::stopSdlAudio();
}

} // namespace
