/*
 * Sizes top-level canvases to the screen, then lays out again whatever the tree has flagged dirty.
 * Dirty nodes are collected top-down, each is traced up to the outermost group its change can
 * affect, and overlapping starting points are merged. Each remaining subtree is rebuilt in four
 * walks: measure and place along x, then measure and place along y. The dirty flags kept on the
 * nodes link this code to Node: tree changes raise them, and a rebuild clears them for its whole
 * subtree.
 */
#include "engine/node/Layout.h"

#include "engine/World.h"
#include "engine/node/AspectRatioFitter.h"
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/ContentSizeFitter.h"
#include "engine/node/LayoutGroup.h"
#include "engine/node/LayoutSelfController.h"
#include "engine/node/Node.h"
#include "engine/node/ScreenFill.h"
#include "engine/node/ShrinkToFit.h"
#include "engine/platform/SafeArea.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A function-local static is built on first use, so the measures can be set or read during the
// start-up of other static objects.
LayoutMeasures& measures() {
    static LayoutMeasures m;
    return m;
}

bool hasActiveGroup(const Node& n) {
    auto* g = static_cast<const LayoutGroup*>(n.firstOfKind(kKindLayoutGroup));
    return g && g->enabled();
}

// The kinds place() acts on; a node with neither bit skips straight to its children.
constexpr std::uint32_t kPlaced = kKindLayoutGroup | kKindLayoutController;

// Measuring runs bottom-up: a group needs its children's sizes first.
void calculate(Node& n, int axis) {
    if (!n.activeSelf()) return;
    for (auto& c : n.children()) calculate(*c, axis);
    if (!(n.componentKinds() & kKindLayoutGroup)) return;
    for (auto& c : n.components())
        if (c->is(kKindLayoutGroup) && !c->destroyRequested())
            if (auto* g = static_cast<LayoutGroup*>(c.get()); g->enabled()) g->calculateLayoutInput(axis);
}

// Placing runs top-down: a node's own size is settled (safe area, fitters) before its group
// places the children inside it.
void place(Node& n, int axis) {
    if (!n.activeSelf()) return;
    if (n.componentKinds() & kPlaced) {
        for (auto& c : n.components()) {
            if (!c->is(kKindLayoutController) || c->destroyRequested()) continue;
            if (auto* s = dynamic_cast<ILayoutSelfController*>(c.get())) s->setLayout(axis);
            else if (auto* f = dynamic_cast<ScreenFill*>(c.get())) f->setLayout(axis);
            else if (auto* a = dynamic_cast<AspectRatioFitter*>(c.get())) a->setLayout(axis);
        }
        // Separate loops fix the order whatever order the components were added in: self-sizing
        // first, then fitters, then shrinking, and groups last, because they divide up the final
        // size.
        for (auto& c : n.components())
            if (c->is(kKindLayoutController) && !c->destroyRequested())
                if (auto* f = dynamic_cast<ContentSizeFitter*>(c.get()); f && f->enabled()) f->setLayout(axis);
        for (auto& c : n.components())
            if (c->is(kKindLayoutController) && !c->destroyRequested())
                if (auto* f = dynamic_cast<ShrinkToFit*>(c.get())) f->setLayout(axis);
        for (auto& c : n.components())
            if (c->is(kKindLayoutGroup) && !c->destroyRequested())
                if (auto* g = static_cast<LayoutGroup*>(c.get()); g->enabled()) g->setLayout(axis);
    }
    // The children come after the groups above, which may just have given them their size on this
    // axis.
    for (auto& c : n.children()) place(*c, axis);
}

void clearFlags(Node& n) {
    n.clearLayoutDirty();
    for (auto& c : n.children()) clearFlags(*c);
}

void rebuild(Node& root) {
    // Widths first: the heights of wrapped texts depend on them.
    calculate(root, 0);
    place(root, 0);
    calculate(root, 1);
    place(root, 1);
    // Clearing comes last, so flags raised inside the subtree by the passes themselves do not
    // cause another rebuild.
    clearFlags(root);
}

// A change inside a group changes what the group asks of its own parent group, so the layout
// starts at the outermost group of an unbroken chain of groups.
Node& layoutRootOf(Node& n) {
    // For a label in a row, in a column, in a plain panel, the walk climbs to the row and the
    // column and stops there, because the panel has no enabled group.
    Node* r = &n;
    while (!r->isSpaceRoot() && hasActiveGroup(*r->parent())) r = r->parent();
    return *r;
}

void collectDirty(Node& n, std::vector<Node*>& out) {
    if (!n.activeSelf()) {
        // Laid out when it comes back: activation marks it dirty.
        n.clearLayoutDirty();
        return;
    }
    if (n.layoutDirty()) {
        out.push_back(&n);
        // No need to look further down: the rebuild covers the whole subtree and clears its flags.
        return;
    }
    if (!n.subtreeLayoutDirty()) return;
    for (auto& c : n.children()) collectDirty(*c, out);
    // The flag must go once the children are collected. Node::propagateLayoutDirty stops at a
    // flagged ancestor, so a stale one would keep later changes from reaching the top.
    n.clearLayoutDirty();
}

void layoutDirtySubtrees(Node& top) {
    std::vector<Node*> dirty;
    collectDirty(top, dirty);
    std::vector<Node*> roots;
    for (Node* d : dirty) {
        Node* r = &layoutRootOf(*d);
        bool covered = false;
        for (Node* e : roots)
            if (e == r || r->isChildOf(*e)) covered = true;
        if (covered) continue;
        // A later root can enclose an earlier one. In a column holding a plain panel with a label,
        // the dirty label is its own root; a dirty direct child of the column then yields the
        // column, which replaces the label.
        std::erase_if(roots, [&](Node* e) { return e->isChildOf(*r); });
        roots.push_back(r);
    }
    for (Node* r : roots) rebuild(*r);
}

} // namespace

// Canvas sizing, with access to the canvas's layout bookkeeping.
struct LayoutPass {
    static void prepareCanvas(Node& top, Canvas& canvas, Vec2 screen) {
        if (screen.x > 0 && screen.y > 0) {
            // On a 2000 x 1000 screen a maxAspect of 1.5 narrows the area to 1500 x 1000, with 250
            // pixels to its left. A maxAspect of 0 sets no limit.
            Vec2 area = screen;
            if (canvas.maxAspect > 0 && screen.x > screen.y * canvas.maxAspect)
                area.x = std::round(screen.y * canvas.maxAspect);
            const float left = std::floor((screen.x - area.x) * 0.5f);
            auto* scaler = top.getComponent<CanvasScaler>();
            float scale = scaler ? scaler->scaleFactorFor(area) : canvas.fallbackScaleFactor;
            // The same canvas size can sit at another place on another screen (a wider window
            // moves the column), and screen-filling nodes follow the screen's edges.
            const bool moved = canvas.areaLeftPixels() != left || canvas.screenPixels().x != screen.x;
            canvas.setScreen(screen, scale, left, area.x);
            Vec2 size = area / canvas.scaleFactor();
            if (!(top.rectValue().sizeDelta == size)) top.rect().sizeDelta = size;
            else if (moved) top.markLayoutDirty();
        }
        // Outside the size test, so a safe-area change is noticed even when the screen size is
        // unusable.
        if (canvas.safeAreaRevision_ != SafeArea::revision()) {
            canvas.safeAreaRevision_ = SafeArea::revision();
            top.markLayoutDirty();
        }
    }
};

void runLayout(World& world, Vec2 screenPixels) {
    for (Node* root : {&world.sceneRoot(), &world.persistentRoot()}) {
        for (auto& top : root->children()) {
            if (!top->activeSelf() || top->destroyRequested()) continue;
            if (auto* canvas = top->getComponent<Canvas>()) LayoutPass::prepareCanvas(*top, *canvas, screenPixels);
            layoutDirtySubtrees(*top);
        }
        // Dirty flags climb past the top-level nodes to this root, which is not laid out itself.
        root->clearLayoutDirty();
    }
}

// Starts at the outermost enclosing group, so siblings of the node may move as well.
void forceLayout(Node& node) { rebuild(layoutRootOf(node)); }

Canvas* canvasOf(const Node& node) { return node.spaceRoot().getComponent<Canvas>(); }

std::vector<Canvas*> canvasesInDrawOrder(World& world) {
    std::vector<Canvas*> out;
    for (Node* root : {&world.sceneRoot(), &world.persistentRoot()})
        for (auto& top : root->children())
            if (top->activeSelf() && !top->destroyRequested())
                if (auto* c = top->getComponent<Canvas>()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void setLayoutMeasures(LayoutMeasures m) { measures() = std::move(m); }
const LayoutMeasures& layoutMeasures() { return measures(); }

} // namespace engine
