#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace game {

using GameEventParameters = std::map<std::string, std::string>;

// Named-event hub. Listening to an unknown name creates its event; triggering an unknown name
// does nothing.
class EventsManager {
public:
    using Listener = std::function<void(const GameEventParameters&)>;
    using ListenerId = std::uint64_t;

    static EventsManager& Instance();

    ListenerId StartListening(const std::string& eventName, Listener listener);
    void StopListening(const std::string& eventName, ListenerId listener);
    void TriggerEvent(const std::string& eventName, const GameEventParameters& parameters);
    void Reset() { events_.clear(); }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
    };
    std::map<std::string, std::vector<Entry>> events_;
    ListenerId nextId_ = 1;
};

} // namespace game
