/*
 * Implements the node tree: ownership, activation, destruction, lookup, rectangle math and
 * cloning. A parent owns its children, and parent_ is a plain back pointer, so moves have to
 * update both sides together. Changes to the tree flag the layout as dirty up to the top, and run
 * Behaviour hooks where a node's effective active state changes. Those hooks may alter the tree
 * during a walk, which is why the walks use weak snapshots or indices and check again after calls.
 * World rectangles are not stored: queries compute them from the space root down through
 * RectChain.
 */
#include "engine/node/Node.h"

#include "engine/World.h"
#include "engine/core/MainThread.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {
// Counts every constructed node until its destructor runs, detached ones and clones included.
std::size_t g_liveNodes = 0;

// Counter-clockwise with y up: (1, 0) turned by 90 degrees becomes (0, 1). The shortcut for 0
// returns the vector exactly and skips the trigonometry.
Vec2 rotate(Vec2 v, float degrees) {
    if (degrees == 0.0f) return v;
    float r = degrees * 3.14159265358979f / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
} // namespace

// Example: in a parent {0, 0, 200, 100}, with both anchors and the pivot at (0.5, 0.5), sizeDelta
// (50, 20) and anchoredPosition (10, 0), the pivot lands at (110, 50) and the result is {85, 40,
// 50, 20}.
Rect RectTransform::rectIn(const Rect& parentRect) const {
    // Anchor rectangle inside the parent, then grown by sizeDelta and placed by the pivot.
    float ax0 = parentRect.x + parentRect.width * anchorMin.x;
    float ay0 = parentRect.y + parentRect.height * anchorMin.y;
    float ax1 = parentRect.x + parentRect.width * anchorMax.x;
    float ay1 = parentRect.y + parentRect.height * anchorMax.y;
    // With equal anchors sizeDelta is the size itself. With anchors 0 and 1 it is the difference
    // from the parent: -20 in a parent 200 wide gives 180.
    float w = (ax1 - ax0) + sizeDelta.x;
    float h = (ay1 - ay0) + sizeDelta.y;
    // Reference point: the pivot interpolated across the anchors.
    float refX = ax0 + (ax1 - ax0) * pivot.x;
    float refY = ay0 + (ay1 - ay0) * pivot.y;
    float px = refX + anchoredPosition.x;
    float py = refY + anchoredPosition.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

Node::Node(std::string name) : name_(std::move(name)) { ++g_liveNodes; }

Node::~Node() {
    // The hooks run while the whole subtree still exists, so they can reach parents, siblings and
    // children.
    runDestroyCallbacks();
    // Children before own components, so a child never outlives what it may point up to.
    children_.clear();
    components_.clear();
    --g_liveNodes;
}

std::size_t Node::liveCount() { return g_liveNodes; }

Node& Node::root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return *n;
}

Node& Node::addChild(std::string name) { return addChild(std::make_unique<Node>(std::move(name))); }

Node& Node::addChild(std::unique_ptr<Node> child) {
    MainThread::check("Node::addChild");
    // Taken before the move below empties the pointer.
    Node& ref = *child;
    child->parent_ = this;
    children_.push_back(std::move(child));
    ref.markLayoutDirty();
    // An inactive parent leaves the child's hooks for later: they run when the parent becomes
    // active.
    if (activeInHierarchy() && ref.active_) ref.propagateActivation(true);
    return ref;
}

// Hands ownership to the caller, so dropping the result destroys the node. No activation hooks run
// here; setParent compares the state before and after and runs them itself. Returns null for a
// node without a parent.
std::unique_ptr<Node> Node::detachFromParent() {
    if (!parent_) return nullptr;
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](const auto& p) { return p.get() == this; });
    if (it == sib.end()) return nullptr;
    std::unique_ptr<Node> self = std::move(*it);
    sib.erase(it);
    parent_->markLayoutDirty();
    parent_ = nullptr;
    return self;
}

void Node::setParent(Node& newParent) {
    MainThread::check("Node::setParent");
    // Moving a node below itself would cut a loop off from the tree, with its nodes owning each
    // other.
    if (&newParent == parent_ || &newParent == this || newParent.isChildOf(*this)) return;
    bool was = activeInHierarchy();
    std::unique_ptr<Node> self = detachFromParent();
    if (!self) return;  // roots are owned by the world and cannot be moved
    self->parent_ = &newParent;
    newParent.children_.push_back(std::move(self));
    newParent.markLayoutDirty();
    // The old parent was marked in detachFromParent. The rectangle settings are kept, so the world
    // position can change with the new parent.
    markLayoutDirty();
    bool now = activeInHierarchy();
    if (was != now) propagateActivation(now);
}

int Node::siblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    for (std::size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    int from = siblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (from == to) return;
    auto self = std::move(sib[from]);
    sib.erase(sib.begin() + from);
    // The index is the final position, counted after the removal: moving A to 2 in A B C D gives B
    // C D, then B C A D.
    sib.insert(sib.begin() + to, std::move(self));
    parent_->markLayoutDirty();
}

// The huge index is clamped to the last position.
void Node::setAsLastSibling() { setSiblingIndex(1 << 30); }
void Node::setAsFirstSibling() { setSiblingIndex(0); }

// Strict: a node is not a child of itself.
bool Node::isChildOf(const Node& ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_)
        if (n == &ancestor) return true;
    return false;
}

// Empty parts are skipped, so "a//b" and "/a/b" read as "a/b", and an empty path returns this
// node. Inactive nodes are found too.
Node* Node::find(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Node* next = nullptr;
        // The first match is final. If a later sibling of the same name holds the rest of the
        // path, it is not tried.
        for (auto& c : cur->children_)
            if (c->name_ == part && !c->destroyRequested_) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Node*>(cur);
}

// Depth-first: a match deep under an early child wins over a direct child that comes later.
Node* Node::findDeep(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name && !c->destroyRequested_) return c.get();
        if (Node* n = c->findDeep(name)) return n;
    }
    return nullptr;
}

// Leaves out the name of the tree's root: a Button in a Panel in a Canvas directly under the root
// gives "Canvas/Panel/Button". The root itself returns its own name.
std::string Node::path() const {
    if (!parent_ || !parent_->parent_) return name_;
    return parent_->path() + "/" + name_;
}

// Leaves out the ancestor's name, so the result is relative to it, as find() expects. Empty when
// the node is not below the ancestor.
std::string Node::pathFrom(const Node& ancestor) const {
    if (!isChildOf(ancestor)) return {};
    std::string out = name_;
    for (const Node* n = parent_; n != &ancestor; n = n->parent_) out = n->name_ + "/" + out;
    return out;
}

// A detached node whose own flag is on counts as active, since nothing here asks whether the
// topmost node belongs to a world.
bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_) return false;
    return true;
}

void Node::setActive(bool active) {
    MainThread::check("Node::setActive");
    if (active_ == active) return;
    bool was = activeInHierarchy();
    active_ = active;
    bool now = activeInHierarchy();
    markLayoutDirty();
    // The parent's group has to close or open the gap among the siblings, so marking this node
    // alone would not do.
    if (parent_) parent_->markLayoutDirty();
    if (was != now) propagateActivation(now);
}

void Node::propagateActivation(bool nowActive) {
    // Snapshots: the hooks may add or remove components and children as they run.
    std::vector<WeakRef<Component>> comps;
    comps.reserve(components_.size());
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& w : comps) {
        auto* b = dynamic_cast<Behaviour*>(w.get());
        if (!b) continue;
        if (nowActive) {
            if (!activeInHierarchy()) return;  // a hook turned us off again
            b->runAwake();
            if (b->enabled_) b->runEnable();
        } else {
            b->runDisable();
            // Routines stop only after the disable hook has run.
            b->stopAllRoutines();
        }
    }
    // Taken after this node's own hooks, so it includes children they added.
    std::vector<WeakRef<Node>> kids;
    kids.reserve(children_.size());
    for (auto& c : children_) kids.emplace_back(c.get());
    for (auto& w : kids) {
        Node* c = w.get();
        // Skips children that a hook destroyed or moved away. A child switched off itself was
        // inactive before and stays so, whatever happens above it.
        if (!c || c->parent_ != this || !c->active_) continue;
        // A hook may have flipped the state again in the meantime; the child then no longer
        // matches this walk.
        if (nowActive != c->activeInHierarchy()) continue;
        c->propagateActivation(nowActive);
    }
}

// Only flags the node and tells the world; nothing is freed here, so the caller may go on using
// the node for now. Repeated calls do nothing.
void Node::destroy() {
    if (destroyRequested_) return;
    destroyRequested_ = true;
    if (World::exists()) World::current().requestDestroy(this);
}

// True below a flagged ancestor as well, because the whole subtree goes with it.
bool Node::destroyRequested() const {
    for (const Node* n = this; n; n = n->parent_)
        if (n->destroyRequested_) return true;
    return false;
}

void Node::runDestroyCallbacks() {
    // Indices instead of iterators: a hook that adds a component or child may reallocate the
    // vector.
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(components_[i].get())) b->runDestroy();
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->runDestroyCallbacks();
}

void Node::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner, kind bits and list entry are set before any hook runs, so the hooks find the
    // component in place.
    raw->node_ = this;
    componentKinds_ |= raw->kinds();
    components_.push_back(std::move(c));
    auto* b = dynamic_cast<Behaviour*>(raw);
    if (!b) return;
    if (World::exists()) World::current().registerBehaviour(b);
    if (activeInHierarchy()) {
        // The awake hook may remove this very component or switch the node off, so both are
        // checked before enabling.
        WeakRef<Component> alive(raw);
        b->runAwake();
        if (alive && b->enabled_ && activeInHierarchy()) b->runEnable();
    }
}

void Node::removeComponentNow(Component* c) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](const auto& p) { return p.get() == c; });
    if (it == components_.end()) return;
    if (auto* b = dynamic_cast<Behaviour*>(c)) b->runDestroy();
    // Re-find: the hooks may have changed the list.
    it = std::find_if(components_.begin(), components_.end(), [&](const auto& p) { return p.get() == c; });
    if (it != components_.end()) components_.erase(it);
    // Rebuilt from what remains: clearing just the removed component's bits would lose a kind that
    // another component still has.
    componentKinds_ = 0;
    for (auto& k : components_) componentKinds_ |= k->kinds();
}

// --- rectangle math ------------------------------------------------------------------------
namespace {

// The path from a node's space root down to the node, with each node's size and its rectangle
// in its parent's space, computed in one walk (sizes flow top-down through the anchors).
class RectChain {
public:
    explicit RectChain(const Node& node) {
        for (const Node* n = &node;; n = n->parent()) {
            push(n);
            if (n->isSpaceRoot()) break;
        }
        const Node** nodes = data();
        // The nodes were pushed from the leaf up; each rectangle needs its parent's, so the root
        // has to come first.
        std::reverse(nodes, nodes + count_);
        Rect* rects = rectData();
        const RectTransform& r0 = nodes[0]->rectValue();
        // The root has no parent rectangle, so its sizeDelta is its size, laid around its pivot:
        // 100 x 50 with pivot (0.5, 0.5) gives {-50, -25, 100, 50}.
        rects[0] = {-r0.sizeDelta.x * r0.pivot.x, -r0.sizeDelta.y * r0.pivot.y, r0.sizeDelta.x, r0.sizeDelta.y};
        for (std::size_t i = 1; i < count_; ++i) {
            const Rect& pr = rects[i - 1];
            const Vec2 pp = nodes[i - 1]->rectValue().pivot;
            // pr lies in the grandparent's space. Children are placed in the parent's own space,
            // whose origin is the parent's pivot, so only the size is taken over.
            Rect parentOwn{-pr.width * pp.x, -pr.height * pp.y, pr.width, pr.height};
            rects[i] = nodes[i]->rectValue().rectIn(parentOwn);
        }
    }
    std::size_t size() const { return count_; }
    const Node& at(std::size_t i) const { return *data()[i]; }
    // Rectangle of node i in its parent's space (for the root: in its own space).
    const Rect& rect(std::size_t i) const { return rectData()[i]; }
    // The pivot is also the origin of the node's own space, which makes this the step from node to
    // parent.
    Vec2 pivotInParent(std::size_t i) const {
        const Rect& r = rect(i);
        Vec2 pv = at(i).rectValue().pivot;
        return {r.x + r.width * pv.x, r.y + r.height * pv.y};
    }
    // Offset from the root's pivot space to world space (origin at its bottom-left corner).
    Vec2 rootOffset() const { return {-rect(0).x, -rect(0).y}; }

private:
    // Called for every rectangle query, often many times a frame: no allocation unless the
    // tree is deeper than any screen of the game.
    static constexpr std::size_t kInline = 32;
    void push(const Node* n) {
        if (count_ < kInline) {
            inlineNodes_[count_++] = n;
            return;
        }
        // The 33rd node moves the first 32 into the vector. From then on count_ exceeds kInline,
        // and the accessors switch to the deep storage.
        if (count_ == kInline) deepNodes_.assign(inlineNodes_.begin(), inlineNodes_.end());
        deepNodes_.push_back(n);
        ++count_;
        deepRects_.resize(count_);
    }
    const Node** data() { return count_ <= kInline ? inlineNodes_.data() : deepNodes_.data(); }
    const Node* const* data() const { return count_ <= kInline ? inlineNodes_.data() : deepNodes_.data(); }
    Rect* rectData() { return count_ <= kInline ? inlineRects_.data() : deepRects_.data(); }
    const Rect* rectData() const { return count_ <= kInline ? inlineRects_.data() : deepRects_.data(); }

    std::array<const Node*, kInline> inlineNodes_;
    std::array<Rect, kInline> inlineRects_;
    std::vector<const Node*> deepNodes_;
    std::vector<Rect> deepRects_;
    std::size_t count_ = 0;
};

Vec2 scaleOf(const Node& n) { return {n.rectValue().localScale.x, n.rectValue().localScale.y}; }

} // namespace

Rect Node::ownRect() const {
    if (isSpaceRoot()) return RectChain(*this).rect(0);
    Rect r = localRect();
    return {-r.width * rect_.pivot.x, -r.height * rect_.pivot.y, r.width, r.height};
}

Rect Node::localRect() const {
    RectChain c(*this);
    return c.rect(c.size() - 1);
}

const Node& Node::spaceRoot() const {
    const Node* n = this;
    while (!n->isSpaceRoot()) n = n->parent_;
    return *n;
}

// The space root's own scale is left out, as it is in the point conversions below.
Vec2 Node::worldScale() const {
    if (isSpaceRoot()) return {1, 1};
    Vec2 s = scaleOf(*this);
    for (const Node* n = parent_; !n->isSpaceRoot(); n = n->parent_) s = s * scaleOf(*n);
    return s;
}

float Node::worldRotation() const {
    if (isSpaceRoot()) return 0;
    float r = rect_.localRotation;
    for (const Node* n = parent_; !n->isSpaceRoot(); n = n->parent_) r += n->rect_.localRotation;
    return r;
}

Vec2 Node::localToWorld(Vec2 q) const {
    RectChain c(*this);
    const std::size_t k = c.size() - 1;
    Vec2 p = q;
    // Each level: own scale and rotation about the pivot, then the pivot's place in the parent.
    for (std::size_t i = k; i >= 1; --i) p = rotate(p * scaleOf(c.at(i)), c.at(i).rect_.localRotation) + c.pivotInParent(i);
    // World space starts at the root's bottom-left corner, not at its pivot: in a 100 x 50 root
    // with a centred pivot, the pivot point becomes (50, 25).
    return p + c.rootOffset();
}

Vec2 Node::worldPosition() const { return localToWorld({0, 0}); }

Vec2 Node::localPosition() const {
    RectChain c(*this);
    return c.size() == 1 ? Vec2{0, 0} : c.pivotInParent(c.size() - 1);
}

void Node::setLocalPosition(Vec2 p) {
    if (isSpaceRoot()) return;
    // The pivot's place in the parent moves one for one with anchoredPosition, so adding the
    // difference works for any anchors.
    rect().anchoredPosition += p - localPosition();
}

// Reverses localToWorld from the root down: at each level it takes off the pivot's position, then
// the rotation, then the scale.
Vec2 Node::worldToLocal(Vec2 p) const {
    RectChain c(*this);
    p -= c.rootOffset();
    for (std::size_t i = 1; i < c.size(); ++i) {
        p = rotate(p - c.pivotInParent(i), -c.at(i).rect_.localRotation);
        Vec2 s = scaleOf(c.at(i));
        // A scale of 0 has no inverse; that coordinate becomes 0 instead of a division by zero.
        p = {s.x != 0 ? p.x / s.x : 0.0f, s.y != 0 ? p.y / s.y : 0.0f};
    }
    return p;
}

bool Node::containsWorldPoint(Vec2 p) const {
    RectChain c(*this);
    p -= c.rootOffset();
    for (std::size_t i = 1; i < c.size(); ++i) {
        p = rotate(p - c.pivotInParent(i), -c.at(i).rect_.localRotation);
        Vec2 s = scaleOf(c.at(i));
        // This is why the walk is repeated here instead of calling worldToLocal: its 0 for a
        // flattened axis is the pivot, which could count as a hit on a node with no visible area.
        if (s.x == 0 || s.y == 0) return false;
        p = {p.x / s.x, p.y / s.y};
    }
    const Rect& r = c.rect(c.size() - 1);
    // The root's rectangle is already in its own space; others are shifted from the parent's space
    // to their own pivot.
    Rect own = c.size() == 1 ? r : Rect{-r.width * rect_.pivot.x, -r.height * rect_.pivot.y, r.width, r.height};
    return own.contains(p);
}

void Node::setWorldPosition(Vec2 target) {
    if (isSpaceRoot()) return;
    // A difference between two points, so only the parents' rotations and scales need undoing, not
    // their positions.
    Vec2 delta = target - worldPosition();
    // Undo each parent's rotation and scale, outermost first, to move in the parent's space.
    std::vector<const Node*> up;
    for (const Node* n = parent_; !n->isSpaceRoot(); n = n->parent_) up.push_back(n);
    for (auto it = up.rbegin(); it != up.rend(); ++it) {
        delta = rotate(delta, -(*it)->rect_.localRotation);
        Vec2 s = scaleOf(**it);
        // A parent flattened on an axis cannot pass on movement there, so the node stays put on
        // that axis.
        delta = {s.x != 0 ? delta.x / s.x : 0.0f, s.y != 0 ? delta.y / s.y : 0.0f};
    }
    rect().anchoredPosition += delta;
}

Rect Node::worldRect() const {
    Vec2 p = worldPosition();
    Vec2 s = worldScale();
    Rect r = ownRect();
    // Rotation affects only where the pivot lands; the rectangle stays axis-aligned with its
    // scaled size.
    float w = r.width * std::fabs(s.x), h = r.height * std::fabs(s.y);
    return {p.x - w * rect_.pivot.x, p.y - h * rect_.pivot.y, w, h};
}

// The node's own flag asks for a layout of its subtree. Ancestors get only the child flag, which
// lets the layout pass find the node and skip branches without changes.
void Node::markLayoutDirty() {
    layoutDirty_ = true;
    propagateLayoutDirty();
}

void Node::propagateLayoutDirty() {
    // Stops at the first ancestor already flagged: its own ancestors were flagged with it.
    for (Node* n = parent_; n && !n->childLayoutDirty_; n = n->parent_) n->childLayoutDirty_ = true;
}

// --- cloning -------------------------------------------------------------------------------
std::unique_ptr<Node> Node::clone() const {
    auto copy = cloneTree();
    // Behaviours learn of the copy only once it is complete, so their hooks see every child.
    copy->registerClonedBehaviours();
    // The copy has no parent yet, so this reads just its own active flag, and its hooks run before
    // the caller attaches it.
    if (copy->activeInHierarchy()) copy->propagateActivation(true);
    return copy;
}

std::unique_ptr<Node> Node::cloneTree() const {
    auto copy = std::make_unique<Node>(name_);
    copy->rect_ = rect_;
    copy->active_ = active_;
    // Components about to be destroyed are left out, as are those whose clone() returns null.
    for (auto& c : components_)
        if (!c->destroyRequested())
            if (auto cc = c->clone()) {
                // Added directly rather than through attach(), which would register and wake a
                // component before its siblings and children exist.
                cc->node_ = copy.get();
                copy->componentKinds_ |= cc->kinds();
                copy->components_.push_back(std::move(cc));
            }
    for (auto& ch : children_)
        if (!ch->destroyRequested_) {
            auto cc = ch->cloneTree();
            cc->parent_ = copy.get();
            copy->children_.push_back(std::move(cc));
        }
    return copy;
}

void Node::registerClonedBehaviours() {
    if (World::exists())
        for (auto& c : components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) World::current().registerBehaviour(b);
    for (auto& ch : children_) ch->registerClonedBehaviours();
}

} // namespace engine
