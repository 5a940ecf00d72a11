/*
 * Keeps one signal per trigger type, indexed by the enum's value, so fire() emits on the same
 * signal that add() connected the callback to.
 */
#include "engine/node/EventTrigger.h"

namespace engine {

Connection EventTrigger::add(EventTriggerType type, Callback callback) {
    return entries_[static_cast<int>(type)].connect(std::move(callback));
}

std::size_t EventTrigger::entryCount(EventTriggerType type) const {
    return entries_[static_cast<int>(type)].listenerCount();
}

void EventTrigger::fire(EventTriggerType type, PointerEventData& e) { entries_[static_cast<int>(type)].emit(e); }

} // namespace engine
