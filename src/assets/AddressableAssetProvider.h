#pragma once
#include "engine/core/Object.h"
#include "engine/node/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Node;
struct Sprite;
class SpriteAtlas;
} // namespace engine

namespace game {

// Releases its object's asset handle when the object is disabled or destroyed.
class AutoReleaseAddressableOnDisable : public engine::Behaviour {
public:
    std::function<void()> release;
    bool released() const { return done_; }

protected:
    void onDisable() override { run(); }
    void onDestroy() override { run(); }

private:
    void run() {
        if (done_) return;
        done_ = true;
        if (release) release();
    }
    bool done_ = false;
};

// Loads one asset by address. The load's handle lives on a holder object named
// "tempAddressableDataContainer" under one shared parent object: disabling or destroying the
// holder releases the asset, and a completion that comes after that is dropped.
class AddressableAssetProvider {
public:
    // T is engine::Sprite or engine::SpriteAtlas. A failed load logs "Failed to load
    // addressable object", an empty one "Not exist object"; only a result reaches the callback.
    template <typename T>
    void LoadAsset(const std::string& address, std::function<void(std::shared_ptr<const T>)> completedCallback);

    // The holder, for callers that want to release early (destroy it); null before LoadAsset or
    // once it is gone.
    engine::Node* tempAddressableDataContainer() const { return holder_.get(); }
    // The shared parent of every holder (made on first use, kept across scene loads).
    static engine::Node& holdersParent();

private:
    engine::WeakRef<engine::Node> holder_;
};

} // namespace game
