#pragma once
#include <cstdint>
#include <memory>

namespace engine {

// The one source of time. Game code never reads the wall clock: the frame loop asks the
// injected clock once per frame and everything else reads the values below.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary origin, monotonic.
    virtual double now() = 0;
};

// Real time from the steady clock (desktop and device runs).
class SteadyClock final : public Clock {
public:
    SteadyClock();
    double now() override;

private:
    std::int64_t originNs_;
};

// Advances by a fixed step each time it is read: headless runs and tests, so every timing
// rule is reproducible to the frame.
class FixedStepClock final : public Clock {
public:
    explicit FixedStepClock(double step) : step_(step) {}
    double now() override {
        double t = t_;
        t_ += step_;
        return t;
    }
    void setStep(double step) { step_ = step; }
    double step() const { return step_; }

private:
    double step_;
    double t_ = 0.0;
};

// Frame timing, read by everything in the frame. Owned by the world; reached through time().
class Time {
public:
    // Longest frame the game ever sees: a stall (a long load, a debugger) becomes one short
    // frame instead of a jump that would finish every animation at once.
    static constexpr double kMaxDelta = 0.1;
    // Game-time step of the fixed-rate updates.
    static constexpr double kFixedDelta = 0.02;

    float time() const { return static_cast<float>(time_); }                 // scaled, since start
    double timeAsDouble() const { return time_; }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    float deltaTime() const { return static_cast<float>(delta_); }           // scaled
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    float timeScale() const { return static_cast<float>(timeScale_); }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    std::int64_t frameCount() const { return frameCount_; }
    float fixedDeltaTime() const { return static_cast<float>(kFixedDelta); }
    double fixedTime() const { return fixedTime_; }

    // Frame loop only: starts a new frame from the clock's reading. Returns the number of
    // fixed steps due this frame.
    int beginFrame(double clockNow);
    // Frame loop only: marks one fixed step as done.
    void advanceFixed() { fixedTime_ += kFixedDelta; }

private:
    bool started_ = false;
    double lastClock_ = 0.0;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double delta_ = 0.0;
    double unscaledDelta_ = 0.0;
    double timeScale_ = 1.0;
    double fixedTime_ = 0.0;
    std::int64_t frameCount_ = 0;
};

} // namespace engine
