#pragma once
#include "engine/core/Math.h"
#include "engine/node/PointerEventData.h"

#include <map>
#include <vector>

namespace engine {

class Canvas;
class Node;
class World;
struct FrameInput;
struct ScrollEvent;

// Turns the frame's pointer events into handler calls (EventHandlers.h) on the nodes under the
// pointers. Owned by the backend, one per world; the backend calls process() in the input
// phase. Multi-touch: every pointer id has its own state.
//
// Hit test (raycast): canvases in reverse drawing order, and in each canvas the nodes in
// reverse tree order (last child first, children before their parent); the first node with an
// enabled Graphic whose raycastTarget is set and whose rectangle contains the point wins.
// Skipped: inactive nodes; subtrees whose CanvasGroup alpha is 0 or that lie under a
// CanvasGroup with blocksRaycasts false (up to one with ignoreParentGroups); points outside a
// RectMask2D above the node; nodes scaled to nothing. A scroll view's viewport counts as hit
// (behind its children) without a Graphic of its own.
//
// "Handler of kind K for node N" = the first of N, N's parent, ... that has an active, enabled
// component implementing K; every such component on that node is called, in component order.
//
// Frame by frame, for one pointer (D = threshold, pixelDragThreshold):
//
//   event                 | calls                                              | state after
//   ----------------------|----------------------------------------------------|--------------------------------
//   Down at p, hit H      | Exit on entered nodes no longer under p, Enter on   | pressed; press = down handler
//                         | H and its parents newly entered; Down on the down   | of H, else click handler of H;
//                         | handler of H; InitializePotentialDrag on the drag   | drag = drag handler of H;
//                         | handler of H                                        | eligibleForClick
//   Move, not yet dragging| Exit / Enter as the pointer crosses nodes;          | dragging once moved >= D pixels
//                         | when |p - pressPosition| >= D: BeginDrag on drag    | from pressPosition
//   Move, dragging        | when drag != press: Up on press (once), the press   | press cleared, no click
//                         | loses its click; Drag on drag (also in the move      | can follow
//                         | that began it)                                      |
//   Up at p, hit H        | (a Move to p first if p changed) Up on press;       | released, no state left;
//                         | Click on press when press == click handler of H     | a click only when released
//                         | and still eligible; EndDrag on drag when dragging;  | over the node it pressed
//                         | Exit on every entered node                          |
//   Move without a press  | Exit / Enter only (mouse hover)                     | hover state kept
//   Wheel at p, hit H     | Scroll on the scroll handler of H (after the frame's | unchanged
//                         | pointer events; pressed or not)                      |
//
// A press captures the pointer: Up and Drag go to the nodes chosen at Down (or at BeginDrag),
// wherever the pointer is, and a node that dies meanwhile just drops out. A second Down of an
// id that is already down first releases it. A double click: clickCount counts clicks less than
// 0.3 s apart (unscaled time).
class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The newest live event system, or null.
    static EventSystem* current();

    // Distance in window pixels a pressed pointer must move before its press becomes a drag
    // (scrollRectDragBeginTreeshold; scenes set it when they start).
    int pixelDragThreshold = 10;

    // Input phase: lays the trees out (so hits see what the player sees), then delivers the
    // pointer events of `input` in order.
    void process(World& world, const FrameInput& input, Vec2 screenPixels);

    // Topmost hit node at a window pixel, or null.
    Node* raycast(World& world, Vec2 screenPixel) const;
    // Every hit node at the pixel, topmost first.
    std::vector<Node*> raycastAll(World& world, Vec2 screenPixel) const;

    // A press and release at once at a window pixel: a whole tap in one call, through the same
    // handlers as a finger's (the keyboard's Enter on a focused control). The pointer id must
    // not be one the backend uses.
    void tap(World& world, Vec2 screenPixel, int pointerId);

    // State of a pointer that is down or hovering, or null. Valid until the next process().
    const PointerEventData* pointer(int id) const;
    bool anyPointerPressed() const;
    // Releases every pointer without clicks (Up and EndDrag are still sent): a scene change or
    // a lost window focus.
    void cancelAll();

private:
    struct PointerState {
        PointerEventData data;
        std::vector<WeakRef<Node>> hovered;  // entered nodes, deepest first
    };
    // Outlives the pointer's state (a finger's state goes with its release), for counting
    // quick clicks.
    struct LastPress {
        WeakRef<Node> node;
        float time = 0;
        int count = 0;
    };
    void down(World& world, int id, Vec2 p);
    void move(World& world, int id, Vec2 p);
    void up(World& world, int id, Vec2 p);
    void scroll(World& world, const ScrollEvent& e);
    void release(PointerState& s, Node* hit, bool allowClick);
    void handleEnterExit(PointerState& s, Node* newEnter);

    // std::map: references stay valid while handlers run and other pointers are added.
    std::map<int, PointerState> pointers_;
    std::map<int, LastPress> lastPress_;
    int dispatching_ = 0;  // inside process(): pointer states are not erased
};

} // namespace engine
