/*
 * Builds animations from templates and tracks them by weak reference, so the list never keeps one
 * alive. Instantiate is the single way in; an entry goes out through RemoveFromListWhenDestroy,
 * reached from the end callback or from the animation's own onDestroy.
 */
#include "mascot/AnimationsManager.h"

#include "engine/core/Log.h"
#include "engine/node/Node.h"
#include "mascot/TapMeHintAC.h"

#include <algorithm>

namespace game {

BaseAC* AnimationsManager::Instantiate(const AnimationTemplate& t) {
    engine::Node* parent = animationsParent.get();
    if (!parent) parent = &node();
    engine::Node& built = t.Build(*parent);
    auto* ac = built.getComponent<BaseAC>();
    if (!ac) {
        engine::Log::error("AnimationsManager: template " + t.TypeName() + " built no animation; removed");
        built.destroy();
        return nullptr;
    }
    animations.emplace_back(ac);
    ac->SetOwner(this);
    // The callback may run after the manager or the animation has died, so it holds both weakly.
    engine::WeakRef<AnimationsManager> self(this);
    engine::WeakRef<BaseAC> created(ac);
    ac->SetupAnimation([self, created] {
        if (AnimationsManager* m = self.get()) m->RemoveFromListWhenDestroy(created.get());
    });
    return ac;
}

void AnimationsManager::RemoveFromListWhenDestroy(BaseAC* animationController) {
    // Dead entries go too: a list of weak references never grows without bound.
    std::erase_if(animations, [animationController](const engine::WeakRef<BaseAC>& a) {
        BaseAC* p = a.get();
        return !p || p == animationController;
    });
}

BaseAC* AnimationsManager::TapMeHintAnimation(engine::Node& target) {
    TapMeHintAC* hint = Create<TapMeHintAC>();
    if (!hint) return nullptr;
    // Setup comes before Play because Play makes the node active and starts its routine.
    hint->Setup(target);
    hint->Play();
    return hint;
}

std::size_t AnimationsManager::LiveCount() const {
    return static_cast<std::size_t>(std::count_if(animations.begin(), animations.end(),
                                                  [](const engine::WeakRef<BaseAC>& a) { return a.get() != nullptr; }));
}

} // namespace game
