#pragma once
#include "engine/audio/AudioOutput.h"

#include <cstdint>
#include <vector>

namespace engine {

class World;

// No device. With Clock::Game (headless runs, and the window build until the device opens)
// it mixes into nothing as the game's unscaled clock advances, so sounds end when they would
// on a speaker and the sound rules behave the same without one. With Clock::Manual it never
// renders by itself: tests call Mixer::render and look at the samples.
class NullAudioOutput final : public AudioOutput {
public:
    enum class Clock { Game, Manual };

    explicit NullAudioOutput(Clock clock = Clock::Game, int sampleRate = 48000);

    bool start(Mixer& mixer) override;
    void stop() override { running_ = false; }
    void pump(Mixer& mixer) override;

private:
    Clock clock_;
    int sampleRate_;
    bool running_ = false;
    const World* world_ = nullptr;  // compared only, never used: a new world restarts the count
    std::int64_t renderedFrames_ = 0;
    std::vector<float> scratch_;
};

} // namespace engine
