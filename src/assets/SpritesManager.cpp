/*
 * Picks a resource folder once, when the singleton is created, by comparing the display's width
 * with two limits. Later lookups search that folder only, so a change of screen size does not
 * switch the class by itself.
 */
#include "assets/SpritesManager.h"

#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "engine/render/Resources.h"
#include "engine/render/Sprite.h"

namespace game {

// Only the widths of the two sizes count, and both limits are inclusive: with 320 and 640, a width
// of 640 is HD and 641 is SHD.
ResolutionDensity SpritesManager::FindScreenDensity(int width, engine::Vec2 small, engine::Vec2 medium) {
    if (static_cast<float>(width) <= small.x) return ResolutionDensity::SD;
    if (static_cast<float>(width) <= medium.x) return ResolutionDensity::HD;
    return ResolutionDensity::SHD;
}

ResolutionDensity SpritesManager::FindScreenDensity() const {
    return FindScreenDensity(engine::Display::width(), smallSize, mediumSize);
}

void SpritesManager::OnSingletonCreated() {
    ResolutionDensity d = FindScreenDensity();
    needToLoadHighResTextures = d != ResolutionDensity::SD;
    chosenResourcesFolder = d == ResolutionDensity::SD   ? resourcesFoldersAvailable.SD
                            : d == ResolutionDensity::HD ? resourcesFoldersAvailable.HD
                                                         : resourcesFoldersAvailable.SHD;
    engine::Log::message("-- chosenResourcesFolder: " + chosenResourcesFolder);
}

std::shared_ptr<const engine::Sprite> SpritesManager::GetSpriteFromResources(const std::string& spriteName) const {
    // Each call asks for the whole folder and scans it in order, so callers that need a sprite
    // often should keep the returned pointer.
    for (auto& s : engine::Resources::loadAllSprites(chosenResourcesFolder))
        if (engine::Resources::nameOf(*s) == spriteName) return s;
    return nullptr;
}

} // namespace game
