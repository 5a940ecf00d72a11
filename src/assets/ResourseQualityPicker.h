#pragma once
#include "engine/core/Signal.h"
#include "engine/node/Component.h"

namespace game {

// Swaps its picture to the larger-resolution copy chosen by SpritesManager when the screen
// needs one: when its scene starts, and again after every ResolutionDidChange (a window moved to
// another screen). Does nothing while SpritesManager keeps the small pictures.
class ResourseQualityPicker : public engine::Behaviour {
public:
    bool isUIObject = true;

    // Applies the choice now; true when it swapped the picture.
    bool Pick();

protected:
    void start() override;

private:
    engine::ScopedConnection resized_;
};

} // namespace game
