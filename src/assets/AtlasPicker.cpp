/*
 * Answers the sprite registry's atlas requests from a map of loaded atlases keyed by folder, name
 * and density suffix. Initialize connects the request signal and starts loading the atlases whose
 * label fits the screen's density. A request whose atlas is not in the map waits in
 * atlasesRequestQueue; a successful preload fills the map first and then runs that queue.
 */
#include "assets/AtlasPicker.h"

#include "engine/core/BindWeak.h"
#include "engine/core/Log.h"
#include "engine/render/Addressables.h"
#include "engine/render/Display.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRegistry.h"

#include <algorithm>

namespace game {
namespace {
std::unique_ptr<AtlasPicker>& slot() {
    static std::unique_ptr<AtlasPicker> p;
    return p;
}
} // namespace

AtlasPicker& AtlasPicker::Instance() {
    if (!slot()) slot() = std::make_unique<AtlasPicker>();
    return *slot();
}

// Destroys the instance, so references taken from Instance() earlier dangle; the next Instance()
// call builds a new one.
void AtlasPicker::Reset() { slot().reset(); }

PickerDensity AtlasPicker::FindScreenDensity(int width, int height) {
    const float smaller = static_cast<float>(std::min(width, height));
    // The shorter side is held against 960 when the screen is taller than wide, else against 640,
    // a square included. So 1920x1080 tests 1080 against 640 and is HD, while 960x640 is MD
    // because the limit itself still counts as MD.
    const float limit = width < height ? MediumScreenSize.x : MediumScreenSize.y;
    return smaller <= limit ? PickerDensity::MD : PickerDensity::HD;
}

PickerDensity AtlasPicker::FindScreenDensity() const {
    return FindScreenDensity(engine::Display::width(), engine::Display::height());
}

std::string AtlasPicker::GetAtlasSuffixForDensity(PickerDensity density) {
    if (density == PickerDensity::HD) return "";
    if (density == PickerDensity::MD) return MDSuffix;
    return SDSuffix;
}

void AtlasPicker::Initialize() {
    // A repeated call starts another preload but keeps the one connection.
    if (!registeredEventListeners) {
        registeredEventListeners = true;
        requestConnection_ =
            engine::SpriteRegistry::shared().atlasRequested().connect(engine::bindWeak(this, &AtlasPicker::RequestAtlas));
    }
    isReady = false;
    PreloadAtlases(engine::bindWeak(this, [](AtlasPicker& self, bool ok) {
        // Set on failure too: it means that preloading has ended, not that atlases were loaded.
        self.isReady = true;
        if (!ok) {
            engine::Log::message("Failed to preload atlases");
            return;
        }
        engine::Log::message("Preloaded atlases");
        self.ExecuteAtlasesRequestQueue();
    }));
}

void AtlasPicker::PreloadAtlases(std::function<void(bool)> callback) {
    const std::string label = AtlasesAddressableLabel + GetAtlasSuffixForDensity(FindScreenDensity());
    auto handle = engine::Addressables::shared().loadAtlasesWithLabel(label);
    handle.onCompleted(engine::bindWeak(this, [callback](AtlasPicker& self, const auto& h) {
        const bool ok = h.status() == engine::AssetStatus::Succeeded;
        engine::Log::message(std::string("Atlases preloading finished. Status: ") + (ok ? "Success" : "Failed"));
        // These keys must equal the ones RequestAtlas builds, so an atlas's name has to carry the
        // suffix: tag "map" at MD is looked up as "atlases/map_md".
        if (ok)
            for (auto& atlas : *h.result()) self.atlasesDictionary.emplace(AtlasesFolderName + "/" + atlas->name(), atlas);
        if (callback) callback(ok);
    }));
}

void AtlasPicker::RequestAtlas(const std::string& atlasTag, AtlasCallback callback) {
    GetAtlas(AtlasesFolderName + "/" + atlasTag + GetAtlasSuffixForDensity(FindScreenDensity()), std::move(callback));
}

void AtlasPicker::GetAtlas(const std::string& atlasName, AtlasCallback callback) {
    if (auto it = atlasesDictionary.find(atlasName); it != atlasesDictionary.end()) {
        if (callback) callback(it->second);
        return;
    }
    if (atlasesRequestQueue.count(atlasName)) return;  // the first request for a name stays
    engine::Log::message("Will add atlas request to queue. Atlas: " + atlasName);
    atlasesRequestQueue.emplace(atlasName, std::move(callback));
}

void AtlasPicker::ExecuteAtlasesRequestQueue() {
    if (atlasesRequestQueue.empty()) return;
    engine::Log::message("Will execute atlases requests");
    // While the names are still queued, an atlas that preloading did not bring is not queued
    // again: its request is dropped with the queue.
    auto queue = atlasesRequestQueue;
    for (auto& [name, cb] : queue) GetAtlas(name, cb);
    atlasesRequestQueue.clear();
}

} // namespace game
