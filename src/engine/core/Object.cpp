/*
 * Gives each Object a slot index and a generation number from one static table, and puts the slot
 * on a free list at destruction so a later object can reuse it. The table has no lock and relies
 * on the main-thread checks.
 */
#include "engine/core/Object.h"

#include "engine/core/MainThread.h"

namespace engine {
namespace {
struct SlotTable {
    std::vector<std::uint32_t> generations;  // odd while the slot is alive
    std::vector<std::uint32_t> freeList;
    std::size_t live = 0;
};
SlotTable& table() {
    static SlotTable t;
    return t;
}
} // namespace

Object::Object() {
    MainThread::check("Object::Object");
    auto& t = table();
    if (!t.freeList.empty()) {
        slot_ = t.freeList.back();
        t.freeList.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(t.generations.size());
        t.generations.push_back(0);
    }
    // A new slot's first object gets generation 1; its death makes that 2 and the next owner gets
    // 3, so a reference holding 1 stays dead.
    generation_ = ++t.generations[slot_];  // even -> odd: alive
    ++t.live;
}

Object::~Object() {
    MainThread::check("Object::~Object");
    auto& t = table();
    ++t.generations[slot_];  // odd -> even: dead; every older WeakRef now fails
    t.freeList.push_back(slot_);
    --t.live;
}

bool Object::alive(std::uint32_t slot, std::uint32_t generation) {
    MainThread::check("WeakRef (Object::alive)");
    auto& t = table();
    return slot < t.generations.size() && t.generations[slot] == generation;
}

std::size_t Object::liveCount() { return table().live; }

} // namespace engine
