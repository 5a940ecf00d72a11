#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"
#include "engine/node/EventHandlers.h"
#include "engine/node/Node.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class ScrollRect;
struct PointerEventData;
} // namespace engine

namespace game {

// A scrolling list built all at once from a data source: an item count and a cell factory.
// Put it on the node of a ScrollRect (it reads the scroll view's velocity and drag state, and
// takes the drag begin and end the scroll view gets). Cells are never recycled: every reload
// builds all cells anew from the registered templates.
//
// Scrolling state, frame by frame (update):
//   state        | condition                                         | then
//   -------------|---------------------------------------------------|--------------------------------------
//   scrolling    | still dragging                                    | nothing
//   scrolling    | released, |vx| and |vy| <= stopVelocityThreshold  | stop the scroll view, log "Scroll
//                |                                                   | stopped", ListDidStopScrolling, snap
//                |                                                   | to the closest cell (animated)
//   not scrolling| a drag began and the scroll view has a velocity    | log "Scroll started",
//                |                                                   | ListDidStartScrolling
// A drag that never moves the content gives the scroll view no velocity, so no start event.
//
// Positions: the snap point is snapRect's pivot; a cell's centre is the centre of its
// rectangle. Both are compared in the content's own space, so the content's pivot and anchors
// do not matter.
class ItemsListVC : public engine::Behaviour, public engine::IBeginDragHandler, public engine::IEndDragHandler {
public:
    static constexpr float kScrollDuration = 0.2f;

    // The list is alive during each call. The factory returns a cell it made through
    // DequeueReusableCellForIdentifier (or null to leave the index out); the pointer is not kept.
    using ItemsCountDelegate = std::function<int(ItemsListVC&)>;
    using SetupCellForIndexDelegate = std::function<engine::Node*(int index, ItemsListVC&)>;

    // Scene values.
    engine::WeakRef<engine::Node> scrollViewContent;
    std::map<std::string, engine::Prefab> registeredCellTemplates;
    float stopVelocityThreshold = 50;  // content units per second
    bool centerEdgeCells = false;
    engine::WeakRef<engine::Node> snapRect;  // null: no snapping

    // Raised with the list; listeners connect with scoped holders owned by their component.
    engine::Signal<ItemsListVC&> ListDidStartScrolling;
    engine::Signal<ItemsListVC&> ListDidStopScrolling;

    void Setup(ItemsCountDelegate itemsCountDelegate, SetupCellForIndexDelegate setupCellForIndexDelegate);
    // ClearCells, then one factory call per index in order; then CenterEdgeCells.
    void ReloadCells();
    // Destroys every child of the content (removed at the end of the frame) and forgets the cells.
    void ClearCells();
    // A new instance of the template registered under `cellIdentifier`, last child of the
    // content; null (with an error line) when there is none.
    engine::Node* DequeueReusableCellForIdentifier(const std::string& cellIdentifier);
    // Cells that exist, in build order. Pointers are valid during the current call.
    engine::Node* CellAtIndex(int index) const;
    int IndexOfCell(const engine::Node* cell) const;  // -1 when not a cell of this list
    int CellsCount() const;
    // The cell whose centre is nearest the snap point (the first of equals); null without cells
    // or without snapRect.
    engine::Node* GetCellAtSnapPoint() const;
    void SnapToCellAtIndex(int index, bool animate);
    void SnapToClosestCell(bool animate);
    // Puts the cell's pivot at the view's top-left corner.
    void ScrollToCellAtIndex(int index, bool animate);
    // An instance inside the content (after the cells), or null for no template.
    engine::Node* InstantiateFooter(const engine::Prefab& footerTemplate);
    // With centerEdgeCells: pads the content's layout group so the first and the last cell can
    // stand in the middle of the view.
    void CenterEdgeCells();

    bool IsScrolling() const { return isScrolling; }
    engine::ScrollRect* ScrollRect() const;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

protected:
    void awake() override;
    void update() override;

private:
    void SnapToCell(engine::Node* cell, bool animate);

    std::vector<engine::WeakRef<engine::Node>> cells;
    ItemsCountDelegate itemsCountDelegate;
    SetupCellForIndexDelegate setupCellForIndexDelegate;
    mutable engine::WeakRef<engine::ScrollRect> scrollRect;
    bool isScrolling = false;
    bool isDragging = false;
    bool dragBegan = false;
};

} // namespace game
