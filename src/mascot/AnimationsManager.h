#pragma once
#include "engine/core/Object.h"
#include "engine/node/Component.h"
#include "mascot/AnimationTemplate.h"
#include "mascot/BaseAC.h"

#include <vector>

namespace engine {
class Node;
}

namespace game {

// The per-scene factory of one-shot animations: builds them from templates under
// animationsParent and keeps the live ones. Entries leave the list when their end callbacks
// run or when they are destroyed, whichever comes first.
class AnimationsManager : public engine::Behaviour {
public:
    // Null: animations are created under this manager's own node.
    engine::WeakRef<engine::Node> animationsParent;
    std::vector<AnimationTemplate> animationTemplates;

    // Builds the first template whose class is T (or derives from T), hidden and set up with
    // an end callback that removes it from the live list. Null when no template matches
    // (nothing changes) or the template does not build a T (logged). Valid until the
    // animation destroys itself; keep a WeakRef across frames.
    template <typename T>
    T* Create() {
        const AnimationTemplate* t = AnimationTemplate::FirstOf<T>(animationTemplates);
        return t ? dynamic_cast<T*>(Instantiate(*t)) : nullptr;
    }

    // Live animations that are a T (or derive from T).
    template <typename T>
    int GetIsPlayingCount() const {
        int n = 0;
        for (auto& a : animations)
            if (BaseAC* ac = a.get(); ac && !ac->node().destroyRequested() && dynamic_cast<T*>(ac)) ++n;
        return n;
    }

    void RemoveFromListWhenDestroy(BaseAC* animationController);
    // Creates the tap hint, sets it up on `target` and plays it. Null without a template.
    BaseAC* TapMeHintAnimation(engine::Node& target);

    std::size_t LiveCount() const;

private:
    BaseAC* Instantiate(const AnimationTemplate& t);
    std::vector<engine::WeakRef<BaseAC>> animations;
};

} // namespace game
