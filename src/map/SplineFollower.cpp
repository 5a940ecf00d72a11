/*
 * Moves a node along a spline, either by elapsed time or by a rate corrected from the measured
 * step. Both updates place the node first, then turn it, leave a trace mark and check for the end.
 * StartMoving clears the finished flag that FinishIfAtEnd sets, and a paused move keeps its
 * progress.
 */
#include "map/SplineFollower.h"

#include "engine/World.h"
#include "engine/node/Node.h"
#include "map/ZRBezierSpline.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kTolerance = 0.000001f;
bool reachedEnd(float progress) { return std::fabs(progress - 1.0f) <= kTolerance; }
} // namespace

void SplineMover::FaceMoveDirection() {
    ZRBezierSpline* path = spline.get();
    if (!faceMoveDirection || !path) return;
    const float dx = path->GetDirection(progress).x;
    // On a vertical stretch the object keeps the side it last faced.
    if (std::fabs(dx) <= kTolerance) return;
    engine::Vec3& scale = node().rect().localScale;
    scale.x = dx > 0 ? std::fabs(scale.x) : -std::fabs(scale.x);
}

void SplineMover::PlaceTrace() {
    if (!traceTemplate) return;
    engine::Node* parent = node().parent();
    if (!parent) return;
    engine::Node& mark = traceTemplate(*parent);
    mark.rect().localRotation = 0;
    mark.setWorldPosition(node().worldPosition());
}

void SplineMover::FinishIfAtEnd() {
    if (!reachedEnd(progress)) return;
    finished = true;
    if (moveFinishCallback) moveFinishCallback();
}

void SplineFollower::StartMoving(std::function<void()> callback) {
    moveFinishCallback = std::move(callback);
    progress = 0.0f;
    paused = false;
    finished = false;
}

void SplineFollower::update() {
    ZRBezierSpline* path = spline.get();
    if (paused || finished || !path) return;
    // The cap makes the last step land exactly on 1, which ends the move. A duration of 2 with a
    // 0.5 second frame adds 0.25; a zero duration jumps to the end at once.
    progress = duration > 0 ? std::min(progress + engine::time().deltaTime() / duration, 1.0f) : 1.0f;
    node().setWorldPosition(path->GetPoint(progress).xy());
    FaceMoveDirection();
    PlaceTrace();
    FinishIfAtEnd();
}

void SplineLinearFollower::StartMoving(std::function<void()> callback) {
    moveFinishCallback = std::move(callback);
    // This sets finished to true, so the flag must be cleared after it.
    ResetParameters();
    finished = false;
}

void SplineLinearFollower::ResetParameters() {
    paused = false;
    finished = true;
    lastStepSize = 0.0f;
    speedFactor = speed / 100.0f;
    targetStepSize = speed / 60.0f;
}

void SplineLinearFollower::update() {
    ZRBezierSpline* path = spline.get();
    if (paused || finished || !path) return;
    const engine::Vec2 before = node().worldPosition();
    node().setWorldPosition(path->GetPoint(progress).xy());
    lastStepSize = (node().worldPosition() - before).length();
    // Against a target step of 1, a step of 0.8 raises a rate of 0.6 to 0.66. The change is a
    // factor, so a rate of zero stays zero.
    speedFactor *= lastStepSize < targetStepSize ? 1.1f : 0.9f;
    FaceMoveDirection();
    PlaceTrace();
    FinishIfAtEnd();
    // Advanced after the end check, so the end point is placed in the next frame before the move
    // finishes.
    progress = std::min(progress + speedFactor * engine::time().deltaTime(), 1.0f);
}

} // namespace game
