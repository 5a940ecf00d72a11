/*
 * Feeds SDL's default playback device from the mixer: SDL calls fill on its audio thread whenever
 * the device wants samples, and fill has the mixer render straight into SDL's buffer. start()
 * takes the audio subsystem first and the device second, and stop() gives them back in reverse.
 * Each has its own member as a guard, so stop() can undo a start that got only halfway and can be
 * called twice. The two free functions swap the output of the shared mixer.
 */
#include "backends/sdl/SdlAudioOutput.h"

#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace engine {
namespace {
void SDLCALL fill(void* userdata, Uint8* stream, int len) {
    auto* mixer = static_cast<Mixer*>(userdata);
    // len counts bytes and the mixer counts frames of one float per channel: in stereo, 8192 bytes
    // are 1024 frames.
    mixer->render(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * Mixer::kChannels));
}
} // namespace

SdlAudioOutput::~SdlAudioOutput() { stop(); }

bool SdlAudioOutput::start(Mixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::error(std::string("Audio: no sound (SDL audio cannot start: ") + SDL_GetError() + ")");
        return false;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = Mixer::kDefaultSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kChannels;
    want.samples = kBufferFrames;
    want.callback = fill;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // Format and channel count are fixed (SDL converts if the hardware differs); the rate is
    // the device's own, so nothing is resampled twice.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        Log::error(std::string("Audio: no sound (no audio device: ") + SDL_GetError() + ")");
        stop();
        return false;
    }
    // The device may have chosen another rate than the one asked for. SDL opens devices paused, so
    // the mixer learns the real rate before the first callback.
    mixer.setSampleRate(have.freq);
    Log::message("Audio: " + std::to_string(have.freq) + " Hz stereo on " +
                 (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "unknown driver"));
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::stop() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for a running callback to return
        device_ = 0;
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

bool startSdlAudio() { return Mixer::shared().setOutput(std::make_unique<SdlAudioOutput>()); }

void stopSdlAudio() {
    Mixer::shared().setOutput(std::make_unique<NullAudioOutput>(NullAudioOutput::Clock::Game));
}

} // namespace engine
