/*
 * Keeps listeners in lists by event name and calls them in the order they were added.
 * StartListening returns the id that StopListening needs, together with the same event name.
 */
#include "core/EventsManager.h"

#include <algorithm>

namespace game {

EventsManager& EventsManager::Instance() {
    static EventsManager m;
    return m;
}

EventsManager::ListenerId EventsManager::StartListening(const std::string& eventName, Listener listener) {
    ListenerId id = nextId_++;
    events_[eventName].push_back({id, std::move(listener)});
    return id;
}

void EventsManager::StopListening(const std::string& eventName, ListenerId listener) {
    auto it = events_.find(eventName);
    if (it == events_.end()) return;
    std::erase_if(it->second, [&](const Entry& e) { return e.id == listener; });
}

void EventsManager::TriggerEvent(const std::string& eventName, const GameEventParameters& parameters) {
    auto it = events_.find(eventName);
    if (it == events_.end()) return;
    // A snapshot: listeners may start or stop listening while the event runs.
    std::vector<Entry> snapshot = it->second;
    for (auto& e : snapshot) {
        // Looked up anew for each listener, since the one before may have changed the lists. A
        // listener stopped during the run is skipped; one added during it waits for the next
        // trigger.
        auto cur = events_.find(eventName);
        if (cur == events_.end()) return;
        bool still = std::any_of(cur->second.begin(), cur->second.end(), [&](const Entry& x) { return x.id == e.id; });
        if (still) e.fn(parameters);
    }
}

} // namespace game
