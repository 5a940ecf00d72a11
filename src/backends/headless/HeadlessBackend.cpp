/*
 * Plays scripted input into a world that runs on a fixed-step clock without a window. The input
 * calls only store closures; inputPhase, hooked into the world's frame, runs those that are due,
 * which fill the world's input, and then passes that input to the event system and the focus
 * manager. Layout follows in the second hook at the size in screen_. The timeline holds one list
 * of closures per coming frame, and gestureEnd_ is the index where the next gesture may start, so
 * both shift together as frames are consumed.
 */
#include "backends/headless/HeadlessBackend.h"

#include "backends/sdl/SdlMedia.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/node/Canvas.h"
#include "engine/node/EventSystem.h"
#include "engine/node/FocusManager.h"
#include "engine/node/Layout.h"
#include "engine/node/Node.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/render/Display.h"
#include "engine/World.h"

#include <optional>

namespace engine {

HeadlessBackend::HeadlessBackend(double step) {
    installSdlMedia();
    AppLifecycle::reset();
    auto clock = std::make_unique<FixedStepClock>(step);
    // The world owns the clock. This plain pointer is taken before the move and stays good as long
    // as the world lives.
    clock_ = clock.get();
    world_ = std::make_unique<World>(std::move(clock));
    eventSystem_ = std::make_unique<EventSystem>();
    focus_ = std::make_unique<FocusManager>();
    world_->inputPhase = [this] { inputPhase(); };
    world_->layoutAndRenderPhase = [this] {
        runLayout(*world_, screen_);
        if (onRender) onRender(*world_);
    };
}

HeadlessBackend::~HeadlessBackend() {
    // Pointer states refer to nodes by weak reference only; the event system may go first.
    focus_.reset();
    eventSystem_.reset();
    world_.reset();
}

void HeadlessBackend::setScreenSize(Vec2 pixels) {
    screen_ = pixels;
    // Display gets whole pixels with the fraction cut off, while layout and event handling keep
    // the float size.
    Display::set(static_cast<int>(pixels.x), static_cast<int>(pixels.y), Display::dpi());
}

void HeadlessBackend::setStep(double step) { clock_->setStep(step); }
double HeadlessBackend::step() const { return clock_->step(); }

void HeadlessBackend::inputPhase() {
    // A flag rather than a count: several back presses before one frame give a single press.
    if (backPending_) {
        backPending_ = false;
        world_->input().backKeyDown = true;
    }
    if (!timeline_.empty()) {
        // The list leaves the timeline before its steps run, so a step that queues more input adds
        // to the next frame and does not change the list being looped over.
        auto steps = std::move(timeline_.front());
        timeline_.pop_front();
        // Indices count from the front, so dropping a slot moves the mark too. A tap on an empty
        // timeline sets it to 2; one frame later it is 1, and a new gesture starts right after the
        // release.
        if (gestureEnd_ > 0) --gestureEnd_;
        for (auto& s : steps) s();
    }
    auto actions = std::move(inputActions_);
    inputActions_.clear();
    for (auto& a : actions) a();
    // Runs after all closures of this frame, so their events are handled in the same frame.
    eventSystem_->process(*world_, world_->input(), screen_);
    focus_->process(*world_, world_->input());
}

void HeadlessBackend::queueNextFrame(Step step) {
    if (timeline_.empty()) timeline_.emplace_back();
    timeline_.front().push_back(std::move(step));
}

void HeadlessBackend::queueGesture(std::vector<Step> steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Slots may exist already, since raw events create slot 0 without moving gestureEnd_. A
        // raw event followed by a tap therefore shares its frame with the press.
        std::size_t at = gestureEnd_ + i;
        while (timeline_.size() <= at) timeline_.emplace_back();
        timeline_[at].push_back(std::move(steps[i]));
    }
    gestureEnd_ += steps.size();
}

void HeadlessBackend::pointerDown(Vec2 px, int id) {
    queueNextFrame([this, px, id] { world_->input().pointerEvents.push_back({id, PointerPhase::Down, px}); });
}
void HeadlessBackend::pointerMove(Vec2 px, int id) {
    queueNextFrame([this, px, id] { world_->input().pointerEvents.push_back({id, PointerPhase::Move, px}); });
}
void HeadlessBackend::pointerUp(Vec2 px, int id) {
    queueNextFrame([this, px, id] { world_->input().pointerEvents.push_back({id, PointerPhase::Up, px}); });
}
void HeadlessBackend::wheel(Vec2 px, Vec2 notches) {
    queueNextFrame([this, px, notches] { world_->input().scrollEvents.push_back({px, notches}); });
}

void HeadlessBackend::key(KeyCode k, std::string text) {
    queueNextFrame([this, k, text = std::move(text)] {
        world_->input().keyEvents.push_back({k});
        world_->input().text += text;
    });
}

void HeadlessBackend::key(KeyCode k, KeyModifier modifier) {
    queueNextFrame([this, k, modifier] { world_->input().keyEvents.push_back({k, modifier}); });
}

void HeadlessBackend::typeText(std::string utf8) {
    queueNextFrame([this, t = std::move(utf8)] { world_->input().text += t; });
}

bool HeadlessBackend::screenCenterOf(const Node& node, Vec2& px) {
    const Canvas* c = canvasOf(node);
    if (!c) return false;
    px = c->canvasToScreen(node.worldRect().center());
    return true;
}

// Press and release share the pressed position through `where`. If the press finds no node it
// stays empty and the release sends nothing, so no Up comes without its Down; the gesture still
// takes its two frames.
int HeadlessBackend::tapAt(std::function<Node*()> resolve, std::string what, int id) {
    // The place is taken when the press happens, so a tap queued behind other gestures hits the
    // node where it is by then.
    auto where = std::make_shared<std::optional<Vec2>>();
    std::vector<Step> steps;
    steps.push_back([this, resolve, what, id, where] {
        Node* n = resolve();
        Vec2 px;
        if (!n || !screenCenterOf(*n, px)) {
            Log::error("Tap: no node on a canvas at '" + what + "'");
            return;
        }
        *where = px;
        world_->input().pointerEvents.push_back({id, PointerPhase::Down, px});
    });
    steps.push_back([this, id, where] {
        if (*where) world_->input().pointerEvents.push_back({id, PointerPhase::Up, **where});
    });
    queueGesture(std::move(steps));
    return 2;
}

int HeadlessBackend::tap(const std::string& path, int id) {
    return tapAt([this, path] { return world_->find(path); }, path, id);
}

int HeadlessBackend::tap(Node& node, int id) {
    // The weak reference lets the queued press notice that the node has gone. The path is read now
    // because the error text may be needed after that.
    WeakRef<Node> ref(&node);
    return tapAt([ref] { return ref.get(); }, node.path(), id);
}

int HeadlessBackend::drag(Vec2 from, Vec2 to, int frames, int id) {
    if (frames < 1) frames = 1;
    std::vector<Step> steps;
    steps.push_back([this, from, id] { world_->input().pointerEvents.push_back({id, PointerPhase::Down, from}); });
    for (int i = 1; i <= frames; ++i) {
        // Runs from 1/frames up to 1. From x = 0 to 100 in 4 frames the moves land on 25, 50, 75
        // and 100; with Down and Up the drag takes 6 frames.
        float t = static_cast<float>(i) / static_cast<float>(frames);
        Vec2 p{lerp(from.x, to.x, t), lerp(from.y, to.y, t)};
        steps.push_back([this, p, id] { world_->input().pointerEvents.push_back({id, PointerPhase::Move, p}); });
    }
    steps.push_back([this, to, id] { world_->input().pointerEvents.push_back({id, PointerPhase::Up, to}); });
    int n = static_cast<int>(steps.size());
    queueGesture(std::move(steps));
    return n;
}

void HeadlessBackend::runFrames(int count) {
    for (int i = 0; i < count; ++i) world_->frame();
}

bool HeadlessBackend::runUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // Checked before each frame, so a condition that already holds costs none; the check after
        // the loop covers the last frame.
        if (done()) return true;
        world_->frame();
    }
    return done();
}

} // namespace engine
