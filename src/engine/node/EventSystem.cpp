#include "engine/node/EventSystem.h"

#include "engine/World.h"
#include "engine/node/Canvas.h"
#include "engine/node/EventHandlers.h"
#include "engine/node/Graphic.h"
#include "engine/node/Layout.h"
#include "engine/node/Node.h"
#include "engine/node/RectMask2D.h"
#include "engine/node/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Every live event system, newest last: the newest is current, and one that ends leaves the
// list wherever it stands, so systems may end in any order.
std::vector<EventSystem*>& liveSystems() {
    static std::vector<EventSystem*> systems;
    return systems;
}
constexpr float kDoubleClickTime = 0.3f;

// A component that is not a behaviour has no enabled state to ask for, so its node's activity
// decides.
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
        // Checked right before each call, because a handler called earlier in this loop may have
        // destroyed or disabled this component.
        if (!c || !usable(*c)) continue;
        any = true;
        call(*dynamic_cast<I*>(c));
    }
    return any;
}

bool hasRaycastGraphic(const Node& n) {
    if (!(n.componentKinds() & kKindGraphic)) return false;
    for (auto& c : n.components())
        if (c->is(kKindGraphic) && !c->destroyRequested())
            if (auto* g = static_cast<const Graphic*>(c.get()); g->enabled && g->raycastTarget) return true;
    return false;
}

// A scroll view's viewport is hit wherever no child is, so a drag that starts between the rows
// (or on a row's text, which takes no hits) still scrolls; the rows above it keep their taps.
bool isScrollViewport(const Node& n) {
    auto takes = [&n](const Node& owner) {
        if (!(owner.componentKinds() & kKindScrollView)) return false;
        for (auto& c : owner.components())
            if (c->is(kKindScrollView) && usable(*c)) {
                auto* s = static_cast<const ScrollRect*>(c.get());
                if (s->viewport ? s->viewport.is(&n) : &owner == &n) return true;
            }
        return false;
    };
    return takes(n) || (n.parent() && takes(*n.parent()));
}

// Positive degrees turn the x axis towards the y axis: (1, 0) by 90 gives (0, 1).
Vec2 rotate(Vec2 v, float degrees) {
    if (degrees == 0.0f) return v;
    float r = degrees * 3.14159265358979f / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Walks a canvas carrying the point down in each node's own space, so every node costs the
// same few operations however deep it sits.
struct Raycaster {
    bool firstOnly;
    std::vector<Node*>& out;

    // Reverse drawing order: last child first, children before their parent. `q` is the point
    // in n's own space (origin at its pivot), `own` n's rectangle there.
    bool visit(Node& n, Vec2 q, const Rect& own, float alpha, bool blocks) {
        if (auto* g = static_cast<CanvasGroup*>(n.firstOfKind(kKindCanvasGroup))) {
            alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
            blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
        }
        // Nothing below a mask is hit outside it.
        if (n.firstOfKind(kKindRectMask) && !own.contains(q)) return false;
        auto& kids = n.children();
        for (std::size_t i = kids.size(); i-- > 0;) {
            Node& c = *kids[i];
            if (!c.activeSelf() || c.destroyRequested()) continue;
            const RectTransform& t = c.rectValue();
            if (t.localScale.x == 0 || t.localScale.y == 0) continue;  // scaled to nothing
            Rect lr = t.rectIn(own);
            Vec2 pivot{lr.x + lr.width * t.pivot.x, lr.y + lr.height * t.pivot.y};
            Vec2 qc = rotate(q - pivot, -t.localRotation);
            qc = {qc.x / t.localScale.x, qc.y / t.localScale.y};
            Rect ownC{-lr.width * t.pivot.x, -lr.height * t.pivot.y, lr.width, lr.height};
            if (visit(c, qc, ownC, alpha, blocks) && firstOnly) return true;
        }
        if (alpha > 0 && blocks && (hasRaycastGraphic(n) || isScrollViewport(n)) && own.contains(q)) {
            out.push_back(&n);
            return true;
        }
        return false;
    }

    bool visitCanvas(const Canvas& canvas, Vec2 screenPixel) {
        Node& root = canvas.node();
        Rect own = root.ownRect();
        // World space has its origin at the canvas's bottom-left corner; own space at its pivot.
        Vec2 q = canvas.screenToCanvas(screenPixel) + Vec2{own.x, own.y};
        return visit(root, q, own, 1.0f, true);
    }
};

// Finds the deepest node on both parent chains, which may be a or b itself. Nodes in separate
// trees give null, and the callers' walks then run up to the roots.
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

EventSystem::EventSystem() { liveSystems().push_back(this); }

EventSystem::~EventSystem() { std::erase(liveSystems(), this); }

EventSystem* EventSystem::current() { return liveSystems().empty() ? nullptr : liveSystems().back(); }

std::vector<Node*> EventSystem::raycastAll(World& world, Vec2 px) const {
    std::vector<Node*> out;
    auto canvases = canvasesInDrawOrder(world);
    // The canvas drawn last lies on top, so walking backwards yields the topmost hits first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Raycaster r{false, out};
        r.visitCanvas(**it, px);
    }
    return out;
}

Node* EventSystem::raycast(World& world, Vec2 px) const {
    std::vector<Node*> out;
    auto canvases = canvasesInDrawOrder(world);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Raycaster r{true, out};
        if (r.visitCanvas(**it, px)) break;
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
    for (const ScrollEvent& e : input.scrollEvents) scroll(world, e);
    --dispatching_;
    std::erase_if(pointers_, [](const auto& kv) { return !kv.second.data.pressed && !kv.second.data.pointerEnter; });
}

void EventSystem::scroll(World& world, const ScrollEvent& e) {
    Node* hit = raycast(world, e.position);
    Node* handler = handlerOf<IScrollHandler>(hit);
    if (!handler) return;
    PointerEventData d;
    if (auto it = pointers_.find(0); it != pointers_.end()) d = it->second.data;  // the mouse, if known
    d.position = e.position;
    d.delta = {0, 0};
    d.scrollDelta = e.delta;
    d.pointerCurrentRaycast = hit;
    execute<IScrollHandler>(handler, [&](IScrollHandler& h) { h.OnScroll(d); });
}

void EventSystem::tap(World& world, Vec2 p, int id) {
    ++dispatching_;
    down(world, id, p);
    up(world, id, p);
    --dispatching_;
    if (dispatching_ == 0) pointers_.erase(id);
}

void EventSystem::handleEnterExit(PointerState& s, Node* newEnter) {
    PointerEventData& d = s.data;
    Node* old = d.pointerEnter.get();
    // With no new node, or when the old one has died, there is no pair of chains to compare, so
    // everything in the hovered list is exited. The list still reaches the living parents of a
    // dead node.
    if (!newEnter || !old) {
        // Moved out before the calls, so a handler that leads back here does not exit the same
        // nodes twice.
        auto hovered = std::move(s.hovered);
        s.hovered.clear();
        for (auto& w : hovered) execute<IPointerExitHandler>(w.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
        d.pointerEnter.reset();
        if (!newEnter) return;
        old = nullptr;
    }
    if (old == newEnter) return;
    // Example: going from button A to button B in the same panel, the panel is the common node; A
    // exits, B enters and the panel hears nothing.
    Node* common = old ? commonRoot(old, newEnter) : nullptr;
    // Nodes still under the pointer (the common ancestors) neither exit nor enter again.
    WeakRef<Node> target(newEnter);
    for (Node* t = old; t && t != common; t = t->parent()) {
        std::erase_if(s.hovered, [&](const WeakRef<Node>& w) { return !w || w.is(t); });
        execute<IPointerExitHandler>(t, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    }
    if (!target) return;
    // Set between the two loops: exit handlers still see the old node in pointerEnter, enter
    // handlers see the new one.
    d.pointerEnter = target;
    for (Node* t = target.get(); t && t != common; t = t->parent()) {
        s.hovered.emplace_back(t);
        execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
    }
}

void EventSystem::down(World& world, int id, Vec2 p) {
    // Releasing at the last known position means up() sends no extra move first.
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
    // The gap is measured from the previous press, not the first: presses on one node at 1.0, 1.2
    // and 1.4 s count 1, 2, 3, and one at 1.8 s starts again at 1.
    if (press && last.node.is(press) && now - last.time < kDoubleClickTime) ++last.count;
    else last.count = 1;
    last.node = press;
    last.time = now;
    d.clickCount = last.count;
    d.clickTime = now;
    d.pointerPress = press;

    d.pointerDrag = dragRef;
    // Null when a down handler destroyed the drag node.
    if (Node* dn = dragRef.get())
        execute<IInitializePotentialDragHandler>(dn, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::move(World& world, int id, Vec2 p) {
    // Creates the state for an id that is not known yet, which is how hovering without a press
    // begins.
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
        // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 36 + 64
        // = 100 and begins the drag. The distance counts from the press, so slow movement adds up.
        if (moved.x * moved.x + moved.y * moved.y >= t * t) {
            d.dragging = true;
            execute<IBeginDragHandler>(d.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        }
    }
    // Tested again because the begin handler may have destroyed the drag node or cancelled the
    // pointer.
    if (d.dragging && d.pointerDrag) {
        // The drag takes the pointer over: the pressed node is let go and will not be clicked.
        if (!(d.pointerPress == d.pointerDrag)) {
            // Later moves find pointerPress null here, so Up is not repeated. A node that is both
            // pressed and dragged skips this block and can still be clicked at release.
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
    // Moving first lets a drag receive the final position before it ends.
    if (!(p == it->second.data.position)) move(world, id, p);
    PointerState& s = pointers_[id];
    // Hit again after the move, since its handlers may have changed the tree.
    Node* hit = raycast(world, p);
    s.data.pointerCurrentRaycast = hit;
    release(s, hit, true);
}

// Ends a press for both up() and cancelAll(), in the order Up, Click, EndDrag, Exit. The drag
// fields are cleared only after EndDrag, so its handlers still see them.
void EventSystem::release(PointerState& s, Node* hit, bool allowClick) {
    PointerEventData& d = s.data;
    Node* press = d.pointerPress.get();
    // Climbing from the hit lets a release over a label inside a button count for the button. A
    // null hit gives no click target.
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
    // A mouse is exited here as well; its next move enters the nodes under it again.
    handleEnterExit(s, nullptr);
}

void EventSystem::cancelAll() {
    std::vector<int> ids;
    // The ids are copied first because handlers run by the loop below may change the map.
    for (auto& [id, s] : pointers_) ids.push_back(id);
    for (int id : ids) {
        auto it = pointers_.find(id);
        if (it == pointers_.end()) continue;
        if (it->second.data.pressed) release(it->second, nullptr, false);
        else handleEnterExit(it->second, nullptr);
    }
    // During process() the states stay, now unpressed and without an entered node, and its final
    // sweep removes them.
    if (dispatching_ == 0) pointers_.clear();
}

} // namespace engine
