#pragma once
#include "engine/core/Object.h"
#include "engine/routine/Scheduler.h"

#include <cstdint>
#include <memory>
#include <typeinfo>

namespace engine {

class Node;

// Kinds of component the per-frame passes (layout, hit testing, drawing) look for. Checked by
// flag, because dynamic_cast over every component of every node would be most of their cost.
enum ComponentKind : std::uint32_t {
    kKindGraphic = 1u << 0,
    kKindCanvasGroup = 1u << 1,
    kKindRectMask = 1u << 2,
    kKindLayoutElement = 1u << 3,
    kKindLayoutGroup = 1u << 4,
    kKindLayoutController = 1u << 5,  // fitters and safe-area panels
    kKindScrollView = 1u << 6,        // scroll views: their viewport takes hits between the rows
};

// Something attached to one node. Plain components hold data (pictures, texts, layout);
// behaviours add the life-cycle hooks.
class Component : public Object {
public:
    ~Component() override;

    Node& node() const { return *node_; }
    // Marks the component; it is removed at the end of the frame.
    void destroy();
    bool destroyRequested() const { return destroyRequested_; }

    // Visual components copy themselves for Node::clone(); others return null and are left out.
    virtual std::unique_ptr<Component> clone() const { return nullptr; }

    // ComponentKind flags of this component's class.
    std::uint32_t kinds() const { return kinds_; }
    bool is(ComponentKind k) const { return (kinds_ & k) != 0; }

protected:
    Component() = default;
    explicit Component(std::uint32_t kinds) : kinds_(kinds) {}
    Node* nodePtr() const { return node_; }

private:
    friend class Node;
    friend class World;
    Node* node_ = nullptr;
    bool destroyRequested_ = false;
    std::uint32_t kinds_ = 0;
};

// A component with the life-cycle of the frame:
//   awake      once, when first attached to a node that is active in the hierarchy (or when it
//              first becomes active);
//   onEnable   after awake and whenever it becomes active and enabled again;
//   start      once, before its first update (the frame after it was attached);
//   update / lateUpdate   each frame while active and enabled;
//   onDisable  when it stops being active and enabled, and before onDestroy;
//   onDestroy  once, when its node or itself is destroyed, if awake ran.
// Routines started with startRoutine() belong to it: they stop when it is destroyed or its node
// goes inactive, and are never resumed after that.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

protected:
    Behaviour() = default;
    explicit Behaviour(std::uint32_t kinds) : Component(kinds) {}
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class Node;
    friend class World;
    void runAwake();
    void runEnable();
    void runDisable();
    void runDestroy();

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran without a matching onDisable
    bool destroyedCalled_ = false;
    bool registered_ = false;
    std::size_t registryIndex_ = 0;
};

} // namespace engine
