/*
 * Drives a snapping list of cells inside a real scroll view and checks where its content ends up
 * after reloads, drags, snaps and scroll calls. Tests set the fixture's fields first and then call
 * build(), which registers and loads a scene whose callbacks read those fields and count the
 * list's start and stop events. Positions depend on layout, so the checks either step frames or
 * force a layout before they measure. Distances are compared with a small tolerance, half a unit
 * in most places.
 */
#include "engine/core/Log.h"
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/ContentSizeFitter.h"
#include "engine/node/HorizontalLayoutGroup.h"
#include "engine/node/Image.h"
#include "engine/node/Layout.h"
#include "engine/node/LayoutElement.h"
#include "engine/node/Node.h"
#include "engine/node/ScrollRect.h"
#include "engine/node/VerticalLayoutGroup.h"
#include "engine/scene/SceneRegistry.h"
#include "support/TestApp.h"
#include "ui/ItemsListVC.h"
#include "ui/ScrollRectExtensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using engine::Node;
using engine::Vec2;
using game::ItemsListVC;
using testing_support::TestApp;

namespace {

// A horizontal list across a 1080 x 1920 screen: the view is 1080 x 600 in the middle, cells
// are 600 wide with 40 between them, the snap point is the view's centre.
struct ListFixture : ::testing::Test {
    TestApp app;
    // The four pointers below stay null until build() has loaded the scene; the nodes and
    // components belong to the scene.
    ItemsListVC* list = nullptr;
    engine::ScrollRect* scroll = nullptr;
    Node* content = nullptr;
    // Read again on each reload through the callback given to Setup, so a test may change it after
    // build() and call ReloadCells.
    int count = 5;
    std::vector<int> skipped;  // indexes the factory leaves out
    int starts = 0, stops = 0;
    std::vector<int> stopSnapIndexes;
    // The cell's length along the scroll axis: it is used as the height when vertical is set.
    float cellWidth = 600;
    // This and withGroup are read while the scene is being built, so changing them after build()
    // has no effect on the layout.
    bool vertical = false;
    bool withGroup = true;

    void build() {
        // Only registers the builder; it runs during loadScene below, and that is when the
        // pointers are filled in.
        app.world().scenes().add("List", [this](Node& root) {
            Node& canvas = root.addChild("Canvas");
            canvas.addComponent<engine::Canvas>();
            canvas.addComponent<engine::CanvasScaler>();
            Node& view = canvas.addChild("View");
            view.rect().anchorMin = {0, 0.5f};
            view.rect().anchorMax = {1, 0.5f};
            // The anchors span the full width at mid-height, so the view is as wide as the canvas
            // with nothing added, and exactly 600 high.
            view.rect().sizeDelta = {0, 600};
            view.addComponent<engine::Image>().color = engine::Color(1, 1, 1, 0);
            scroll = &view.addComponent<engine::ScrollRect>();
            scroll->horizontal = !vertical;
            scroll->vertical = vertical;
            Node& c = view.addChild("Content");
            auto& r = c.rect();
            // The content hangs on the edge where the list starts, the left or the top, with its
            // pivot there too, so it grows away from that edge as cells are added.
            r.anchorMin = vertical ? Vec2{0, 1} : Vec2{0, 0};
            r.anchorMax = vertical ? Vec2{1, 1} : Vec2{0, 1};
            r.pivot = vertical ? Vec2{0.5f, 1} : Vec2{0, 0.5f};
            r.sizeDelta = {0, 0};
            if (withGroup) {
                engine::LayoutGroup* g = nullptr;
                if (vertical) g = &c.addComponent<engine::VerticalLayoutGroup>();
                else g = &c.addComponent<engine::HorizontalLayoutGroup>();
                g->spacing = 40;
                // Without this the group could stretch the cells over spare room, and the padding
                // and snap sums rely on their preferred size.
                g->childForceExpandWidth = g->childForceExpandHeight = false;
                g->childAlignment = engine::Alignment::MiddleLeft;
                // Keeps the content as long as its cells: five of 600 with four gaps of 40 make
                // 3160, plus any padding.
                auto& fit = c.addComponent<engine::ContentSizeFitter>();
                (vertical ? fit.verticalFit : fit.horizontalFit) = engine::ContentSizeFitter::FitMode::PreferredSize;
            }
            content = &c;
            scroll->content = &c;
            Node& snap = view.addChild("Snap");
            snap.rect().sizeDelta = {4, 4};
            list = &view.addComponent<ItemsListVC>();
            list->scrollViewContent = &c;
            list->snapRect = &snap;
            list->centerEdgeCells = true;
            // Makes a fresh cell under the given parent. The size is read at that moment, so a new
            // cellWidth applies from the next reload.
            list->registeredCellTemplates["cell"] = [this](Node& parent) -> Node& {
                Node& cell = parent.addChild("Cell" + std::to_string(parent.childCount()));
                cell.addComponent<engine::Image>();
                auto& le = cell.addComponent<engine::LayoutElement>();
                le.preferredWidth = vertical ? 500 : cellWidth;
                le.preferredHeight = vertical ? cellWidth : 500;
                return cell;
            };
            // The first callback gives the number of items and the second makes the cell for one
            // item; a null return leaves that item out of the list.
            list->Setup([this](ItemsListVC&) { return count; },
                        [this](int index, ItemsListVC& l) -> Node* {
                            for (int s : skipped)
                                if (s == index) return nullptr;
                            Node* cell = l.DequeueReusableCellForIdentifier("cell");
                            // Named after the item's index and not the cell's position, so a test
                            // can tell the two apart when items are skipped.
                            if (cell) cell->setName("Item" + std::to_string(index));
                            return cell;
                        });
            static_cast<void>(list->ListDidStartScrolling.connect([this](ItemsListVC&) { ++starts; }));
            static_cast<void>(list->ListDidStopScrolling.connect([this](ItemsListVC& l) {
                ++stops;
                // Recorded while the stop event is being raised, so a test can compare the cell
                // announced then with the one that finally stands at the snap point.
                stopSnapIndexes.push_back(l.IndexOfCell(l.GetCellAtSnapPoint()));
            }));
        });
        app.loadScene("List");
        app.step();
        list->ReloadCells();
        // Two frames let the removed cells go and the new ones be laid out before a test measures
        // anything.
        app.step(2);
    }

    // The distance from the snap point to the centre of the cell nearest it, in canvas units.
    float snapError() {
        // A snap or reload may have left the layout out of date, so it is brought up to date here
        // without stepping a frame, which would also advance an animation.
        engine::forceLayout(*content);
        Node* cell = list->GetCellAtSnapPoint();
        Vec2 snap = list->snapRect->worldPosition();
        // With no cell at all the distance is huge, so a check for a small error fails instead of
        // reading a null node.
        return cell ? (cell->worldRect().center() - snap).length() : 1e9f;
    }
};

} // namespace

TEST_F(ListFixture, CellsTheFactoryLeavesOutAreNotCounted) {
    skipped = {1, 3};
    build();
    // Items 0, 2 and 4 remain and are numbered 0, 1 and 2, so an index into the list is not the
    // item's index once something is skipped.
    ASSERT_EQ(list->CellsCount(), 3);
    EXPECT_EQ(list->CellAtIndex(0)->name(), "Item0");
    EXPECT_EQ(list->CellAtIndex(1)->name(), "Item2");
    EXPECT_EQ(list->CellAtIndex(2)->name(), "Item4");
    EXPECT_EQ(list->CellAtIndex(3), nullptr);
    EXPECT_EQ(list->CellAtIndex(-1), nullptr);
    EXPECT_EQ(list->IndexOfCell(content->find("Item4")), 2);
    // A node that is not a cell and a null pointer both give -1, just as an index outside the list
    // gives null.
    EXPECT_EQ(list->IndexOfCell(list->snapRect.get()), -1);
    EXPECT_EQ(list->IndexOfCell(nullptr), -1);
}

TEST_F(ListFixture, ReloadingBuildsEveryCellAnewAndAMissingTemplateIsReported) {
    build();
    ASSERT_EQ(list->CellsCount(), 5);
    count = 3;
    list->ReloadCells();
    // The count changes at once, while the old nodes leave the content only when the frame ends;
    // until then childCount is not the number of cells.
    EXPECT_EQ(list->CellsCount(), 3);
    app.step();
    EXPECT_EQ(content->childCount(), 3u) << "the old cells are gone by the end of the frame";

    engine::Log::Capture log;
    EXPECT_EQ(list->DequeueReusableCellForIdentifier("nope"), nullptr);
    EXPECT_TRUE(log.contains("Failed to find cell with reusable id: nope"));
    // An empty factory is accepted and makes no footer.
    EXPECT_EQ(list->InstantiateFooter({}), nullptr);
    Node* footer = list->InstantiateFooter([](Node& p) -> Node& { return p.addChild("Footer"); });
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->parent(), content);
    EXPECT_EQ(list->CellsCount(), 3) << "a footer is not a cell";
}

TEST_F(ListFixture, EdgeCellsAreCentredWithPaddingRoundedHalfToEven) {
    struct Case {
        float cellWidth;
        int padding;
    };
    // (1080 - 601) / 2 = 239.5 -> 240; (1080 - 603) / 2 = 238.5 -> 238; (1080 - 600) / 2 = 240.
    for (Case c : {Case{601, 240}, Case{603, 238}, Case{600, 240}}) {
        cellWidth = c.cellWidth;
        // The scene is built on the first pass only; later passes change the width and reload,
        // which makes new cells from the same template.
        if (!list) build();
        else {
            list->ReloadCells();
            app.step(2);
        }
        list->CenterEdgeCells();
        auto* g = content->getComponent<engine::HorizontalLayoutGroup>();
        EXPECT_EQ(g->padding.left, c.padding) << c.cellWidth;
        EXPECT_EQ(g->padding.right, c.padding) << c.cellWidth;
    }
}

TEST_F(ListFixture, CentringWithoutTheLayoutGroupIsReported) {
    withGroup = false;
    build();
    // Capture starts after the build, so the message must come from the call below.
    engine::Log::Capture log;
    list->CenterEdgeCells();
    EXPECT_TRUE(log.contains("Tried to center edge cells horizontally but HorizontalLayoutGroup can't be found."));
}

TEST_F(ListFixture, AFlingEndsWithOneStopAndASnapToTheNearestCell) {
    build();
    list->SnapToCellAtIndex(0, false);
    app.step();
    EXPECT_LT(snapError(), 0.5f);
    // A pull of 600 to the left, a little less than one cell with its gap (640), with the speed of
    // the drag carrying the list on.
    app.drag({900, 960}, {300, 960}, 6);
    EXPECT_EQ(starts, 1);
    ASSERT_TRUE(app.stepUntil([&] { return stops > 0; }, 400));
    // Half a second more lets the snap finish and would bring to light a second start or stop
    // raised by the snap itself.
    app.step(30);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(list->IsScrolling());
    EXPECT_GT(stopSnapIndexes[0], 0) << "the fling moved the list on";
    EXPECT_EQ(list->IndexOfCell(list->GetCellAtSnapPoint()), stopSnapIndexes[0]) << "the stop reports the cell it snaps to";
    EXPECT_LT(snapError(), 0.5f) << "a cell stands at the snap point";
}

TEST_F(ListFixture, ADragThatNeverMovesTheContentRaisesNoStart) {
    build();
    Vec2 before = content->anchoredPosition();
    // Across the list's axis: the drag begins, but a horizontal list does not move.
    app.drag({540, 800}, {540, 1100}, 6);
    app.step(30);
    EXPECT_EQ(content->anchoredPosition(), before);
    // A start is tied to movement of the content and not to the finger, and without a start there
    // must be no stop either.
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(stops, 0);
}

TEST_F(ListFixture, SnappingPutsTheCellAtTheSnapPointAtOnceOrOverAFifthOfASecond) {
    build();
    list->SnapToCellAtIndex(3, false);
    // No frame is stepped in between, so the jump has to be complete when the call returns.
    EXPECT_EQ(list->IndexOfCell(list->GetCellAtSnapPoint()), 3);
    EXPECT_LT(snapError(), 0.5f);

    list->SnapToCellAtIndex(1, true);
    // Cell 3 to cell 1 is 1280 units. After 3 frames (0.05 s) the list is still moving, and after
    // 15 (0.25 s) the fifth of a second is over.
    app.step(3);
    EXPECT_GT(snapError(), 5.0f) << "still on its way";
    app.step(12);
    EXPECT_EQ(list->IndexOfCell(list->GetCellAtSnapPoint()), 1);
    EXPECT_LT(snapError(), 0.5f);

    list->SnapToCellAtIndex(9, false);  // no such cell: nothing moves
    EXPECT_EQ(list->IndexOfCell(list->GetCellAtSnapPoint()), 1);
}

TEST_F(ListFixture, ScrollToPlacesTheCellPivotAtTheViewsTopLeftOffset) {
    build();
    Node* cell = list->CellAtIndex(2);
    // The offset counts from the view's top left corner with y pointing up, so it means 100 to the
    // right and 300 down. Only the x part is used by a horizontal list.
    game::ScrollRectExtensions::ScrollTo(*scroll, *cell, false, {100, -300});
    engine::forceLayout(*content);
    Node& view = scroll->node();
    engine::Rect own = view.ownRect();
    Vec2 p = view.worldToLocal(cell->worldPosition());
    // Measured in the view's own coordinates, where own.x is its left edge, so the result does not
    // depend on where the view lies on the screen.
    EXPECT_NEAR(p.x, own.x + 100, 0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.01f) << "a horizontal list keeps its y";
}

TEST_F(ListFixture, MoveToVisibleLeavesAVisibleCellAndStopsAtTheContentsEdge) {
    build();
    list->SnapToCellAtIndex(0, false);
    Vec2 start = content->anchoredPosition();
    // Cell 0 stands in the middle, wholly inside: nothing moves.
    game::ScrollRectExtensions::MoveToVisible(*scroll, *list->CellAtIndex(0), false);
    EXPECT_EQ(content->anchoredPosition(), start);
    // The last cell is out of view: it comes in, but the content's end never passes the view's.
    game::ScrollRectExtensions::MoveToVisible(*scroll, *list->CellAtIndex(4), false);
    engine::forceLayout(*content);
    // The scroll view's bounds are refreshed by hand, because no frame is stepped after the move
    // and old values would be compared otherwise.
    scroll->updateBounds();
    // Equal right edges mean that the list went as far as it can and no farther, so no empty space
    // shows past the content.
    EXPECT_NEAR(scroll->contentBounds().xMax(), scroll->viewBounds().xMax(), 0.5f);
    engine::Rect cellWorld = list->CellAtIndex(4)->worldRect();
    engine::Rect viewWorld = scroll->node().worldRect();
    EXPECT_GE(cellWorld.x, viewWorld.x - 0.5f);
    EXPECT_LE(cellWorld.xMax(), viewWorld.xMax() + 0.5f);
}
