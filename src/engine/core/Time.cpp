#include "engine/core/Time.h"

#include <chrono>

namespace engine {

SteadyClock::SteadyClock()
    : originNs_(std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::chrono::steady_clock::now().time_since_epoch())
                    .count()) {}

double SteadyClock::now() {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                  std::chrono::steady_clock::now().time_since_epoch())
                  .count();
    return static_cast<double>(ns - originNs_) * 1e-9;
}

int Time::beginFrame(double clockNow) {
    double raw = started_ ? clockNow - lastClock_ : 0.0;
    started_ = true;
    lastClock_ = clockNow;
    if (raw < 0.0) raw = 0.0;
    if (raw > kMaxDelta) raw = kMaxDelta;
    unscaledDelta_ = raw;
    delta_ = raw * timeScale_;
    unscaledTime_ += unscaledDelta_;
    time_ += delta_;
    ++frameCount_;
    // Fixed steps follow scaled game time, as the popup auto-hide expects.
    int steps = 0;
    // Small epsilon so 0.02-second frames do not drift into skipping a step.
    while (fixedTime_ + kFixedDelta <= time_ + 1e-9) {
        ++steps;
        fixedTime_ += kFixedDelta;
    }
    fixedTime_ -= steps * kFixedDelta;  // advanceFixed() re-adds each step as it runs
    return steps;
}

} // namespace engine
