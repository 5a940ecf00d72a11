#include "assets/ResourseQualityPicker.h"

#include "assets/ScreenResolutionChangeNotifier.h"
#include "assets/SpritesManager.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"

namespace game {

bool ResourseQualityPicker::Pick() {
    SpritesManager* sprites = SpritesManager::Instance();
    if (!sprites) return false;
    if (!sprites->needToLoadHighResTextures) return false;
    auto* image = node().getComponent<engine::Image>();
    if (!image || image->sprite.empty()) return false;
    // The picture's own name, whichever folder its address came from.
    std::string name = image->sprite;
    if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    engine::Log::message((isUIObject ? "Will swap image to larger resolution: " : "Will swap sprite to larger resolution: ") +
                         name);
    auto sprite = sprites->GetSpriteFromResources(name);
    if (!sprite) return false;
    // Loading registered it under its resource path.
    const std::string address = "res:" + sprites->chosenResourcesFolder + "/" + name;
    if (address == image->sprite) return false;
    image->sprite = address;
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
