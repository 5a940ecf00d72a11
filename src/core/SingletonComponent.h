#pragma once
#include "core/BaseSingletonComponent.h"
#include "engine/core/Object.h"
#include "engine/node/Node.h"
#include "engine/World.h"

namespace game {

// One instance per T for the whole run, on a top-level object that survives scene changes.
// A second component of the same type (a scene that carries its own copy) destroys its own
// object on creation; Instance() keeps returning the first.
template <typename T>
class SingletonComponent : public BaseSingletonComponent {
public:
    static T* Instance() { return instance.get(); }

    // The instance exists and the first initialisable component on its object is initialised.
    static bool InstanceCreatedAndInitialized() {
        T* t = instance.get();
        if (!t) return false;
        for (auto& c : t->node().components())
            if (auto* init = dynamic_cast<IInitializable*>(c.get())) return init->IsInitialized();
        return false;
    }

    // Checks at once, then once per frame; no time limit.
    static engine::Routine WaitForInstanceCreatedAndInitialized() {
        auto ready = engine::until([] { return InstanceCreatedAndInitialized(); });
        co_await ready;
    }

protected:
    virtual void OnSingletonCreated() {}

    void awake() override {
        if (!instance.get()) {
            instance.reset(static_cast<T*>(this));
            // Detach to a top-level object, then keep it across scene loads.
            node().setParent(engine::World::current().persistentRoot());
            OnSingletonCreated();
        } else if (instance.get() != this) {
            node().destroy();
        }
    }

private:
    static inline engine::WeakRef<T> instance;
};

} // namespace game
