/*
 * Slides the monster from a start point to its placed position after a short delay and sets the
 * pupils glancing. The placed position must be recorded before the monster is moved away, since
 * the slide ends there.
 */
#include "mascot/MonsterLogoAC.h"

#include "engine/node/Layout.h"
#include "engine/node/Node.h"
#include "engine/tween/Tween.h"
#include "mascot/PupilsMonsterAC.h"

namespace game {

void MonsterLogoAC::start() { startRoutine(Begin()); }

engine::Routine MonsterLogoAC::Begin() {
    if (PupilsMonsterAC* p = pupilsMonsterAC.get()) p->SetSkipFirstDelay(true);
    engine::Node* m = monster.get();
    if (m) {
        // start() runs before the frame's layout: lay out now so the places are real.
        engine::forceLayout(m->root());
        endPoint = m->worldPosition();
        if (engine::Node* b = beginMovePoint.get()) m->setWorldPosition(b->worldPosition());
    }
    auto wait = engine::seconds(delayBeforePlay);
    co_await wait;
    Play();
}

engine::Routine MonsterLogoAC::Animate() {
    if (engine::Node* m = monster.get()) engine::tweens().to(*m, engine::TweenProperty::WorldPosition, endPoint, moveTime).ease(moveEase);
    // Runs beside the slide: with the defaults the pupils start at 0.5 s, before the slide ends at
    // 0.8 s.
    startRoutine(PupilsRoutine());
    auto move = engine::seconds(moveTime);
    co_await move;
    isPlaying = false;
}

engine::Routine MonsterLogoAC::PupilsRoutine() {
    auto wait = engine::seconds(delayBeforePupilsMoveBegan);
    co_await wait;
    if (PupilsMonsterAC* p = pupilsMonsterAC.get()) {
        p->Setup();
        // Started on the pupils' own component, so that its Stop() can end the loop.
        p->startRoutine(p->PlayLoop());
    }
}

} // namespace game
