#pragma once
#include "assets/ResolutionDensity.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {
class SpriteAtlas;
}

namespace game {

// The atlas service for code outside the scenes: a plain process-wide object made on first use.
// Requests that come before preloading has finished wait in a queue (one per atlas name).
class AtlasPicker : public engine::Object {
public:
    using AtlasCallback = std::function<void(std::shared_ptr<const engine::SpriteAtlas>)>;

    static AtlasPicker& Instance();
    // A fresh instance (tests).
    static void Reset();

    static inline const std::string AtlasesFolderName = "atlases";
    static inline const std::string AtlasesAddressableLabel = "atlas";
    static inline const std::string SDSuffix = "_sd";
    static inline const std::string MDSuffix = "_md";
    static inline const engine::Vec2 SmallScreenSize{480, 320};
    static inline const engine::Vec2 MediumScreenSize{960, 640};

    bool isReady = false;
    bool registeredEventListeners = false;
    std::map<std::string, std::shared_ptr<const engine::SpriteAtlas>> atlasesDictionary;
    std::map<std::string, AtlasCallback> atlasesRequestQueue;

    void Initialize();
    static PickerDensity FindScreenDensity(int width, int height);
    PickerDensity FindScreenDensity() const;
    static std::string GetAtlasSuffixForDensity(PickerDensity density);
    void RequestAtlas(const std::string& atlasTag, AtlasCallback callback);
    void GetAtlas(const std::string& atlasName, AtlasCallback callback);
    void ExecuteAtlasesRequestQueue();

private:
    void PreloadAtlases(std::function<void(bool)> callback);
    engine::ScopedConnection requestConnection_;
};

} // namespace game
