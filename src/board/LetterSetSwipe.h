#pragma once
#include "engine/core/Object.h"
#include "engine/node/Component.h"
#include "ui/IGesturesDetector.h"

namespace engine {
class Node;
}

namespace game {

class LetterRowVC;
class UIGesturesDetector;

// A swipe across the letter set shuffles it, as the shuffle button does. A UIGesturesDetector
// on the set tells it of swipes; the set's tray lies under the letters, and a drag that starts
// on a letter is handed on to what lies below (a letter takes taps, not drags), so a finger
// sliding along the letters picks none and shuffles once. Only a sideways swipe shuffles.
class LetterSetSwipe : public engine::Behaviour, public IGesturesDetectorDelegate {
public:
    // More than a letter's width on a phone held upright, so a wobbly tap is no swipe; in the
    // main camera's world units (its view is 3.2 units high).
    static constexpr float kSwipeTreshold = 0.3f;
    static constexpr float kViewHalfHeight = 1.6f;

    engine::WeakRef<LetterRowVC> letterRow;  // the set it shuffles

    // Puts the detector and this delegate on `set`.
    static LetterSetSwipe& Attach(engine::Node& set, LetterRowVC* row);

    void SwipeWasDetected(IGesturesDetector& sender) override;
    void TapWasDetected(IGesturesDetector&) override {}
    void TouchStarted(IGesturesDetector&, engine::Vec3) override {}
    void TouchMoved(IGesturesDetector&, engine::Vec3) override {}
    void TouchFinished(IGesturesDetector&, engine::Vec3) override {}
};

} // namespace game
