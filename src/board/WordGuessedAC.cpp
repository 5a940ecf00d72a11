/*
 * Plays the effect for a found word: a wave through its letter boxes together with a burst of
 * particles around them. Build makes the object with both effects as children, Setup points them
 * at the letters and moves them elsewhere in the tree, and Animate starts them, so Setup has to
 * come before the animation is played. Both are reached through weak references, and one that is
 * missing or gone is skipped.
 */
#include "board/WordGuessedAC.h"

#include "board/WaveScaleObjectsAC.h"
#include "engine/core/Log.h"
#include "engine/node/LayoutElement.h"
#include "engine/node/Node.h"
#include "mascot/AnimationTemplate.h"
#include "mascot/CirclesFireWorkAC.h"
#include "mascot/ParticleBurst.h"

namespace game {

WordGuessedAC* WordGuessedAC::Setup(const std::vector<engine::Node*>& letters, std::function<void()> endedCallback) {
    SetupAnimation(std::move(endedCallback));
    gameObjects.clear();
    for (engine::Node* n : letters) gameObjects.emplace_back(n);

    if (WaveScaleObjectsAC* wave = waveScaleObjectsAC.get()) {
        // As a child the wave would be destroyed along with this object. Without a parent to move
        // to, it stays where it is.
        if (engine::Node* beside = node().parent()) wave->node().setParent(*beside);
        wave->Setup(gameObjects, {});
    }
    // Only the first letter is asked for its parent; an empty list or a null first entry gives
    // none.
    engine::Node* common = letters.empty() || !letters.front() ? nullptr : letters.front()->parent();
    if (CirclesFireWorkAC* circles = circlesFireWorkAC.get()) {
        if (common) {
            const float n = static_cast<float>(letters.size());
            // The width grows with the word: five letters give 70 * 5 = 350 by 150 at the default
            // sizes.
            circles->Setup(*common, {sphereSizeXForeOneLetter * n, sphereSizeY});
        } else {
            // Nothing to burst around: the burst stays here and goes with this object.
            circles->Setup(node(), {0, 0});
            // With the reference dropped, Animate finds no burst to play.
            circlesFireWorkAC.reset();
        }
    }
    return this;
}

engine::Routine WordGuessedAC::Animate() {
    if (CirclesFireWorkAC* circles = circlesFireWorkAC.get()) circles->Play();
    if (WaveScaleObjectsAC* wave = waveScaleObjectsAC.get()) wave->Play();
    // The base routine alone decides when this animation ends; neither effect is awaited.
    engine::Routine end = BaseAC::Animate();
    co_await std::move(end);
}

engine::Node& WordGuessedAC::Build(engine::Node& parent) {
    engine::Node& n = parent.addChild("WordGuessedAC");
    n.rect().sizeDelta = {0, 0};
    auto& ac = n.addComponent<WordGuessedAC>();

    engine::Node& wave = WaveScaleObjectsAC::Build(n);
    ac.waveScaleObjectsAC = wave.getComponent<WaveScaleObjectsAC>();

    // The burst sits in the middle of the word it is moved onto, outside the word's layout.
    engine::Node& burst = n.addChild("CirclesFireWorkAC");
    burst.rect().sizeDelta = {0, 0};
    // Otherwise the word's layout group would count the burst as one more box and shift the
    // letters once Setup has moved it there.
    burst.addComponent<engine::LayoutElement>().ignoreLayout = true;
    auto& particles = burst.addComponent<ParticleBurst>();
    particles.sprites = {"effects/circle", "effects/ring", "effects/sparkle"};
    particles.colors = {engine::Color::rgba8(255, 196, 74), engine::Color::rgba8(255, 122, 58),
                        engine::Color::rgba8(95, 212, 196), engine::Color::rgba8(255, 107, 107),
                        engine::Color::rgba8(255, 240, 200)};
    particles.count = 26;
    particles.duration = 1.1f;
    particles.emitDuration = 0.12f;
    particles.minBirthRadius = 0.55f;
    particles.minTravel = 40;
    particles.maxTravel = 150;
    particles.minSize = 14;
    particles.maxSize = 34;
    particles.maxSpin = 180;
    auto& circles = burst.addComponent<CirclesFireWorkAC>();
    circles.particleSystem = &particles;
    ac.circlesFireWorkAC = &circles;
    return n;
}

AnimationTemplate WordGuessedAC::Template() { return AnimationTemplate::Of<WordGuessedAC>(&WordGuessedAC::Build); }

} // namespace game
