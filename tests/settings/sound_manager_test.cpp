/*
 * Drives SoundsManager through its public calls and checks what it leaves on the audio sources, in
 * the preferences and in the mixer's output. The fixture swaps the shared Mixer's output for one
 * on a manual clock, so audio time moves when a test calls render(), while app.step() advances the
 * game's frames and runs component starts. A sound effect therefore stays playing across steps,
 * which makes counts of busy sources exact. The helpers split the manager's sources into the music
 * source and the pool of effect sources. Expected positions follow from the sample rate: 4800
 * frames are 0.1 s.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/node/Node.h"
#include "settings/SoundEffectPlayer.h"
#include "settings/SoundsManager.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioSource;
using engine::Mixer;
using game::SoundsManager;
using testing_support::TestApp;

namespace {

constexpr int kRate = 48000;

// Builds a mono clip whose samples all hold one value, so the level heard is that value times the
// volume: 0.25 at volume 0.4 gives 0.1. The length in samples is seconds times the rate, 0.05 s
// being 2400 samples.
AudioClipPtr clip(const char* name, float seconds, float value = 0.25f) {
    std::vector<float> s(static_cast<std::size_t>(seconds * kRate), value);
    return AudioClip::fromSamples(name, 1, kRate, s);
}

// A manager on a fresh world, the mixer on a manual output: effects play until the test
// renders past their end, so "simultaneous" is exact.
class SoundsManagerTest : public ::testing::Test {
protected:
    // The world already exists here, as app is a member built before SetUp runs. The manual output
    // goes in before the manager is created, and the step must follow because the switches are
    // read in start(), not in Create().
    void SetUp() override {
        Mixer::shared().setOutput(std::make_unique<engine::NullAudioOutput>(engine::NullAudioOutput::Clock::Manual, kRate));
        SoundsManager::Create(app.world().persistentRoot());
        app.step();  // start(): reads the switches
        ASSERT_TRUE(SoundsManager::Instance());
    }
    // The Mixer is shared by the whole process, so the manual clock would otherwise stay in place
    // for later tests. This runs before the app member is destroyed.
    void TearDown() override {
        Mixer::shared().setOutput(std::make_unique<engine::NullAudioOutput>(engine::NullAudioOutput::Clock::Game));
    }

    SoundsManager& m() { return *SoundsManager::Instance(); }
    AudioSource& music() { return *m().GetMusicSource(); }
    // The manager's sources without the music source, in the manager's order. Tests rely on that
    // order when they take front() as the source an important effect takes over.
    std::vector<AudioSource*> pool() {
        auto all = m().AudioSources();
        std::erase(all, m().GetMusicSource());
        return all;
    }
    // Counts by clip object and not by clip name, so clips that share a name are still told apart.
    // A source that has ended keeps its clip but is not counted, because isPlaying() is asked
    // first.
    int playingWith(const AudioClipPtr& c) {
        auto p = pool();
        return static_cast<int>(std::count_if(p.begin(), p.end(), [&](AudioSource* s) { return s->isPlaying() && s->clip() == c; }));
    }
    // The buffer holds two interleaved channels, so frame n starts at last[2 * n]. Each call
    // replaces the samples kept from the one before.
    void render(int frames) {
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        Mixer::shared().render(out.data(), frames);
        last = out;
    }
    // Plain request with no random pitch and no pitch range. Important is the default, so a full
    // pool does not drop it.
    void play(const AudioClipPtr& c, bool important = true, bool discard = false) {
        m().PlaySoundEffect(c, false, important, discard, std::nullopt);
    }

    TestApp app;
    std::vector<float> last;
    AudioClipPtr longA = clip("longA", 10), longB = clip("longB", 10), blip = clip("blip", 0.05f);
};

// Tries four ways of asking for an effect while the switch is off: one clip, a random choice, a
// config and the extension. The source count must stay 0, so the check for the switch has to come
// before a source is made.
TEST_F(SoundsManagerTest, EffectsOffPlayNothingAndCreateNoSourceButMusicPlays) {
    m().SetSoundEnabled(false);
    engine::Prefs::unload();  // what was saved, not what is in memory
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(engine::Prefs::getInt(SoundsManager::k_soundEnabled, -1), 0);

    game::SoundConfig config;
    config.audioClips = {longA, longB};
    play(longA);
    m().PlayRandomSoundEffect({longA, longB}, true, true, false, std::nullopt);
    m().PlaySoundEffect(&config);
    game::SoundManagerExtension::PlaySoundEffect(&m(), longA, false, 0.5f, true, false, std::nullopt);
    EXPECT_EQ(m().EffectsSourceCount(), 0u);

    m().PlayMusic(longB);
    EXPECT_TRUE(music().isPlaying());

    m().SetSoundEnabled(true);
    EXPECT_EQ(engine::Prefs::getInt(SoundsManager::k_soundEnabled, -1), 1);
    play(longA);
    EXPECT_EQ(playingWith(longA), 1);
}

// Stands outside the fixture because the fixture's SetUp starts a manager at once, and here the
// values must be stored before start() reads them.
TEST(SoundsManagerSwitches, AreReadFromThePreferencesAtStart) {
    struct Case {
        const char* what;
        int sound;  // -1: not stored
        int musicValue;
        bool expectSound;
        bool expectMusic;
    };
    for (Case c : {Case{"unset", -1, -1, true, true}, Case{"stored on", 1, 1, true, true},
                   Case{"stored off", 0, 0, false, false}, Case{"not 1 reads as off", 2, 1, false, true}}) {
        // A new app per case brings its own preference folder, so values stored for one case do
        // not reach the next.
        TestApp app;
        // Nothing is written for -1, which leaves the key absent and lets the manager's own
        // default, on, show.
        if (c.sound >= 0) engine::Prefs::setInt(SoundsManager::k_soundEnabled, c.sound);
        if (c.musicValue >= 0) engine::Prefs::setInt(SoundsManager::k_musicEnabled, c.musicValue);
        SoundsManager::Create(app.world().persistentRoot());
        app.step();
        EXPECT_EQ(SoundsManager::Instance()->SoundEnabled(), c.expectSound) << c.what;
        EXPECT_EQ(SoundsManager::Instance()->MusicEnabled(), c.expectMusic) << c.what;
    }
}

TEST_F(SoundsManagerTest, MusicSwitchPausesAndResumesAndTheSameTrackIsNotRestarted) {
    m().PlayMusic(longA);
    render(4800);
    EXPECT_NEAR(music().time(), 0.1f, 1e-3f);
    m().PlayMusic(longA);  // already playing: goes on
    render(480);
    EXPECT_NEAR(music().time(), 0.11f, 1e-3f);

    m().SetMusicEnabled(false);
    EXPECT_FALSE(music().isPlaying());
    // Dropping the values in memory makes the next read come from storage, which proves that the
    // setter saved them.
    engine::Prefs::unload();
    EXPECT_EQ(engine::Prefs::getInt(SoundsManager::k_musicEnabled, -1), 0);
    render(4800);
    EXPECT_NEAR(music().time(), 0.11f, 1e-3f);
    m().SetMusicEnabled(true);
    EXPECT_TRUE(music().isPlaying());
    render(480);
    EXPECT_NEAR(music().time(), 0.12f, 1e-3f);  // resumed, not restarted

    // With music off a new track is put on the source and starts when music comes back on.
    m().SetMusicEnabled(false);
    m().PlayMusic(longB);
    EXPECT_EQ(music().clip(), longB);
    EXPECT_FALSE(music().isPlaying());
    m().ResumeMusic();  // music is off: nothing
    EXPECT_FALSE(music().isPlaying());
    m().SetMusicEnabled(true);
    EXPECT_TRUE(music().isPlaying());
    render(480);
    EXPECT_NEAR(music().time(), 0.01f, 1e-3f);

    // Switching tracks starts the new one from its beginning.
    m().PlayMusic(longA);
    EXPECT_EQ(music().clip(), longA);
    EXPECT_EQ(music().time(), 0.0f);
    EXPECT_TRUE(music().isPlaying());

    // The ads pause and resume; stopping only for the track that plays.
    m().PauseMusic();
    EXPECT_FALSE(music().isPlaying());
    m().ResumeMusic();
    EXPECT_TRUE(music().isPlaying());
    game::SoundConfig other, current;
    other.audioClips = {longB};
    current.audioClips = {longA};
    // Neither another track's config nor a null one may stop the music. The config that holds the
    // current clip does.
    m().StopMusic(&other);
    m().StopMusic(nullptr);
    EXPECT_TRUE(music().isPlaying());
    m().StopMusic(&current);
    EXPECT_FALSE(music().isPlaying());

    // Muted music keeps its place but is silent.
    m().PlayMusic(longA);
    m().MuteMusic(true);
    EXPECT_TRUE(m().MusicIsMuted());
    // Time runs on under mute, unlike under pause: these 4800 frames move the position to 0.1 s.
    // The fade is counted in frames and the buffer in samples, hence the factor of two in the
    // check below.
    render(4800);
    // (after the short fade of the track that was cut off)
    EXPECT_TRUE(std::all_of(last.begin() + 2 * Mixer::kFadeFrames, last.end(), [](float x) { return x == 0.0f; }));
    EXPECT_NEAR(music().time(), 0.1f, 1e-3f);
}

// Nothing is rendered in this test, so no clip ends and all ten sources stay busy. That is the
// state in which the important flag decides between dropping a request and taking over a source.
TEST_F(SoundsManagerTest, PoolGrowsToTenThenImportantInterruptsTheFirstAndOthersAreDropped) {
    std::vector<AudioClipPtr> clips;
    for (int i = 0; i < 10; ++i) {
        // Ten separate clips under one name, so playingWith() can tell which source lost its
        // sound.
        clips.push_back(clip("long", 10));
        play(clips.back());
    }
    ASSERT_EQ(m().EffectsSourceCount(), 10u);
    for (auto& c : clips) EXPECT_EQ(playingWith(c), 1);

    auto dropped = clip("unimportant", 10);
    play(dropped, false);
    EXPECT_EQ(playingWith(dropped), 0);
    EXPECT_EQ(m().EffectsSourceCount(), 10u);

    auto important = clip("important", 10);
    play(important, true);
    EXPECT_EQ(m().EffectsSourceCount(), 10u);
    EXPECT_EQ(pool().front()->clip(), important);
    EXPECT_TRUE(pool().front()->isPlaying());
    EXPECT_EQ(playingWith(clips[0]), 0);  // the first source was taken over
    for (std::size_t i = 1; i < clips.size(); ++i) EXPECT_EQ(playingWith(clips[i]), 1);
}

TEST_F(SoundsManagerTest, IdleSourcesAreReusedBeforeTheTimeGrows) {
    play(blip);
    // The blip is 2400 frames long, and the extra 64 carry the mixer past its end so that the
    // source turns idle.
    render(2400 + 64);  // the blip has ended
    play(longA);
    // The first source is busy with longA by now, so this one needs a second source. A manager
    // that did not reuse the idle source would end with three.
    play(blip);
    EXPECT_EQ(m().EffectsSourceCount(), 2u);
    EXPECT_EQ(pool()[0]->clip(), longA);  // the first idle source, in pool order
}

// Seven steps of 1/60 s come to about 0.117 s, past the window of 0.1 s. The request dropped at
// 0.05 s must not begin a new window, or the last one, only 0.067 s later, would be dropped too.
TEST_F(SoundsManagerTest, TheSameClipIsHeardOncePerDiscardWindow) {
    play(longA, true, true);
    play(longA, true, true);
    EXPECT_EQ(playingWith(longA), 1);
    app.step(3);  // 0.05 s: still the same window
    play(longA, true, true);
    EXPECT_EQ(playingWith(longA), 1);
    app.step(4);  // past 0.1 s
    play(longA, true, true);
    EXPECT_EQ(playingWith(longA), 2);
    // Discarding is the caller's choice: without it every request plays.
    play(longB);
    play(longB);
    EXPECT_EQ(playingWith(longB), 2);
}

TEST_F(SoundsManagerTest, PitchIsRandomInTheRangeOnlyWhenAskedAndOtherwiseExactlyOne) {
    // The calls below are important, so with a single source allowed each one takes it over and
    // front() is the source just used.
    m()._maxSoundSources = 1;  // every effect lands on the same source
    std::set<float> seen;
    for (int i = 0; i < 40; ++i) {
        m().PlaySoundEffect(longA, true, true, false, std::nullopt);
        float p = pool().front()->pitch();
        EXPECT_GE(p, 0.95f);
        EXPECT_LE(p, 1.05f);
        seen.insert(p);
    }
    // Forty draws with more than ten distinct values rule out a constant pitch or a choice between
    // a few steps.
    EXPECT_GT(seen.size(), 10u);
    // A range with equal ends makes the random pitch exact. The next call passes the same range
    // without asking for random pitch, and the range must then be ignored and the 1.5 left on the
    // source replaced by 1.
    m().PlaySoundEffect(longA, true, true, false, game::FloatRange{1.5f, 1.5f});
    EXPECT_EQ(pool().front()->pitch(), 1.5f);
    m().PlaySoundEffect(longB, false, true, false, game::FloatRange{1.5f, 1.5f});
    EXPECT_EQ(pool().front()->pitch(), 1.0f);
    EXPECT_EQ(pool().size(), 1u);
}

TEST_F(SoundsManagerTest, ExtensionSetsTheVolumeForItsEffectOnly) {
    m()._maxSoundSources = 1;
    game::SoundManagerExtension::PlaySoundEffect(&m(), longA, false, 0.4f, true, false, std::nullopt);
    ASSERT_EQ(pool().size(), 1u);
    EXPECT_EQ(pool().front()->volume(), 0.4f);
    render(1024);
    // Index 2 * 1000 is the first channel of frame 1000, and 0.25 * 0.4 gives the expected 0.1.
    EXPECT_NEAR(last[2 * 1000], 0.25f * 0.4f, 1e-3f);
    // The next plain effect on that source is heard at full volume again.
    play(longB);
    EXPECT_EQ(pool().front()->volume(), 1.0f);
    game::SoundManagerExtension::PlaySoundEffect(nullptr, longA, false, 0.4f, true, false, std::nullopt);
}

// With two tracks and the last one left out a single choice remains, so the music must alternate
// on each pass whatever the random source returns.
TEST_F(SoundsManagerTest, RandomMusicLeavesOutTheLastTrackWhenAnotherIsLeft) {
    m().PlayRandomMusic({}, true);
    EXPECT_FALSE(music().isPlaying());
    m().PlayMusic(longA);
    for (int i = 0; i < 6; ++i) {
        AudioClipPtr before = music().clip();
        m().PlayRandomMusic({longA, longB}, true);
        EXPECT_NE(music().clip(), before) << i;
        EXPECT_TRUE(music().isPlaying());
    }
    // Only the last track to choose from: it is chosen, and it goes on playing.
    m().PlayMusic(longA);
    // Moves the position off zero, so that a restart of the same track would show in the check
    // after the random choice.
    render(4800);
    m().PlayRandomMusic({longA}, true);
    EXPECT_EQ(music().clip(), longA);
    EXPECT_NEAR(music().time(), 0.1f, 1e-3f);
}

// A null config and one without clips must do nothing, for effects and for music alike.
TEST_F(SoundsManagerTest, ConfigsPlayTheirClipAsAnImportantEffect) {
    game::SoundConfig none, one, several;
    one.audioClips = {longA};
    one._randomizePitch = true;
    several.audioClips = {longA, longB};
    m().PlaySoundEffect(nullptr);
    m().PlaySoundEffect(&none);
    m().PlayMusic(&none);
    EXPECT_EQ(m().EffectsSourceCount(), 0u);
    EXPECT_FALSE(music().isPlaying());
    m().PlaySoundEffect(&one);
    EXPECT_EQ(playingWith(longA), 1);
    EXPECT_NE(pool().front()->pitch(), 1.0f);
    // With the one above these make nine effects, within the ten sources of the pool, so none is
    // taken over and the counts cover every request. TestApp seeds the random source, which makes
    // the mix of clips repeatable.
    for (int i = 0; i < 8; ++i) m().PlaySoundEffect(&several);
    EXPECT_GT(playingWith(longA), 1);
    EXPECT_GT(playingWith(longB), 0);
    m().PlayMusic(&several);
    EXPECT_EQ(music().clip(), longA);
}

// The first player has no config and must log one error. The second is set up after addComponent()
// and before the step, since its start runs in that step and reads the fields then.
TEST_F(SoundsManagerTest, EffectPlayerPlaysOnStartAndLogsAMissingConfig) {
    engine::Log::Capture capture;
    auto& missing = app.world().sceneRoot().addChild("Missing").addComponent<game::SoundEffectPlayer>();
    missing.PlayEffect();
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(capture.contains("Missing sound effect config file"));

    auto config = std::make_shared<game::SoundConfig>();
    config->audioClips = {longB};
    auto& player = app.world().sceneRoot().addChild("Letter").addComponent<game::SoundEffectPlayer>();
    player._soundEffectConfig = config;
    player._playOnStart = true;
    player._randomizePitch = true;
    player._pitchRange = {2.0f, 2.0f};
    EXPECT_EQ(playingWith(longB), 0);
    app.step();
    EXPECT_EQ(playingWith(longB), 1);
    EXPECT_EQ(pool().front()->pitch(), 2.0f);

    // Discarding same sounds, as letter buttons do in a burst.
    player._discardSameSoundsInOneFrame = true;
    // The effect from the start was requested without discarding and does not block this call. The
    // second call falls in the same window and is dropped, so the count goes from 1 to 2 and not
    // to 3.
    player.PlayEffect();
    player.PlayEffect();
    EXPECT_EQ(playingWith(longB), 2);
}

} // namespace
