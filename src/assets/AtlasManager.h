#pragma once
#include "assets/ResolutionDensity.h"
#include "core/CoreSingletonComponent.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {
class SpriteAtlas;
}

namespace game {

// Hands the engine the sprite atlases of the screen's class when it asks for them, preloading
// every atlas of that class when its scene starts. One instance for the run, kept across scene
// loads. Loaded atlases are never released.
class AtlasManager : public CoreSingletonComponent<AtlasManager> {
public:
    using AtlasCallback = std::function<void(std::shared_ptr<const engine::SpriteAtlas>)>;

    std::string atlasesFolderName = "atlases";
    std::string atlasesAddressableLabel = "atlas";
    std::string SDSuffix = "_sd";
    std::string HDSuffix = "_hd";
    engine::Vec2 smallSize{480, 320};
    engine::Vec2 mediumSize{960, 640};
    bool isReady = false;
    bool registeredEventListeners = false;
    std::map<std::string, std::shared_ptr<const engine::SpriteAtlas>> atlasesDictionary;

    ResolutionDensity FindScreenDensity() const;
    static ResolutionDensity FindScreenDensity(int width, int height, engine::Vec2 smallSize, engine::Vec2 mediumSize);
    std::string GetAtlasSuffixForDensity(ResolutionDensity density) const;

    void PreloadAtlases(std::function<void(bool)> callback);
    void RequestAtlas(const std::string& atlasTag, AtlasCallback callback);
    void GetAtlas(const std::string& atlasName, AtlasCallback callback);
    void AddAtlas(const std::string& name, std::shared_ptr<const engine::SpriteAtlas> atlas);

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    engine::ScopedConnection requestConnection_;
};

} // namespace game
