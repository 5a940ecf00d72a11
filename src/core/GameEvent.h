/*
 * Lets an enabled component react to a typed event that it shares with other objects. Each
 * listener holds the event by shared_ptr, while the event keeps only plain pointers back, added in
 * onEnable and taken out in onDisable. A fired value goes through OnEventFired into the listener's
 * response signal.
 */
#pragma once
#include "engine/core/Signal.h"
#include "engine/node/Component.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace game {

template <typename T>
class GameEventListener;

// A shareable event record: listeners register themselves while enabled.
template <typename T>
class GameEvent {
public:
    void AddListener(GameEventListener<T>* listener) {
        if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
            listeners_.push_back(listener);
    }
    void RemoveListener(GameEventListener<T>* listener) { std::erase(listeners_, listener); }
    // From the last added to the first; a listener may remove itself while it runs.
    void FireEvent(T sender) {
        // Uses an index, not an iterator, because a callback may shrink the list. If c in [a, b,
        // c] removes itself and b, index 1 is past the end and is skipped, then a still runs.
        for (std::size_t i = listeners_.size(); i-- > 0;) {
            if (i >= listeners_.size()) continue;
            listeners_[i]->OnEventFired(sender);
        }
    }
    std::size_t listenerCount() const { return listeners_.size(); }

private:
    std::vector<GameEventListener<T>*> listeners_;
};

// Relays its event to `response` while enabled.
template <typename T>
class GameEventListener : public engine::Behaviour {
public:
    // Set it before onEnable and keep it until onDisable, because both act on the event found here
    // at that moment.
    std::shared_ptr<GameEvent<T>> event;
    engine::Signal<T> response;

    void OnEventFired(T value) { response.emit(value); }

protected:
    void onEnable() override {
        if (event) event->AddListener(this);
    }
    void onDisable() override {
        if (event) event->RemoveListener(this);
    }
};

using BoolGameEvent = GameEvent<bool>;
using IntGameEvent = GameEvent<int>;
using FloatGameEvent = GameEvent<float>;
using StringGameEvent = GameEvent<std::string>;
class BoolGameEventListener : public GameEventListener<bool> {};
class IntGameEventListener : public GameEventListener<int> {};
class FloatGameEventListener : public GameEventListener<float> {};
class StringGameEventListener : public GameEventListener<std::string> {};

} // namespace game
