/*
 * Runs named clips on a set of bound nodes, one state at a time. States, transitions and parts are
 * registered first; Enter then puts every part back to its rest pose and starts the new clip from
 * there. Each update advances the state's clock, returns to the default state when a timed clip is
 * over, and takes at most one transition. Disabling restores the rest pose, and enabling starts
 * the default state afresh.
 */
#include "mascot/Animator.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "engine/tween/Tween.h"

namespace game {

void Animator::AddState(const std::string& name, Clip clip) {
    if (find(name)) {
        engine::Log::error("Animator: state '" + name + "' added twice; the first is kept");
        return;
    }
    states_.push_back({name, std::move(clip)});
    // The first state added becomes the default.
    if (default_.empty()) default_ = name;
}

void Animator::AddTransition(const std::string& fromState, const std::string& trigger, const std::string& toState) {
    transitions_.push_back({fromState, trigger, toState});
}

void Animator::Bind(const std::string& part, engine::Node& n) {
    // The node's values at this moment become its rest pose, so bind it before a clip has changed
    // it.
    Rest r;
    r.name = part;
    r.node = &n;
    const auto& rt = n.rectValue();
    r.anchoredPosition = rt.anchoredPosition;
    r.scale = rt.localScale;
    r.rotation = rt.localRotation;
    r.active = n.activeSelf();
    if (auto* img = n.getComponent<engine::Image>()) {
        r.hasImage = true;
        r.sprite = img->sprite;
        r.color = img->color;
    }
    parts_.push_back(std::move(r));
}

// A trigger stays set until a transition takes it or ResetTrigger removes it. Entering a state
// does not clear it, so one set early can fire later.
void Animator::SetTrigger(const std::string& name) { triggers_.insert(name); }
void Animator::ResetTrigger(const std::string& name) { triggers_.erase(name); }

const Animator::State* Animator::find(const std::string& name) const {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

engine::Node* Animator::Part(const std::string& name) const {
    for (auto& p : parts_)
        if (p.name == name) return p.node.get();
    return nullptr;
}

void Animator::SwapSpriteAfter(const std::string& part, float seconds, const std::string& sprite) {
    engine::Node* n = Part(part);
    if (!n) return;
    // Held weakly, since the part may be destroyed before the delay ends.
    engine::WeakRef<engine::Node> target(n);
    engine::tweens().delayedCall(*n, seconds, [target, sprite] {
        if (engine::Node* t = target.get())
            if (auto* img = t->getComponent<engine::Image>()) img->sprite = sprite;
    });
}

void Animator::RestorePose() {
    for (auto& p : parts_) {
        engine::Node* n = p.node.get();
        if (!n) continue;
        // Tweens go first, or one still running could write over the restored values.
        engine::tweens().kill(*n, engine::TweenEnd::Drop);
        auto& rt = n->rect();
        // If the animator's own node is a part, its position and active flag are left alone; its
        // scale, rotation and image are still restored.
        if (n != &node()) rt.anchoredPosition = p.anchoredPosition;
        rt.localScale = p.scale;
        rt.localRotation = p.rotation;
        if (n != &node()) n->setActive(p.active);
        if (p.hasImage)
            if (auto* img = n->getComponent<engine::Image>()) {
                img->sprite = p.sprite;
                img->color = p.color;
            }
    }
}

void Animator::Enter(const std::string& name) {
    const State* s = find(name);
    // An unknown name leaves the current state and its clock running.
    if (!s) {
        engine::Log::error("Animator: no state '" + name + "'");
        return;
    }
    RestorePose();
    // Set before the clip plays, so a clip that enters another state leaves that one current.
    current_ = name;
    stateTime_ = 0;
    if (s->clip.play) {
        auto play = s->clip.play;  // a copy: a clip may add states
        play(*this);
    }
}

void Animator::onEnable() {
    if (!default_.empty()) Enter(default_);
}

void Animator::onDisable() {
    RestorePose();
    current_.clear();
    stateTime_ = 0;
}

void Animator::update() {
    // Covers a default state added after onEnable had already run.
    if (current_.empty()) {
        if (!default_.empty()) Enter(default_);
        return;
    }
    stateTime_ += engine::time().deltaTime();
    // A length of zero or less means the clip never times out, and the default state is not
    // restarted when its length has passed.
    if (const State* s = find(current_); s && s->clip.length > 0 && stateTime_ >= s->clip.length && current_ != default_) {
        Enter(default_);
    }
    // Checked after the timeout, so a clip that has just ended is matched as the default state. An
    // empty source matches every state, and the earliest added match wins.
    for (auto& t : transitions_) {
        if (!t.from.empty() && t.from != current_) continue;
        if (!IsTriggerSet(t.trigger)) continue;
        // Removed before Enter, so a trigger the new clip sets again is kept for a later frame.
        triggers_.erase(t.trigger);
        Enter(t.to);
        break;
    }
}

} // namespace game
