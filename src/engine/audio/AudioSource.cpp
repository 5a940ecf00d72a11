/*
 * Keeps the wanted state of one source and sends all of it to the shared mixer after a change.
 * Starting, seeking and changing the clip take a new cue number, which makes the mixer jump to the
 * given frame; other changes keep the cue, so playback goes on from the mixer's own position.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

AudioSource::AudioSource() {
    voice_ = Mixer::shared().acquireVoice();
    if (voice_ < 0)
        Log::error("AudioSource: all " + std::to_string(Mixer::kVoiceCount) + " mixer voices are in use; this source is silent");
}

AudioSource::~AudioSource() { Mixer::shared().releaseVoice(voice_); }

// params_ carries only a raw clip pointer; the shared pointer passed beside it lets the mixer keep
// the clip alive.
void AudioSource::submit() {
    if (voice_ < 0) return;
    params_.clip = clip_.get();
    Mixer::shared().submit(voice_, params_, clip_);
}

// Comparing the cue means the end of an earlier play can't stop a newer one.
void AudioSource::refresh() const {
    if (params_.state == VoiceState::Playing && voice_ >= 0 && Mixer::shared().finished(voice_, params_.cue))
        params_.state = VoiceState::Stopped;
}

void AudioSource::setClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    params_.state = VoiceState::Stopped;
    params_.cue = Mixer::shared().newCue();
    params_.cueFrame = 0;
    submit();
}

void AudioSource::play() {
    if (!clip_ || voice_ < 0) return;
    params_.state = VoiceState::Playing;
    params_.cue = Mixer::shared().newCue();
    params_.cueFrame = 0;
    submit();
}

void AudioSource::pause() {
    // Without this, a clip that had already ended would become paused and could then be resumed.
    refresh();
    if (params_.state != VoiceState::Playing) return;
    params_.state = VoiceState::Paused;
    submit();
}

void AudioSource::unPause() {
    if (params_.state != VoiceState::Paused) return;
    params_.state = VoiceState::Playing;
    submit();
}

void AudioSource::stop() {
    refresh();
    if (params_.state == VoiceState::Stopped) return;
    params_.state = VoiceState::Stopped;
    submit();
}

bool AudioSource::isPlaying() const {
    refresh();
    return params_.state == VoiceState::Playing;
}

bool AudioSource::isPaused() const { return params_.state == VoiceState::Paused; }

void AudioSource::setLoop(bool loop) {
    if (params_.loop == loop) return;
    params_.loop = loop;
    submit();
}

void AudioSource::setPitch(float pitch) {
    pitch = pitch == pitch ? std::clamp(pitch, Mixer::kMinPitch, Mixer::kMaxPitch) : 1.0f;
    if (params_.pitch == pitch) return;
    params_.pitch = pitch;
    submit();
}

void AudioSource::setVolume(float volume) {
    volume = volume == volume ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (params_.volume == volume) return;
    params_.volume = volume;
    submit();
}

void AudioSource::setMute(bool mute) {
    if (params_.mute == mute) return;
    params_.mute = mute;
    submit();
}

float AudioSource::time() const {
    refresh();
    if (params_.state == VoiceState::Stopped || !clip_) return 0.0f;
    // Until the mixer has taken up a new cue it has no position for it, so the requested frame
    // stands in: after a seek to 2 seconds at 44100 Hz that is 88200, giving 2.
    double frame = Mixer::shared().position(voice_, params_.cue).value_or(params_.cueFrame);
    return static_cast<float>(frame / clip_->sampleRate());
}

void AudioSource::setTime(float seconds) {
    refresh();
    if (params_.state == VoiceState::Stopped || !clip_) return;
    if (!(seconds >= 0.0f)) seconds = 0.0f;  // also NaN
    // A seek beyond the end lands on the last frame.
    const double last = static_cast<double>(clip_->frames() - 1);
    params_.cueFrame = std::clamp(static_cast<double>(seconds) * clip_->sampleRate(), 0.0, last);
    params_.cue = Mixer::shared().newCue();
    submit();
}

} // namespace engine
