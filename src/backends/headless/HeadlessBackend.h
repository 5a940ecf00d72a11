#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class EventSystem;
class FixedStepClock;
class FocusManager;
class Node;
class World;
enum class KeyCode : std::uint8_t;
enum class KeyModifier : std::uint8_t;

// No window: a fixed-step clock, scripted input and frames run as fast as they go. The same
// game code runs here as in the window, for tests, benchmarks and screenshots.
//
// Scripted input: raw pointer and key events go into the next frame. Gestures (tap, drag) run
// over several frames and queue one after the other: a tap scheduled while a drag is still
// queued starts in the frame after the drag ends. Positions are window pixels (origin
// top-left, y down) of a screen of screenSize().
class HeadlessBackend {
public:
    static constexpr double kDefaultStep = 1.0 / 60.0;

    // Makes the world with a fixed-step clock, an event system, and hooks the scripted input
    // and the layout pass in.
    explicit HeadlessBackend(double step = kDefaultStep);
    ~HeadlessBackend();

    World& world() { return *world_; }
    EventSystem& eventSystem() { return *eventSystem_; }
    FocusManager& focusManager() { return *focus_; }
    void setStep(double step);
    double step() const;

    // Drawable size in pixels; default 1080 x 1920 (the reference portrait phone).
    // Also what engine::Display reports, as a window's resize does.
    void setScreenSize(Vec2 pixels);
    Vec2 screenSize() const { return screen_; }

    // Runs after the layout in every frame's layout-and-render phase (the offscreen renderer).
    std::function<void(World&)> onRender;

    // The back key goes down in the next frame.
    void pressBack() { backPending_ = true; }
    // Runs one action at the start of the next frame's input phase (taps, keys).
    void scheduleInput(std::function<void()> action) { inputActions_.push_back(std::move(action)); }

    // Raw pointer events in the next frame.
    void pointerDown(Vec2 pixels, int pointerId = 0);
    void pointerMove(Vec2 pixels, int pointerId = 0);
    void pointerUp(Vec2 pixels, int pointerId = 0);
    // A mouse wheel turned at a window pixel in the next frame, in notches (y > 0: away from
    // the player, showing what lies above).
    void wheel(Vec2 pixels, Vec2 notches);
    // A key going down in the next frame, with the text it types (may be empty).
    void key(KeyCode key, std::string text = {});
    void key(KeyCode key, KeyModifier modifier);
    void typeText(std::string utf8);

    // Press in one frame and release in the next, at the centre of the node's screen
    // rectangle as it is when the press happens. A node that is gone (or a path that finds
    // nothing) by then logs an error and taps nothing. Returns the number of frames it takes.
    int tap(const std::string& path, int pointerId = 0);
    int tap(Node& node, int pointerId = 0);
    // Down at `from` in one frame, `frames` moves evenly to `to` in the following frames, up at
    // `to` in the frame after the last move.
    int drag(Vec2 from, Vec2 to, int frames, int pointerId = 0);
    // Frames until every queued gesture has been played.
    int pendingGestureFrames() const { return static_cast<int>(timeline_.size()); }

    // Centre of the node's rectangle in window pixels; false when it is not under a canvas.
    static bool screenCenterOf(const Node& node, Vec2& pixels);

    void runFrames(int count);
    // Runs frames until `done` holds or `maxFrames` ran; true when it held.
    bool runUntil(const std::function<bool()>& done, int maxFrames);

private:
    using Step = std::function<void()>;
    // Adds a gesture of consecutive frame steps after the gestures already queued.
    void queueGesture(std::vector<Step> steps);
    void queueNextFrame(Step step);
    void inputPhase();
    int tapAt(std::function<Node*()> resolve, std::string what, int pointerId);

    FixedStepClock* clock_;
    std::unique_ptr<World> world_;
    std::unique_ptr<EventSystem> eventSystem_;
    std::unique_ptr<FocusManager> focus_;
    Vec2 screen_{1080, 1920};
    bool backPending_ = false;
    std::vector<std::function<void()>> inputActions_;
    std::deque<std::vector<Step>> timeline_;  // [0] runs in the next frame
    std::size_t gestureEnd_ = 0;              // timeline index after the last queued gesture
};

} // namespace engine
