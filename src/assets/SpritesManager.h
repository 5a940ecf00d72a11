#pragma once
#include "assets/ResolutionDensity.h"
#include "core/CoreSingletonComponent.h"
#include "engine/core/Math.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {
class Node;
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
    // The folders the art build writes the single pictures to ("Res/SD", "Res/HD", "Res/SHD").
    static ResourcesFolders GameFolders() { return {"SD", "HD", "SHD"}; }
    // The instance, created under `parent` with the game's folders when none lives yet (a scene
    // opened on its own, without the start-up scene).
    static SpritesManager& Ensure(engine::Node& parent);

    explicit SpritesManager(ResourcesFolders folders = {}) : resourcesFoldersAvailable(std::move(folders)) {}

    engine::Vec2 smallSize{320, 480};
    engine::Vec2 mediumSize{640, 960};
    ResourcesFolders resourcesFoldersAvailable;
    std::string chosenResourcesFolder;
    bool needToLoadHighResTextures = false;

    ResolutionDensity FindScreenDensity() const;
    static ResolutionDensity FindScreenDensity(int screenWidth, engine::Vec2 smallSize, engine::Vec2 mediumSize);
    // The first picture under chosenResourcesFolder whose name is spriteName; null when none.
    // Decoded pictures of the chosen folder are kept, so scenes that show the same picture
    // decode it once; the store empties when the folder changes.
    std::shared_ptr<const engine::Sprite> GetSpriteFromResources(const std::string& spriteName) const;
    // The same picture decoded off the main thread (a scene's full-screen background), kept
    // like the others; `done` gets it, or null, on the main thread in a later frame (at once
    // when it is kept already).
    void LoadSpriteFromResourcesAsync(const std::string& spriteName,
                                      std::function<void(std::shared_ptr<const engine::Sprite>)> done);
    // Works the class out again for the screen as it is now (after a resize); true when the
    // folder changed.
    bool ChooseResourcesFolder();

protected:
    void OnSingletonCreated() override;

private:
    mutable std::map<std::string, std::shared_ptr<const engine::Sprite>> loaded_;
};

} // namespace game
