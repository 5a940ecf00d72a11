#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Log.h"
#include "engine/node/Node.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioSource;
using engine::Mixer;
using testing_support::TestApp;

namespace {

constexpr int kRate = 48000;

AudioClipPtr constantClip(float value, int frames, int rate = kRate) {
    std::vector<float> s(static_cast<std::size_t>(frames), value);
    return AudioClip::fromSamples("constant", 1, rate, s);
}

// The shared mixer on a manual null output: nothing plays unless the test renders.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Mixer::shared().setOutput(std::make_unique<engine::NullAudioOutput>(engine::NullAudioOutput::Clock::Manual, kRate));
    }
    void TearDown() override {
        Mixer::shared().setOutput(std::make_unique<engine::NullAudioOutput>(engine::NullAudioOutput::Clock::Game));
    }

    AudioSource& source() { return app.world().sceneRoot().addChild("s").addComponent<AudioSource>(); }
    std::vector<float> render(int frames) {
        std::vector<float> out(static_cast<std::size_t>(frames) * 2, 99.0f);
        Mixer::shared().render(out.data(), frames);
        return out;
    }
    // Renders in small blocks until the source stops; the number of frames it played.
    int framesUntilStopped(AudioSource& s, int block = 64, int limit = 200000) {
        int n = 0;
        while (s.isPlaying() && n < limit) {
            render(block);
            n += block;
        }
        return n;
    }

    TestApp app;
};

TEST_F(MixerTest, SourcesAddUpPerChannelAtTheirVolume) {
    auto& a = source();
    auto& b = source();
    a.setClip(constantClip(0.25f, 4800));
    b.setClip(AudioClip::fromSamples("stereo", 2, kRate, std::vector<float>{0.5f, -0.5f, 0.5f, -0.5f, 0.5f, -0.5f}));
    b.setLoop(true);
    a.play();
    b.play();
    auto out = render(512);
    for (int i = 0; i < 512; ++i) {
        ASSERT_NEAR(out[2 * i], 0.75f, 1e-4f) << i;
        ASSERT_NEAR(out[2 * i + 1], -0.25f, 1e-4f) << i;
    }
    // Volume and mute, each set before the play and so heard from the first frame.
    struct Case {
        float volume;
        bool mute;
        float expected;
    };
    for (Case c : {Case{0.5f, false, 0.125f}, Case{1.0f, true, 0.0f}, Case{3.0f, false, 0.25f}, Case{-1.0f, false, 0.0f}}) {
        b.stop();
        a.setVolume(c.volume);
        a.setMute(c.mute);
        a.play();
        out = render(300);
        EXPECT_NEAR(out[2 * 200], c.expected, 1e-4f) << "volume " << c.volume << " mute " << c.mute;
        EXPECT_NEAR(out[2 * 200 + 1], c.expected, 1e-4f);
    }
    // Muted, the clip still runs: time goes on and it ends on time.
    a.setVolume(1.0f);
    a.setMute(true);
    a.play();
    render(2400);
    EXPECT_NEAR(a.time(), 0.05f, 1e-3f);
    EXPECT_EQ(framesUntilStopped(a, 64), 2432);  // the 37.5 remaining blocks of 64, rounded up
}

TEST_F(MixerTest, PitchResamplesAndChangesTheDuration) {
    struct Case {
        float pitch;
        int clipRate;
        int expectedFrames;  // output frames at 48 kHz for a clip of 4800 frames
    };
    for (Case c : {Case{1.0f, kRate, 4800}, Case{2.0f, kRate, 2400}, Case{0.5f, kRate, 9600},
                   Case{1.0f, 24000, 9600}, Case{1.5f, 44100, 3483}}) {
        auto& s = source();
        s.setClip(constantClip(0.5f, 4800, c.clipRate));
        s.setPitch(c.pitch);
        s.play();
        EXPECT_NEAR(framesUntilStopped(s, 1), c.expectedFrames, 1) << "pitch " << c.pitch << " rate " << c.clipRate;
    }
    // Pitch is clamped to the mixer's range.
    auto& s = source();
    s.setPitch(100.0f);
    EXPECT_EQ(s.pitch(), Mixer::kMaxPitch);
    s.setPitch(std::nanf(""));
    EXPECT_EQ(s.pitch(), 1.0f);
}

TEST_F(MixerTest, PauseHoldsThePositionStopRewindsAndCutsFadeOut) {
    auto& s = source();
    s.setClip(constantClip(0.5f, 48000));
    s.play();
    render(4800);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.1f, 1e-3f);

    s.pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    auto out = render(1000);
    // No click: the sound fades out over a few frames rather than dropping to zero at once.
    EXPECT_GT(out[0], 0.4f);
    for (int i = 1; i < Mixer::kFadeFrames; ++i) ASSERT_LE(out[2 * i], out[2 * (i - 1)]) << i;
    for (int i = Mixer::kFadeFrames; i < 1000; ++i) ASSERT_EQ(out[2 * i], 0.0f) << i;
    EXPECT_NEAR(s.time(), 0.1f, 1e-3f);

    s.unPause();
    render(4800);
    EXPECT_NEAR(s.time(), 0.2f, 1e-3f);

    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
    s.unPause();  // nothing to go on with after a stop
    EXPECT_FALSE(s.isPlaying());
    s.play();
    render(480);
    EXPECT_NEAR(s.time(), 0.01f, 1e-3f);

    // A seek moves a playing source; a stopped one ignores it.
    s.setTime(0.5f);
    render(480);
    EXPECT_NEAR(s.time(), 0.51f, 1e-3f);
    s.stop();
    s.setTime(0.5f);
    EXPECT_EQ(s.time(), 0.0f);
}

TEST_F(MixerTest, LoopingKeepsPlayingAndWrapsTime) {
    auto& s = source();
    s.setClip(constantClip(0.5f, 4800));
    s.setLoop(true);
    s.play();
    render(4800 * 3 + 1200);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.025f, 1e-3f);
    auto out = render(4800);
    for (int i = 0; i < 4800; ++i) ASSERT_NEAR(out[2 * i], 0.5f, 1e-4f) << i;  // no gap at the seam
    s.setLoop(false);
    EXPECT_EQ(framesUntilStopped(s, 1), 3600);
}

TEST_F(MixerTest, VolumeChangesGlideInsteadOfClicking) {
    auto& s = source();
    s.setClip(constantClip(0.8f, 48000));
    s.play();
    render(100);
    s.setVolume(0.0f);
    auto out = render(1000);
    const float maxStep = 0.8f / Mixer::kRampFrames + 1e-4f;
    float previous = 0.8f;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_LE(std::fabs(out[2 * i] - previous), maxStep) << i;
        previous = out[2 * i];
    }
    EXPECT_EQ(out[2 * 999], 0.0f);
}

TEST_F(MixerTest, LoudSumsAreClampedNotWrapped) {
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 12; ++i) {
        auto& s = source();
        s.setClip(constantClip(i % 2 ? 0.9f : -0.9f, 4800));
        sources.push_back(&s);
    }
    for (int sign : {1, -1}) {
        for (int i = 0; i < 12; ++i) {
            sources[static_cast<std::size_t>(i)]->setPitch(1.0f);
            // All positive, then all negative: 10.8 full scale each way.
            sources[static_cast<std::size_t>(i)]->setClip(constantClip(0.9f * static_cast<float>(sign), 4800));
            sources[static_cast<std::size_t>(i)]->play();
        }
        auto out = render(1024);
        // Past the fade of whatever the new clips cut off: 10.8 of full scale, held at 1.
        for (std::size_t i = 2 * Mixer::kFadeFrames; i < out.size(); ++i) ASSERT_EQ(out[i], static_cast<float>(sign)) << i;
    }
}

TEST_F(MixerTest, VoicesRunOutAndComeBack) {
    const int before = Mixer::shared().voicesInUse();
    engine::Log::Capture capture;
    std::vector<engine::Node*> nodes;
    for (int i = before; i < Mixer::kVoiceCount; ++i) {
        engine::Node& n = app.world().sceneRoot().addChild("v");
        n.addComponent<AudioSource>();
        nodes.push_back(&n);
    }
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 0);
    auto& extra = source();
    EXPECT_FALSE(extra.hasVoice());
    EXPECT_EQ(capture.countContaining("mixer voices are in use"), 1);
    extra.setClip(constantClip(0.5f, 480));
    extra.play();  // silent, harmless
    EXPECT_FALSE(extra.isPlaying());
    for (engine::Node* n : nodes) n->destroy();
    app.step();
    EXPECT_EQ(Mixer::shared().voicesInUse(), before);
    EXPECT_TRUE(source().hasVoice());
}

TEST_F(MixerTest, AudioThreadAndMainThreadHandOverWithoutRaces) {
    // A real second thread renders while the main thread plays, stops, retunes and swaps clips:
    // under the sanitizers this catches a clip freed while the audio side still reads it.
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 8; ++i) sources.push_back(&source());
    std::atomic<bool> done{false};
    std::atomic<long> rendered{0};
    std::thread audio([&] {
        std::vector<float> buf(2 * 256);
        while (!done.load()) {
            Mixer::shared().render(buf.data(), 256);
            for (float x : buf)
                if (!(x >= -1.0f && x <= 1.0f)) std::abort();
            rendered.fetch_add(256);
        }
    });
    std::weak_ptr<const AudioClip> firstClip;
    for (int round = 0; round < 3000; ++round) {
        AudioSource& s = *sources[static_cast<std::size_t>(round % 8)];
        auto clip = constantClip(0.1f * static_cast<float>(round % 7), 64 + round % 500);
        if (round == 0) firstClip = clip;
        s.setClip(clip);
        s.setPitch(0.5f + static_cast<float>(round % 5) * 0.3f);
        s.setLoop(round % 3 == 0);
        s.play();
        if (round % 4 == 0) s.pause();
        if (round % 5 == 0) s.stop();
        (void)s.isPlaying();
        (void)s.time();
    }
    // Every clip handed over is freed once the audio side has moved past it.
    for (AudioSource* s : sources) s->setClip(nullptr);
    const long mark = rendered.load();
    while (rendered.load() < mark + 4 * 256) std::this_thread::yield();
    done = true;
    audio.join();
    Mixer::shared().pump();
    EXPECT_TRUE(firstClip.expired());
}

TEST(MixerGameClock, ClipsEndWithTheGameClockInHeadlessRuns) {
    TestApp app(0.01);  // 10 ms frames
    auto& s = app.world().sceneRoot().addChild("s").addComponent<AudioSource>();
    s.setClip(constantClip(0.5f, kRate / 10));  // 0.1 s
    app.step();
    s.play();
    int frames = 0;
    while (s.isPlaying() && frames < 100) {
        app.step();
        ++frames;
    }
    EXPECT_GE(frames, 9);
    EXPECT_LE(frames, 11);
}

} // namespace
