#pragma once
#include "engine/node/Component.h"

namespace game {

// Makes its picture cover its parent at the picture's own proportions: the aspect-ratio fitter
// on its node envelops the parent with the sprite's width / height. Acts when its scene starts;
// a sprite whose size is not known yet (its atlas still loading) is measured again each frame
// until it is.
class ImageFitter : public engine::Behaviour {
public:
    // True once the ratio has been set.
    bool Fit();

protected:
    void start() override { fitted_ = Fit(); }
    void update() override {
        if (!fitted_) fitted_ = Fit();
    }

private:
    bool fitted_ = false;
    bool reported_ = false;
};

} // namespace game
