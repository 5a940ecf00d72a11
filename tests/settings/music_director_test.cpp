// The scenes' music: one track at a time, fading between moods, a track both moods list carries
// on, the next track when one ends, and silence in the background and with music off.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Files.h"
#include "engine/node/Node.h"
#include "engine/platform/AppLifecycle.h"
#include "settings/MusicDirector.h"
#include "settings/SoundConfig.h"
#include "settings/SoundsManager.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::Mixer;
using game::MusicDirector;
using game::MusicMood;
using game::SoundsManager;

namespace {

// The tracks and the output share one rate, so rendering two seconds moves a track on by two
// seconds.
constexpr int kRate = 48000;

// A mono clip of one constant level. The tests look at its length and identity, not at its sound:
// 30 seconds make 1,440,000 samples.
AudioClipPtr track(const char* name, float seconds) {
    std::vector<float> s(static_cast<std::size_t>(seconds * kRate), 0.1f);
    return AudioClip::fromSamples(name, 1, kRate, s);
}

// The sound manager with its director on a fresh world; the mixer on a manual output, so a
// track ends only when the test renders past it.
class MusicDirectorTest : public ::testing::Test {
protected:
    // The manual output has to be in place before the music starts, so that stepping frames moves
    // fades but not the position in a track. The director is fetched after one frame, once the
    // sound manager has been created.
    void SetUp() override {
        Mixer::shared().setOutput(std::make_unique<engine::NullAudioOutput>(engine::NullAudioOutput::Clock::Manual, kRate));
        SoundsManager::Create(app.world().persistentRoot());
        app.step();
        director = MusicDirector::Instance();
        ASSERT_NE(director, nullptr);
        // Half a second, so the 0.6 seconds the tests step through are enough to finish a fade.
        director->fadeSeconds = 0.5f;
    }
    // The mixer is shared by the whole process, so the output on the game's clock is put back; the
    // reset clears a pause that a failed test may have left.
    void TearDown() override {
        engine::AppLifecycle::reset();
        Mixer::shared().setOutput(std::make_unique<engine::NullAudioOutput>(engine::NullAudioOutput::Clock::Game));
    }
    engine::AudioSource& music() { return *SoundsManager::Instance()->GetMusicSource(); }
    // Moves tracks forward without any game time passing. The buffer holds two floats a frame for
    // stereo and is thrown away.
    void render(float seconds) {
        const int frames = static_cast<int>(seconds * kRate);
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        Mixer::shared().render(out.data(), frames);
    }
    // Moves game time, and with it the fades, at 60 frames a second; the half rounds to the
    // nearest frame. 0.6 becomes 36 frames.
    void seconds(float s) { app.step(static_cast<int>(s * 60.0f + 0.5f)); }

    testing_support::TestApp app;
    MusicDirector* director = nullptr;
    AudioClipPtr menuA = track("menuA", 30), menuB = track("menuB", 30), level = track("level", 30);
};

} // namespace

TEST_F(MusicDirectorTest, AMoodChangeFadesTheTrackOutAndTheNewOneIn) {
    director->calmTracks = {menuA};
    director->playTracks = {level};
    MusicDirector::Request(MusicMood::Calm);
    EXPECT_EQ(music().clip(), menuA);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_FLOAT_EQ(music().volume(), 0.0f) << "it fades in";
    seconds(0.6f);
    EXPECT_FLOAT_EQ(music().volume(), 1.0f);

    MusicDirector::Request(MusicMood::Play);
    float previous = 1.0f;
    bool fell = true;
    // Steps until the director swaps the clip, checking on the way that the volume never rises.
    while (music().clip() == menuA) {
        EXPECT_TRUE(music().isPlaying()) << "the old track sounds until it is silent";
        fell = fell && music().volume() <= previous;
        previous = music().volume();
        app.step();
        // Ends the test instead of looping for good if the swap never comes.
        ASSERT_LT(app.world().time().unscaledTime(), 5.0f);
    }
    EXPECT_TRUE(fell);
    // Holds the last volume seen before the swap. A steady fade of half a second loses about 0.033
    // a frame, so a track taken down to silence was last seen below 0.05.
    EXPECT_LT(previous, 0.05f) << "the old track was silent before the new one came";
    EXPECT_EQ(music().clip(), level);
    EXPECT_LT(music().volume(), 0.1f);
    seconds(0.6f);
    EXPECT_FLOAT_EQ(music().volume(), 1.0f);
}

TEST_F(MusicDirectorTest, ATrackBothMoodsListCarriesOnAndTheSameMoodDoesNotRestart) {
    director->calmTracks = {menuA};
    // The shared track is not the first of the new mood's list, so a director that simply took the
    // first one would be caught.
    director->playTracks = {level, menuA};
    MusicDirector::Request(MusicMood::Calm);
    seconds(0.6f);
    render(2.0f);
    MusicDirector::Request(MusicMood::Calm);  // the map after the pack list
    MusicDirector::Request(MusicMood::Play);  // a level after the map
    seconds(0.6f);
    EXPECT_EQ(music().clip(), menuA);
    // The two seconds come from render alone, as stepping frames does not move the track. A
    // restart would show 0 here.
    EXPECT_NEAR(music().time(), 2.0f, 1e-3f) << "not restarted";
    EXPECT_FLOAT_EQ(music().volume(), 1.0f);
}

TEST_F(MusicDirectorTest, WhenATrackEndsAnotherOfTheMoodFollows) {
    director->calmTracks = {menuA, menuB};
    MusicDirector::Request(MusicMood::Calm);
    std::vector<AudioClipPtr> heard{music().clip()};
    for (int i = 0; i < 4; ++i) {
        // Half a second more than the track lasts, so it has surely ended; the frame after it lets
        // the director start the next one.
        render(30.5f);
        app.step();
        ASSERT_TRUE(music().isPlaying());
        heard.push_back(music().clip());
    }
    for (std::size_t i = 1; i < heard.size(); ++i) EXPECT_NE(heard[i], heard[i - 1]) << "never the same twice in a row";
}

TEST_F(MusicDirectorTest, TheBackgroundAndTheMusicSwitchSilenceItAndGiveItBack) {
    director->calmTracks = {menuA};
    director->playTracks = {level};
    MusicDirector::Request(MusicMood::Calm);
    seconds(0.6f);
    render(1.0f);

    // Acts within the call: the source is checked before any frame is stepped.
    engine::AppLifecycle::setPaused(true);
    EXPECT_FALSE(music().isPlaying());
    // A paused source is not playing, just like one whose track has ended, so for these frames the
    // director must not take it for finished.
    app.step(30);
    EXPECT_FALSE(music().isPlaying()) << "no next track while in the background";
    engine::AppLifecycle::setPaused(false);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_NEAR(music().time(), 1.0f, 1e-3f) << "goes on where it was";

    SoundsManager::Instance()->SetMusicEnabled(false);
    app.step(30);
    EXPECT_FALSE(music().isPlaying());
    // Nothing may sound while music is off, even for a new mood; music is back one frame after the
    // switch is turned on.
    MusicDirector::Request(MusicMood::Play);  // a level opened with music off
    app.step(30);
    EXPECT_FALSE(music().isPlaying());
    SoundsManager::Instance()->SetMusicEnabled(true);
    app.step();
    EXPECT_TRUE(music().isPlaying());
}

TEST_F(MusicDirectorTest, CatalogueTracksAreDecodedAsideAndTakeOverWhenReady) {
    engine::Files::setPackagedDataDir((std::filesystem::path(LETTERBLOOM_BINARY).parent_path() / "data").string());
    // Clips cached by earlier tests would otherwise be used instead of those in the folder just
    // set.
    game::SoundConfig::ClearCache();
    // Frames go on while the tracks decode on another thread; the music comes when they are in.
    auto stepUntil = [&](auto&& done) {
        // The sleep gives the decoding thread real time, which stepping frames alone does not.
        // 2000 rounds of 5 milliseconds allow at least ten seconds.
        for (int i = 0; i < 2000 && !done(); ++i) {
            app.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Asked once more, because the loop can end on its count right after the step that
        // fulfilled it.
        return done();
    };
    MusicDirector::Request(MusicMood::Calm);
    ASSERT_TRUE(stepUntil([&] { return music().clip() != nullptr; }));
    const auto calm = game::SoundConfig::Load(game::SoundNames::kMusic)->audioClips;
    // Clips are compared by pointer, so this relies on Load handing out the same clips the
    // director was given.
    EXPECT_NE(std::find(calm.begin(), calm.end(), music().clip()), calm.end());
    EXPECT_EQ(director->Mood(), MusicMood::Calm);

    const AudioClipPtr before = music().clip();
    MusicDirector::Request(MusicMood::Play);
    EXPECT_EQ(music().clip(), before) << "the calm track plays on while the level's tracks decode";
    // All three are asked together, so the clip is read when the new mood is in force and its fade
    // is nearly complete.
    ASSERT_TRUE(stepUntil([&] { return director->Mood() == MusicMood::Play && music().isPlaying() && director->Level() > 0.9f; }));
    const auto play = game::SoundConfig::Load(game::SoundNames::kMusicPlay)->audioClips;
    EXPECT_NE(std::find(play.begin(), play.end(), music().clip()), play.end());
}
