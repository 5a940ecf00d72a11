#include "board/LetterSetSwipe.h"

#include "board/LetterRowVC.h"
#include "engine/node/Node.h"
#include "engine/node/PointerEventData.h"

#include <cmath>

namespace game {

void LetterSetSwipe::OnBeginDrag(engine::PointerEventData& e) {
    // From where the finger went down: the drag threshold has already eaten some travel.
    engine::PointerEventData down = e;
    down.position = e.pressPosition;
    start_ = down.canvasPosition(node());
    dragging_ = true;
    used_ = false;
}

void LetterSetSwipe::OnDrag(engine::PointerEventData& e) {
    if (!dragging_ || used_) return;
    const engine::Vec2 now = e.canvasPosition(node());
    const float dx = now.x - start_.x;
    const float dy = now.y - start_.y;
    if (std::abs(dx) < shuffleDistance || std::abs(dx) < std::abs(dy)) return;
    used_ = true;
    LetterRowVC* row = letterRow.get();
    if (row) row->TryShuffleLetters();  // ignored while a shuffle runs
}

void LetterSetSwipe::OnEndDrag(engine::PointerEventData&) { dragging_ = false; }

} // namespace game
