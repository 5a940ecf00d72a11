#pragma once
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/routine/Scheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Behaviour;
class Component;
class Node;
class TweenManager;
class SceneRegistry;

enum class PointerPhase : std::uint8_t { Down, Move, Up };

// One pointer change: a finger (or the mouse, id 0) going down, moving or lifting. Positions are
// window pixels with the origin at the top-left corner, y down, as the platforms report them.
struct PointerEvent {
    int id = 0;
    PointerPhase phase = PointerPhase::Down;
    Vec2 position{0, 0};
};

// One step of a mouse wheel (or a touchpad's two-finger scroll) at a window pixel: the pointer's
// position when it turned. delta is in wheel notches, fractions from precise devices; y > 0
// turns away from the player (shows what lies above), x > 0 to the right.
struct ScrollEvent {
    Vec2 position{0, 0};
    Vec2 delta{0, 0};
};

enum class KeyCode : std::uint8_t {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Backspace, Enter, Space, Escape,
    Tab, Left, Right, Up, Down,
};

// Keys held with the key that went down.
enum class KeyModifier : std::uint8_t { None, Shift };

// A key that went down this frame.
struct KeyEvent {
    KeyCode key = KeyCode::Unknown;
    KeyModifier modifier = KeyModifier::None;
};

// Input gathered by the backend for one frame, in the order it happened. The UI's event system
// delivers the pointer events in the input phase; the back key, keys and text are read by
// whoever listens for them during the frame. Cleared at the end of every frame.
struct FrameInput {
    bool backKeyDown = false;
    std::vector<PointerEvent> pointerEvents;
    std::vector<ScrollEvent> scrollEvents;
    std::vector<KeyEvent> keyEvents;
    std::string text;  // UTF-8 typed this frame (letters of any of the game's languages)
};

// One running game: clock, routines, tweens, the node trees and the frame loop. The current
// world is the newest one alive; tests make a fresh one per test.
class World {
public:
    explicit World(std::unique_ptr<Clock> clock);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static bool exists();

    // One frame, in this order: main-thread queue, input, fixed steps, update, routines,
    // tweens, late update, layout and render, end-of-frame routines, deferred destruction
    // (and a requested scene change).
    void frame();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    TweenManager& tweens() { return *tweens_; }
    MainThreadQueue& mainThreadQueue() { return *queue_; }
    // For worker threads: the queue while this world lives, expired after (a report posted
    // to a world that has gone is dropped, never run against its successor).
    std::weak_ptr<MainThreadQueue> mainThreadQueueHandle() { return queue_; }
    SceneRegistry& scenes() { return *scenes_; }
    Clock& clock() { return *clock_; }
    FrameInput& input() { return input_; }

    // Objects that survive scene changes live under this root.
    Node& persistentRoot() { return *persistentRoot_; }
    // Root of the loaded scene; its children are the scene's top-level objects.
    Node& sceneRoot() { return *sceneRoot_; }
    const std::string& sceneName() const { return sceneName_; }

    // Replaces the current scene at the end of this frame (after deferred destruction).
    // False when no scene of that name is registered.
    bool loadScene(const std::string& name);
    bool sceneLoadPending() const { return !pendingScene_.empty(); }
    // Runs the pending scene change now; for the program's first scene and for tests.
    void applyPendingSceneLoad();

    // Moves `node`'s top-level object under the persistent root.
    void dontDestroyOnLoad(Node& node);
    // First object (depth first) with this name path, from the scene or the persistent root;
    // the path starts with a top-level object's name ("Canvas/Panel/Button").
    Node* find(const std::string& path) const;

    // Backends plug their input and drawing in here.
    std::function<void()> inputPhase;
    std::function<void()> layoutAndRenderPhase;

    // Called by nodes; not for game code.
    void registerBehaviour(Behaviour* b);
    void unregisterBehaviour(Behaviour* b);
    void requestDestroy(Node* n);
    void requestDestroy(Component* c);
    std::size_t behaviourCount() const;

private:
    template <typename F>
    void forEachBehaviour(F&& f);
    void destroyPending();
    void replaceScene();

    std::unique_ptr<Clock> clock_;
    Time time_;
    std::shared_ptr<MainThreadQueue> queue_ = std::make_shared<MainThreadQueue>();
    Scheduler scheduler_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<SceneRegistry> scenes_;
    FrameInput input_;

    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> pendingBehaviours_;
    int iterating_ = 0;
    std::vector<WeakRef<Node>> destroyNodes_;
    std::vector<WeakRef<Component>> destroyComponents_;

    std::unique_ptr<Node> persistentRoot_;
    std::unique_ptr<Node> sceneRoot_;
    std::string sceneName_;
    std::string pendingScene_;
};

inline Time& time() { return World::current().time(); }
inline Scheduler& scheduler() { return World::current().scheduler(); }
inline MainThreadQueue& mainThreadQueue() { return World::current().mainThreadQueue(); }

} // namespace engine
