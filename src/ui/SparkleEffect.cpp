/*
 * Runs a small particle effect out of image nodes placed under its own node. Play emits a burst at
 * once, and update adds further particles at the set rate, moves the living ones and retires the
 * expired ones. Finished particles keep their hidden nodes for reuse, so the pool grows only up to
 * maxParticles. Apply turns a particle's age and motion into the size, angle and colour of its
 * node. The two presets only fill in settings and do not start anything.
 */
#include "ui/SparkleEffect.h"

#include "engine/World.h"
#include "engine/core/Random.h"
#include "engine/node/Image.h"
#include "engine/node/LayoutElement.h"
#include "engine/node/Node.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr float kPi = 3.14159265f;

} // namespace

// `duration` is left alone because a looping effect does not consult it.
void SparkleEffect::Sparkles(SparkleEffect& e) {
    e.sprites = {"popups/sparkle"};
    e.colors = {engine::Color::rgba8(255, 236, 140), engine::Color::rgba8(255, 255, 255),
                engine::Color::rgba8(255, 206, 84)};
    e.maxParticles = 28;
    e.burst = 8;
    e.rate = 12;
    e.looping = true;
    e.lifetime = {0.5f, 1.1f};
    e.speed = {10, 50};
    e.direction = {0, 360};
    e.size = {28, 72};
    e.spin = {-60, 60};
    e.gravity = {0, 0};
    e.sizeOverLife = SizeOverLife::Twinkle;
    e.flutter = false;
}

void SparkleEffect::Confetti(SparkleEffect& e) {
    e.sprites = {"popups/confetti_strip", "popups/confetti_dot", "popups/confetti_triangle"};
    e.colors = {engine::Color::rgba8(255, 107, 107), engine::Color::rgba8(255, 196, 60),
                engine::Color::rgba8(66, 196, 180), engine::Color::rgba8(120, 150, 255),
                engine::Color::rgba8(190, 120, 230), engine::Color::rgba8(120, 210, 110)};
    e.maxParticles = 70;
    e.burst = 60;
    // With no rate and no duration, the burst is the whole effect: the first update after Play
    // ends the emission. Directions of 35 to 145 degrees form an upward fan around 90, and the
    // negative y gravity then pulls the pieces down.
    e.rate = 0;
    e.duration = 0;
    e.looping = false;
    e.lifetime = {2.0f, 3.0f};
    e.speed = {700, 1300};
    e.direction = {35, 145};
    e.size = {26, 42};
    e.spin = {-240, 240};
    e.gravity = {0, -1500};
    e.drag = 1.6f;
    e.sizeOverLife = SizeOverLife::Constant;
    e.flutter = true;
}

float SparkleEffect::Pick(Range r) {
    // An equal or reversed range yields its minimum, which also keeps the distribution's bounds in
    // the order it requires.
    if (r.max <= r.min) return r.min;
    return std::uniform_real_distribution<float>(r.min, r.max)(random_);
}

int SparkleEffect::PickIndex(std::size_t count) {
    if (count <= 1) return 0;
    return std::uniform_int_distribution<int>(0, static_cast<int>(count) - 1)(random_);
}

void SparkleEffect::Play() {
    if (!seeded_) {
        // Remainder plus one puts an unsigned seed in 1 to 2147483646, the valid states of
        // minstd_rand, which has no zero state. Seeding happens once, so later plays continue the
        // sequence instead of repeating it.
        random_.seed(static_cast<std::minstd_rand::result_type>(engine::Random::shared().currentSeed() % 2147483646u + 1));
        seeded_ = true;
    }
    emitting_ = true;
    emitTime_ = 0;
    emitDebt_ = 0;
    Emit(burst);
}

// Particles already alive play out their lives; Clear hides them at once.
void SparkleEffect::Stop() { emitting_ = false; }

void SparkleEffect::Clear() {
    emitting_ = false;
    for (auto& p : particles_) {
        p.alive = false;
        if (engine::Node* n = p.node.get()) n->setActive(false);
    }
}

int SparkleEffect::AliveCount() const {
    return static_cast<int>(std::count_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.alive; }));
}

// Prefers a dead particle that still has its node, then adds a new one, and returns null once the
// pool has reached maxParticles.
SparkleEffect::Particle* SparkleEffect::FreeParticle() {
    for (auto& p : particles_)
        if (!p.alive && p.node) return &p;
    if (static_cast<int>(particles_.size()) >= maxParticles) return nullptr;
    engine::Node& n = node().addChild("Particle");
    // Decoration only: never laid out by a group above, never hit by a tap.
    n.addComponent<engine::LayoutElement>().ignoreLayout = true;
    auto& img = n.addComponent<engine::Image>();
    img.raycastTarget = false;
    img.preserveAspect = true;
    n.setActive(false);
    particles_.push_back({});
    particles_.back().node = &n;
    return &particles_.back();
}

void SparkleEffect::Emit(int count) {
    if (sprites.empty()) return;
    for (int i = 0; i < count; ++i) {
        Particle* p = FreeParticle();
        // A full pool drops the rest of the request; it is not carried over to a later frame.
        if (!p) return;
        p->alive = true;
        p->age = 0;
        // The floor keeps Apply from dividing by a zero lifetime.
        p->life = std::max(0.05f, Pick(lifetime));
        p->position = {Pick({-0.5f, 0.5f}) * area.x, Pick({-0.5f, 0.5f}) * area.y};
        float angle = Pick(direction) * kPi / 180.0f;
        float v = Pick(speed);
        p->velocity = {std::cos(angle) * v, std::sin(angle) * v};
        p->rotation = Pick({0.0f, 360.0f});
        p->spin = Pick(spin);
        p->size = Pick(size);
        p->phase = Pick({0.0f, 2 * kPi});
        p->flipSpeed = Pick({4.0f, 9.0f});
        p->color = colors.empty() ? engine::Color(1, 1, 1, 1) : colors[static_cast<std::size_t>(PickIndex(colors.size()))];
        engine::Node& n = *p->node.get();
        auto* img = n.getComponent<engine::Image>();
        img->sprite = sprites[static_cast<std::size_t>(PickIndex(sprites.size()))];
        n.setActive(true);
        Apply(*p);
    }
}

void SparkleEffect::Apply(Particle& p) {
    engine::Node* n = p.node.get();
    if (!n) return;
    float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    float scale = 1;
    switch (sizeOverLife) {
    case SizeOverLife::Constant: break;
    case SizeOverLife::Twinkle: scale = std::sin(t * kPi); break;
    case SizeOverLife::Shrink: scale = 1 - t; break;
    }
    // Fade in quickly, out over the last third.
    float alpha = std::min(1.0f, t / 0.08f) * std::min(1.0f, (1 - t) / 0.33f);
    auto& r = n->rect();
    r.anchoredPosition = p.position;
    r.sizeDelta = {p.size * scale, p.size * scale};
    r.localRotation = p.rotation;
    // Narrowing the width with the phase looks like a piece turning over; the floor of 0.15 keeps
    // it from vanishing edge-on.
    float flip = flutter ? std::max(0.15f, std::fabs(std::cos(p.phase))) : 1.0f;
    r.localScale = {flip, 1, 1};
    n->getComponent<engine::Image>()->color = p.color.withAlpha(p.color.a * alpha);
}

void SparkleEffect::update() {
    float dt = engine::time().deltaTime();
    if (emitting_) {
        emitTime_ += dt;
        // Fractions carry over between frames: a rate of 12 at 60 frames a second adds 0.2 each
        // frame, about one particle every five frames.
        emitDebt_ += rate * dt;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
        if (!looping && emitTime_ >= duration) emitting_ = false;
    }
    // A drag of 1.6 over 0.05 seconds keeps 0.92 of the speed. The lower limit of zero makes a
    // very long frame stop particles rather than reverse them.
    float damp = std::max(0.0f, 1 - drag * dt);
    for (auto& p : particles_) {
        if (!p.alive) continue;
        p.age += dt;
        engine::Node* n = p.node.get();
        // A particle whose node has gone is retired like an expired one, before any movement is
        // computed.
        if (p.age >= p.life || !n) {
            p.alive = false;
            if (n) n->setActive(false);
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * damp;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        p.phase += p.flipSpeed * dt;
        Apply(p);
    }
}

} // namespace game
