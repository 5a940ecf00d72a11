#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// Base of everything a WeakRef can point at (nodes and components). Each live object owns a
// slot in a global table; the slot's generation changes when the object dies, so a WeakRef made
// earlier reads null from then on, even if the memory or the slot is reused.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t objectSlot() const { return slot_; }
    std::uint32_t objectGeneration() const { return generation_; }

    // True while an object made with this slot and generation is alive.
    static bool alive(std::uint32_t slot, std::uint32_t generation);
    static std::size_t liveCount();

private:
    std::uint32_t slot_;
    std::uint32_t generation_;
};

// Null once the target is gone. Check on every use; never keep the raw pointer past the call.
// May be made and copied on any thread (it reads only the target's own fields); read it on the
// main thread.
template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* p) { reset(p); }  // NOLINT: implicit like a pointer
    void reset(T* p = nullptr) {
        ptr_ = p;
        if (p) {
            const Object* o = p;
            slot_ = o->objectSlot();
            gen_ = o->objectGeneration();
        }
    }
    T* get() const { return (ptr_ && Object::alive(slot_, gen_)) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const WeakRef& o) const { return get() == o.get(); }
    bool is(const T* p) const { return p && get() == p; }

private:
    T* ptr_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t gen_ = 0;
};

} // namespace engine
