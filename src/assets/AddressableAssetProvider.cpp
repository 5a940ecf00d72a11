/*
 * Starts loading a sprite or sprite atlas by address and ties the load to a new node under a
 * persistent parent. LoadAsset creates the node with its auto-release component, starts the load,
 * gives the component a closure that releases the handle, and then subscribes to completion. The
 * completion handler filters out failures and empty results before it reaches the caller's
 * callback.
 */
#include "assets/AddressableAssetProvider.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/node/Node.h"
#include "engine/render/Addressables.h"
#include "engine/render/Sprite.h"

namespace game {
namespace {

template <typename T>
engine::AssetHandle<T> startLoad(const std::string& address);
template <>
engine::AssetHandle<engine::Sprite> startLoad<engine::Sprite>(const std::string& address) {
    return engine::Addressables::shared().loadSprite(address);
}
template <>
engine::AssetHandle<engine::SpriteAtlas> startLoad<engine::SpriteAtlas>(const std::string& address) {
    return engine::Addressables::shared().loadAtlas(address);
}

} // namespace

// Looked up by name on each call and added when absent, so no pointer is kept from one world to
// the next.
engine::Node& AddressableAssetProvider::holdersParent() {
    engine::World& w = engine::World::current();
    if (engine::Node* n = w.persistentRoot().find("AddressableAssetsHolders")) return *n;
    return w.persistentRoot().addChild("AddressableAssetsHolders");
}

template <typename T>
void AddressableAssetProvider::LoadAsset(const std::string& address,
                                         std::function<void(std::shared_ptr<const T>)> completedCallback) {
    engine::Node& holder = holdersParent().addChild("tempAddressableDataContainer");
    auto& autoRelease = holder.addComponent<AutoReleaseAddressableOnDisable>();
    // Only the newest holder is remembered; a second LoadAsset on this provider leaves the earlier
    // holder in the tree.
    holder_.reset(&holder);
    // Shared, so the release closure keeps the handle alive after this function returns.
    auto handle = std::make_shared<engine::AssetHandle<T>>(startLoad<T>(address));
    autoRelease.release = [handle] { handle->release(); };
    handle->onCompleted([completedCallback](const engine::AssetHandle<T>& h) {
        if (h.status() != engine::AssetStatus::Succeeded) {
            engine::Log::error("Failed to load addressable object");
            return;
        }
        auto result = h.result();
        if (!result) {
            engine::Log::message("Not exist object");
            return;
        }
        if (completedCallback) completedCallback(result);
    });
}

// The template body lives in this source file, so a further asset type needs its own instantiation
// here as well as a startLoad specialization.
template void AddressableAssetProvider::LoadAsset<engine::Sprite>(const std::string&,
                                                                  std::function<void(std::shared_ptr<const engine::Sprite>)>);
template void AddressableAssetProvider::LoadAsset<engine::SpriteAtlas>(
    const std::string&, std::function<void(std::shared_ptr<const engine::SpriteAtlas>)>);

} // namespace game
