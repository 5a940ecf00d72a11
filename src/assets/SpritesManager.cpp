/*
 * Maps the screen's width to a resource folder and serves sprites from it through a store keyed by
 * bare sprite name. ChooseResourcesFolder runs at creation and whenever a caller asks for it
 * again, and it empties the store when it switches folder. Both the blocking and the asynchronous
 * lookup try the store first and add what they load.
 */
#include "assets/SpritesManager.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/node/Node.h"
#include "engine/render/Display.h"
#include "engine/render/Resources.h"
#include "engine/render/Sprite.h"

namespace game {

// Limits are inclusive and height is ignored: with the default sizes, width 320 is SD, 640 is HD
// and 641 is SHD.
ResolutionDensity SpritesManager::FindScreenDensity(int width, engine::Vec2 small, engine::Vec2 medium) {
    if (static_cast<float>(width) <= small.x) return ResolutionDensity::SD;
    if (static_cast<float>(width) <= medium.x) return ResolutionDensity::HD;
    return ResolutionDensity::SHD;
}

ResolutionDensity SpritesManager::FindScreenDensity() const {
    return FindScreenDensity(engine::Display::width(), smallSize, mediumSize);
}

SpritesManager& SpritesManager::Ensure(engine::Node& parent) {
    if (SpritesManager* s = Instance()) return *s;
    return parent.addChild("SpritesManager").addComponent<SpritesManager>(GameFolders());
}

void SpritesManager::OnSingletonCreated() { ChooseResourcesFolder(); }

bool SpritesManager::ChooseResourcesFolder() {
    ResolutionDensity d = FindScreenDensity();
    const std::string& folder = d == ResolutionDensity::SD   ? resourcesFoldersAvailable.SD
                                : d == ResolutionDensity::HD ? resourcesFoldersAvailable.HD
                                                             : resourcesFoldersAvailable.SHD;
    // Set before the early return, so the flag follows the class even when two classes share a
    // folder.
    needToLoadHighResTextures = d != ResolutionDensity::SD;
    // An empty folder name counts as a change on every call.
    if (folder == chosenResourcesFolder && !folder.empty()) return false;
    chosenResourcesFolder = folder;
    // Keys do not include the folder, so sprites kept from the old one would be returned for the
    // new class.
    loaded_.clear();
    engine::Log::message("-- chosenResourcesFolder: " + chosenResourcesFolder);
    return true;
}

std::shared_ptr<const engine::Sprite> SpritesManager::GetSpriteFromResources(const std::string& spriteName) const {
    if (auto it = loaded_.find(spriteName); it != loaded_.end()) return it->second;
    // The folder's file of that name, when it lies at the top: decoding the whole folder to
    // find one picture would decode every full-screen picture of the class.
    if (auto s = engine::Resources::loadSprite(chosenResourcesFolder + "/" + spriteName)) return loaded_[spriteName] = s;
    // A miss is not remembered, so asking again for a name that does not exist loads the whole
    // folder each time.
    for (auto& s : engine::Resources::loadAllSprites(chosenResourcesFolder))
        if (engine::Resources::nameOf(*s) == spriteName) return loaded_[spriteName] = s;
    return nullptr;
}

void SpritesManager::LoadSpriteFromResourcesAsync(const std::string& spriteName,
                                                  std::function<void(std::shared_ptr<const engine::Sprite>)> done) {
    // The callback is invoked without a check, so it must not be empty.
    if (auto it = loaded_.find(spriteName); it != loaded_.end()) {
        done(it->second);
        return;
    }
    engine::WeakRef<SpritesManager> self(this);
    // Copied because chosenResourcesFolder may change before the load completes.
    const std::string folder = chosenResourcesFolder;
    engine::Resources::loadSpriteAsync(folder + "/" + spriteName,
                                       [self, folder, spriteName, done = std::move(done)](std::shared_ptr<const engine::Sprite> s) {
                                           // Kept only if the class is still the one it was asked in.
                                           if (SpritesManager* m = self.get(); m && s && m->chosenResourcesFolder == folder)
                                               m->loaded_[spriteName] = s;
                                           // Runs even when the manager is gone or the class has
                                           // changed, so the caller may receive a sprite of the
                                           // earlier class.
                                           done(std::move(s));
                                       });
}

} // namespace game
