#include "backends/headless/HeadlessBackend.h"

#include "engine/World.h"
#include "engine/core/Time.h"

namespace engine {

HeadlessBackend::HeadlessBackend(double step) {
    auto clock = std::make_unique<FixedStepClock>(step);
    clock_ = clock.get();
    world_ = std::make_unique<World>(std::move(clock));
    world_->inputPhase = [this] {
        if (backPending_) {
            backPending_ = false;
            world_->input().backKeyDown = true;
        }
        auto actions = std::move(inputActions_);
        inputActions_.clear();
        for (auto& a : actions) a();
    };
}

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::setStep(double step) { clock_->setStep(step); }
double HeadlessBackend::step() const { return clock_->step(); }

void HeadlessBackend::runFrames(int count) {
    for (int i = 0; i < count; ++i) world_->frame();
}

bool HeadlessBackend::runUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        world_->frame();
    }
    return done();
}

} // namespace engine
