#include "engine/node/FocusManager.h"

#include "engine/World.h"
#include "engine/node/Button.h"
#include "engine/node/Canvas.h"
#include "engine/node/EventSystem.h"
#include "engine/node/Focusable.h"
#include "engine/node/Graphic.h"
#include "engine/node/Label.h"
#include "engine/node/Layout.h"
#include "engine/node/Node.h"
#include "engine/node/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

std::vector<FocusManager*>& liveManagers() {
    static std::vector<FocusManager*> managers;
    return managers;
}

// Every FocusScope alive, in no order: layers are few, and finding them must not walk the trees
// every frame.
std::vector<FocusScope*>& liveScopes() {
    static std::vector<FocusScope*> scopes;
    return scopes;
}

// The keyboard's taps use a pointer id no backend gives out.
constexpr int kKeyboardPointerId = -7;

bool destroyedOrUnder(const Node& n) {
    for (const Node* p = &n; p; p = p->parent())
        if (p->destroyRequested()) return true;
    return false;
}

// The canvas a node is drawn on, when that canvas belongs to `world`.
Canvas* worldCanvasOf(World& world, const Node& n) {
    Canvas* c = canvasOf(n);
    if (!c) return nullptr;
    const Node* top = c->node().parent();
    return top == &world.sceneRoot() || top == &world.persistentRoot() ? c : nullptr;
}

bool scopeOpen(World& world, const FocusScope& s) {
    const Node& n = s.node();
    return s.holdsFocus() && !s.destroyRequested() && n.activeInHierarchy() && !destroyedOrUnder(n) &&
           CanvasGroup::groupAlpha(n) > 0.001f && worldCanvasOf(world, n);
}

// Sort key of drawing order: the canvas's place, then the sibling indices down to the node.
std::vector<int> drawKey(const std::vector<Canvas*>& canvases, const Node& n) {
    std::vector<int> key;
    for (const Node* p = &n; p && p->parent(); p = p->parent()) key.push_back(p->siblingIndex());
    key.pop_back();  // the canvas's own place among the roots' children says nothing
    const Canvas* c = canvasOf(n);
    auto it = std::find(canvases.begin(), canvases.end(), c);
    key.push_back(static_cast<int>(it - canvases.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

Rect screenRectOf(const Node& n) {
    const Canvas* c = canvasOf(n);
    return c ? c->toScreenPixels(n.worldRect()) : Rect{};
}

Vec2 centreOf(const Rect& r) { return r.center(); }

Button* usableButton(const Node& n) {
    auto* b = n.getComponent<Button>();
    return b && b->isActiveAndEnabled() && b->IsInteractable() ? b : nullptr;
}

bool takesTaps(const Node& n) {
    auto* f = n.getComponent<Focusable>();
    return f && f->takesTaps && f->takesTaps(n);
}

// A control as the structure has it: alive, active, interactable, shown, not left out.
bool candidate(const Node& n) {
    if (!n.activeInHierarchy() || destroyedOrUnder(n) || !(usableButton(n) || takesTaps(n))) return false;
    if (auto* f = n.getComponent<Focusable>(); f && f->skip) return false;
    if (CanvasGroup::groupAlpha(n) <= 0.01f || !CanvasGroup::groupBlocksRaycasts(n)) return false;
    const Rect r = n.worldRect();
    return r.width > 0 && r.height > 0;
}

bool insideClosedScope(const Node& n) {
    for (const Node* p = &n; p; p = p->parent())
        if (auto* s = p->getComponent<FocusScope>(); s && !s->open) return true;
    return false;
}

// The first node a tap at `px` reaches, passing over popups that are going away.
Node* tapTarget(World& world, Vec2 px) {
    EventSystem* events = EventSystem::current();
    if (!events) return nullptr;
    for (Node* hit : events->raycastAll(world, px))
        if (!insideClosedScope(*hit)) return hit;
    return nullptr;
}

bool within(const Node* hit, const Node& n) { return hit && (hit == &n || hit->isChildOf(n)); }

// A tap at the control's centre would reach it, or it lies in a scroll view outside the view
// and the view itself takes taps (nothing covers it), so it can be scrolled to.
bool reachable(World& world, const Node& n) {
    if (!EventSystem::current()) return true;
    const Vec2 c = centreOf(screenRectOf(n));
    for (const Node* p = n.parent(); p; p = p->parent()) {
        auto* sr = p->getComponent<ScrollRect>();
        if (!sr || !sr->isActiveAndEnabled()) continue;
        const Node* view = sr->viewport.get() ? sr->viewport.get() : p;
        const Rect v = screenRectOf(*view);
        if (!v.contains(c)) return within(tapTarget(world, centreOf(v)), *p);
    }
    return within(tapTarget(world, c), n);
}

void collect(const Node& n, const Node* layerRoot, std::vector<Node*>& out) {
    if (!n.activeSelf() || n.destroyRequested()) return;
    // Another layer, or one going away; a scope that holds no focus (a bubble) is part of this one.
    if (auto* s = n.getComponent<FocusScope>(); s && &n != layerRoot && (s->holdsFocus() || !s->open)) return;
    if (candidate(n)) out.push_back(const_cast<Node*>(&n));
    for (auto& c : n.children()) collect(*c, layerRoot, out);
}

struct Placed {
    Node* node;
    Rect rect;
    int tabOrder;
};

// Top to bottom in rows, each row left to right; an item joins a row when its middle lies
// within the height of the row's first item.
template <typename T, typename RectOf>
void readingOrder(std::vector<T>& v, RectOf rectOf) {
    std::stable_sort(v.begin(), v.end(), [&](const T& a, const T& b) { return rectOf(a).y < rectOf(b).y; });
    for (std::size_t i = 0; i < v.size();) {
        std::size_t j = i + 1;
        while (j < v.size() && centreOf(rectOf(v[j])).y <= rectOf(v[i]).yMax()) ++j;
        std::stable_sort(v.begin() + static_cast<long>(i), v.begin() + static_cast<long>(j),
                         [&](const T& a, const T& b) { return rectOf(a).x < rectOf(b).x; });
        i = j;
    }
}

// The outermost scroll view a control lies in, or null.
const Node* scrollViewOf(const Node& n) {
    const Node* found = nullptr;
    for (const Node* p = n.parent(); p; p = p->parent())
        if (auto* sr = p->getComponent<ScrollRect>(); sr && sr->isActiveAndEnabled())
            found = sr->viewport.get() ? sr->viewport.get() : p;
    return found;
}

// Reading order where a scroll view reads as one block at its place on the screen, its own
// controls in reading order inside it: rows scrolled below the view come before what lies
// under the view, not after it. Then tabOrder.
void tabOrder(std::vector<Placed>& v) {
    struct Block {
        const Node* view;
        Rect rect;
        std::vector<Placed> items;
    };
    std::vector<Block> blocks;
    for (Placed& p : v) {
        const Node* view = scrollViewOf(*p.node);
        auto it = view ? std::find_if(blocks.begin(), blocks.end(), [&](const Block& b) { return b.view == view; }) : blocks.end();
        if (it == blocks.end()) {
            blocks.push_back({view, view ? screenRectOf(*view) : p.rect, {}});
            it = blocks.end() - 1;
        }
        it->items.push_back(p);
    }
    readingOrder(blocks, [](const Block& b) { return b.rect; });
    v.clear();
    for (Block& b : blocks) {
        readingOrder(b.items, [](const Placed& p) { return p.rect; });
        v.insert(v.end(), b.items.begin(), b.items.end());
    }
    std::stable_sort(v.begin(), v.end(), [](const Placed& a, const Placed& b) { return a.tabOrder < b.tabOrder; });
}

Node* markedStart(const std::vector<Node*>& order) {
    for (Node* n : order)
        if (auto* f = n->getComponent<Focusable>(); f && f->startHere) return n;
    return nullptr;
}

// Where focus starts in a layer that has none: a control marked startHere, else the first (the
// last when going backwards).
Node* startOf(const std::vector<Node*>& order, bool backwards) {
    if (Node* n = markedStart(order)) return n;
    return backwards ? order.back() : order.front();
}

// The control's centre lies outside one of its scroll views across the way `d` goes: reaching
// it would scroll sideways (a carousel's next card peeking in, for Up or Down).
bool offViewAcross(const Node& n, FocusDirection d) {
    const Vec2 c = centreOf(screenRectOf(n));
    const bool vertical = d == FocusDirection::Up || d == FocusDirection::Down;
    for (const Node* p = n.parent(); p; p = p->parent()) {
        auto* sr = p->getComponent<ScrollRect>();
        if (!sr || !sr->isActiveAndEnabled()) continue;
        const Rect v = screenRectOf(sr->viewport.get() ? *sr->viewport.get() : *p);
        if (vertical ? (c.x < v.x || c.x > v.xMax()) : (c.y < v.y || c.y > v.yMax())) return true;
    }
    return false;
}

// What shows: a label faded out or drawn in a clear colour says nothing.
void appendLabels(const Node& n, std::string& out) {
    if (!n.activeSelf()) return;
    if (auto* l = n.getComponent<Label>(); l && l->enabled && !l->text().empty() && l->drawColor().a > 0.05f &&
                                           CanvasGroup::groupAlpha(n) > 0.05f) {
        if (!out.empty()) out += ' ';
        out += l->text();
    }
    for (auto& c : n.children()) appendLabels(*c, out);
}

} // namespace

FocusScope::FocusScope() { liveScopes().push_back(this); }
FocusScope::~FocusScope() { std::erase(liveScopes(), this); }

void FocusScope::holdFocusWhileTaking(Graphic& backdrop) {
    backdrop_ = &backdrop;
    gated_ = true;
}

bool FocusScope::holdsFocus() const {
    if (!open) return false;
    if (!gated_) return true;
    const Graphic* g = backdrop_.get();
    return g && g->enabled && g->raycastTarget;
}

FocusManager::FocusManager() {
    liveManagers().push_back(this);
    layers_.push_back({});
}

FocusManager::~FocusManager() { std::erase(liveManagers(), this); }

FocusManager* FocusManager::current() { return liveManagers().empty() ? nullptr : liveManagers().back(); }

void FocusManager::followLayers(World& world) {
    // A new scene starts afresh: with the ring shown, where Tab would.
    Node* sceneTop = world.sceneRoot().child(0);
    if (sceneMarker_.get() != sceneTop) {
        sceneMarker_ = sceneTop;
        layers_.front() = {};
    }
    std::vector<Node*> open;
    for (FocusScope* s : liveScopes())
        if (scopeOpen(world, *s)) open.push_back(&s->node());
    const std::vector<Canvas*> canvases = canvasesInDrawOrder(world);
    std::vector<std::pair<std::vector<int>, Node*>> keyed;
    for (Node* n : open) keyed.emplace_back(drawKey(canvases, *n), n);
    std::sort(keyed.begin(), keyed.end());

    Node* before = top().scope.get();
    std::vector<Layer> next{layers_.front()};
    for (auto& k : keyed) {
        auto it = std::find_if(layers_.begin() + 1, layers_.end(), [&](const Layer& l) { return l.scope.is(k.second); });
        next.push_back(it != layers_.end() ? *it : Layer{WeakRef<Node>(k.second), {}});
    }
    layers_ = std::move(next);
    Node* now = top().scope.get();

    Node* f = top().focus.get();
    if (f && !(candidate(*f) && (now ? f->isChildOf(*now) : true))) top().focus.reset();
    if (!ringVisible_) return;
    // A popup or scene that opened starts where Tab would; a popup that closed hands back the
    // focus that was there before it.
    if (!top().focusedOnce) {
        std::vector<Node*> order = focusOrder(world);
        if (!order.empty()) {
            setFocus(world, startOf(order, false));
            top().startedByItself = true;
        }
    } else if (top().startedByItself) {
        // The control to start on may come up after the layer's first one (a level's letters
        // after the banner ad, which no touch blocker covers): it takes the focus over until
        // the player moves it.
        std::vector<Node*> order = focusOrder(world);
        Node* start = markedStart(order);
        if (start && !top().focus.is(start)) {
            setFocus(world, start);
            top().startedByItself = true;
        }
    }
    if (before != now && top().focus) {
        const bool byItself = top().startedByItself;
        setFocus(world, top().focus.get());
        top().startedByItself = byItself;
    }
}

void FocusManager::process(World& world, FrameInput& input) {
    for (const PointerEvent& e : input.pointerEvents)
        if (e.phase == PointerPhase::Down) ringVisible_ = false;
    if (std::any_of(input.text.begin(), input.text.end(), [](char c) { return c != ' ' && c != '\t' && c != '\n' && c != '\r'; }))
        ringVisible_ = false;
    followLayers(world);

    // The keys it takes leave the frame's input; the rest go on to the scene. A tap may run any
    // game code, so the list is not walked while it is being changed.
    std::vector<KeyEvent> keys = std::move(input.keyEvents);
    input.keyEvents.clear();
    auto take = [&](const KeyEvent& k) {
        switch (k.key) {
        case KeyCode::Tab:
            if (k.modifier == KeyModifier::Shift) previous(world);
            else next(world);
            return true;
        case KeyCode::Left: move(world, FocusDirection::Left); return true;
        case KeyCode::Right: move(world, FocusDirection::Right); return true;
        case KeyCode::Up: move(world, FocusDirection::Up); return true;
        case KeyCode::Down: move(world, FocusDirection::Down); return true;
        case KeyCode::Enter:
        case KeyCode::Space: {
            if (ringVisible_ && activate(world)) return true;
            Node* scope = top().scope.get();
            auto* s = scope ? scope->getComponent<FocusScope>() : nullptr;
            if (!s || !s->onEmptyActivate || !focusOrder(world).empty()) return false;
            auto dismiss = s->onEmptyActivate;  // it may close the layer
            dismiss();
            return true;
        }
        default: return false;
        }
    };
    for (const KeyEvent& k : keys)
        if (!take(k)) input.keyEvents.push_back(k);
}

Node* FocusManager::focused() const { return layers_.back().focus.get(); }

std::optional<Rect> FocusManager::ringRect() const {
    Node* f = focused();
    if (!ringVisible_ || !f || !f->activeInHierarchy()) return std::nullopt;
    const Canvas* c = canvasOf(*f);
    if (!c) return std::nullopt;
    Rect r = c->toScreenPixels(f->worldRect());
    const float pad = std::max(3.0f, std::round(std::min(c->screenPixels().x, c->screenPixels().y) * 0.006f));
    return Rect{r.x - pad, r.y - pad, r.width + 2 * pad, r.height + 2 * pad};
}

Node* FocusManager::activeLayer(World& world) {
    followLayers(world);
    return top().scope.get();
}

std::vector<Node*> FocusManager::focusOrder(World& world) {
    std::vector<Node*> found;
    if (Node* scope = top().scope.get()) {
        collect(*scope, scope, found);
    } else {
        for (Canvas* c : canvasesInDrawOrder(world)) collect(c->node(), nullptr, found);
    }
    std::vector<Placed> placed;
    for (Node* n : found) {
        if (!reachable(world, *n)) continue;
        const auto* f = n->getComponent<Focusable>();
        placed.push_back({n, screenRectOf(*n), f ? f->tabOrder : 0});
    }
    tabOrder(placed);
    std::vector<Node*> out;
    out.reserve(placed.size());
    for (auto& p : placed) out.push_back(p.node);
    return out;
}

void FocusManager::setFocus(World&, Node* control) {
    top().focus = control;
    top().startedByItself = false;
    if (!control) return;
    top().focusedOnce = true;
    scrollIntoView(*control);
    if (!ringVisible_ || lastAnnounced_.is(control)) return;
    lastAnnounced_ = control;
    focusChanged.emit(spokenLabel(*control));
}

void FocusManager::step(World& world, int by) {
    std::vector<Node*> order = focusOrder(world);
    if (order.empty()) return;
    Node* f = focused();
    auto it = std::find(order.begin(), order.end(), f);
    const bool wasShown = ringVisible_;
    ringVisible_ = true;
    if (!wasShown) lastAnnounced_.reset();
    Node* target = nullptr;
    if (it == order.end()) {
        target = startOf(order, by < 0);
    } else if (!wasShown) {
        target = f;  // the first key only shows where the focus is
    } else {
        const long n = static_cast<long>(order.size());
        const long i = ((it - order.begin()) + by % n + n) % n;
        target = order[static_cast<std::size_t>(i)];
    }
    setFocus(world, target);
}

void FocusManager::next(World& world) { step(world, 1); }
void FocusManager::previous(World& world) { step(world, -1); }

void FocusManager::move(World& world, FocusDirection d) {
    Node* f = focused();
    if (!ringVisible_ || !f) {
        step(world, 1);
        return;
    }
    if (const FocusPath* path = f->parent() ? f->parent()->getComponentInParent<FocusPath>() : nullptr) {
        std::vector<Node*> along;
        for (Node* n : focusOrder(world))
            if (n->isChildOf(path->node())) along.push_back(n);
        auto it = std::find(along.begin(), along.end(), f);
        const bool forward = d == FocusDirection::Up || d == FocusDirection::Right;
        if (it != along.end()) {
            if (forward && it + 1 != along.end()) setFocus(world, *(it + 1));
            if (!forward && it != along.begin()) setFocus(world, *(it - 1));
        }
        return;
    }
    const Rect from = screenRectOf(*f);
    const Vec2 c = centreOf(from);
    // What shows first: a control that only a sideways scroll would bring in is taken when
    // nothing else lies that way.
    Node* best = nullptr;
    Node* bestAcross = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    float bestAcrossScore = bestScore;
    for (Node* n : focusOrder(world)) {
        if (n == f) continue;
        const Rect r = screenRectOf(*n);
        const Vec2 p = centreOf(r);
        float primary = 0, gap = 0;
        switch (d) {
        case FocusDirection::Left: primary = c.x - p.x; gap = std::max({0.0f, r.y - from.yMax(), from.y - r.yMax()}); break;
        case FocusDirection::Right: primary = p.x - c.x; gap = std::max({0.0f, r.y - from.yMax(), from.y - r.yMax()}); break;
        case FocusDirection::Up: primary = c.y - p.y; gap = std::max({0.0f, r.x - from.xMax(), from.x - r.xMax()}); break;
        case FocusDirection::Down: primary = p.y - c.y; gap = std::max({0.0f, r.x - from.xMax(), from.x - r.xMax()}); break;
        }
        const float cross = d == FocusDirection::Left || d == FocusDirection::Right ? std::fabs(p.y - c.y) : std::fabs(p.x - c.x);
        if (primary <= 0.5f || (gap > 0 && cross > primary)) continue;  // off to the side: more across than on
        // The nearest, counting the way to the side double: a row or column is followed
        // before jumping across.
        const float score = primary + 2.0f * gap;
        const bool across = offViewAcross(*n, d);
        float& kept = across ? bestAcrossScore : bestScore;
        if (score < kept) {
            kept = score;
            (across ? bestAcross : best) = n;
        }
    }
    if (!best) best = bestAcross;
    if (best) setFocus(world, best);
}

bool FocusManager::activate(World& world) {
    Node* f = focused();
    EventSystem* events = EventSystem::current();
    if (!f || !events || !candidate(*f)) return false;
    scrollIntoView(*f);
    // Only where a tap would reach it: not still outside its scroll view, not under a popup
    // that is fading out.
    const Vec2 c = centreOf(screenRectOf(*f));
    Node* hit = events->raycast(world, c);
    if (!hit || !(hit == f || hit->isChildOf(*f))) return false;
    const std::vector<Node*> before = focusOrder(world);
    WeakRef<Node> pressed(f);
    events->tap(world, c, kKeyboardPointerId);
    // A control that the press switched off (a letter taken into the word) hands the focus on
    // to the next one, as a finger moves on to the next letter.
    Node* still = pressed.get();
    if (!still || candidate(*still) || !top().focus.is(still)) return true;
    const auto at = std::find(before.begin(), before.end(), still);
    const std::vector<Node*> now = focusOrder(world);
    for (std::size_t i = 1; at != before.end() && i < before.size(); ++i) {
        Node* n = before[(static_cast<std::size_t>(at - before.begin()) + i) % before.size()];
        if (std::find(now.begin(), now.end(), n) == now.end()) continue;
        setFocus(world, n);
        break;
    }
    return true;
}

bool FocusManager::focus(World& world, Node& control) {
    followLayers(world);
    std::vector<Node*> order = focusOrder(world);
    if (std::find(order.begin(), order.end(), &control) == order.end()) return false;
    const bool wasShown = ringVisible_;
    ringVisible_ = true;
    if (!wasShown) lastAnnounced_.reset();
    setFocus(world, &control);
    return true;
}

void FocusManager::scrollIntoView(Node& control) {
    for (Node* p = control.parent(); p; p = p->parent()) {
        auto* sr = p->getComponent<ScrollRect>();
        Node* content = sr ? sr->content.get() : nullptr;
        if (!sr || !sr->isActiveAndEnabled() || !content || !content->parent()) continue;
        const Node* viewNode = sr->viewport.get() ? sr->viewport.get() : p;
        const Rect view = viewNode->worldRect();
        const Rect own = control.worldRect();
        // Room around it for the ring and for bars laid over the view's edges.
        const float m = std::max(own.height * 0.5f, view.height * 0.15f);
        const Rect r{own.x - m, own.y - m, own.width + 2 * m, own.height + 2 * m};
        // A card of a carousel (a third of the view or more) comes to the middle; anything
        // smaller moves only as far as it must.
        auto shift = [](float lo, float hi, float viewLo, float viewHi, float ownLo, float ownHi) {
            if (ownHi - ownLo >= (viewHi - viewLo) / 3.0f && (ownLo < viewLo || ownHi > viewHi || lo < viewLo || hi > viewHi))
                return (viewLo + viewHi) * 0.5f - (ownLo + ownHi) * 0.5f;
            if (hi - lo > viewHi - viewLo || hi > viewHi) return viewHi - hi;
            if (lo < viewLo) return viewLo - lo;
            return 0.0f;
        };
        Vec2 d{0, 0};
        if (sr->horizontal) d.x = shift(r.x, r.xMax(), view.x, view.xMax(), own.x, own.xMax());
        if (sr->vertical) d.y = shift(r.y, r.yMax(), view.y, view.yMax(), own.y, own.yMax());
        if (d.x == 0 && d.y == 0) continue;
        const Vec2 s = content->parent()->worldScale();
        sr->StopMovement();
        sr->setContentPosition(sr->contentPosition() + Vec2{s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0});
    }
}

std::string FocusManager::spokenLabel(const Node& control) {
    if (auto* f = control.getComponent<Focusable>(); f && f->label) {
        std::string s = f->label();
        if (!s.empty()) return s;
    }
    std::string out;
    appendLabels(control, out);
    std::replace(out.begin(), out.end(), '\n', ' ');
    return out;
}

} // namespace engine
