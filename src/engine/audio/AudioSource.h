#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceParams.h"
#include "engine/node/Component.h"

#include <cstdint>

namespace engine {

// Plays one clip at a time on a voice of the shared mixer, which it holds from construction to
// destruction (one source, one voice). When every voice is taken the source is silent: it
// logs one error line and plays nothing.
//
// State follows the engine this mirrors: play() starts the clip from its beginning (also when
// it was paused or already playing); pause() holds the position and unPause() goes on from
// it; stop() and a new clip go back to the start. isPlaying() is true from play() until the
// clip ends (never, when looping), stop() or pause().
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    // A different clip stops the source first; the same clip changes nothing.
    void setClip(AudioClipPtr clip);
    const AudioClipPtr& clip() const { return clip_; }

    void play();
    void pause();
    void unPause();
    void stop();
    bool isPlaying() const;
    bool isPaused() const;

    void setLoop(bool loop);
    bool loop() const { return params_.loop; }
    // Speed and pitch together, by resampling: 2 plays an octave up in half the time.
    // Clamped to [0.05, 4] (the mixer's kMinPitch and kMaxPitch).
    void setPitch(float pitch);
    float pitch() const { return params_.pitch; }
    // 0..1, clamped.
    void setVolume(float volume);
    float volume() const { return params_.volume; }
    // Silences the source while it keeps playing (time goes on).
    void setMute(bool mute);
    bool mute() const { return params_.mute; }

    // Playback position in seconds of the clip; 0 when stopped.
    float time() const;
    // Seeks a playing or paused source; ignored while stopped.
    void setTime(float seconds);

    bool hasVoice() const { return voice_ >= 0; }

private:
    void submit();
    // Notices that the mixer has played the current cue to its end.
    void refresh() const;

    int voice_ = -1;
    AudioClipPtr clip_;
    mutable VoiceParams params_;
};

} // namespace engine
