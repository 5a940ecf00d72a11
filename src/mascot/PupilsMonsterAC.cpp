/*
 * Makes two pupils glance about by tweening a pupil outwards inside a holder while the holder
 * turns. Setup records where the holders rest, PlayLoop repeats glances without end, and Stop
 * undoes both the movement and the sprite swap. Call Setup while the holders are at their centres,
 * before the loop is started. The loop has to run on this component, because Stop ends it through
 * stopAllRoutines.
 */
#include "mascot/PupilsMonsterAC.h"

#include "engine/core/Random.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "engine/tween/Tween.h"

#include <algorithm>

namespace game {

void PupilsMonsterAC::Setup() {
    direction = {0, 1};
    auto& rnd = engine::Random::shared();
    randomPupilRotateVectorRadius = rnd.range(std::min(minPupilRotateVectorRadius, maxPupilRotateVectorRadius),
                                              std::max(minPupilRotateVectorRadius, maxPupilRotateVectorRadius));
    // Kept in the face's own space, not the world's: the monster slides in and breathes, so a
    // world position taken now would be stale by the time Stop() puts the pupils back.
    if (engine::Node* p = leftPupil.get()) leftPupilCentrPosition = p->anchoredPosition();
    if (engine::Node* p = rightPupil.get()) rightPupilCentrPosition = p->anchoredPosition();
    setUp_ = true;
}

engine::Routine PupilsMonsterAC::PlayLoop() {
    for (;;) {
        // Used up by the first pass, so only one pause is skipped.
        if (skipFirstDelay) {
            skipFirstDelay = false;
        } else {
            // A repeatPupilsChangePositions below 1 gives a fixed pause of 1 second.
            const float pause = engine::Random::shared().range(1.0f, std::max(1.0f, repeatPupilsChangePositions));
            auto wait = engine::seconds(pause);
            co_await wait;
        }
        // The last test matters from the second pass on: without it spriteBefore_ would be
        // overwritten with the pupil-less picture and Stop() could not bring back the real one.
        if (engine::Image* img = monsterImg.get(); img && !pupilsAnimSprite.empty() && img->sprite != pupilsAnimSprite) {
            spriteBefore_ = img->sprite;
            spriteSwapped_ = true;
            img->sprite = pupilsAnimSprite;
        }
        // Stop() hides the holders, so a restarted loop has to show them again.
        for (auto* p : {leftPupil.get(), rightPupil.get()})
            if (p) p->setActive(true);

        auto& rnd = engine::Random::shared();
        if (useFirstMove) {
            useFirstMove = false;
            randomPupilRotateVectorRadius = firstPupilRotateVectorRadius;
            randomPupilRotateVectorAngle = firstPupilRotateVectorAngle;
        } else {
            randomPupilRotateVectorRadius = rnd.range(std::min(minPupilRotateVectorRadius, maxPupilRotateVectorRadius),
                                                      std::max(minPupilRotateVectorRadius, maxPupilRotateVectorRadius));
            randomPupilRotateVectorAngle = static_cast<float>(rnd.range(30, 270));
        }
        // Both eyes get the same radius and angle, so they look the same way. Radius 12 at 135
        // degrees puts the pupil at (0, 12) in its holder, which the turn carries to about (-8.5,
        // -8.5), down and to the left.
        auto& tw = engine::tweens();
        const float t = std::max(0.0f, timeChangePupilsPosition);
        for (auto* img : {leftPupilImage.get(), rightPupilImage.get()})
            if (img) tw.to(*img, engine::TweenProperty::AnchoredPosition, engine::Vec2{0, randomPupilRotateVectorRadius}, t).ease(engine::Ease::OutQuad);
        for (auto* holder : {leftPupil.get(), rightPupil.get()})
            if (holder) tw.to(*holder, engine::TweenProperty::Rotation, randomPupilRotateVectorAngle, t).ease(engine::Ease::OutQuad);
        auto move = engine::seconds(t);
        co_await move;
        // Without a pause the loop would spin within one frame.
        if (t <= 0) {
            auto frame = engine::nextFrame();
            co_await frame;
        }
    }
}

void PupilsMonsterAC::Stop() {
    // The loop ends before the tweens are killed, so it cannot start new ones; the tweens go
    // before the resets below, or they would move the pupils again.
    stopAllRoutines();
    auto& tw = engine::tweens();
    for (auto* n : {leftPupil.get(), rightPupil.get(), leftPupilImage.get(), rightPupilImage.get()})
        if (n) tw.kill(*n, engine::TweenEnd::Drop);
    if (engine::Node* p = leftPupil.get()) {
        p->rect().localRotation = 0;
        // Without a Setup no centre was recorded, so the holder keeps its place.
        if (setUp_) p->setAnchoredPosition(leftPupilCentrPosition);
        p->setActive(false);
    }
    if (engine::Node* p = rightPupil.get()) {
        p->rect().localRotation = 0;
        if (setUp_) p->setAnchoredPosition(rightPupilCentrPosition);
        p->setActive(false);
    }
    for (auto* img : {leftPupilImage.get(), rightPupilImage.get()})
        if (img) img->setAnchoredPosition({0, 0});
    // The pupil-less picture would leave the monster with empty eyes.
    if (engine::Image* img = monsterImg.get(); img && spriteSwapped_) img->sprite = spriteBefore_;
    // Cleared so that a second Stop() does not put an outdated sprite back.
    spriteSwapped_ = false;
}

} // namespace game
