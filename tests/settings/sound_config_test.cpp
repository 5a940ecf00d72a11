/*
 * Checks the sound catalogue from two sides: the sounds shipped with the game, and a small faulty
 * catalogue written on the spot. Both tests point the packaged data folder at their own place and
 * load entries by name through SoundConfig or ImprovedSoundConfig, with a log capture counting the
 * errors. The first test measures the samples themselves for length, loudness, quiet ends and
 * seamless loops. The second relies on order: results are cached, so the cache must be cleared
 * once the catalogue is written, and the capture is cleared between cases to keep each count
 * separate.
 */
#include "engine/audio/AudioClip.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "settings/SoundConfig.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

using game::ImprovedSoundConfig;
using game::SoundConfig;
using testing_support::TestApp;

namespace {

// The shipped sounds are taken from the "data" folder beside the built game, so this test needs a
// finished build.
std::string buildData() { return (std::filesystem::path(LETTERBLOOM_BINARY).parent_path() / "data").string(); }

TEST(SoundConfig, EveryShippedSoundLoadsCleanAndIsWellMade) {
    TestApp app;
    engine::Files::setPackagedDataDir(buildData());
    engine::Log::Capture capture;
    const char* effects[] = {game::SoundNames::kLetterTap,   game::SoundNames::kLetterReturn, game::SoundNames::kWordFound,
                             game::SoundNames::kWordWrong,   game::SoundNames::kExtraWord,    game::SoundNames::kHint,
                             game::SoundNames::kStar,        game::SoundNames::kLevelComplete, game::SoundNames::kButtonClick,
                             game::SoundNames::kPopupOpen,   game::SoundNames::kPopupClose,   game::SoundNames::kShuffle};
    for (const char* name : effects) {
        auto config = ImprovedSoundConfig::Load(name);
        ASSERT_TRUE(config) << name;
        // Exactly one clip is required, so measuring front() covers the whole effect.
        ASSERT_EQ(config->audioClips.size(), 1u) << name;
        const auto& clip = *config->audioClips.front();
        // Short enough not to hold a pooled source for long.
        EXPECT_GT(clip.length(), 0.03f) << name;
        EXPECT_LT(clip.length(), 3.0f) << name;
        // The peak is the largest distance from zero on the first channel, on either side, so a
        // dip to -0.95 is as much too loud as a rise to 0.95.
        float peak = 0;
        for (std::size_t i = 0; i < clip.frames(); ++i) peak = std::max(peak, std::fabs(clip.sample(i, 0)));
        EXPECT_LT(peak, 0.9f) << name << ": leaves headroom for overlapping effects";
        EXPECT_GT(peak, 0.15f) << name << ": audible";
        EXPECT_LT(std::fabs(clip.sample(clip.frames() - 1, 0)), 0.01f) << name << ": ends in silence, no click";
        EXPECT_LT(std::fabs(clip.sample(0, 0)), 0.01f) << name << ": starts from silence";
    }
    EXPECT_EQ(ImprovedSoundConfig::Load(game::SoundNames::kLetterTap)->volume, 0.8f);
    EXPECT_TRUE(SoundConfig::Load(game::SoundNames::kLetterTap)->RandomizePitch());
    // Loaded once and shared.
    EXPECT_EQ(SoundConfig::Load(game::SoundNames::kStar).get(), SoundConfig::Load(game::SoundNames::kStar).get());

    // The menus and the levels each take turns between tracks, three different ones in all.
    std::set<const engine::AudioClip*> tracks;
    for (const char* list : {game::SoundNames::kMusic, game::SoundNames::kMusicPlay}) {
        auto music = SoundConfig::Load(list);
        ASSERT_TRUE(music) << list;
        EXPECT_GE(music->audioClips.size(), 2u) << list;
        // The set counts different clip objects. Lists of A, B and B, C make three if B is one
        // shared clip; the same two tracks on both lists make two and fail the check below.
        for (const auto& clip : music->audioClips) tracks.insert(clip.get());
    }
    EXPECT_GE(tracks.size(), 3u);
    for (const engine::AudioClip* track : tracks) {
        const auto& loop = *track;
        EXPECT_EQ(loop.channels(), 2);
        EXPECT_GT(loop.length(), 45.0f);
        // Seamless: the jump from the last frame back to the first is no bigger than the largest
        // step anywhere inside the loop.
        for (int ch = 0; ch < 2; ++ch) {
            float largest = 0;
            for (std::size_t i = 1; i < loop.frames(); ++i)
                largest = std::max(largest, std::fabs(loop.sample(i, ch) - loop.sample(i - 1, ch)));
            // The step over the seam is held to the track's own standard: if neighbouring frames
            // differ by up to 0.05, going from 0.02 at the end to -0.01 at the start is a step of
            // 0.03 and passes.
            EXPECT_LE(std::fabs(loop.sample(0, ch) - loop.sample(loop.frames() - 1, ch)), largest) << "channel " << ch;
        }
    }
    // The capture has been open since before the first load, so one error line from any effect or
    // track fails the test.
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 0);
}

TEST(SoundConfig, ABadCatalogueGivesErrorLinesAndWhatCanBeUsed) {
    TestApp app;
    testing_support::TempDir packaged;
    engine::Files::setPackagedDataDir(packaged.path());
    engine::Log::Capture capture;
    // The folder is still empty at this point, so even a name the real game knows gives null.
    EXPECT_FALSE(SoundConfig::Load("star"));
    EXPECT_EQ(capture.countContaining("sounds/sounds.json"), 1);
    EXPECT_FALSE(SoundConfig::Load("hint"));  // no second line for the same missing catalogue
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 1);

    const std::string sounds = engine::Files::join(packaged.path(), "sounds");
    ASSERT_TRUE(engine::Files::createDirectories(sounds));
    // A real little WAV to point at.
    {
        std::vector<std::uint8_t> wav = {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                         16, 0, 0, 0, 1, 0, 1, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0, 2, 0, 16, 0,
                                         'd', 'a', 't', 'a', 4, 0, 0, 0, 0, 0x10, 0, 0x10};
        ASSERT_TRUE(engine::Files::writeBytesAtomic(engine::Files::join(sounds, "ok.wav"), wav.data(), wav.size()));
    }
    ASSERT_TRUE(engine::Files::writeTextAtomic(engine::Files::join(sounds, "sounds.json"), R"({
        "good":      { "audioClips": ["ok.wav"], "randomizePitch": true, "volume": 0.5 },
        "escape":    { "audioClips": ["../sounds/ok.wav", "/etc/passwd", "sub/ok.wav", ".hidden", "ok.wav"] },
        "missing":   { "audioClips": ["nowhere.wav", 7] },
        "badTypes":  { "audioClips": "ok.wav", "randomizePitch": "yes", "volume": 3 },
        "notObject": 12
    })"));
    // The failure to find a catalogue is remembered, as the single error line above shows. Without
    // this call the file just written would not be looked at.
    SoundConfig::ClearCache();
    capture.clear();

    auto good = ImprovedSoundConfig::Load("good");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->audioClips.size(), 1u);
    EXPECT_TRUE(good->RandomizePitch());
    EXPECT_EQ(good->volume, 0.5f);
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 0);

    auto escape = SoundConfig::Load("escape");
    ASSERT_TRUE(escape);
    // Names are judged by their form, not by where they lead: "../sounds/ok.wav" points back at
    // the good file and is still refused. Four of the five names give an error line each, and one
    // clip remains.
    EXPECT_EQ(escape->audioClips.size(), 1u);  // only the plain name inside the folder
    EXPECT_EQ(capture.countContaining("is not a file name in the sounds folder"), 4);

    capture.clear();
    auto missing = SoundConfig::Load("missing");
    // A clip that cannot be used does not sink its entry. The absent file and the number 7 cost
    // one error each, and the caller gets a config with no clips, so a non-null config is no
    // promise of something to play.
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->audioClips.empty());
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 2);

    capture.clear();
    auto bad = ImprovedSoundConfig::Load("badTypes");
    ASSERT_TRUE(bad);
    // Each wrong field is replaced on its own, with one error apiece: no clips, no random pitch,
    // and a volume of 1 where the catalogue says 3.
    EXPECT_TRUE(bad->audioClips.empty());
    EXPECT_FALSE(bad->RandomizePitch());
    EXPECT_EQ(bad->volume, 1.0f);
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 3);

    capture.clear();
    // Here there is no entry to build on, so the result is null rather than an empty config: one
    // error for the value that is not an object, one for the unknown name.
    EXPECT_FALSE(SoundConfig::Load("notObject"));
    EXPECT_FALSE(SoundConfig::Load("nameless"));
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 2);
}

} // namespace
