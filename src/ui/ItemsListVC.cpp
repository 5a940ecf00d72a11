/*
 * Fills a scroll view with cells and snaps to the nearest one when scrolling ends. Setup only
 * stores the two callbacks; ReloadCells must follow to ask them for the count and the cells. The
 * drag handlers and update share three flags that turn drags and the scroll velocity into one
 * start and one stop signal, and a stop leads to SnapToClosestCell.
 */
#include "ui/ItemsListVC.h"

#include "engine/core/Log.h"
#include "engine/node/HorizontalLayoutGroup.h"
#include "engine/node/Layout.h"
#include "engine/node/ScrollRect.h"
#include "engine/node/VerticalLayoutGroup.h"
#include "engine/tween/Tween.h"
#include "ui/ScrollRectExtensions.h"

#include <cmath>
#include <limits>

namespace game {

using engine::Node;
using engine::Vec2;

void ItemsListVC::awake() { scrollRect = node().getComponent<engine::ScrollRect>(); }

engine::ScrollRect* ItemsListVC::ScrollRect() const {
    // Looks the component up again while the cached reference is empty, so calls made before awake
    // work too.
    if (!scrollRect) scrollRect = node().getComponent<engine::ScrollRect>();
    return scrollRect.get();
}

void ItemsListVC::Setup(ItemsCountDelegate count, SetupCellForIndexDelegate factory) {
    itemsCountDelegate = std::move(count);
    setupCellForIndexDelegate = std::move(factory);
}

void ItemsListVC::ReloadCells() {
    ClearCells();
    const int n = itemsCountDelegate ? itemsCountDelegate(*this) : 0;
    for (int i = 0; i < n; ++i) {
        Node* cell = setupCellForIndexDelegate ? setupCellForIndexDelegate(i, *this) : nullptr;
        // A null cell leaves no gap: if the factory gives null for 1 out of 0 to 2, the cell made
        // for 2 is found at index 1.
        if (cell) cells.emplace_back(cell);
    }
    CenterEdgeCells();
}

void ItemsListVC::ClearCells() {
    // Everything under the content goes, not just the cells: a footer from InstantiateFooter has
    // to be made again after a reload.
    if (Node* content = scrollViewContent.get())
        for (auto& child : content->children()) child->destroy();
    cells.clear();
}

Node* ItemsListVC::DequeueReusableCellForIdentifier(const std::string& cellIdentifier) {
    auto it = registeredCellTemplates.find(cellIdentifier);
    Node* content = scrollViewContent.get();
    if (it == registeredCellTemplates.end() || !it->second || !content) {
        engine::Log::error("Failed to find cell with reusable id: " + cellIdentifier);
        return nullptr;
    }
    // Builds a new node under the content on each call; no earlier cell is taken back into use.
    return &it->second(*content);
}

Node* ItemsListVC::CellAtIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(cells.size())) return nullptr;
    // The list holds weak references, so an index in range still gives null once its cell has
    // died.
    return cells[static_cast<std::size_t>(index)].get();
}

int ItemsListVC::IndexOfCell(const Node* cell) const {
    if (!cell) return -1;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i].is(cell)) return static_cast<int>(i);
    return -1;
}

int ItemsListVC::CellsCount() const { return static_cast<int>(cells.size()); }

Node* ItemsListVC::GetCellAtSnapPoint() const {
    Node* content = scrollViewContent.get();
    Node* snap = snapRect.get();
    if (!content || !snap || cells.empty()) return nullptr;
    // Brings the snap point into the content's space, to be measured against the cells' centres.
    Vec2 snapPoint = content->worldToLocal(snap->worldPosition());
    Node* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (auto& w : cells) {
        Node* cell = w.get();
        if (!cell) continue;
        Vec2 centre = cell->localRect().center();
        float d = (centre - snapPoint).length();
        // Strictly smaller, so of two cells equally near the earlier one wins.
        if (d < bestDistance) {
            bestDistance = d;
            best = cell;
        }
    }
    return best;
}

void ItemsListVC::SnapToCellAtIndex(int index, bool animate) {
    if (Node* cell = CellAtIndex(index)) SnapToCell(cell, animate);
}

void ItemsListVC::SnapToClosestCell(bool animate) {
    if (!snapRect || cells.empty()) return;
    // The closest cell depends on where the cells are: lay them out first.
    if (Node* content = scrollViewContent.get()) engine::forceLayout(*content);
    if (Node* cell = GetCellAtSnapPoint()) SnapToCell(cell, animate);
}

void ItemsListVC::SnapToCell(Node* cell, bool animate) {
    engine::ScrollRect* scroll = ScrollRect();
    Node* snap = snapRect.get();
    if (!scroll || !snap || !cell) return;
    Node& view = scroll->node();
    // Brings the layout up to date first, since the positions below are measured from it.
    engine::forceLayout(view);
    Vec2 p = view.worldToLocal(snap->worldPosition());
    const engine::RectTransform& r = view.rectValue();
    engine::Rect own = view.ownRect();
    // The local point counts from the view's pivot; this makes it count from the top-left corner,
    // y up. In a view of 600 by 400 with a centred pivot, a snap point in the middle is (0, 0)
    // locally and gives (300, -200).
    Vec2 offset{p.x + r.pivot.x * own.width, p.y + (r.pivot.y - 1.0f) * own.height};
    ScrollRectExtensions::ScrollTo(*scroll, *cell, animate, offset);
}

void ItemsListVC::ScrollToCellAtIndex(int index, bool animate) {
    engine::ScrollRect* scroll = ScrollRect();
    Node* cell = CellAtIndex(index);
    // A zero offset aims at the view's top-left corner, where SnapToCell would aim at the snap
    // point.
    if (scroll && cell) ScrollRectExtensions::ScrollTo(*scroll, *cell, animate, {0, 0});
}

Node* ItemsListVC::InstantiateFooter(const engine::Prefab& footerTemplate) {
    Node* content = scrollViewContent.get();
    if (!footerTemplate || !content) return nullptr;
    return &footerTemplate(*content);
}

void ItemsListVC::CenterEdgeCells() {
    if (!centerEdgeCells || cells.empty()) return;
    engine::ScrollRect* scroll = ScrollRect();
    Node* content = scrollViewContent.get();
    Node* first = cells.front().get();
    Node* last = cells.back().get();
    if (!scroll || !content || !first || !last) return;
    // Cell sizes come from the layout: bring it up to date (the paddings are set afterwards and
    // laid out in the next pass).
    engine::forceLayout(scroll->node());
    engine::Rect view = scroll->node().ownRect();
    // Halves to the even neighbour (the default rounding mode).
    auto half = [](float free) { return static_cast<int>(std::nearbyint(free / 2.0f)); };
    if (scroll->horizontal) {
        auto* group = content->getComponent<engine::HorizontalLayoutGroup>();
        if (!group) {
            engine::Log::error("Tried to center edge cells horizontally but HorizontalLayoutGroup can't be found.");
            return;
        }
        // A view 1000 wide and a first cell of 300 give a left padding of 350, enough for that
        // cell to rest in the middle. Free space of 5 gives 2 and of 7 gives 4; a cell wider than
        // the view gives a negative padding.
        group->padding.left = half(view.width - first->ownRect().width);
        group->padding.right = half(view.width - last->ownRect().width);
    } else {
        auto* group = content->getComponent<engine::VerticalLayoutGroup>();
        if (!group) {
            engine::Log::error("Tried to center edge cells vertically but VerticalLayoutGroup can't be found.");
            return;
        }
        group->padding.top = half(view.height - first->ownRect().height);
        group->padding.bottom = half(view.height - last->ownRect().height);
    }
    // The paddings were written straight into the group's fields, so the layout has to be told
    // that it is out of date.
    content->markLayoutDirty();
}

void ItemsListVC::OnBeginDrag(engine::PointerEventData&) {
    // Stops a scroll animation still running, which would pull the content against the finger.
    if (Node* content = scrollViewContent.get()) engine::tweens().kill(*content, engine::TweenEnd::Drop);
    isDragging = true;
    // Arms the start signal: update reports a start only after a drag, so movement without one
    // does not count.
    dragBegan = true;
}

void ItemsListVC::OnEndDrag(engine::PointerEventData&) { isDragging = false; }

void ItemsListVC::update() {
    engine::ScrollRect* scroll = ScrollRect();
    if (!scroll) return;
    Vec2 v = scroll->velocity();
    if (isScrolling) {
        // A finger holding the list still also brings the velocity to zero; that is no stop until
        // it lets go.
        if (isDragging) return;
        // Both axes must be slow: with a threshold of 10, a velocity of (3, -40) still counts as
        // scrolling.
        if (std::fabs(v.x) <= stopVelocityThreshold && std::fabs(v.y) <= stopVelocityThreshold) {
            isScrolling = false;
            scroll->StopMovement();
            engine::Log::message("Scroll stopped");
            // Listeners hear of the stop before the snap begins, so they find the list where it
            // came to rest.
            ListDidStopScrolling.emit(*this);
            SnapToClosestCell(true);
        }
    } else if (dragBegan && (v.x != 0 || v.y != 0)) {
        // The list has really moved since the drag began; a touch that moves nothing gives no
        // start. Clearing dragBegan keeps the same drag from giving a second one.
        isScrolling = true;
        dragBegan = false;
        engine::Log::message("Scroll started");
        ListDidStartScrolling.emit(*this);
    }
}

} // namespace game
