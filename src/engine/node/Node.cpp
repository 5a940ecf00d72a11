#include "engine/node/Node.h"

#include "engine/World.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::size_t g_liveNodes = 0;

Vec2 rotate(Vec2 v, float degrees) {
    if (degrees == 0.0f) return v;
    float r = degrees * 3.14159265358979f / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
} // namespace

Rect RectTransform::rectIn(const Rect& parentRect) const {
    // Anchor rectangle inside the parent, then grown by sizeDelta and placed by the pivot.
    float ax0 = parentRect.x + parentRect.width * anchorMin.x;
    float ay0 = parentRect.y + parentRect.height * anchorMin.y;
    float ax1 = parentRect.x + parentRect.width * anchorMax.x;
    float ay1 = parentRect.y + parentRect.height * anchorMax.y;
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
    Node& ref = *child;
    child->parent_ = this;
    children_.push_back(std::move(child));
    markLayoutDirty();
    if (activeInHierarchy() && ref.active_) ref.propagateActivation(true);
    return ref;
}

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
    if (&newParent == parent_ || &newParent == this || newParent.isChildOf(*this)) return;
    bool was = activeInHierarchy();
    std::unique_ptr<Node> self = detachFromParent();
    if (!self) return;  // roots are owned by the world and cannot be moved
    self->parent_ = &newParent;
    newParent.children_.push_back(std::move(self));
    newParent.markLayoutDirty();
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
    sib.insert(sib.begin() + to, std::move(self));
    parent_->markLayoutDirty();
}

void Node::setAsLastSibling() { setSiblingIndex(1 << 30); }
void Node::setAsFirstSibling() { setSiblingIndex(0); }

bool Node::isChildOf(const Node& ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_)
        if (n == &ancestor) return true;
    return false;
}

Node* Node::find(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Node* next = nullptr;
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

Node* Node::findDeep(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name && !c->destroyRequested_) return c.get();
        if (Node* n = c->findDeep(name)) return n;
    }
    return nullptr;
}

std::string Node::path() const {
    if (!parent_ || !parent_->parent_) return name_;
    return parent_->path() + "/" + name_;
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_) return false;
    return true;
}

void Node::setActive(bool active) {
    if (active_ == active) return;
    bool was = activeInHierarchy();
    active_ = active;
    bool now = activeInHierarchy();
    markLayoutDirty();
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
            b->stopAllRoutines();
        }
    }
    std::vector<WeakRef<Node>> kids;
    kids.reserve(children_.size());
    for (auto& c : children_) kids.emplace_back(c.get());
    for (auto& w : kids) {
        Node* c = w.get();
        if (!c || c->parent_ != this || !c->active_) continue;
        if (nowActive != c->activeInHierarchy()) continue;
        c->propagateActivation(nowActive);
    }
}

void Node::destroy() {
    if (destroyRequested_) return;
    destroyRequested_ = true;
    if (World::exists()) World::current().requestDestroy(this);
}

bool Node::destroyRequested() const {
    for (const Node* n = this; n; n = n->parent_)
        if (n->destroyRequested_) return true;
    return false;
}

void Node::runDestroyCallbacks() {
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(components_[i].get())) b->runDestroy();
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->runDestroyCallbacks();
}

void Node::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->node_ = this;
    components_.push_back(std::move(c));
    auto* b = dynamic_cast<Behaviour*>(raw);
    if (!b) return;
    if (World::exists()) World::current().registerBehaviour(b);
    if (activeInHierarchy()) {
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
}

Rect Node::localRect() const {
    if (!parent_) return {-rect_.sizeDelta.x * rect_.pivot.x, -rect_.sizeDelta.y * rect_.pivot.y,
                          rect_.sizeDelta.x, rect_.sizeDelta.y};
    Rect pr = parent_->localRect();
    // The parent's rectangle in its own space has its origin at its pivot.
    Rect parentSpace{pr.x - (pr.x + pr.width * parent_->rect_.pivot.x),
                     pr.y - (pr.y + pr.height * parent_->rect_.pivot.y), pr.width, pr.height};
    return rect_.rectIn(parentSpace);
}

Vec2 Node::worldScale() const {
    Vec2 s{rect_.localScale.x, rect_.localScale.y};
    for (const Node* n = parent_; n; n = n->parent_) s = s * Vec2{n->rect_.localScale.x, n->rect_.localScale.y};
    return s;
}

Vec2 Node::worldPosition() const {
    // Pivot in parent space, then up the chain through each parent's scale and rotation.
    if (!parent_) return {0, 0};
    Rect r = localRect();
    Vec2 p{r.x + r.width * rect_.pivot.x, r.y + r.height * rect_.pivot.y};
    for (const Node* n = parent_; n->parent_; n = n->parent_) {
        p = rotate(p * Vec2{n->rect_.localScale.x, n->rect_.localScale.y}, n->rect_.localRotation);
        Rect nr = n->localRect();
        p += Vec2{nr.x + nr.width * n->rect_.pivot.x, nr.y + nr.height * n->rect_.pivot.y};
    }
    return p;
}

void Node::setWorldPosition(Vec2 p) {
    Vec2 delta = p - worldPosition();
    if (parent_) {
        // Undo the parents' scale and rotation to move in parent space.
        Vec2 s = parent_->worldScale();
        float rot = 0;
        for (const Node* n = parent_; n; n = n->parent_) rot += n->rect_.localRotation;
        delta = rotate(delta, -rot);
        if (s.x != 0) delta.x /= s.x;
        if (s.y != 0) delta.y /= s.y;
    }
    rect().anchoredPosition += delta;
}

Rect Node::worldRect() const {
    Vec2 p = worldPosition();
    Vec2 s = worldScale();
    Rect r = localRect();
    float w = r.width * std::fabs(s.x), h = r.height * std::fabs(s.y);
    return {p.x - w * rect_.pivot.x, p.y - h * rect_.pivot.y, w, h};
}

std::unique_ptr<Node> Node::clone() const {
    auto copy = std::make_unique<Node>(name_);
    copy->rect_ = rect_;
    copy->active_ = active_;
    for (auto& c : components_)
        if (!c->destroyRequested())
            if (auto cc = c->clone()) {
                cc->node_ = copy.get();
                copy->components_.push_back(std::move(cc));
            }
    for (auto& ch : children_)
        if (!ch->destroyRequested_) {
            auto cc = ch->clone();
            cc->parent_ = copy.get();
            copy->children_.push_back(std::move(cc));
        }
    return copy;
}

} // namespace engine
