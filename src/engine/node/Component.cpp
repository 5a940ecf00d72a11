/*
 * Guards the life-cycle hooks with flags, so repeated calls are harmless: awake and onDestroy run
 * at most once, and onEnable and onDisable alternate. Routines and deferred destruction are handed
 * to the current World.
 */
#include "engine/node/Component.h"

#include "engine/World.h"
#include "engine/node/Node.h"

namespace engine {

Component::~Component() = default;

void Component::destroy() {
    if (destroyRequested_) return;
    destroyRequested_ = true;
    World::current().requestDestroy(this);
}

Behaviour::~Behaviour() {
    // The world may already be gone, and then there is nothing to unregister from.
    if (World::exists()) {
        World::current().unregisterBehaviour(this);
        World::current().scheduler().stopOwnedBy(this);
    }
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && nodePtr() && nodePtr()->activeInHierarchy(); }

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Here only the flag changes; runEnable() reads it when it is next called.
    if (!nodePtr() || !nodePtr()->activeInHierarchy()) return;
    if (on) {
        runAwake();
        runEnable();
    } else {
        runDisable();
    }
}

RoutineHandle Behaviour::startRoutine(Routine routine) {
    // In effect only the node must be active: a disabled behaviour on an active node can still
    // start routines.
    if (!isActiveAndEnabled() && !(nodePtr() && nodePtr()->activeInHierarchy())) {
        // Like the engine this mirrors: an inactive object cannot run routines.
        return {};
    }
    return World::current().scheduler().start(std::move(routine), this);
}

void Behaviour::stopRoutine(RoutineHandle handle) { World::current().scheduler().stop(handle); }
void Behaviour::stopAllRoutines() { World::current().scheduler().stopOwnedBy(this); }

void Behaviour::runAwake() {
    if (awoken_) return;
    awoken_ = true;
    awake();
}

void Behaviour::runEnable() {
    if (enabledCalled_ || !enabled_) return;
    // Set before the hook, so an onEnable() that disables its own behaviour still gets the
    // matching onDisable().
    enabledCalled_ = true;
    onEnable();
}

void Behaviour::runDisable() {
    if (!enabledCalled_) return;
    enabledCalled_ = false;
    onDisable();
}

void Behaviour::runDestroy() {
    runDisable();
    if (awoken_ && !destroyedCalled_) {
        destroyedCalled_ = true;
        onDestroy();
    }
    // Comes last to catch routines started by the two hooks as well.
    stopAllRoutines();
}

} // namespace engine
