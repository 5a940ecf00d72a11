/*
 * Animates a shuffle with copies while the real objects are hidden. Setup must come before Play,
 * which starts the Animate routine. The routine clones the source's children, shrinks the copies,
 * swaps their places while they are invisible, and grows them again. It never reorders the
 * originals nor shows them again; that is left to the finish callback. Afterwards the node
 * destroys itself, so one instance serves one run.
 */
#include "board/ShuffleObjectsAC.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/node/Graphic.h"
#include "engine/node/Node.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <string>

namespace game {
namespace {

// Walks the whole subtree, so components on nested nodes go too. One match is enough to destroy a
// component, hence the break; empty kinds are skipped.
void removeComponents(engine::Node& n, const std::vector<ShuffleObjectsAC::ComponentKind>& kinds) {
    for (auto& c : n.components())
        for (auto kind : kinds)
            if (kind && kind(*c)) {
                c->destroy();
                break;
            }
    for (auto& child : n.children()) removeComponents(*child, kinds);
}

// p must be a permutation of 0 .. n-1 for the swap to keep every copy.
bool isPermutation(const std::vector<std::int32_t>& p, std::size_t n) {
    if (p.size() != n) return false;
    std::vector<bool> seen(n, false);
    for (std::int32_t v : p) {
        if (v < 0 || static_cast<std::size_t>(v) >= n || seen[static_cast<std::size_t>(v)]) return false;
        seen[static_cast<std::size_t>(v)] = true;
    }
    return true;
}

} // namespace

ShuffleObjectsAC& ShuffleObjectsAC::Setup(engine::Node& parentWithObjectsToShuffle, std::vector<std::int32_t> randomIndexes,
                                          std::vector<ComponentKind> kinds) {
    sourceObjsParent = &parentWithObjectsToShuffle;
    randomNumbers = std::move(randomIndexes);
    componentsToRemove = std::move(kinds);
    return *this;
}

// The node is made active before the routine starts on it.
void ShuffleObjectsAC::Play(std::function<void()> callback) {
    finishCallback = std::move(callback);
    isPlaying = true;
    node().setActive(true);
    startRoutine(Animate());
}

std::vector<engine::Node*> ShuffleObjectsAC::Copies() const {
    std::vector<engine::Node*> out;
    for (auto& c : copies_) out.push_back(c.get());
    return out;
}

// Entry i of copies_, savedScales_ and delays must belong to the same copy. Factor 0 shrinks to
// nothing and factor 1 returns to the saved scale; z is kept. A copy that has vanished is skipped.
void ShuffleObjectsAC::TweenCopies(float toFactor, float h, const std::vector<float>& delays) {
    for (std::size_t i = 0; i < copies_.size(); ++i) {
        engine::Node* copy = copies_[i].get();
        if (!copy) continue;
        const engine::Vec3 rest = savedScales_[i];
        const engine::Vec3 to{rest.x * toFactor, rest.y * toFactor, rest.z};
        engine::tweens().to(*copy, engine::TweenProperty::LocalScale, to, h).delay(delays[i]).ease(easeType);
        if (fadeEffect) engine::tweens().to(*copy, engine::TweenProperty::Alpha, toFactor, h).delay(delays[i]);
    }
}

engine::Routine ShuffleObjectsAC::Animate() {
    auto pause = engine::seconds(delayBeforePlay);
    co_await pause;

    engine::Node* source = sourceObjsParent.get();
    engine::Node* into = parentForClonedObjs.get() ? parentForClonedObjs.get() : &node();
    // Even when the source is gone, the routine runs on to the callback, so a caller waiting to
    // unlock itself is not left hanging.
    if (!source) {
        engine::Log::error("ShuffleObjectsAC: the objects to shuffle are gone");
    } else {
        // Collected by the same rule as LetterRowVC::DisplayNodes, so the indexes in randomNumbers
        // refer to the same objects in the same order.
        std::vector<engine::Node*> children;
        for (auto& c : source->children())
            if (!c->destroyRequested()) children.push_back(c.get());
        copies_.clear();
        slots_.clear();
        savedScales_.clear();
        for (engine::Node* child : children) {
            engine::Node& copy = into->addChild(child->clone());
            auto& r = copy.rect();
            const engine::Rect own = child->ownRect();
            // With both anchors at one point, sizeDelta is the actual size, so the copy keeps the
            // child's dimensions whatever the size of its new parent.
            r.anchorMin = r.anchorMax = {0.5f, 0.5f};
            r.sizeDelta = {own.width, own.height};
            const engine::Vec2 slot = child->worldPosition();
            copy.setWorldPosition(slot);
            const engine::Vec3 s = child->rectValue().localScale;
            // The scale to grow back to is limited per axis: with a maximum of 1, a child caught
            // at 1.3 returns to 1.
            savedScales_.push_back({std::clamp(s.x, 0.0f, maxScaleVector.x), std::clamp(s.y, 0.0f, maxScaleVector.y),
                                    std::clamp(s.z, 0.0f, maxScaleVector.z)});
            // Fading the copy's group is fading each of its opacities by one factor, and needs
            // none of the behaviours a copy does not carry.
            if (fadeEffect && !copy.getComponent<engine::CanvasGroup>()) copy.addComponent<engine::CanvasGroup>();
            slots_.push_back(slot);
            copies_.emplace_back(&copy);
        }
        for (auto& c : copies_) removeComponents(*c, componentsToRemove);
        // Hidden only once all copies stand in the same places, so the switch does not show.
        source->setActive(false);

        std::vector<float> delays;
        float maxDelay = 0.0f;
        for (std::size_t i = 0; i < copies_.size(); ++i) {
            float d = randomMaxDelayForObjs > 0 ? engine::Random::shared().range(0.0f, randomMaxDelayForObjs) : 0.0f;
            delays.push_back(d);
            maxDelay = std::max(maxDelay, d);
        }
        // Half of the duration goes to shrinking and half to growing.
        const float h = duration * 0.5f;

        TweenCopies(0.0f, h, delays);
        // Waits for the copy that starts last. With a duration of 0.6 and a longest delay of 0.2,
        // this is 0.3 + 0.2 = 0.5 seconds.
        auto shrink = engine::seconds(h + maxDelay);
        co_await shrink;

        if (isPermutation(randomNumbers, copies_.size())) {
            // Slot i receives copy randomNumbers[i]: for {2, 0, 1}, copy 2 moves to the first
            // slot, copy 0 to the second and copy 1 to the third.
            for (std::size_t i = 0; i < copies_.size(); ++i)
                if (engine::Node* c = copies_[static_cast<std::size_t>(randomNumbers[i])].get()) c->setWorldPosition(slots_[i]);
            // Keep copies_ by slot from here on, like the objects they stand for.
            std::vector<engine::WeakRef<engine::Node>> bySlot;
            std::vector<engine::Vec3> scales;
            for (std::int32_t k : randomNumbers) {
                bySlot.push_back(copies_[static_cast<std::size_t>(k)]);
                scales.push_back(savedScales_[static_cast<std::size_t>(k)]);
            }
            copies_ = std::move(bySlot);
            savedScales_ = std::move(scales);
            std::vector<float> d2;
            // The delays are reordered like the copies and scales, so each copy grows with the
            // delay it shrank with.
            for (std::int32_t k : randomNumbers) d2.push_back(delays[static_cast<std::size_t>(k)]);
            delays = std::move(d2);
        } else {
            engine::Log::error("ShuffleObjectsAC: the order is not a permutation of the " +
                               std::to_string(copies_.size()) + " objects; they stay in place");
        }

        TweenCopies(1.0f, h, delays);
        auto grow = engine::seconds(h + maxDelay);
        co_await grow;

        // The copies are marked for destruction before the callback, which may show the originals
        // in the same places.
        for (auto& c : copies_)
            if (engine::Node* n = c.get()) n->destroy();
        copies_.clear();
    }

    isPlaying = false;
    // The callback is moved out of the member before the call and runs before this node is
    // destroyed.
    if (auto callback = std::move(finishCallback)) callback();
    if (delayBeforeDestroy > 0) {
        // Held weakly, as the node may already be gone when the delay ends.
        engine::WeakRef<engine::Node> self(&node());
        engine::tweens().delayedCall(node(), delayBeforeDestroy, [self] {
            if (auto* n = self.get()) n->destroy();
        });
    } else {
        node().destroy();
    }
}

} // namespace game
