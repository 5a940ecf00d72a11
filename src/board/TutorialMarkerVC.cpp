/*
 * Moves a node along stored routes of world points with a coroutine that starts one tween per
 * point and waits out its duration. Routes and their pauses sit in two maps under the same id, so
 * the editing methods keep both in step. Routes have to be added before Play, which hides the node
 * when it finds no point. A running pass works on a copy of the routes, so edits to them show from
 * the next pass.
 */
#include "board/TutorialMarkerVC.h"

#include "engine/core/Log.h"
#include "engine/node/Node.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"

#include <utility>

namespace game {

void TutorialMarkerVC::AddRoot(std::int32_t id, std::vector<engine::Vec2> root, float delayAfter) {
    if (delayAfter < 0) {
        engine::Log::error("TutorialMarkerVC: negative pause after route " + std::to_string(id) + "; using 0");
        delayAfter = 0;
    }
    // An id already in use has its route and pause replaced.
    listOfRoots[id] = std::move(root);
    listOfDelayAfterRoots[id] = delayAfter;
}

void TutorialMarkerVC::RemoveRoot(std::int32_t id) {
    listOfRoots.erase(id);
    listOfDelayAfterRoots.erase(id);
}

// Shortens the route with the lowest id only. A route emptied this way keeps its entry, so Animate
// makes no move for it but still waits its pause.
void TutorialMarkerVC::RemoveFirstPoint() {
    if (listOfRoots.empty()) return;
    auto& first = listOfRoots.begin()->second;
    if (!first.empty()) first.erase(first.begin());
}

void TutorialMarkerVC::ClearRootsAndDelays() {
    listOfRoots.clear();
    listOfDelayAfterRoots.clear();
}

void TutorialMarkerVC::SetTimeForMoveBetweenTwoRootPoints(float moveTime) {
    if (moveTime < 0) {
        engine::Log::error("TutorialMarkerVC: negative move time; using 0");
        moveTime = 0;
    }
    timeForMoveBetweenTwoRootPoints = moveTime;
}

bool TutorialMarkerVC::FirstPoint(engine::Vec2& point) const {
    // The first route that has a point: an empty first route must not hide the others.
    for (auto& [id, root] : listOfRoots)
        if (!root.empty()) {
            point = root.front();
            return true;
        }
    return false;
}

void TutorialMarkerVC::Play() {
    Stop();
    engine::Vec2 start;
    if (!FirstPoint(start)) {
        node().setActive(false);
        return;
    }
    node().setActive(true);
    // Set before the start because Animate clears it when it runs to its end.
    playing_ = true;
    animate = startRoutine(Animate());
}

void TutorialMarkerVC::Stop() {
    if (animate) stopRoutine(animate);
    animate = {};
    playing_ = false;
    // The tween belongs to the node, not the routine, so it would carry on moving the node if only
    // the routine were stopped.
    engine::tweens().kill(node(), engine::TweenEnd::Drop);
}

bool TutorialMarkerVC::IsPlaying() const { return playing_ && animate && engine::scheduler().running(animate); }

engine::Routine TutorialMarkerVC::Animate() {
    engine::Vec2 start;
    if (!FirstPoint(start)) co_return;
    node().setWorldPosition(start);
    // Read once per run: a new move time takes effect at the next Play.
    const float moveTime = timeForMoveBetweenTwoRootPoints;
    auto firstWait = engine::seconds(moveTime);
    co_await firstWait;

    bool firstPass = true;
    for (;;) {
        // Shared by the routes of the pass, so just one point is skipped, the one the node already
        // stands on. With points A and B, the first pass moves only to B, later passes to A and
        // then B.
        bool skipFirst = firstPass;
        // Copies: the routes may be changed by a listener while the pointer travels.
        const auto roots = listOfRoots;
        for (auto& [id, root] : roots) {
            for (const engine::Vec2& p : root) {
                if (skipFirst) {
                    skipFirst = false;
                    continue;
                }
                engine::tweens().to(node(), engine::TweenProperty::WorldPosition, p, moveTime).ease(engine::Ease::InOutSine);
                auto moving = engine::seconds(moveTime);
                co_await moving;
                node().setWorldPosition(p);  // lands exactly, whatever the last frame's step was
            }
            // Looked up live, not copied: a route removed during the pass gets no pause.
            auto it = listOfDelayAfterRoots.find(id);
            const float pause = it == listOfDelayAfterRoots.end() ? 0.0f : it->second;
            auto pausing = engine::seconds(pause);
            co_await pausing;
        }
        firstPass = false;
        // The next pass still spends one move time on the first point, so the pointer rests there.
        // With 0.6 s moves and a 0.5 s pause, a two-point loop takes 0.6 + 0.6 + 0.5 = 1.7 s.
        if (immediatlyMoveToStartPositionAfterMoveFinishIfLoopingIsTrue && FirstPoint(start)) node().setWorldPosition(start);
        if (!isLooping) break;
        if (moveTime <= 0) {
            // Nothing waited in this pass: give the frame back instead of spinning.
            auto frame = engine::nextFrame();
            co_await frame;
        }
    }
    playing_ = false;
}

} // namespace game
