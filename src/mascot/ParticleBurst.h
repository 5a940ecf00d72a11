#pragma once
#include "engine/core/Math.h"
#include "engine/node/Component.h"
#include "engine/tween/Ease.h"

#include <string>
#include <vector>

namespace game {

// The game's small particle effect: one burst of pictures born on an ellipse around the node's
// pivot, flying outwards, growing or shrinking, turning and fading, each removed at the end of
// its life. Particles are children of this node (drawn above its own picture) and are moved by
// tweens they own, so they all go with the node. Random values come from the shared generator.
class ParticleBurst : public engine::Behaviour {
public:
    // One is picked per particle; empty draws plain squares.
    std::vector<std::string> sprites{"effects/circle"};
    // One is picked per particle; empty: white.
    std::vector<engine::Color> colors;
    int count = 16;
    // The effect's configured length: every particle is born and gone within it.
    float duration = 1.0f;
    // Births are spread over this much of the start (0: all at once).
    float emitDuration = 0.0f;
    // Each particle lives a random share of (duration - its birth delay) in this range.
    float minLifetimeShare = 0.6f, maxLifetimeShare = 1.0f;
    // Diameters of the birth ellipse in canvas units (the emitter's "shape scale").
    engine::Vec2 shapeScale{200, 200};
    // Where on the ellipse's radius particles are born: 1 = on its edge, 0 = at the centre.
    float minBirthRadius = 0.7f, maxBirthRadius = 1.0f;
    // Canvas units travelled outwards over a particle's life.
    float minTravel = 80, maxTravel = 220;
    float minSize = 18, maxSize = 44;
    // Size at death as a share of size at birth.
    float endSizeFactor = 0.2f;
    // Degrees turned over a life, either way.
    float maxSpin = 0;
    // Extra drop over a life (canvas units, downwards), for a little weight.
    float gravityDrop = 0;
    engine::Ease moveEase = engine::Ease::OutCubic;
    engine::Ease sizeEase = engine::Ease::InQuad;
    // The share of a life after which the particle starts to fade.
    float fadeStart = 0.55f;

    // Spawns one burst (a second Play adds another). Needs the node active.
    void Play();
    // Removes every live particle at once.
    void Stop();
    // Some particle is still alive.
    bool IsPlaying() const;
    float Duration() const { return duration; }
    // Live particles (tests and screenshots).
    std::size_t ParticleCount() const;

private:
    void spawn(int index);
};

} // namespace game
