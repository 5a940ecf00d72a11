#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Node;

enum class TweenProperty : std::uint8_t {
    AnchoredPosition,  // Vec2
    WorldPosition,     // Vec2, the pivot in root space
    LocalScale,        // Vec3 (x, y, z)
    Rotation,          // float, degrees about z
    Alpha,             // float: the node's CanvasGroup, else its Graphic's colour alpha
    Color,             // Color of the node's Graphic
    SizeDelta,         // Vec2
    Value,             // float through a setter
};

enum class LoopType : std::uint8_t { Restart, Yoyo };

// How kill() ends a tween: Finish jumps to the end value and runs the completion callback;
// Drop removes it where it stands, without callbacks.
enum class TweenEnd : std::uint8_t { Finish, Drop };

struct TweenValue {
    float v[4] = {0, 0, 0, 0};
    TweenValue() = default;
    TweenValue(float a) : v{a, 0, 0, 0} {}                       // NOLINT
    TweenValue(Vec2 p) : v{p.x, p.y, 0, 0} {}                     // NOLINT
    TweenValue(Vec3 p) : v{p.x, p.y, p.z, 0} {}                   // NOLINT
    TweenValue(Color c) : v{c.r, c.g, c.b, c.a} {}                // NOLINT
    Vec2 vec2() const { return {v[0], v[1]}; }
    Vec3 vec3() const { return {v[0], v[1], v[2]}; }
    Color color() const { return {v[0], v[1], v[2], v[3]}; }
};

class TweenManager;

// Chaining handle to a tween just made; reads as inactive once the tween is over.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenManager* m, std::uint64_t id) : m_(m), id_(id) {}
    TweenHandle& delay(float seconds);
    TweenHandle& ease(Ease e);
    // count: number of plays, -1 for endless (the completion callback then never runs).
    TweenHandle& loops(int count, LoopType type = LoopType::Restart);
    TweenHandle& from(TweenValue start);
    TweenHandle& onComplete(std::function<void()> fn);
    TweenHandle& onUpdate(std::function<void(float)> fn);  // eased progress 0..1
    // Runs on unscaled time, for things that must move while the game is paused.
    TweenHandle& ignoreTimeScale();
    bool active() const;
    void kill(TweenEnd end);
    std::uint64_t id() const { return id_; }

private:
    TweenManager* m_ = nullptr;
    std::uint64_t id_ = 0;
};

// Every tween is owned by a target node; a tween whose target is gone vanishes silently.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();

    TweenHandle to(Node& target, TweenProperty property, TweenValue end, float duration);
    // A plain float through a setter, owned by `owner`.
    TweenHandle value(Node& owner, float from, float to, float duration, std::function<void(float)> setter);
    // Runs `fn` after `seconds`, unless `owner` dies first.
    TweenHandle delayedCall(Node& owner, float seconds, std::function<void()> fn);

    // Ends every tween of `target` (not of its children). Returns how many.
    int kill(const Node& target, TweenEnd end);
    bool isTweening(const Node& target) const;
    std::size_t activeCount() const;

    // For players who get motion-sick: a finite tween jumps to where it would end (its
    // completion still runs, on the frame it starts), an endless one holds still at its start.
    // Delays and delayed calls keep their timing.
    static inline bool reduceMotion = false;

    // Frame loop only.
    void advance(float dt, float unscaledDt);
    void clear();

private:
    friend class TweenHandle;
    struct Data {
        std::uint64_t id = 0;
        WeakRef<Node> target;
        const Node* targetRaw = nullptr;
        TweenProperty property = TweenProperty::Value;
        TweenValue start, end;
        bool hasStart = false;
        bool started = false;
        float duration = 0, delay = 0, elapsed = 0;
        Ease ease = Ease::Linear;
        int loopsLeft = 1;  // -1 endless
        LoopType loopType = LoopType::Restart;
        bool forward = true;
        bool unscaled = false;
        bool dead = false;
        bool finishing = false;  // inside finish(): an update callback that kills it again is a no-op
        std::function<void(float)> setter;
        std::function<void()> complete;
        std::function<void(float)> update;
    };
    Data* find(std::uint64_t id);
    TweenHandle add(std::unique_ptr<Data> d);
    void apply(Data& d, float easedT);
    void finish(Data& d);
    static TweenValue read(Node& n, TweenProperty p);
    static void write(Node& n, TweenProperty p, const TweenValue& v);

    // Each tween has its own allocation: callbacks (completion, update, setter) may start or
    // kill tweens, which grows these lists, and a caller holding a Data& across a callback
    // must still hold a live record afterwards. Records are freed only after advance() or
    // in clear(), never while a callback of theirs can run.
    std::vector<std::unique_ptr<Data>> tweens_;
    std::vector<std::unique_ptr<Data>> pending_;
    bool advancing_ = false;
    std::uint64_t nextId_ = 1;
};

TweenManager& tweens();

} // namespace engine
