/*
 * Spawns a burst of child nodes and hands each one to tweens that move, scale, turn and fade it.
 * Nothing is updated per frame here: delay, lifetime and end point are all fixed at birth. The
 * fade tween ends last and destroys the particle. The child's name is the only mark by which Stop
 * and ParticleCount find particles, so other children should not share it.
 */
#include "mascot/ParticleBurst.h"

#include "engine/core/Random.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {
namespace {
constexpr const char* kParticleName = "Particle";
}

void ParticleBurst::Play() {
    for (int i = 0; i < std::max(0, count); ++i) spawn(i);
}

void ParticleBurst::spawn(int index) {
    auto& rnd = engine::Random::shared();
    const float life = std::max(0.05f, duration);
    float delay = 0;
    // Spreads births evenly: with count 5, emitDuration 0.4 and duration 1, index 2 waits 0.4 * 2
    // / 4 = 0.2 s. The 0.9 cap leaves the last particle a tenth of the duration to live in.
    if (emitDuration > 0 && count > 1) delay = std::min(emitDuration, life * 0.9f) * static_cast<float>(index) / static_cast<float>(count - 1);
    const float share = rnd.range(std::min(minLifetimeShare, maxLifetimeShare), std::max(minLifetimeShare, maxLifetimeShare));
    // Continuing that example, 0.8 s remain, so shares of 0.6 to 1 give lifetimes of 0.48 to 0.8
    // s.
    const float lifetime = std::max(0.05f, (life - delay) * std::clamp(share, 0.05f, 1.0f));

    const float angle = rnd.range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const engine::Vec2 dir{std::cos(angle), std::sin(angle)};
    const float r = rnd.range(std::min(minBirthRadius, maxBirthRadius), std::max(minBirthRadius, maxBirthRadius));
    const engine::Vec2 birth{dir.x * shapeScale.x * 0.5f * r, dir.y * shapeScale.y * 0.5f * r};
    // Outwards along the ellipse's normal direction, so a wide burst spreads wide.
    engine::Vec2 out{dir.x * std::max(1.0f, shapeScale.x), dir.y * std::max(1.0f, shapeScale.y)};
    const float len = out.length();
    out = len > 0 ? out / len : engine::Vec2{0, 1};
    const float travel = rnd.range(std::min(minTravel, maxTravel), std::max(minTravel, maxTravel));
    // The drop is part of the end point, so a particle flies a straight line, not an arc.
    const engine::Vec2 death = birth + out * travel - engine::Vec2{0, gravityDrop};
    const float size = rnd.range(std::min(minSize, maxSize), std::max(minSize, maxSize));

    engine::Node& p = node().addChild(kParticleName);
    p.rect().anchorMin = p.rect().anchorMax = {0.5f, 0.5f};
    p.rect().pivot = {0.5f, 0.5f};
    p.setSize({size, size});
    p.setAnchoredPosition(birth);
    p.rect().localRotation = rnd.range(0.0f, 360.0f);
    auto& img = p.addComponent<engine::Image>();
    img.raycastTarget = false;
    if (!sprites.empty()) img.sprite = sprites[static_cast<std::size_t>(rnd.range(0, static_cast<int>(sprites.size())))];
    engine::Color c = colors.empty() ? engine::Color{1, 1, 1, 1}
                                     : colors[static_cast<std::size_t>(rnd.range(0, static_cast<int>(colors.size())))];
    // A delayed particle already exists, so it stays transparent until its birth time and then
    // fades in over 0.05 s.
    img.color = delay > 0 ? c.withAlpha(0) : c;

    auto& tw = engine::tweens();
    if (delay > 0) tw.to(p, engine::TweenProperty::Alpha, c.a, 0.05f).delay(delay);
    tw.to(p, engine::TweenProperty::AnchoredPosition, death, lifetime).delay(delay).ease(moveEase);
    tw.to(p, engine::TweenProperty::LocalScale, engine::Vec3{endSizeFactor, endSizeFactor, 1}, lifetime).delay(delay).ease(sizeEase);
    if (maxSpin != 0) {
        const float spin = rnd.range(-std::fabs(maxSpin), std::fabs(maxSpin));
        tw.to(p, engine::TweenProperty::Rotation, p.rectValue().localRotation + spin, lifetime).delay(delay);
    }
    // With fadeStart 0.55 and a lifetime of 0.8 s, the fade starts at 0.44 s and takes the
    // remaining 0.36 s. The 0.95 cap always leaves some time to fade.
    const float fadeAt = std::clamp(fadeStart, 0.0f, 0.95f) * lifetime;
    engine::WeakRef<engine::Node> self(&p);
    tw.to(p, engine::TweenProperty::Alpha, 0.0f, lifetime - fadeAt)
        .delay(delay + fadeAt)
        .ease(engine::Ease::InQuad)
        .onComplete([self] {
            if (engine::Node* n = self.get()) n->destroy();
        });
}

void ParticleBurst::Stop() {
    for (auto& c : node().children())
        if (c->name() == kParticleName) c->destroy();
}

bool ParticleBurst::IsPlaying() const { return ParticleCount() > 0; }

// Skips children already asked to go, as they may still be in the list; after Stop() the count is
// therefore 0 at once.
std::size_t ParticleBurst::ParticleCount() const {
    return static_cast<std::size_t>(std::count_if(node().children().begin(), node().children().end(), [](const auto& c) {
        return c->name() == kParticleName && !c->destroyRequested();
    }));
}

} // namespace game
