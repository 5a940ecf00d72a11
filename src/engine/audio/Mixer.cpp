/*
 * Mixes the voices into interleaved stereo floats, with the main thread and the rendering side
 * sharing as little as possible. The main thread writes parameters under a lock and raises a
 * version; each render takes up the newest set if it can, mixes, and reports positions and ended
 * cues through atomics. It then acknowledges the version it used, which tells the main thread
 * which replaced clips can be let go.
 */
#include "engine/audio/Mixer.h"

#include "engine/audio/AudioOutput.h"
#include "engine/audio/NullAudioOutput.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPcmScale = 1.0f / 32768.0f;

float targetGain(const VoiceParams& p) {
    if (p.mute || !(p.volume > 0.0f)) return 0.0f;  // also catches NaN
    return std::min(p.volume, 1.0f);
}

// Clip frames to advance per output frame. A 44100 Hz clip on a 48000 Hz output moves 0.91875 at
// pitch 1 and 1.8375 at pitch 2.
double stepFor(const VoiceParams& p, int outputRate) {
    float pitch = p.pitch == p.pitch ? std::clamp(p.pitch, Mixer::kMinPitch, Mixer::kMaxPitch) : 1.0f;
    return static_cast<double>(pitch) * p.clip->sampleRate() / outputRate;
}

// One interpolated frame of `clip` at `pos`; past the end a non-looping clip reads silence.
inline void frameAt(const AudioClip& clip, double pos, bool loop, float& left, float& right) {
    // Blends linearly between neighbours: position 10.25 takes three quarters of frame 10 and a
    // quarter of frame 11. pos must be at least 0 and below the frame count, since the first index
    // isn't checked.
    const std::size_t n = clip.frames();
    const int ch = clip.channels();
    const std::int16_t* pcm = clip.pcm();
    const auto i0 = static_cast<std::size_t>(pos);
    const float f = static_cast<float>(pos - static_cast<double>(i0));
    std::size_t i1 = i0 + 1;
    bool past = false;
    if (i1 >= n) {
        if (loop) i1 = 0;
        else past = true;
    }
    const float l0 = pcm[i0 * ch];
    const float l1 = past ? 0.0f : pcm[i1 * ch];
    left = (l0 + (l1 - l0) * f) * kPcmScale;
    if (ch == 2) {
        const float r0 = pcm[i0 * ch + 1];
        const float r1 = past ? 0.0f : pcm[i1 * ch + 1];
        right = (r0 + (r1 - r0) * f) * kPcmScale;
    } else {
        right = left;
    }
}
} // namespace

Mixer& Mixer::shared() {
    static Mixer mixer;
    return mixer;
}

Mixer::Mixer() {
    // An output exists from the start, because submit and pump call it without a null check.
    output_ = std::make_unique<NullAudioOutput>(NullAudioOutput::Clock::Game, kDefaultSampleRate);
    output_->start(*this);
}

Mixer::~Mixer() {
    // The output may render from its own thread, so it has to stop before the members it reads are
    // destroyed.
    if (output_) output_->stop();
}

bool Mixer::setOutput(std::unique_ptr<AudioOutput> output) {
    if (output_) output_->stop();
    // Nothing renders now: take up the latest parameters here so the next output starts from
    // them and nothing on the audio side points at a clip that is about to be freed.
    render(nullptr, 0);
    collectRetired();
    output_ = std::move(output);
    if (output_ && output_->start(*this)) return true;
    // Also reached for a null argument. Falling back keeps output_ usable although the call
    // returns false.
    output_ = std::make_unique<NullAudioOutput>(NullAudioOutput::Clock::Game, kDefaultSampleRate);
    output_->start(*this);
    return false;
}

void Mixer::setSampleRate(int rate) {
    // The rate is a divisor in stepFor, so zero and negative values are ignored.
    if (rate > 0) sampleRate_.store(rate, std::memory_order_relaxed);
}

int Mixer::acquireVoice() {
    for (int v = 0; v < kVoiceCount; ++v) {
        if (used_[v]) continue;
        used_[v] = true;
        submit(v, VoiceParams{}, nullptr);
        return v;
    }
    return -1;
}

void Mixer::releaseVoice(int voice) {
    if (voice < 0 || voice >= kVoiceCount || !used_[voice]) return;
    submit(voice, VoiceParams{}, nullptr);
    used_[voice] = false;
}

int Mixer::voicesInUse() const { return static_cast<int>(std::count(used_.begin(), used_.end(), true)); }

void Mixer::submit(int voice, const VoiceParams& params, AudioClipPtr clip) {
    if (voice < 0 || voice >= kVoiceCount) return;
    // Bring the mix up to now first, so the change takes effect at this moment of the clock.
    output_->pump(*this);
    std::uint64_t version;
    {
        std::lock_guard lock(mutex_);
        pending_[voice] = params;
        // Raised under the same lock that guards pending_, so the version takeUpParams reads
        // belongs to the parameters it copies.
        version = ++version_;
        publishedVersion_.store(version, std::memory_order_release);
    }
    if (held_[voice] != clip) {
        // The old clip is filed under the version that replaced it. If that is 7, the clip stays
        // held until a render acknowledges 7 or later, because an earlier set may still be playing
        // it.
        if (held_[voice]) retired_.emplace_back(version, std::move(held_[voice]));
        held_[voice] = std::move(clip);
    }
    collectRetired();
}

// Asks whether this very cue ran out; a voice number out of range counts as finished.
bool Mixer::finished(int voice, std::uint32_t cue) {
    if (voice < 0 || voice >= kVoiceCount) return true;
    pump();
    return feedback_[voice].endedCue.load(std::memory_order_acquire) == cue;
}

std::optional<double> Mixer::position(int voice, std::uint32_t cue) {
    if (voice < 0 || voice >= kVoiceCount) return std::nullopt;
    pump();
    // position is written before positionCue: a matching cue read here means the position
    // that follows belongs to it (or to a later step of the same cue).
    if (feedback_[voice].positionCue.load(std::memory_order_acquire) != cue) return std::nullopt;
    return feedback_[voice].position.load(std::memory_order_relaxed);
}

void Mixer::pump() {
    output_->pump(*this);
    collectRetired();
}

void Mixer::collectRetired() {
    const std::uint64_t acked = ackedVersion_.load(std::memory_order_acquire);
    std::erase_if(retired_, [acked](const auto& r) { return r.first <= acked; });
}

// --- audio side ----------------------------------------------------------------------------

void Mixer::takeUpParams() {
    if (publishedVersion_.load(std::memory_order_acquire) == seenVersion_) return;
    // Never waits for the main thread, as a blocked render could leave a gap in the sound. On
    // failure seenVersion_ stays behind, so the next render tries again.
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) return;  // the main thread is writing: keep what we have for now
    const int rate = sampleRate();
    for (int v = 0; v < kVoiceCount; ++v) {
        const VoiceParams& p = pending_[v];
        Live& l = live_[v];
        // A change of volume, pitch, loop or state alone leaves this true, and the voice keeps its
        // position.
        const bool sameCue = p.cue == l.params.cue && p.clip == l.params.clip;
        const bool wasAudible =
            l.params.clip && l.params.state == VoiceState::Playing && !l.ended && (l.gain > 0.0f || l.target > 0.0f);
        // The fade runs on a copy, so a paused voice still holds the position it will resume from.
        if (wasAudible && !(sameCue && p.state == VoiceState::Playing)) {
            // Cut off (stopped, paused, restarted or given another clip): fade the old sound
            // out instead of dropping it mid-wave.
            l.fade = Fade{l.params.clip, l.position, stepFor(l.params, rate), l.gain, l.params.loop};
        }
        if (!sameCue) {
            const double last = p.clip ? static_cast<double>(p.clip->frames()) : 0.0;
            l.position = std::clamp(p.cueFrame, 0.0, std::max(0.0, last - 1.0));
            l.ended = false;
            // A new cue starts at its full gain with no ramp.
            l.gain = l.target = targetGain(p);
            l.rampLeft = 0;
        }
        l.params = p;
    }
    seenVersion_ = version_;
}

// Lowers the gain in even steps within this one render: over 4 frames the factors are 4/5, 3/5,
// 2/5 and 1/5. A render shorter than kFadeFrames squeezes the fade to fit.
void Mixer::mixFade(Fade& fade, float* out, int frames) {
    const AudioClip& clip = *fade.clip;
    const int n = std::min(frames, kFadeFrames);
    const double end = static_cast<double>(clip.frames());
    double pos = fade.position;
    for (int i = 0; i < n; ++i) {
        const float g = fade.gain * static_cast<float>(n - i) / static_cast<float>(n + 1);
        float l, r;
        frameAt(clip, pos, fade.loop, l, r);
        out[2 * i] += g * l;
        out[2 * i + 1] += g * r;
        pos += fade.step;
        if (pos >= end) {
            if (!fade.loop) break;
            pos = std::fmod(pos, end);
        }
    }
}

void Mixer::mixVoice(int voice, float* out, int frames) {
    Live& l = live_[voice];
    const VoiceParams& p = l.params;
    Feedback& fb = feedback_[voice];
    if (!p.clip) return;
    if (p.state == VoiceState::Playing && !l.ended && frames > 0) {
        const AudioClip& clip = *p.clip;
        const double end = static_cast<double>(clip.frames());
        const double step = stepFor(p, sampleRate());
        const float target = targetGain(p);
        // A new ramp starts from the gain reached so far, so changing the volume during a ramp
        // causes no jump.
        if (target != l.target) {
            l.target = target;
            l.rampLeft = kRampFrames;
            l.rampStep = (target - l.gain) / static_cast<float>(kRampFrames);
        }
        float g = l.gain;
        double pos = l.position;
        for (int i = 0; i < frames; ++i) {
            if (l.rampLeft > 0) {
                // The last step takes the target itself, so rounding from the repeated additions
                // doesn't remain.
                g = --l.rampLeft == 0 ? l.target : g + l.rampStep;
            }
            float left, right;
            frameAt(clip, pos, p.loop, left, right);
            out[2 * i] += g * left;
            out[2 * i + 1] += g * right;
            pos += step;
            if (pos >= end) {
                if (p.loop) {
                    // One step can be longer than a very short clip, so a single subtraction
                    // wouldn't do: with 3 frames, position 6.5 wraps to 0.5.
                    pos = std::fmod(pos, end);
                } else {
                    l.ended = true;
                    pos = end;
                    break;
                }
            }
        }
        l.gain = g;
        l.position = pos;
    }
    // Runs for paused and stopped voices with a clip too, and when no frames are asked for, so a
    // new cue gets its position reported before it sounds.
    fb.position.store(l.position, std::memory_order_relaxed);
    fb.positionCue.store(p.cue, std::memory_order_release);
    if (l.ended) fb.endedCue.store(p.cue, std::memory_order_release);
}

// With a null buffer or no frames it still takes up parameters and acknowledges them; setOutput
// uses this to release clips.
void Mixer::render(float* out, int frames) {
    takeUpParams();
    if (frames < 0 || !out) frames = 0;
    // The voices and fades add to the buffer, so it has to start at zero.
    if (frames > 0) std::fill(out, out + static_cast<std::size_t>(frames) * kChannels, 0.0f);
    for (int v = 0; v < kVoiceCount; ++v) {
        Live& l = live_[v];
        if (l.fade.clip) {
            if (frames > 0) mixFade(l.fade, out, frames);
            l.fade.clip = nullptr;  // a fade never outlives the render that began it
        }
        mixVoice(v, out, frames);
    }
    for (std::size_t i = 0, n = static_cast<std::size_t>(frames) * kChannels; i < n; ++i) {
        float x = out[i];
        // Voices are summed without scaling: two at 0.8 reach 1.6 and are cut to 1.0.
        out[i] = x != x ? 0.0f : std::clamp(x, -1.0f, 1.0f);
    }
    // Comes last, after the mixing and after the fades have dropped their clip pointers.
    // Acknowledging sooner would let the main thread free a clip still being read.
    ackedVersion_.store(seenVersion_, std::memory_order_release);
}

} // namespace engine
