#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
// Clips are shared and immutable: every source that plays one holds it, and the mixer keeps
// it alive until the audio thread has let go of it.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Decoded sound: interleaved 16-bit PCM, mono or stereo, at the file's own sample rate (the
// mixer resamples while it plays). Whole clips are decoded at load time; 16 bits keep a
// minute of stereo music at about 10 MB.
class AudioClip {
public:
    // Longest clip accepted (five minutes at 48 kHz, about 55 MB of stereo PCM). A hostile or
    // broken file cannot make the decoder allocate without bound (Vorbis in particular
    // compresses silence to almost nothing).
    static constexpr std::size_t kMaxFrames = 48000u * 300u;
    static constexpr int kMinSampleRate = 8000;
    static constexpr int kMaxSampleRate = 192000;

    // Reads and decodes a WAV or Ogg Vorbis file, chosen by its first bytes, not its name.
    // Null with one error line naming the file when it is missing, truncated or not a format
    // we read.
    static AudioClipPtr load(const std::string& path);
    static AudioClipPtr decode(std::span<const std::uint8_t> bytes, const std::string& name);
    static AudioClipPtr decodeWav(std::span<const std::uint8_t> bytes, const std::string& name);
    static AudioClipPtr decodeOgg(std::span<const std::uint8_t> bytes, const std::string& name);
    // A clip from float samples in [-1, 1] (generated sounds, tests); values are clamped.
    // Null with an error line for a channel count other than 1 or 2, a rate out of range or a
    // sample count that is not a whole number of frames.
    static AudioClipPtr fromSamples(const std::string& name, int channels, int sampleRate,
                                    std::span<const float> interleaved);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    std::size_t frames() const { return frames_; }
    float length() const { return sampleRate_ > 0 ? static_cast<float>(frames_) / sampleRate_ : 0.0f; }
    const std::int16_t* pcm() const { return pcm_.data(); }
    // Sample of one channel as a float in [-1, 1); for checks, not for the mixing loop.
    float sample(std::size_t frame, int channel) const;

    // Use the factories above; public only for make_shared.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> pcm);

private:
    std::string name_;
    int channels_;
    int sampleRate_;
    std::size_t frames_;
    std::vector<std::int16_t> pcm_;
};

} // namespace engine
