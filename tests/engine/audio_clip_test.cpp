/*
 * Builds WAV files byte by byte in memory and checks what AudioClip decodes from them, then
 * decodes the packaged OGG music and damaged copies of it. A Fmt describes the sample format,
 * fmtBody turns it into the body of a format chunk, and wav wraps that and the sample data into a
 * whole file. Some broken-file cases call chunk directly instead, to leave a part out or misstate
 * a size. Log::Capture counts the error lines, because a refused input has to give an empty clip
 * and a line that names its source.
 */
#include "engine/audio/AudioClip.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using engine::AudioClip;
using engine::LogLevel;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, the order WAV uses: 0x1234 is stored as 34 12. Bits above the sixteenth are
// dropped by the casts.
void put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
// declaredSize lets a test write a size that disagrees with the body. The default 0xFFFFFFFF
// stands for the true size, so that value itself cannot be declared.
void chunk(Bytes& b, const char* id, const Bytes& body, std::uint32_t declaredSize = 0xFFFFFFFF) {
    b.insert(b.end(), id, id + 4);
    put32(b, declaredSize == 0xFFFFFFFF ? static_cast<std::uint32_t>(body.size()) : declaredSize);
    b.insert(b.end(), body.begin(), body.end());
    // The pad byte is not part of the declared size: a body of 3 bytes is declared as 3 but takes
    // up 4.
    if (body.size() % 2) b.push_back(0);
}

// Field order matters, because the cases fill this by position: {1, 2, 44100, 16, 3} is tag,
// channels, rate, bits and block size. The defaults are a valid format, 16-bit mono PCM, so
// wav({}, data) needs nothing set.
struct Fmt {
    unsigned tag = 1;
    unsigned channels = 1;
    std::uint32_t rate = 44100;
    unsigned bits = 16;
    int blockAlign = -1;  // -1: the right one
    bool extensible = false;
};

Bytes fmtBody(const Fmt& f) {
    Bytes b;
    // Bytes per frame: 16-bit stereo gives 2 * 16 / 8 = 4. The division is whole-number, so 12-bit
    // mono would give 1; that case passes its block size itself.
    unsigned align = f.blockAlign >= 0 ? static_cast<unsigned>(f.blockAlign) : f.channels * f.bits / 8;
    put16(b, f.extensible ? 0xFFFE : f.tag);
    put16(b, f.channels);
    put32(b, f.rate);
    put32(b, f.rate * align);
    put16(b, align);
    put16(b, f.bits);
    if (f.extensible) {
        // Size of the extension that follows: 2 bytes of valid bits, 4 of channel mask, 2 of
        // format tag and the 14 remaining GUID bytes make 22.
        put16(b, 22);
        put16(b, f.bits);
        put32(b, 3);
        put16(b, f.tag);  // the sub-format GUID starts with the format tag
        const std::uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        b.insert(b.end(), rest, rest + 14);
    }
    return b;
}

// An empty extraChunkBefore means no LIST chunk at all, not a LIST chunk of size zero.
Bytes wav(const Fmt& f, const Bytes& data, const Bytes& extraChunkBefore = {}) {
    Bytes body{'W', 'A', 'V', 'E'};
    chunk(body, "fmt ", fmtBody(f));
    if (!extraChunkBefore.empty()) chunk(body, "LIST", extraChunkBefore);
    chunk(body, "data", data);
    Bytes file{'R', 'I', 'F', 'F'};
    // The RIFF size covers "WAVE" and the chunks, but not the 8 bytes of "RIFF" and the size field
    // itself.
    put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

Bytes floats32(std::initializer_list<float> v) {
    Bytes b;
    for (float x : v) {
        std::uint32_t u;
        // Copies the bit pattern rather than converting the value, so the decoder gets the float
        // exactly as given.
        std::memcpy(&u, &x, 4);
        put32(b, u);
    }
    return b;
}
Bytes floats64(std::initializer_list<double> v) {
    Bytes b;
    for (double x : v) {
        std::uint64_t u;
        std::memcpy(&u, &x, 8);
        // Low half first, so that the eight bytes end up little-endian as a whole.
        put32(b, static_cast<std::uint32_t>(u));
        put32(b, static_cast<std::uint32_t>(u >> 32));
    }
    return b;
}

std::string packagedMusic() {
    return (std::filesystem::path(LETTERBLOOM_BINARY).parent_path() / "data" / "sounds" / "music_calm.ogg").string();
}

TEST(AudioClipWav, DecodesEverySampleFormatToTheSameValues) {
    struct Case {
        const char* what;
        Fmt fmt;
        Bytes data;
        // Channels the clip keeps, which can be fewer than the file has: the three-channel case
        // expects 2.
        int channels;
        std::vector<float> expected;  // interleaved, as kept (at most two channels)
    };
    // Integer samples are scaled by half their range: the 16-bit 0x4000 is 16384 / 32768 = 0.5.
    // 8-bit samples are unsigned around 0x80, so 0xC0 is (192 - 128) / 128 = 0.5. The float 2.0 is
    // out of range and is held at the largest 16-bit value, 32767 / 32768.
    const std::vector<Case> cases = {
        {"8-bit", {1, 1, 8000, 8}, {0x80, 0xC0, 0x00, 0xFF}, 1, {0.0f, 0.5f, -1.0f, 127 / 128.0f}},
        {"16-bit stereo", {1, 2, 22050, 16}, {0x00, 0x40, 0x00, 0xC0, 0xFF, 0x7F, 0x00, 0x80}, 2,
         {0.5f, -0.5f, 32767 / 32768.0f, -1.0f}},
        {"24-bit", {1, 1, 48000, 24}, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}, 1, {0.5f, -0.5f}},
        {"32-bit", {1, 1, 48000, 32}, {0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0xC0}, 1, {0.5f, -0.5f}},
        {"float", {3, 1, 48000, 32}, floats32({0.25f, -0.75f, 2.0f}), 1, {0.25f, -0.75f, 32767 / 32768.0f}},
        {"double", {3, 1, 48000, 64}, floats64({0.25, -0.75}), 1, {0.25f, -0.75f}},
        {"extensible 16-bit", {1, 1, 44100, 16, -1, true}, {0x00, 0x20}, 1, {0.25f}},
        // Three channels keep the front left and right.
        {"3 channels", {1, 3, 44100, 16}, {0x00, 0x40, 0x00, 0xC0, 0x00, 0x10}, 2, {0.5f, -0.5f}},
    };
    for (const Case& c : cases) {
        engine::Log::Capture capture;
        auto clip = AudioClip::decode(wav(c.fmt, c.data), c.what);
        ASSERT_TRUE(clip) << c.what;
        EXPECT_EQ(capture.count(LogLevel::Error), 0) << c.what;
        EXPECT_EQ(clip->channels(), c.channels) << c.what;
        EXPECT_EQ(clip->sampleRate(), static_cast<int>(c.fmt.rate)) << c.what;
        // Has to stop the test on a mismatch, since the loop below reads as many samples as are
        // expected and would run past a shorter clip.
        ASSERT_EQ(clip->frames() * c.channels, c.expected.size()) << c.what;
        // Index i counts interleaved samples: in stereo, i = 3 is frame 1, channel 1. The
        // tolerance is one 16-bit step.
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(clip->sample(i / c.channels, static_cast<int>(i % c.channels)), c.expected[i], 1.0 / 32768)
                << c.what << " sample " << i;
    }
}

TEST(AudioClipWav, ChunkLayoutQuirksAreRead) {
    // An odd-sized chunk before the data is padded to an even size.
    auto clip = AudioClip::decode(wav({}, {0x00, 0x40, 0x00, 0x40}, Bytes{'a', 'b', 'c'}), "padded");
    // A reader that skipped only the 3 declared bytes would look for the data chunk one byte too
    // early and miss it.
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), 2u);
    EXPECT_NEAR(clip->sample(1, 0), 0.5f, 1e-6f);
    // Data cut short (a killed recorder): the whole frames that are there, with an error line.
    Bytes cut = wav({1, 2, 44100, 16}, Bytes(400, 0x10));
    // 400 bytes of 4-byte frames are 100 frames; without the last 203 bytes, 197 remain, which is
    // 49 whole frames and one stray byte. The data chunk still declares 400.
    cut.resize(cut.size() - 203);
    engine::Log::Capture capture;
    clip = AudioClip::decode(cut, "cut.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), 49u);
    EXPECT_EQ(capture.countContaining("cut.wav"), 1);
}

TEST(AudioClipWav, BrokenFilesGiveOneErrorLineAndNoClip) {
    const Bytes good = wav({}, {1, 2, 3, 4});
    struct Case {
        const char* what;
        Bytes bytes;
        const char* why;
    };
    // The RIFF size is left at zero in these hand-made files, yet the error expected is the one
    // about the chunks.
    Bytes noFmt{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    chunk(noFmt, "data", {1, 2});
    Bytes noData{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    chunk(noData, "fmt ", fmtBody({}));
    Bytes fmtTooShort{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    chunk(fmtTooShort, "fmt ", {1, 0, 1, 0});
    Bytes fmtLies{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    // Declares 5000 bytes where only 16 follow, so the size must be checked against the end of the
    // file before the body is read.
    chunk(fmtLies, "fmt ", fmtBody({}), 5000);
    // Each case aims at one check. Where the derived block size would be off as well (0 channels
    // give 0), a block size of 2 is passed so that the intended error is the one reported. The
    // last case has the extensible tag but only the plain 16-byte body, without the extension.
    const std::vector<Case> cases = {
        {"empty", {}, "not a WAV"},
        {"garbage", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a WAV"},
        {"RIFF only", {'R', 'I', 'F', 'F'}, "not a RIFF/WAVE"},
        {"RIFF but AVI", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF/WAVE"},
        {"no format chunk", noFmt, "no format chunk"},
        {"no data chunk", noData, "no data chunk"},
        {"format chunk too short", fmtTooShort, "broken format chunk"},
        {"format chunk longer than the file", fmtLies, "broken format chunk"},
        {"ADPCM", wav({2, 1, 44100, 4}, {1, 2}), "unsupported sample format"},
        {"12-bit", wav({1, 1, 44100, 12, 2}, {1, 2}), "unsupported sample format"},
        {"no channels", wav({1, 0, 44100, 16, 2}, {1, 2}), "channel count"},
        {"rate 1000", wav({1, 1, 1000, 16}, {1, 2}), "sample rate"},
        {"block size wrong", wav({1, 2, 44100, 16, 3}, {1, 2, 3, 4, 5, 6}), "block size"},
        {"no samples", wav({}, {}), "no samples"},
        {"extensible too short", wav({0xFFFE, 1, 44100, 16}, {1, 2}), "broken extensible format chunk"},
    };
    for (const Case& c : cases) {
        engine::Log::Capture capture;
        auto clip = AudioClip::decode(c.bytes, c.what);
        EXPECT_FALSE(clip) << c.what;
        // Stops here unless there is exactly one error, so the failure text below can read the
        // first captured line.
        ASSERT_EQ(capture.count(LogLevel::Error), 1) << c.what;
        EXPECT_TRUE(capture.contains(c.why) && capture.contains(c.what)) << c.what << ": " << capture.lines()[0].text;
    }
    // The default format decodes, so the refusals above come from what each case changed and not
    // from the helpers.
    ASSERT_TRUE(AudioClip::decode(good, "good"));
}

TEST(AudioClipOgg, DecodesThePackagedMusicAndSurvivesDamage) {
    const std::string path = packagedMusic();
    auto bytes = engine::Files::readBytes(path);
    ASSERT_TRUE(bytes) << path;
    engine::Log::Capture capture;
    auto clip = AudioClip::load(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->sampleRate(), 44100);
    EXPECT_EQ(clip->frames(), 60u * 44100u);  // sample-exact: the loop keeps its length

    // Damage of every kind: an error line or a shorter clip, never a crash.
    std::vector<std::pair<std::string, Bytes>> damaged;
    damaged.emplace_back("headers only", Bytes(bytes->begin(), bytes->begin() + 200));
    damaged.emplace_back("cut in half", Bytes(bytes->begin(), bytes->begin() + static_cast<long>(bytes->size() / 2)));
    Bytes flipped = *bytes;
    // Changes one byte in every 997 and leaves the first 5000 alone, so the damage falls well past
    // the start of the file.
    for (std::size_t i = 5000; i < flipped.size(); i += 997) flipped[i] ^= 0x5A;
    damaged.emplace_back("bits flipped", flipped);
    // Made at its full size: growing a four-byte vector trips a false -Warray-bounds of GCC 12.
    Bytes garbage(4096, 0x33);
    for (std::size_t i = 0; i < 4; ++i) garbage[i] = static_cast<Bytes::value_type>("OggS"[i]);
    damaged.emplace_back("OggS then garbage", garbage);
    // Either outcome passes: a clip no longer than the undamaged one and still stereo, or no clip
    // and exactly one error line. Clearing the capture first keeps the count to the current case.
    for (auto& [what, b] : damaged) {
        capture.clear();
        auto d = AudioClip::decode(b, what);
        if (d) {
            EXPECT_LE(d->frames(), clip->frames()) << what;
            EXPECT_EQ(d->channels(), 2) << what;
        } else {
            EXPECT_EQ(capture.count(LogLevel::Error), 1) << what;
        }
    }
    capture.clear();
    // Here a clip is not acceptable: nothing after the four-byte "OggS" mark is real data.
    EXPECT_FALSE(AudioClip::decode(garbage, "OggS then garbage"));
    EXPECT_TRUE(capture.contains("OggS then garbage"));
}

TEST(AudioClipLoad, MissingFileAndBadSamplesAreErrors) {
    testing_support::TempDir dir;
    engine::Log::Capture capture;
    EXPECT_FALSE(AudioClip::load(dir.file("nothing.wav")));
    EXPECT_TRUE(capture.contains("nothing.wav"));
    capture.clear();
    // Three samples would make one whole frame of three channels, so it is the channel count that
    // is refused. The next two fail because 3 samples do not divide into stereo frames and because
    // there are none.
    EXPECT_FALSE(AudioClip::fromSamples("three", 3, 44100, std::vector<float>{0, 0, 0}));
    EXPECT_FALSE(AudioClip::fromSamples("ragged", 2, 44100, std::vector<float>{0, 0, 0}));
    EXPECT_FALSE(AudioClip::fromSamples("empty", 1, 44100, std::vector<float>{}));
    EXPECT_EQ(capture.count(LogLevel::Error), 3);
}

} // namespace
