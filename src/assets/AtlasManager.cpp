/*
 * Answers the sprite registry's atlas requests from a dictionary, loading by name what is not
 * there yet. Start preloads the atlases whose label matches the screen density, and enabling the
 * component subscribes it to requests. Preloading and requests meet in the dictionary, whose keys
 * are the folder name, a slash and the atlas name with its density suffix. Completion handlers
 * hold a weak reference, since the manager may be gone when a load ends.
 */
#include "assets/AtlasManager.h"

#include "engine/core/Log.h"
#include "engine/render/Addressables.h"
#include "engine/render/Display.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRegistry.h"

namespace game {

// Portrait screens compare their width with the x limits; landscape and square ones compare their
// height with the y limits. Limits are inclusive. With the default sizes, 1136 x 640 is HD because
// 640 <= 640, and 1280 x 720 is SHD because 720 > 640.
ResolutionDensity AtlasManager::FindScreenDensity(int width, int height, engine::Vec2 small, engine::Vec2 medium) {
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    if (w < h) {
        if (w <= small.x) return ResolutionDensity::SD;
        if (w <= medium.x) return ResolutionDensity::HD;
        return ResolutionDensity::SHD;
    }
    if (h <= small.y) return ResolutionDensity::SD;
    if (h <= medium.y) return ResolutionDensity::HD;
    return ResolutionDensity::SHD;
}

ResolutionDensity AtlasManager::FindScreenDensity() const {
    return FindScreenDensity(engine::Display::width(), engine::Display::height(), smallSize, mediumSize);
}

// The highest density has no suffix, so its label is plain "atlas" where HD uses "atlas_hd".
std::string AtlasManager::GetAtlasSuffixForDensity(ResolutionDensity density) const {
    if (density == ResolutionDensity::SHD) return "";
    if (density == ResolutionDensity::HD) return HDSuffix;
    return SDSuffix;
}

void AtlasManager::start() {
    isReady = false;
    engine::WeakRef<AtlasManager> self(this);
    PreloadAtlases([self](bool ok) {
        AtlasManager* m = self.get();
        if (!m) return;
        // Set on failure too: isReady means that preloading has ended, not that the atlases are
        // there.
        m->isReady = true;
        engine::Log::message(ok ? "Preloaded atlases" : "Failed to preload atlases");
    });
}

void AtlasManager::onEnable() {
    // Guards against a second connection, which would answer each request twice. onDisable clears
    // the flag so that enabling again reconnects.
    if (registeredEventListeners) return;
    registeredEventListeners = true;
    engine::WeakRef<AtlasManager> self(this);
    requestConnection_ = engine::SpriteRegistry::shared().atlasRequested().connect(
        [self](const std::string& tag, engine::SpriteRegistry::AtlasCallback cb) {
            if (AtlasManager* m = self.get()) m->RequestAtlas(tag, std::move(cb));
        });
}

void AtlasManager::onDisable() {
    requestConnection_.disconnect();
    registeredEventListeners = false;
}

void AtlasManager::PreloadAtlases(std::function<void(bool)> callback) {
    const std::string label = atlasesAddressableLabel + GetAtlasSuffixForDensity(FindScreenDensity());
    auto handle = engine::Addressables::shared().loadAtlasesWithLabel(label);
    engine::WeakRef<AtlasManager> self(this);
    handle.onCompleted([self, callback](const auto& h) {
        const bool ok = h.status() == engine::AssetStatus::Succeeded;
        engine::Log::message(std::string("Atlases preloading finished. Status: ") + (ok ? "Success" : "Failed"));
        AtlasManager* m = self.get();
        if (!m) return;
        if (ok)
            for (auto& atlas : *h.result()) m->AddAtlas(m->atlasesFolderName + "/" + atlas->name(), atlas);
        if (callback) callback(ok);
    });
}

// The density is worked out per request. On an HD screen tag "ui" becomes "atlases/ui_hd", so a
// preloaded atlas is found only if its own name is "ui_hd".
void AtlasManager::RequestAtlas(const std::string& atlasTag, AtlasCallback callback) {
    engine::Log::message("Atlas requested. Tag: " + atlasTag);
    std::string name = atlasesFolderName + "/" + atlasTag + GetAtlasSuffixForDensity(FindScreenDensity());
    engine::Log::message("Will give atlas: " + name);
    GetAtlas(name, std::move(callback));
}

// A cached atlas is delivered before this returns, a loaded one when its load completes. Loads in
// progress are not recorded, so two early requests for one name start two loads; AddAtlas keeps
// the first result.
void AtlasManager::GetAtlas(const std::string& atlasName, AtlasCallback callback) {
    if (auto it = atlasesDictionary.find(atlasName); it != atlasesDictionary.end()) {
        if (callback) callback(it->second);
        return;
    }
    auto handle = engine::Addressables::shared().loadAtlas(atlasName);
    engine::WeakRef<AtlasManager> self(this);
    handle.onCompleted([self, atlasName, callback](const auto& h) {
        if (h.status() != engine::AssetStatus::Succeeded) {
            engine::Log::error("Failed to load sprite atlas");
            return;  // the requester is not called
        }
        // The requester is served even if the manager has gone; only the caching is skipped.
        if (AtlasManager* m = self.get()) m->AddAtlas(atlasName, h.result());
        if (callback) callback(h.result());
    });
}

void AtlasManager::AddAtlas(const std::string& name, std::shared_ptr<const engine::SpriteAtlas> atlas) {
    atlasesDictionary.emplace(name, std::move(atlas));  // the first one stays
}

} // namespace game
