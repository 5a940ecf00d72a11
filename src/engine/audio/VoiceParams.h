#pragma once
#include <cstdint>

namespace engine {

class AudioClip;

enum class VoiceState : std::uint8_t { Stopped, Playing, Paused };

// Everything the audio thread needs to play one voice, as the main thread last set it.
struct VoiceParams {
    const AudioClip* clip = nullptr;  // kept alive by the mixer while the audio side may use it
    // A new cue restarts the voice at cueFrame; the same cue keeps its position. Cues come
    // from Mixer::newCue(), unique across voices, so a reused voice never mistakes an old
    // cue's end for the new one's.
    std::uint32_t cue = 0;
    double cueFrame = 0;
    VoiceState state = VoiceState::Stopped;
    bool loop = false;
    bool mute = false;
    float pitch = 1.0f;
    float volume = 1.0f;
};

} // namespace engine
