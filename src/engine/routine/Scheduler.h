#pragma once
#include "engine/routine/Routine.h"

#include <cstdint>
#include <vector>

namespace engine {

class Object;

// A reference to a started routine; stays valid (and reads as not running) after it ends.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Runs top-level routines. Each is optionally owned by an Object: when the owner dies the
// routine is destroyed, never resumed. Reached through scheduler().
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Runs the routine at once up to its first wait. Returns an empty handle when it
    // completed without waiting.
    // Unowned routines run until they end: keep the handle to stop one early.
    [[nodiscard]] RoutineHandle start(Routine routine, const Object* owner = nullptr);
    // Destroys the routine and whatever it awaits. Safe from inside the routine itself
    // (then it is destroyed as soon as it suspends).
    void stop(RoutineHandle handle);
    void stopOwnedBy(const Object* owner);
    bool running(RoutineHandle handle) const;

    // Frame loop only.
    void resumeReady();      // routines whose wait is over
    void resumeEndOfFrame(); // routines waiting for the end of the frame

    std::size_t activeCount() const;

    // Destroys every routine; from then on start() destroys what it is given, unrun. For the
    // world's teardown, while it is still the current world (a dying frame's destructors may
    // reach for the scheduler).
    void shutdown();

private:
    struct Entry {
        std::uint64_t id;
        detail::RoutineCoroutine root;
        bool owned;
        std::uint32_t ownerSlot, ownerGeneration;
        const Object* owner;
        bool stopRequested = false;
        bool executing = false;
    };
    void resumePass(bool endOfFrame);
    bool step(Entry& e, bool endOfFrame);
    void destroyEntry(Entry& e);
    void mergePending();
    Entry* find(std::uint64_t id);
    const Entry* find(std::uint64_t id) const;

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;  // started while a pass iterates
    int passDepth_ = 0;  // > 0 while entries_ must keep its length (a pass, a stop)
    bool closing_ = false;
    std::uint64_t nextId_ = 1;
};

} // namespace engine
