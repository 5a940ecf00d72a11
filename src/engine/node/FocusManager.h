#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class EventSystem;
class FocusScope;
class Node;
class World;
struct FrameInput;

enum class FocusDirection { Left, Right, Up, Down };

// Keyboard focus over the buttons of the user interface, so that every screen can be played
// with Tab, the arrows and Enter. Owned by the backend beside the event system, one per world;
// the backend calls process() in the input phase, after the pointer events.
//
// The active layer is the topmost open FocusScope (a popup), else the whole scene. Its
// controls are found, not listed: every node with an enabled, interactable Button that is
// active, visible (no CanvasGroup above fades it out or lets pointers through) and that a tap
// at its centre would reach, or that lies in a scroll view and could be scrolled to. Order:
// Focusable::tabOrder, then reading order.
//
//   key            | ring hidden                      | ring shown
//   ---------------|----------------------------------|------------------------------------------
//   Tab / Shift+Tab| shows the ring on the layer's    | next / previous control, wrapping
//                  | remembered control, else the     |
//                  | one marked Focusable::startHere  |
//                  | else the first (last with Shift) |
//   arrows         | as Tab                           | nearest control in that direction (none
//                  |                                  | there: focus stays); inside a FocusPath
//                  |                                  | the next or previous one along it
//   Enter / Space  | left to the scene (the board)    | presses the control as a tap does (the same
//                  |                                  | handlers, sounds and analytics); the key is
//                  |                                  | taken from the frame's input
//                  | either way, in a popup with no control: FocusScope::onEmptyActivate
//   Escape         | left alone (the back key)        | left alone
//   a pointer goes down, or text is typed: the ring hides; focus is kept for the next key.
//
// A scene that loads while the ring shows starts where Tab would; a control marked to start on
// that comes up later takes the focus over until a key moves it. Enter on a control that the press switches off (a letter taken) moves the focus
// on to the next control. Off to the side, an arrow prefers what shows over a control only a
// sideways scroll would bring in (a carousel's next card). Each open layer remembers
// its own focus: a popup that opens starts where Tab would (the ring stays as it was), and
// when it closes the focus is again the control that had it below (the one that opened it). A focused control that goes away or is switched off drops
// the focus of its layer (Enter presses nothing); the next key starts where Tab would.
// The focused control is scrolled into view in every scroll view above it.
class FocusManager {
public:
    FocusManager();
    ~FocusManager();
    FocusManager(const FocusManager&) = delete;
    FocusManager& operator=(const FocusManager&) = delete;

    // The newest live focus manager, or null.
    static FocusManager* current();

    // Input phase: follows the open layers, then takes the navigation keys of `input`.
    void process(World& world, FrameInput& input);

    // Raised when the focus moves to another control (also into and out of a popup), with the
    // control's spoken label. Only while the ring is shown: a touch player hears nothing new.
    Signal<const std::string&> focusChanged;

    // The focused control of the active layer, or null.
    Node* focused() const;
    bool ringVisible() const { return ringVisible_; }
    // The ring's rectangle in window pixels (around the focused control), when shown.
    std::optional<Rect> ringRect() const;

    // What the keys do, for tests and callers other than the frame's input. Each shows the ring.
    void next(World& world);
    void previous(World& world);
    void move(World& world, FocusDirection direction);
    // Presses the focused control as a tap would; false when nothing is focused or it cannot
    // be reached.
    bool activate(World& world);
    // Focuses `control` (a node with a Button in the active layer); false when it is not one.
    bool focus(World& world, Node& control);
    void hideRing() { ringVisible_ = false; }

    // The controls of the active layer in Tab order, and that layer (null: the scene).
    std::vector<Node*> focusOrder(World& world);
    Node* activeLayer(World& world);

    // What a screen reader says for a control: its Focusable label, else the text of the
    // labels below it, joined by spaces.
    static std::string spokenLabel(const Node& control);

private:
    struct Layer {
        WeakRef<Node> scope;   // null: the scene
        WeakRef<Node> focus;   // this layer's focused control
        bool focusedOnce = false;
        bool startedByItself = false;  // the focus is where the layer started, no key moved it
    };
    void followLayers(World& world);
    Layer& top() { return layers_.back(); }
    void setFocus(World& world, Node* control);
    void step(World& world, int by);
    void scrollIntoView(Node& control);

    std::vector<Layer> layers_;
    bool ringVisible_ = false;
    WeakRef<Node> lastAnnounced_;
    WeakRef<Node> sceneMarker_;  // the loaded scene's first object: a new one is a new scene
};

} // namespace engine
