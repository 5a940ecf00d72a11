#include "board/LetterSetSwipe.h"

#include "board/LetterRowVC.h"
#include "engine/node/Node.h"
#include "ui/UIGesturesDetector.h"

namespace game {

LetterSetSwipe& LetterSetSwipe::Attach(engine::Node& set, LetterRowVC* row) {
    auto& detector = set.addComponent<UIGesturesDetector>();
    detector.swipeTreshold = kSwipeTreshold;
    // Without a scene camera (the board on its own) the view is the one the game scene's camera
    // gives, so a swipe is as long either way.
    detector.cameraOrthographicSize = kViewHalfHeight;
    auto& swipe = set.addComponent<LetterSetSwipe>();
    swipe.letterRow = row;
    detector.SetDelegate(&swipe);
    return swipe;
}

void LetterSetSwipe::SwipeWasDetected(IGesturesDetector& sender) {
    if (sender.GetSwipeDirection().x == 0) return;  // up or down
    if (LetterRowVC* row = letterRow.get()) row->TryShuffleLetters();  // ignored while a shuffle runs
}

} // namespace game
