#pragma once
#include "engine/core/Object.h"
#include "engine/node/Component.h"

#include <string>
#include <string_view>

namespace game {

class GameSC;

// The desktop keyboard in the game scene: a typed letter picks the first letter of the set
// (left to right) that matches it by the content language's case rules, Backspace gives back
// the last letter of the input, Enter submits (as a tap on the mascot), Space shuffles, and
// Escape is the back key. Letters, Backspace, Enter and Space do nothing while touches are
// blocked or a popup of the main stack is open, as taps on the board would not reach it.
// A refused word stays in the input so it can be corrected: Backspace edits it, but a typed
// letter starts a new word, as typing over a selection does; a typist would otherwise build
// the next word onto the refused one.
class GameKeyboardInput : public engine::Behaviour {
public:
    engine::WeakRef<GameSC> gameSC;

    // The same actions, for callers other than the frame's input.
    void TypeLetter(std::string_view character);
    void GiveBackLastLetter();

protected:
    void update() override;

private:
    bool BoardTakesInput() const;
    void ClearRefusedInput();

    // The input as Enter left it when the word was refused; empty once the player edits it.
    std::string refusedInput_;
};

} // namespace game
