#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/node/Component.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Image;
class Node;
}

namespace game {

// A small animation state machine of the engine kind, built on tweens and sprite swaps:
// named states each play a clip; transitions are taken when their named trigger is set; a clip
// with a length returns to the default state when it has run that long.
//
// Each frame (update, while enabled), in this order:
//   1. a clip state whose time has reached its length goes back to the default state;
//   2. the first transition (in the order added) from the current state, or from any state,
//      whose trigger is set is taken: the trigger is consumed and the target state entered.
// A trigger that no transition from the current state uses stays set until one does or it is
// reset (as in the engines this mirrors). Entering a state puts every bound part back in its
// rest pose, then starts the state's clip. Disabling the animator stops the clip and puts the
// parts back in their rest pose; enabling it enters the default state again.
//
// Parts are bound by name; their rest pose (anchored position, scale, rotation, active state,
// and the sprite and colour of their image) is taken when they are bound. The animator's own
// node is never moved (its position belongs to whoever places it), only scaled and turned.
class Animator : public engine::Behaviour {
public:
    struct Clip {
        // Seconds; 0 or less: the state lasts until a transition leaves it (a loop).
        float length = 0;
        // Starts the clip's tweens and sprite swaps on the parts. May be empty.
        std::function<void(Animator&)> play;
    };

    // The first state added is the default one.
    void AddState(const std::string& name, Clip clip);
    // `fromState` empty: from any state.
    void AddTransition(const std::string& fromState, const std::string& trigger, const std::string& toState);
    void Bind(const std::string& part, engine::Node& node);

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) != 0; }

    const std::string& CurrentState() const { return current_; }
    const std::string& DefaultState() const { return default_; }

    // A bound part, or null (also once it has died). Valid during the call.
    engine::Node* Part(const std::string& name) const;
    // Schedules a sprite swap on a part's image; dropped with the clip.
    void SwapSpriteAfter(const std::string& part, float seconds, const std::string& sprite);
    // Puts every part back as bound and cancels their tweens.
    void RestorePose();

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    struct State {
        std::string name;
        Clip clip;
    };
    struct Transition {
        std::string from, trigger, to;
    };
    struct Rest {
        std::string name;
        engine::WeakRef<engine::Node> node;
        engine::Vec2 anchoredPosition;
        engine::Vec3 scale;
        float rotation = 0;
        bool active = true;
        bool hasImage = false;
        std::string sprite;
        engine::Color color;
    };
    const State* find(const std::string& name) const;
    void Enter(const std::string& name);

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<Rest> parts_;
    std::set<std::string> triggers_;
    std::string default_, current_;
    float stateTime_ = 0;
};

} // namespace game
