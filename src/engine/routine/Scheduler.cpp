#include "engine/routine/Scheduler.h"

#include "engine/World.h"
#include "engine/core/MainThread.h"
#include "engine/core/Object.h"

#include <algorithm>

namespace engine {

using detail::RoutineCoroutine;
using detail::WaitKind;

namespace {
// The routine the chain is currently waiting in: follow awaited children down.
RoutineCoroutine leafOf(RoutineCoroutine h) {
    while (h.promise().wait == WaitKind::Child && h.promise().child) h = h.promise().child;
    return h;
}
} // namespace

Scheduler::~Scheduler() { shutdown(); }

void Scheduler::shutdown() {
    closing_ = true;
    // Destroying a frame runs its locals' destructors, which may stop or start routines:
    // repeat until nothing is left (starts during teardown are refused).
    while (!entries_.empty() || !pending_.empty()) {
        std::vector<Entry> batch = std::move(entries_);
        entries_.clear();
        batch.insert(batch.end(), pending_.begin(), pending_.end());
        pending_.clear();
        for (auto& e : batch) destroyEntry(e);
    }
}

RoutineHandle Scheduler::start(Routine routine, const Object* owner) {
    MainThread::check("Scheduler::start");
    RoutineCoroutine h = routine.release();
    if (!h) return {};
    if (closing_) {
        h.destroy();  // the scheduler is going: the routine never runs
        return {};
    }
    Entry e{nextId_++, h, owner != nullptr, owner ? owner->objectSlot() : 0,
            owner ? owner->objectGeneration() : 0, owner};
    // The new routine runs now, up to its first wait; it joins the list afterwards so a pass
    // in progress never sees the list change under it.
    pending_.push_back(e);
    Entry& mine = pending_.back();
    std::uint64_t id = mine.id;
    mine.executing = true;
    h.resume();
    Entry* after = find(id);  // the lists may have changed while it ran
    if (after) after->executing = false;
    if (h.done() || !after || after->stopRequested) {
        if (after) {
            ++passDepth_;
            destroyEntry(*after);  // null entries are dropped at the next merge or pass
            --passDepth_;
        }
        if (passDepth_ == 0) mergePending();
        return {};
    }
    if (passDepth_ == 0) mergePending();
    return RoutineHandle{id};
}

void Scheduler::stop(RoutineHandle handle) {
    MainThread::check("Scheduler::stop");
    Entry* e = find(handle.id);
    if (!e) return;
    e->stopRequested = true;
    if (e->executing) return;
    ++passDepth_;  // routines started by the dying frame's destructors wait in pending_
    destroyEntry(*e);
    --passDepth_;
    if (passDepth_ == 0) mergePending();
}

void Scheduler::stopOwnedBy(const Object* owner) {
    MainThread::check("Scheduler::stopOwnedBy");
    if (!owner) return;
    // Destroying a frame may start routines: as in a pass, they wait in pending_, so entries_
    // keeps its length. pending_ may grow, so it is indexed afresh after every destroy.
    ++passDepth_;
    auto stopIn = [&](std::vector<Entry>& list) {
        const std::size_t count = list.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& e = list[i];
            if (e.owned && e.owner == owner && e.ownerSlot == owner->objectSlot() && e.root) {
                e.stopRequested = true;
                if (!e.executing) destroyEntry(e);  // `e` is not touched after the frame goes
            }
        }
    };
    stopIn(entries_);
    stopIn(pending_);
    --passDepth_;
    if (passDepth_ == 0) mergePending();
}

bool Scheduler::running(RoutineHandle handle) const {
    const Entry* e = find(handle.id);
    return e && e->root && !e->stopRequested;
}

void Scheduler::resumeReady() { resumePass(false); }
void Scheduler::resumeEndOfFrame() { resumePass(true); }

void Scheduler::resumePass(bool endOfFrame) {
    MainThread::check("Scheduler::resume");
    mergePending();
    ++passDepth_;
    // Index loop: entries started during the pass wait in pending_ until it ends.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].root) continue;
        if (!step(entries_[i], endOfFrame)) destroyEntry(entries_[i]);
    }
    --passDepth_;
    if (passDepth_ == 0) {
        std::erase_if(entries_, [](const Entry& e) { return !e.root; });
        mergePending();
    }
}

// Returns false when the entry is over (done, stopped or its owner died).
bool Scheduler::step(Entry& e, bool endOfFrame) {
    if (e.stopRequested) return false;
    if (e.owned && !Object::alive(e.ownerSlot, e.ownerGeneration)) return false;
    RoutineCoroutine leaf = leafOf(e.root);
    auto& p = leaf.promise();
    const auto& t = time();
    bool ready = false;
    switch (p.wait) {
    case WaitKind::None: ready = !endOfFrame; break;
    case WaitKind::NextFrame: ready = !endOfFrame && t.frameCount() > p.waitFrame; break;
    case WaitKind::Seconds:
        ready = !endOfFrame && t.frameCount() > p.waitFrame && t.timeAsDouble() >= p.waitUntil - 1e-9;
        break;
    case WaitKind::Realtime:
        ready = !endOfFrame && t.frameCount() > p.waitFrame && t.unscaledTime() >= p.waitUntil - 1e-6;
        break;
    case WaitKind::Until:
        ready = !endOfFrame && t.frameCount() > p.waitFrame && (!p.predicate || p.predicate());
        break;
    case WaitKind::EndOfFrame: ready = endOfFrame && t.frameCount() >= p.waitFrame; break;
    case WaitKind::Child: ready = false; break;  // a child without a frame: cannot happen
    }
    if (!ready) return true;
    p.wait = WaitKind::None;
    p.predicate = nullptr;
    e.executing = true;
    leaf.resume();
    // Entries never move during a pass (starts go to pending_), so `e` is still valid.
    e.executing = false;
    if (e.stopRequested) return false;
    return !e.root.done();
}

void Scheduler::destroyEntry(Entry& e) {
    if (!e.root) return;
    auto h = e.root;
    e.root = {};
    // Destroying the root destroys the awaiter it is suspended in, and with it every child.
    // The frame's destructors may change the lists: `e` must not be used after this.
    h.destroy();
}

void Scheduler::mergePending() {
    if (pending_.empty()) return;
    // Swap first: merging can run while a routine started from another start() executes.
    std::vector<Entry> batch;
    batch.swap(pending_);
    for (auto& e : batch)
        if (e.root) entries_.push_back(e);
}

Scheduler::Entry* Scheduler::find(std::uint64_t id) {
    if (id == 0) return nullptr;
    for (auto& e : entries_)
        if (e.id == id && e.root) return &e;
    for (auto& e : pending_)
        if (e.id == id && e.root) return &e;
    return nullptr;
}

const Scheduler::Entry* Scheduler::find(std::uint64_t id) const {
    return const_cast<Scheduler*>(this)->find(id);
}

std::size_t Scheduler::activeCount() const {
    std::size_t n = 0;
    for (auto& e : entries_)
        if (e.root && !e.stopRequested) ++n;
    for (auto& e : pending_)
        if (e.root && !e.stopRequested) ++n;
    return n;
}

} // namespace engine

