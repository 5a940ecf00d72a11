#pragma once
#include "engine/core/Object.h"
#include "engine/node/Component.h"
#include "engine/node/Node.h"
#include "engine/World.h"

namespace game {

// The shared library's singleton base: like SingletonComponent but a plain behaviour (no
// initialisation contract, no waits), and it keeps its object where it is in the hierarchy
// when marking it to survive scene changes (its top-level object survives with it).
template <typename T>
class CoreSingletonComponent : public engine::Behaviour {
public:
    static T* Instance() { return instance.get(); }

protected:
    virtual void OnSingletonCreated() {}

    void awake() override {
        if (!instance.get()) {
            instance.reset(static_cast<T*>(this));
            engine::World::current().dontDestroyOnLoad(node());
            OnSingletonCreated();
        } else if (instance.get() != this) {
            node().destroy();
        }
    }

private:
    static inline engine::WeakRef<T> instance;
};

} // namespace game
