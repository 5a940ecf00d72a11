#include "engine/node/EventSystem.h"

#include "engine/World.h"
#include "engine/node/Canvas.h"
#include "engine/node/EventHandlers.h"
#include "engine/node/Graphic.h"
#include "engine/node/Layout.h"
#include "engine/node/Node.h"
#include "engine/node/RectMask2D.h"

#include <algorithm>

namespace engine {
namespace {

EventSystem* g_current = nullptr;
constexpr float kDoubleClickTime = 0.3f;

bool usable(const Component& c) {
    if (c.destroyRequested()) return false;
    if (auto* b = dynamic_cast<const Behaviour*>(&c)) return b->isActiveAndEnabled();
    return c.node().activeInHierarchy();
}

template <typename I>
bool handles(const Node& n) {
    for (auto& c : n.components())
        if (dynamic_cast<I*>(c.get()) && usable(*c)) return true;
    return false;
}

// First of `start` and its parents that handles I.
template <typename I>
Node* handlerOf(Node* start) {
    for (Node* n = start; n; n = n->parent())
        if (handles<I>(*n)) return n;
    return nullptr;
}

// Calls every usable I on `n`. Handlers may add, remove or destroy components and nodes:
// walk a snapshot of weak references.
template <typename I, typename F>
bool execute(Node* n, F&& call) {
    if (!n) return false;
    std::vector<WeakRef<Component>> targets;
    for (auto& c : n->components())
        if (dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
    bool any = false;
    for (auto& w : targets) {
        Component* c = w.get();
        if (!c || !usable(*c)) continue;
        any = true;
        call(*dynamic_cast<I*>(c));
    }
    return any;
}

Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool hasRaycastGraphic(const Node& n) {
    for (auto& c : n.components())
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->enabled && g->raycastTarget && !c->destroyRequested())
            return true;
    return false;
}

struct Raycaster {
    Vec2 p;
    bool firstOnly;
    std::vector<Node*>& out;

    // Reverse drawing order: last child first, children before their parent.
    bool visit(Node& n, float alpha, bool blocks, bool clipped, Rect clip) {
        if (!n.activeSelf() || n.destroyRequested()) return false;
        if (auto* g = n.getComponent<CanvasGroup>()) {
            alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
            blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
        }
        if (n.getComponent<RectMask2D>()) {
            Rect r = n.worldRect();
            clip = clipped ? intersect(clip, r) : r;
            clipped = true;
            if (!clip.contains(p)) return false;
        }
        auto& kids = n.children();
        for (std::size_t i = kids.size(); i-- > 0;)
            if (visit(*kids[i], alpha, blocks, clipped, clip) && firstOnly) return true;
        if (alpha > 0 && blocks && hasRaycastGraphic(n) && n.containsWorldPoint(p)) {
            out.push_back(&n);
            return true;
        }
        return false;
    }
};

Node* commonRoot(Node* a, Node* b) {
    for (Node* x = a; x; x = x->parent())
        for (Node* y = b; y; y = y->parent())
            if (x == y) return x;
    return nullptr;
}

} // namespace

Vec2 PointerEventData::canvasPosition(const Node& node) const {
    const Canvas* c = canvasOf(node);
    return c ? c->screenToCanvas(position) : position;
}

Vec2 PointerEventData::localPosition(const Node& node) const { return node.worldToLocal(canvasPosition(node)); }

EventSystem::EventSystem() : previous_(g_current) { g_current = this; }

EventSystem::~EventSystem() {
    if (g_current == this) g_current = previous_;
}

EventSystem* EventSystem::current() { return g_current; }

std::vector<Node*> EventSystem::raycastAll(World& world, Vec2 px) const {
    std::vector<Node*> out;
    auto canvases = canvasesInDrawOrder(world);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Raycaster r{(*it)->screenToCanvas(px), false, out};
        r.visit((*it)->node(), 1.0f, true, false, Rect{});
    }
    return out;
}

Node* EventSystem::raycast(World& world, Vec2 px) const {
    std::vector<Node*> out;
    auto canvases = canvasesInDrawOrder(world);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Raycaster r{(*it)->screenToCanvas(px), true, out};
        if (r.visit((*it)->node(), 1.0f, true, false, Rect{})) break;
    }
    return out.empty() ? nullptr : out.front();
}

const PointerEventData* EventSystem::pointer(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

bool EventSystem::anyPointerPressed() const {
    return std::any_of(pointers_.begin(), pointers_.end(), [](const auto& kv) { return kv.second.data.pressed; });
}

void EventSystem::process(World& world, const FrameInput& input, Vec2 screenPixels) {
    runLayout(world, screenPixels);
    ++dispatching_;
    for (const PointerEvent& e : input.pointerEvents) {
        switch (e.phase) {
        case PointerPhase::Down: down(world, e.id, e.position); break;
        case PointerPhase::Move: move(world, e.id, e.position); break;
        case PointerPhase::Up: up(world, e.id, e.position); break;
        }
    }
    --dispatching_;
    std::erase_if(pointers_, [](const auto& kv) { return !kv.second.data.pressed && !kv.second.data.pointerEnter; });
}

void EventSystem::handleEnterExit(PointerState& s, Node* newEnter) {
    PointerEventData& d = s.data;
    Node* old = d.pointerEnter.get();
    if (!newEnter || !old) {
        auto hovered = std::move(s.hovered);
        s.hovered.clear();
        for (auto& w : hovered) execute<IPointerExitHandler>(w.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
        d.pointerEnter.reset();
        if (!newEnter) return;
        old = nullptr;
    }
    if (old == newEnter) return;
    Node* common = old ? commonRoot(old, newEnter) : nullptr;
    // Nodes still under the pointer (the common ancestors) neither exit nor enter again.
    WeakRef<Node> target(newEnter);
    for (Node* t = old; t && t != common; t = t->parent()) {
        std::erase_if(s.hovered, [&](const WeakRef<Node>& w) { return !w || w.is(t); });
        execute<IPointerExitHandler>(t, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    }
    if (!target) return;
    d.pointerEnter = target;
    for (Node* t = target.get(); t && t != common; t = t->parent()) {
        s.hovered.emplace_back(t);
        execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
    }
}

void EventSystem::down(World& world, int id, Vec2 p) {
    if (auto it = pointers_.find(id); it != pointers_.end() && it->second.data.pressed) up(world, id, it->second.data.position);
    PointerState& s = pointers_[id];
    PointerEventData& d = s.data;
    d.pointerId = id;
    d.delta = {0, 0};
    d.position = d.pressPosition = p;
    d.pressed = true;
    d.dragging = false;
    d.eligibleForClick = true;
    Node* hit = raycast(world, p);
    d.pointerCurrentRaycast = hit;
    d.pointerPressRaycast = hit;
    handleEnterExit(s, hit);

    Node* press = handlerOf<IPointerDownHandler>(hit);
    // Remember the drag target before any handler runs: a press handler may change the tree.
    Node* drag = handlerOf<IDragHandler>(hit);
    WeakRef<Node> dragRef(drag);
    if (press) execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    else press = handlerOf<IPointerClickHandler>(hit);  // a click needs no down handler

    float now = world.time().unscaledTime();
    LastPress& last = lastPress_[id];
    if (press && last.node.is(press) && now - last.time < kDoubleClickTime) ++last.count;
    else last.count = 1;
    last.node = press;
    last.time = now;
    d.clickCount = last.count;
    d.clickTime = now;
    d.pointerPress = press;

    d.pointerDrag = dragRef;
    if (Node* dn = dragRef.get())
        execute<IInitializePotentialDragHandler>(dn, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::move(World& world, int id, Vec2 p) {
    PointerState& s = pointers_[id];
    PointerEventData& d = s.data;
    d.pointerId = id;
    d.delta = p - d.position;
    d.position = p;
    Node* hit = raycast(world, p);
    d.pointerCurrentRaycast = hit;
    handleEnterExit(s, hit);
    if (!d.pressed) return;

    if (!d.dragging && d.pointerDrag) {
        Vec2 moved = p - d.pressPosition;
        float t = static_cast<float>(std::max(0, pixelDragThreshold));
        if (moved.x * moved.x + moved.y * moved.y >= t * t) {
            d.dragging = true;
            execute<IBeginDragHandler>(d.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        }
    }
    if (d.dragging && d.pointerDrag) {
        // The drag takes the pointer over: the pressed node is let go and will not be clicked.
        if (!(d.pointerPress == d.pointerDrag)) {
            if (Node* pr = d.pointerPress.get()) execute<IPointerUpHandler>(pr, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress.reset();
        }
        execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
    }
}

void EventSystem::up(World& world, int id, Vec2 p) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    if (!it->second.data.pressed) {
        handleEnterExit(it->second, nullptr);
        return;  // erased at the end of process()
    }
    if (!(p == it->second.data.position)) move(world, id, p);
    PointerState& s = pointers_[id];
    Node* hit = raycast(world, p);
    s.data.pointerCurrentRaycast = hit;
    release(s, hit, true);
}

void EventSystem::release(PointerState& s, Node* hit, bool allowClick) {
    PointerEventData& d = s.data;
    Node* press = d.pointerPress.get();
    Node* clickTarget = handlerOf<IPointerClickHandler>(hit);
    WeakRef<Node> clickRef(clickTarget);
    if (press) execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // The up handler may have changed the tree: both must still be the same live node.
    press = d.pointerPress.get();
    if (allowClick && press && clickRef.is(press) && d.eligibleForClick)
        execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    d.eligibleForClick = false;
    d.pointerPress.reset();
    if (d.dragging)
        if (Node* dn = d.pointerDrag.get()) execute<IEndDragHandler>(dn, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerDrag.reset();
    d.pressed = false;
    handleEnterExit(s, nullptr);
}

void EventSystem::cancelAll() {
    std::vector<int> ids;
    for (auto& [id, s] : pointers_) ids.push_back(id);
    for (int id : ids) {
        auto it = pointers_.find(id);
        if (it == pointers_.end()) continue;
        if (it->second.data.pressed) release(it->second, nullptr, false);
        else handleEnterExit(it->second, nullptr);
    }
    if (dispatching_ == 0) pointers_.clear();
}

} // namespace engine
