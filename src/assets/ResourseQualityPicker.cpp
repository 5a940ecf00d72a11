#include "assets/ResourseQualityPicker.h"

#include "assets/ScreenResolutionChangeNotifier.h"
#include "assets/SpritesManager.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "engine/render/Sprite.h"

namespace game {

std::string ResourseQualityPicker::SmallCopy(const std::string& name) {
    return "res:" + SpritesManager::GameFolders().SD + "/" + name;
}

ResourseQualityPicker& ResourseQualityPicker::Show(engine::Image& image, const std::string& name) {
    SpritesManager::Ensure(engine::World::current().persistentRoot());
    image.sprite = SmallCopy(name);
    return image.node().addComponent<ResourseQualityPicker>();
}

bool ResourseQualityPicker::Pick() {
    SpritesManager* sprites = SpritesManager::Instance();
    if (!sprites) return false;
    auto* image = node().getComponent<engine::Image>();
    if (!image || image->sprite.empty()) return false;
    // The class may have changed since the manager last looked (a resize).
    sprites->ChooseResourcesFolder();
    // The picture's own name, whichever folder its address came from.
    std::string name = image->sprite;
    if (auto slash = name.find_last_of("/:"); slash != std::string::npos) name = name.substr(slash + 1);
    // The small class is the scene's own picture; it is still loaded from its folder, since
    // nothing else decodes it, and a window made small again goes back to it.
    auto sprite = sprites->GetSpriteFromResources(name);
    if (!sprite || sprite->address == image->sprite) return false;
    if (sprites->needToLoadHighResTextures)
        engine::Log::message(
            (isUIObject ? "Will swap image to larger resolution: " : "Will swap sprite to larger resolution: ") + name);
    image->sprite = sprite->address;
    return true;
}

void ResourseQualityPicker::start() {
    Pick();
    engine::WeakRef<ResourseQualityPicker> self(this);
    resized_ = ScreenResolutionChangeNotifier::ResolutionDidChange().connect([self] {
        if (ResourseQualityPicker* p = self.get()) p->Pick();
    });
}

} // namespace game
