#pragma once
#include "engine/node/Component.h"

namespace game {

// Keeps the game's content clear of the bottom banner: its node (stretched over its parent)
// leaves a band at the bottom as tall as the banner. While mandatory ads may be shown the band
// is at least reservedHeight canvas units from the start, so the word list, which sizes its
// boxes once when the level is set up, need not move when the banner arrives a moment later.
class BannerSpaceVC : public engine::Behaviour {
public:
    float reservedHeight = 150;  // canvas units: a standard phone banner on the reference canvas
    // The banner's usual height in screen pixels (the networks' standard strip). Reserved as
    // well, so that on a small or landscape window, where those pixels are more canvas units,
    // the board does not jump when the banner arrives.
    float reservedPixels = 150;

    // Applies the band now (the scene calls it before it lays out the board).
    void Refresh();

protected:
    void awake() override { Refresh(); }
    void lateUpdate() override { Refresh(); }

private:
    float band_ = -1;
};

} // namespace game
