/*
 * Fits a picture to a given side length by scaling the sprite's native size until its longer side
 * matches.
 */
#include "map/MapImageHelper.h"

#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "engine/render/Sprite.h"

#include <algorithm>

namespace game {

void MapImageHelper::ResizeRectTransformWithTextureProportions(engine::Image& image,
                                                               const std::shared_ptr<const engine::Sprite>& sprite,
                                                               float toSize) {
    if (!sprite) {
        image.sprite.clear();
        return;
    }
    image.sprite = sprite->address;
    // Native size in canvas units: the same in every resolution class.
    const engine::Vec2 native = sprite->size();
    const float longer = std::max(native.x, native.y);
    if (longer <= 0) {
        image.node().setSize({toSize, toSize});
        return;
    }
    // With toSize 100, a 400 by 200 sprite becomes 100 by 50, and a 20 by 40 one grows to 50 by
    // 100.
    image.node().setSize({native.x / longer * toSize, native.y / longer * toSize});
}

} // namespace game
