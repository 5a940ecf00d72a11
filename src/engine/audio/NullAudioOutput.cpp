#include "engine/audio/NullAudioOutput.h"

#include "engine/World.h"
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr int kChunkFrames = 1024;
}

NullAudioOutput::NullAudioOutput(Clock clock, int sampleRate) : clock_(clock), sampleRate_(sampleRate) {}

bool NullAudioOutput::start(Mixer& mixer) {
    mixer.setSampleRate(sampleRate_);
    running_ = true;
    world_ = nullptr;
    renderedFrames_ = 0;
    return true;
}

void NullAudioOutput::pump(Mixer& mixer) {
    if (!running_ || clock_ != Clock::Game || !World::exists()) return;
    const World& world = World::current();
    const auto now = static_cast<std::int64_t>(std::floor(static_cast<double>(world.time().unscaledTime()) * sampleRate_));
    if (world_ != &world || now < renderedFrames_) {
        // A new world (each test has its own) starts its clock again: count from here.
        world_ = &world;
        renderedFrames_ = now;
    }
    scratch_.resize(static_cast<std::size_t>(kChunkFrames) * Mixer::kChannels);
    std::int64_t due = now - renderedFrames_;
    // Always render once, even for no frames, so parameter changes are taken up and the clips
    // they replaced can be freed.
    do {
        int n = static_cast<int>(std::min<std::int64_t>(due, kChunkFrames));
        mixer.render(scratch_.data(), n);
        due -= n;
    } while (due > 0);
    renderedFrames_ = now;
}

} // namespace engine
