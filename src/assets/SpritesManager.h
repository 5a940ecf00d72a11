#pragma once
#include "assets/ResolutionDensity.h"
#include "core/CoreSingletonComponent.h"
#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace engine {
struct Sprite;
}

namespace game {

// The folders of the built-in resources that hold each class's pictures (set by the scene).
struct ResourcesFolders {
    std::string SD, HD, SHD;
};

// Chooses the resolution class of single pictures by the screen's width and finds pictures of
// that class in the built-in resources. One instance for the run, kept across scene loads.
class SpritesManager : public CoreSingletonComponent<SpritesManager> {
public:
    explicit SpritesManager(ResourcesFolders folders = {}) : resourcesFoldersAvailable(std::move(folders)) {}

    engine::Vec2 smallSize{320, 480};
    engine::Vec2 mediumSize{640, 960};
    ResourcesFolders resourcesFoldersAvailable;
    std::string chosenResourcesFolder;
    bool needToLoadHighResTextures = false;

    ResolutionDensity FindScreenDensity() const;
    static ResolutionDensity FindScreenDensity(int screenWidth, engine::Vec2 smallSize, engine::Vec2 mediumSize);
    // The first picture under chosenResourcesFolder whose name is spriteName; null when none.
    std::shared_ptr<const engine::Sprite> GetSpriteFromResources(const std::string& spriteName) const;

protected:
    void OnSingletonCreated() override;
};

} // namespace game
