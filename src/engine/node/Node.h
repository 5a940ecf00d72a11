#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/node/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Placement of a node inside its parent's rectangle, with the UI engine's usual meaning:
// anchors are fractions of the parent's rectangle, the pivot a fraction of the node's own,
// anchoredPosition the pivot's offset from the anchor reference point, sizeDelta the size
// beyond the anchors' span.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec3 localScale{1, 1, 1};
    float localRotation = 0;  // degrees about z, counter-clockwise

    // The node's rectangle in its parent's local space (origin at the parent's pivot).
    Rect rectIn(const Rect& parentRect) const;
    void stretchToFill() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
};

// A node of the scene tree. Owns its children and components; children are drawn in order.
class Node : public Object {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // --- hierarchy -------------------------------------------------------------------------
    Node* parent() const { return parent_; }
    Node& root();
    std::size_t childCount() const { return children_.size(); }
    Node* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }

    Node& addChild(std::string name);
    Node& addChild(std::unique_ptr<Node> child);
    // Moves this node (and its subtree) under another parent, appended last. Active-state
    // hooks follow the change of the hierarchy.
    void setParent(Node& newParent);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();
    bool isChildOf(const Node& ancestor) const;

    // Child by name path ("Panel/Title"); null when any part is missing.
    Node* find(std::string_view path) const;
    // First descendant (depth first) with this name.
    Node* findDeep(std::string_view name) const;
    std::string path() const;
    // Path from `ancestor` down to this node ("Body/Title"); empty when this is not below it.
    std::string pathFrom(const Node& ancestor) const;

    // --- active state ----------------------------------------------------------------------
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // --- lifetime --------------------------------------------------------------------------
    // Marks this node and its subtree; they are removed at the end of the frame.
    void destroy();
    bool destroyRequested() const;

    // --- components ------------------------------------------------------------------------
    template <typename T, typename... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <typename T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) return t;
        return nullptr;
    }
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) out.push_back(t);
        for (auto& ch : children_) ch->getComponentsInChildren<T>(out, includeInactive);
    }
    template <typename T>
    T* getComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Union of the ComponentKind flags of the components (including ones marked for
    // destruction): a zero bit means no component of that kind, without looking.
    std::uint32_t componentKinds() const { return componentKinds_; }
    // First live component of that kind, or null.
    Component* firstOfKind(ComponentKind kind) const {
        if (!(componentKinds_ & kind)) return nullptr;
        for (auto& c : components_)
            if (c->is(kind) && !c->destroyRequested()) return c.get();
        return nullptr;
    }

    // --- rectangle ---------------------------------------------------------------------------
    // World space is the space of the node's top-level object (its canvas, see Layout.h):
    // origin at that object's bottom-left corner, y up. The top-level object's own anchors,
    // position, scale and rotation are not part of it; it is sized by the layout pass (canvases)
    // or by its sizeDelta.
    //
    // Mutable access marks the layout dirty; the next layout pass lays out this subtree again.
    RectTransform& rect() {
        markLayoutDirty();
        return rect_;
    }
    const RectTransform& rectValue() const { return rect_; }
    void setAnchoredPosition(Vec2 p) { rect().anchoredPosition = p; }
    Vec2 anchoredPosition() const { return rect_.anchoredPosition; }
    void setSize(Vec2 s) { rect().sizeDelta = s; }
    void setLocalScale(float s) { rect().localScale = {s, s, 1}; }
    // The node's rectangle in its own space (origin at its pivot), in its parent's space
    // (origin at the parent's pivot), and in world space (axis-aligned: scaled, not rotated).
    Rect ownRect() const;
    Rect localRect() const;
    Rect worldRect() const;
    // Pivot position in the parent's space (origin at the parent's pivot), and setting it by
    // changing anchoredPosition.
    Vec2 localPosition() const;
    void setLocalPosition(Vec2 p);
    // Pivot position in world space.
    Vec2 worldPosition() const;
    // Moves the pivot to `p` in world space by changing anchoredPosition. No effect on a
    // top-level object (it is the origin of its space).
    void setWorldPosition(Vec2 p);
    Vec2 worldScale() const;
    float worldRotation() const;
    // A point of the node's own space (origin at its pivot) in world space, through every
    // parent's scale and rotation; and back. worldToLocal gives nothing useful for a node with
    // a zero scale somewhere above it (the point then maps to the pivot).
    Vec2 localToWorld(Vec2 localPoint) const;
    Vec2 worldToLocal(Vec2 worldPoint) const;
    // The world point lies inside the node's (possibly rotated and scaled) rectangle.
    bool containsWorldPoint(Vec2 worldPoint) const;
    // True for a top-level object (and for a node that is not in a tree).
    bool isSpaceRoot() const { return !parent_ || !parent_->parent_; }
    const Node& spaceRoot() const;

    // Marks this node for the next layout pass; cheap to call every frame.
    void markLayoutDirty();
    bool layoutDirty() const { return layoutDirty_; }
    // Something at or below this node is dirty.
    bool subtreeLayoutDirty() const { return layoutDirty_ || childLayoutDirty_; }
    // Layout pass only.
    void clearLayoutDirty() { layoutDirty_ = childLayoutDirty_ = false; }
    // Layout pass only: the rectangle without marking it dirty, for the layout groups and
    // fitters that drive it.
    RectTransform& drivenRect() { return rect_; }

    // Deep copy of the subtree's nodes and of every component that copies itself
    // (Component::clone: visuals, layout, canvas groups, buttons without their listeners);
    // other behaviours are left out. The copy is not in a tree: add it with addChild. Cloned
    // behaviours are awake (and enabled) at once when the copy is active, as on addComponent.
    std::unique_ptr<Node> clone() const;

    static std::size_t liveCount();

private:
    friend class World;
    void attach(std::unique_ptr<Component> c);
    std::unique_ptr<Node> detachFromParent();
    void activationChanged(bool wasActive);
    void propagateActivation(bool nowActive);
    void runDestroyCallbacks();
    void removeComponentNow(Component* c);
    std::unique_ptr<Node> cloneTree() const;
    void registerClonedBehaviours();
    void propagateLayoutDirty();

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform rect_;
    bool active_ = true;
    bool destroyRequested_ = false;
    bool layoutDirty_ = true;
    bool childLayoutDirty_ = false;
    std::uint32_t componentKinds_ = 0;
};

// The design's object templates: a function that builds a subtree under `parent` and returns
// its root.
using Prefab = std::function<Node&(Node& parent)>;

} // namespace engine
