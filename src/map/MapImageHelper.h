#pragma once
#include <memory>

namespace engine {
class Image;
struct Sprite;
} // namespace engine

namespace game {

// Picture fitting for the map's views.
class MapImageHelper {
public:
    // Gives `image` the sprite and a size whose longer side is `toSize`, in the sprite's
    // proportions. A null sprite clears the picture and leaves the size.
    static void ResizeRectTransformWithTextureProportions(engine::Image& image,
                                                          const std::shared_ptr<const engine::Sprite>& sprite,
                                                          float toSize);
};

} // namespace game
