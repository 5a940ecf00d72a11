#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"

#include <cstdint>
#include <functional>

namespace engine {
class Button;
class Label;
class Node;
} // namespace engine

namespace game {

// The daily puzzle's entry on the pack list: its name, today's state (new, or solved today)
// and the streak of days in a row (a flame with the count, when there is one; spoken in full). The tap goes to the callback of the last Setup; the button
// is cut with this component.
class DailyPuzzleBtnVC : public engine::Behaviour {
public:
    enum class State { New, Solved };

    // Scene values.
    engine::WeakRef<engine::Button> btn;
    engine::WeakRef<engine::Label> titleLabel;
    engine::WeakRef<engine::Label> stateLabel;
    engine::WeakRef<engine::Node> newMark;  // shown while today's puzzle waits
    engine::WeakRef<engine::Node> streakBadge;
    engine::WeakRef<engine::Label> streakLabel;

    void Setup(State state, std::int32_t streak, std::function<void()> tapped);
    State CurrentState() const { return state_; }
    std::int32_t Streak() const { return streak_; }

private:
    State state_ = State::New;
    std::int32_t streak_ = 0;
    engine::ScopedConnection tap_;
};

} // namespace game
