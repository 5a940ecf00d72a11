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
    return s.open && !s.destroyRequested() && n.activeInHierarchy() && !destroyedOrUnder(n) &&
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

// A control as the structure has it: alive, active, interactable, shown, not left out.
bool candidate(const Node& n) {
    if (!n.activeInHierarchy() || destroyedOrUnder(n) || !usableButton(n)) return false;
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

// A tap at the control's centre would reach it (a popup that is going away does not count as
// covering it), or it lies in a scroll view outside the view and can be scrolled to.
bool reachable(World& world, const Node& n) {
    const Vec2 c = centreOf(screenRectOf(n));
    for (const Node* p = n.parent(); p; p = p->parent()) {
        auto* sr = p->getComponent<ScrollRect>();
        if (!sr || !sr->isActiveAndEnabled()) continue;
        const Node* view = sr->viewport.get() ? sr->viewport.get() : p;
        if (!screenRectOf(*view).contains(c)) return true;
    }
    EventSystem* events = EventSystem::current();
    if (!events) return true;
    for (Node* hit : events->raycastAll(world, c)) {
        if (insideClosedScope(*hit)) continue;
        return hit == &n || hit->isChildOf(n);
    }
    return false;
}

void collect(const Node& n, const Node* layerRoot, std::vector<Node*>& out) {
    if (!n.activeSelf() || n.destroyRequested()) return;
    if (&n != layerRoot && n.getComponent<FocusScope>()) return;  // another layer
    if (candidate(n)) out.push_back(const_cast<Node*>(&n));
    for (auto& c : n.children()) collect(*c, layerRoot, out);
}

struct Placed {
    Node* node;
    Rect rect;
    int tabOrder;
};

// Top to bottom in rows, each row left to right; a control joins a row when its middle lies
// within the height of the row's first control.
void readingOrder(std::vector<Placed>& v) {
    std::stable_sort(v.begin(), v.end(), [](const Placed& a, const Placed& b) { return a.rect.y < b.rect.y; });
    for (std::size_t i = 0; i < v.size();) {
        std::size_t j = i + 1;
        while (j < v.size() && centreOf(v[j].rect).y <= v[i].rect.yMax()) ++j;
        std::stable_sort(v.begin() + static_cast<long>(i), v.begin() + static_cast<long>(j),
                         [](const Placed& a, const Placed& b) { return a.rect.x < b.rect.x; });
        i = j;
    }
    std::stable_sort(v.begin(), v.end(), [](const Placed& a, const Placed& b) { return a.tabOrder < b.tabOrder; });
}

void appendLabels(const Node& n, std::string& out) {
    if (!n.activeSelf()) return;
    if (auto* l = n.getComponent<Label>(); l && l->enabled && !l->text().empty()) {
        if (!out.empty()) out += ' ';
        out += l->text();
    }
    for (auto& c : n.children()) appendLabels(*c, out);
}

} // namespace

FocusScope::FocusScope() { liveScopes().push_back(this); }
FocusScope::~FocusScope() { std::erase(liveScopes(), this); }

FocusManager::FocusManager() {
    liveManagers().push_back(this);
    layers_.push_back({});
}

FocusManager::~FocusManager() { std::erase(liveManagers(), this); }

FocusManager* FocusManager::current() { return liveManagers().empty() ? nullptr : liveManagers().back(); }

void FocusManager::followLayers(World& world) {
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
    // A popup that opened starts on its first control; one that closed hands back the focus
    // that was there before it.
    if (!top().focusedOnce) {
        std::vector<Node*> order = focusOrder(world);
        if (!order.empty()) setFocus(world, order.front());
    }
    if (before != now && top().focus) setFocus(world, top().focus.get());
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
        case KeyCode::Space: return ringVisible_ && activate(world);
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
    readingOrder(placed);
    std::vector<Node*> out;
    out.reserve(placed.size());
    for (auto& p : placed) out.push_back(p.node);
    return out;
}

void FocusManager::setFocus(World&, Node* control) {
    top().focus = control;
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
        target = by > 0 ? order.front() : order.back();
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
    const Rect from = screenRectOf(*f);
    const Vec2 c = centreOf(from);
    Node* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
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
        if (primary <= 0.5f) continue;
        // Straight on beats nearer but to the side: a row or column is followed before jumping.
        const float score = primary + 2.0f * gap;
        if (score < bestScore) {
            bestScore = score;
            best = n;
        }
    }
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
    events->tap(world, c, kKeyboardPointerId);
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
        Rect r = control.worldRect();
        // A little room around it, so the ring shows too.
        const float m = std::min(r.height, view.height * 0.1f) * 0.5f;
        r = {r.x - m, r.y - m, r.width + 2 * m, r.height + 2 * m};
        Vec2 d{0, 0};
        if (sr->horizontal) {
            if (r.width > view.width || r.x < view.x) d.x = view.x - r.x;
            else if (r.xMax() > view.xMax()) d.x = view.xMax() - r.xMax();
        }
        if (sr->vertical) {
            if (r.height > view.height || r.yMax() > view.yMax()) d.y = view.yMax() - r.yMax();
            else if (r.y < view.y) d.y = view.y - r.y;
        }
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
