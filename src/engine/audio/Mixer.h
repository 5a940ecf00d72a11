#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceParams.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

class AudioOutput;

// A fixed set of voices mixed into interleaved float stereo at the output's rate.
//
// Threads: every operation but render() is main-thread only; render() runs on the output's
// thread (the audio callback) or, with the null output, on the main thread. The main thread
// writes a voice's parameters under a mutex the callback only ever try-locks, so the callback
// never waits: when the lock is busy it plays one more buffer with the parameters it has.
// The callback reports back through atomics (cue ended, position). A clip the main thread
// drops stays alive until the callback has rendered past the change.
class Mixer {
public:
    static constexpr int kVoiceCount = 32;
    static constexpr int kChannels = 2;
    static constexpr int kDefaultSampleRate = 48000;
    // Gain changes glide over this many frames and cut-off sounds fade out over kFadeFrames,
    // so neither clicks.
    static constexpr int kRampFrames = 256;
    static constexpr int kFadeFrames = 128;
    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 4.0f;

    // The game's mixer, fed at start by the null output that follows the game clock.
    static Mixer& shared();

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // --- main thread ---------------------------------------------------------------------
    // Stops the current output and starts this one. When it cannot start, the mixer falls back
    // to the game-clock null output and returns false.
    bool setOutput(std::unique_ptr<AudioOutput> output);
    AudioOutput& output() { return *output_; }
    int sampleRate() const { return sampleRate_.load(std::memory_order_relaxed); }
    // Outputs only, in start() before they render.
    void setSampleRate(int rate);

    // A free voice, or -1 when all are taken.
    int acquireVoice();
    // Stops the voice and frees it for the next acquireVoice().
    void releaseVoice(int voice);
    int voicesInUse() const;
    std::uint32_t newCue() { return ++cueCounter_; }
    // Hands the voice's parameters to the audio side; `clip` is what params.clip points at.
    void submit(int voice, const VoiceParams& params, AudioClipPtr clip);
    // True once the audio side has played `cue` to its end (never for a looping cue).
    bool finished(int voice, std::uint32_t cue);
    // The audio side's position in clip frames, once it has started `cue`.
    std::optional<double> position(int voice, std::uint32_t cue);
    // Lets the output catch up and frees clips the audio side no longer uses.
    void pump();

    // --- output thread ---------------------------------------------------------------------
    // Mixes `frames` frames (interleaved stereo, each sample clamped to [-1, 1]) into `out`,
    // overwriting it. frames == 0 only takes up new parameters.
    void render(float* out, int frames);

private:
    struct Fade {
        const AudioClip* clip = nullptr;
        double position = 0;
        double step = 0;
        float gain = 0;
        bool loop = false;
    };
    struct Live {  // audio side only
        VoiceParams params;
        double position = 0;
        bool ended = false;
        float gain = 0;    // gain of the last frame mixed
        float target = 0;  // gain being glided to
        float rampStep = 0;
        int rampLeft = 0;
        Fade fade;
    };
    struct Feedback {  // written by the audio side
        std::atomic<std::uint32_t> endedCue{0};
        std::atomic<std::uint32_t> positionCue{0};
        std::atomic<double> position{0};
    };

    void takeUpParams();
    void mixVoice(int voice, float* out, int frames);
    void mixFade(Fade& fade, float* out, int frames);
    void collectRetired();

    std::unique_ptr<AudioOutput> output_;
    std::atomic<int> sampleRate_{kDefaultSampleRate};

    // Main thread.
    std::array<bool, kVoiceCount> used_{};
    std::array<AudioClipPtr, kVoiceCount> held_{};
    std::vector<std::pair<std::uint64_t, AudioClipPtr>> retired_;  // freed once acked >= first
    std::uint32_t cueCounter_ = 0;

    // Shared: pending_ and version_ under mutex_.
    std::mutex mutex_;
    std::array<VoiceParams, kVoiceCount> pending_{};
    std::uint64_t version_ = 0;
    std::atomic<std::uint64_t> publishedVersion_{0};
    std::atomic<std::uint64_t> ackedVersion_{0};
    std::array<Feedback, kVoiceCount> feedback_{};

    // Audio side.
    std::array<Live, kVoiceCount> live_{};
    std::uint64_t seenVersion_ = 0;
};

} // namespace engine
