#pragma once
#include "engine/core/Object.h"
#include "engine/node/Component.h"

#include <functional>
#include <string>

namespace engine {

class Graphic;
class Node;

// Keyboard focus settings of one control (a node with a Button). Without one a button is still
// focusable, in reading order, and speaks the text of its labels.
class Focusable : public Component {
public:
    // What a screen reader says for the control; empty: the text of the labels below it. Icon
    // buttons give one here, looked up when asked so that it follows the language.
    std::function<std::string()> label;
    // Tab order within the layer: lower first, equal ones in reading order (top to bottom, then
    // left to right). For places where reading order is wrong, such as a path of levels.
    int tabOrder = 0;
    // Left out of Tab and the arrows (a control that only mirrors another).
    bool skip = false;
    // Where a layer without focus starts, rather than its first control: the map's current
    // level, the first letter of a level's set. One that comes up after the layer's first
    // control takes the focus over until the player moves it.
    bool startHere = false;
    // A control without a Button that takes its taps itself (a letter tile): focusable while
    // this says so, and Enter taps it. Asked about the node it sits on, so a copy of the
    // control, which lacks the tile's own behaviour, can say no.
    std::function<bool(const Node&)> takesTaps;

    std::unique_ptr<Component> clone() const override {
        auto c = std::make_unique<Focusable>();
        c->label = label;
        c->tabOrder = tabOrder;
        c->skip = skip;
        c->startHere = startHere;
        c->takesTaps = takesTaps;
        return c;
    }
};

// The controls below it lie along a path (the levels of a map, which winds): the arrows step
// along it in Tab order, Up and Right forward, Down and Left back, rather than to the nearest
// control on the screen, which on a winding path may skip a level.
class FocusPath : public Component {};

// A layer that keeps keyboard focus while it is open: a popup. While the topmost open scope is
// shown, Tab and the arrows reach only its controls; when it closes, focus goes back to the
// control that had it in the layer below. Open = `open` set, the node active, not being
// destroyed and not faded to nothing.
class FocusScope : public Component {
public:
    FocusScope();
    ~FocusScope() override;
    // Cleared when the layer starts to go away (a popup hiding): focus leaves it at once.
    bool open = true;
    // Enter or Space on the layer while it has no control to focus: what a tap on its
    // background does (a message that closes on any tap). Empty: the keys go on to the scene.
    std::function<void()> onEmptyActivate;

    // The backdrop that keeps taps from the layers below: from now on the scope is a layer only
    // while it takes taps (a bubble that lets play go on under it holds no focus).
    void holdFocusWhileTaking(Graphic& backdrop);
    // Open and, when it has a backdrop, the backdrop takes taps.
    bool holdsFocus() const;

private:
    WeakRef<Graphic> backdrop_;
    bool gated_ = false;
};

} // namespace engine
