#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/node/Component.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Node;
}

namespace game {

// The shuffle of a row of objects: copies of the objects shrink away, change places by a
// permutation and grow back, while the real objects are hidden. The caller reorders the real
// objects the same way in the finish callback and shows them again.
//
// One-shot: built for one run (a prefab), played once; when it has finished it calls the
// finish callback and destroys its own object after delayBeforeDestroy. The copies live under
// parentForClonedObjs (default: this object) and are destroyed before the callback runs. If the
// object dies before the end (its scene goes), the callback never runs.
class ShuffleObjectsAC : public engine::Behaviour {
public:
    // What an object offers to be faded: its opacities, and setting them back.
    class IAlphaChangeable {
    public:
        virtual ~IAlphaChangeable() = default;
        virtual std::vector<float> GetAlphas() const = 0;
        virtual void SetAlphas(const std::vector<float>& alphas) = 0;
    };

    // A component kind to strip from the copies, so that they are inert pictures.
    using ComponentKind = bool (*)(const engine::Component&);
    template <typename T>
    static ComponentKind KindOf() {
        return +[](const engine::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    }

    // Scene values.
    engine::WeakRef<engine::Node> parentForClonedObjs;  // null: this object's own node
    float randomMaxDelayForObjs = 0.08f;                 // seconds
    engine::Ease easeType = engine::Ease::InOutQuad;
    float duration = 0.5f;                               // shrink and grow take half each
    engine::Vec3 maxScaleVector{1, 1, 1};
    bool fadeEffect = true;
    float delayBeforeDestroy = 0.0f;

    // Keeps the container whose children are shuffled (it must outlive the run or the run just
    // ends without callback), the permutation and the kinds to remove.
    ShuffleObjectsAC& Setup(engine::Node& parentWithObjectsToShuffle, std::vector<std::int32_t> randomIndexes,
                            std::vector<ComponentKind> componentsToRemove);
    void SetDelayBeforePlay(float delay) { delayBeforePlay = delay < 0 ? 0 : delay; }
    // Starts the run; `finishCallback` is called once the copies are gone.
    void Play(std::function<void()> finishCallback);
    bool IsPlaying() const { return isPlaying; }

    // The copies of the current run, by slot (for tests and the full animation set later).
    std::vector<engine::Node*> Copies() const;

private:
    engine::Routine Animate();
    void TweenCopies(float toFactor, float h, const std::vector<float>& delays);

    engine::WeakRef<engine::Node> sourceObjsParent;
    std::vector<std::int32_t> randomNumbers;
    std::vector<ComponentKind> componentsToRemove;
    float delayBeforePlay = 0.0f;
    std::function<void()> finishCallback;
    bool isPlaying = false;

    std::vector<engine::WeakRef<engine::Node>> copies_;
    std::vector<engine::Vec2> slots_;          // world positions of the source objects
    std::vector<engine::Vec3> savedScales_;    // clamped to maxScaleVector
};

} // namespace game
