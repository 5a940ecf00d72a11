#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/node/Component.h"
#include "engine/node/EventHandlers.h"

namespace game {

class LetterRowVC;

// A swipe across the letter set shuffles it, as the shuffle button does. It sits on the set
// itself, whose tray lies under the letters: a drag that starts on a letter is handed on to
// what lies below (a letter takes taps, not drags), so a finger sliding along the letters
// picks none and shuffles once.
class LetterSetSwipe : public engine::Behaviour,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
public:
    engine::WeakRef<LetterRowVC> letterRow;  // the set it shuffles
    // Horizontal travel, in canvas units, that makes a swipe: more than one letter's width,
    // so a wobbly tap is no swipe.
    float shuffleDistance = 170.0f;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    engine::Vec2 start_{0, 0};
    bool dragging_ = false;
    bool used_ = false;  // one shuffle per swipe
};

} // namespace game
