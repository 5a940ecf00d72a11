/*
 * Flies a hint's spark between two nodes, fires a burst where it lands, and builds the nodes this
 * needs. Setup has to come before Animate, which takes its two end points from the stored nodes.
 * Animate is a coroutine that starts the tweens and the sound together, waits out the flight, then
 * the burst, and hands over to the base routine last. Build wires the spark and burst nodes into
 * the component's weak references, and Animate skips whichever of them is gone.
 */
#include "board/HintAC.h"

#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "engine/tween/Tween.h"
#include "mascot/AnimationTemplate.h"
#include "mascot/ParticleBurst.h"
#include "settings/SoundConfig.h"
#include "settings/SoundsManager.h"

namespace game {

HintAC* HintAC::Setup(engine::Node& startPos, engine::Node& endPos, std::function<void()> moveEndedCallback) {
    SetupAnimation(std::move(moveEndedCallback));
    startPosTransform = &startPos;
    endPosTransform = &endPos;
    return this;
}

engine::Routine HintAC::Animate() {
    engine::Node* from = startPosTransform.get();
    engine::Node* to = endPosTransform.get();
    const engine::Vec2 start = from ? from->worldRect().center() : engine::Vec2{0, 0};
    // Without a target the flight ends where it began, so the burst still plays there; without a
    // start node it begins at the world origin.
    const engine::Vec2 end = to ? to->worldRect().center() : start;

    if (engine::Node* spark = particlesInMove.get()) {
        spark->setActive(true);
        spark->setWorldPosition(start);
        spark->setLocalScale(0.6f);
        engine::tweens().to(*spark, engine::TweenProperty::WorldPosition, end, moveTime).ease(engine::Ease::InOutCubic);
        // Two yoyo loops of half the flight fill it exactly: with moveTime 1.0 the scale goes from
        // 0.6 to 1.1 in 0.5 s and is back at 0.6 on landing.
        engine::tweens().to(*spark, engine::TweenProperty::LocalScale, engine::Vec3{1.1f, 1.1f, 1}, moveTime * 0.5f)
            .ease(engine::Ease::OutSine)
            .loops(2, engine::LoopType::Yoyo);
        engine::tweens().to(*spark, engine::TweenProperty::Rotation, 360.0f, moveTime);
    }
    if (!hintFly.empty())
        if (SoundsManager* sounds = SoundsManager::Instance())
            if (auto config = ImprovedSoundConfig::Load(hintFly); config && !config->audioClips.empty())
                SoundManagerExtension::PlaySoundEffect(sounds, config->audioClips.front(), false, config->volume, true,
                                                       false, std::nullopt);
    auto frame = engine::nextFrame();
    co_await frame;

    auto flight = engine::seconds(moveTime);
    co_await flight;

    // Read again through the weak reference, since the node may have been destroyed during the
    // waits.
    if (engine::Node* spark = particlesInMove.get()) {
        engine::tweens().kill(*spark, engine::TweenEnd::Drop);
        spark->setActive(false);
    }
    // Stays 0 when there is no burst, so the wait below adds no time and the animation still
    // reaches its end.
    float burst = 0;
    if (ParticleBurst* p = particlesFireWork.get()) {
        // Moved before Play so the burst starts at the target; the position is the one read at the
        // start, even if the target has moved since.
        p->node().setWorldPosition(end);
        p->Play();
        burst = p->Duration();
    }
    auto wait = engine::seconds(burst);
    co_await wait;

    // Comes last because the base routine finishes the animation; run earlier, it would report the
    // end while the burst is still showing.
    engine::Routine baseEnd = BaseAC::Animate();
    co_await std::move(baseEnd);
}

engine::Node& HintAC::Build(engine::Node& parent) {
    engine::Node& n = parent.addChild("HintAC");
    n.rect().stretchToFill();
    auto& ac = n.addComponent<HintAC>();

    engine::Node& spark = n.addChild("Spark");
    spark.rect().sizeDelta = {130, 130};
    auto& glow = spark.addComponent<engine::Image>();
    glow.sprite = "effects/glow";
    glow.color = engine::Color::rgba8(255, 226, 120, 230);
    // The spark crosses the board, so neither of its images may catch taps meant for what lies
    // beneath.
    glow.raycastTarget = false;
    // A child of the spark, so the star moves, pulses and turns with the glow from the same three
    // tweens.
    engine::Node& star = spark.addChild("Star");
    star.rect().sizeDelta = {76, 76};
    auto& starImage = star.addComponent<engine::Image>();
    starImage.sprite = "effects/sparkle";
    starImage.color = engine::Color::rgba8(255, 250, 225);
    starImage.raycastTarget = false;
    // Hidden until Animate switches it on, and hidden again after landing.
    spark.setActive(false);
    ac.particlesInMove = &spark;

    engine::Node& burst = n.addChild("Burst");
    burst.rect().sizeDelta = {0, 0};
    auto& particles = burst.addComponent<ParticleBurst>();
    particles.sprites = {"effects/sparkle", "effects/circle"};
    particles.colors = {engine::Color::rgba8(255, 224, 102), engine::Color::rgba8(255, 170, 28),
                        engine::Color::rgba8(255, 250, 225)};
    particles.count = 14;
    particles.duration = 0.45f;
    particles.shapeScale = {60, 60};
    particles.minTravel = 40;
    particles.maxTravel = 110;
    particles.minSize = 12;
    particles.maxSize = 30;
    particles.maxSpin = 200;
    ac.particlesFireWork = &particles;
    ac.hintFly = SoundNames::kHint;
    return n;
}

AnimationTemplate HintAC::Template() { return AnimationTemplate::Of<HintAC>(&HintAC::Build); }

} // namespace game
