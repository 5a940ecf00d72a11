#pragma once
#include "engine/audio/AudioOutput.h"

#include <cstdint>

namespace engine {

// SDL's default audio device, fed from the mixer on SDL's audio thread: float stereo at the
// device's own rate (44.1 or 48 kHz on most hardware). Holds the audio subsystem of SDL
// (SDL_InitSubSystem) while started.
class SdlAudioOutput final : public AudioOutput {
public:
    // ~21 ms at 48 kHz: short enough for a tap to feel immediate.
    static constexpr int kBufferFrames = 1024;

    ~SdlAudioOutput() override;
    bool start(Mixer& mixer) override;
    void stop() override;

private:
    std::uint32_t device_ = 0;
    bool subsystem_ = false;
};

// Window builds: moves the shared mixer onto the audio device. When no device can be opened,
// one error line, and the game runs on in silence (the null output keeps time). True when the
// device plays.
bool startSdlAudio();
// Back to the null output; closes the device. Call before SDL_Quit.
void stopSdlAudio();

} // namespace engine
