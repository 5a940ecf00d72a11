#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class World;
class FixedStepClock;

// No window: a fixed-step clock, scripted input and frames run as fast as they go. The same
// game code runs here as in the window, for tests, benchmarks and screenshots.
class HeadlessBackend {
public:
    static constexpr double kDefaultStep = 1.0 / 60.0;

    // Makes the world with a fixed-step clock and hooks the scripted input in.
    explicit HeadlessBackend(double step = kDefaultStep);
    ~HeadlessBackend();

    World& world() { return *world_; }
    void setStep(double step);
    double step() const;

    // The back key goes down in the next frame.
    void pressBack() { backPending_ = true; }
    // Runs one action at the start of the next frame's input phase (taps, keys).
    void scheduleInput(std::function<void()> action) { inputActions_.push_back(std::move(action)); }

    void runFrames(int count);
    // Runs frames until `done` holds or `maxFrames` ran; true when it held.
    bool runUntil(const std::function<bool()>& done, int maxFrames);

private:
    FixedStepClock* clock_;
    std::unique_ptr<World> world_;
    bool backPending_ = false;
    std::vector<std::function<void()>> inputActions_;
};

} // namespace engine
