/*
 * Builds a node tree of three levels, picture, rows and tiles, and leaves the placing to layout
 * groups. One scale factor, taken from the wanted width and the reference tile size, applies to
 * both axes of each tile, so proportions are kept and neighbouring tiles meet.
 */
#include "assets/SplittedImage.h"

#include "engine/core/Log.h"
#include "engine/node/ContentSizeFitter.h"
#include "engine/node/HorizontalLayoutGroup.h"
#include "engine/node/Image.h"
#include "engine/node/LayoutElement.h"
#include "engine/node/LayoutGroup.h"
#include "engine/node/Node.h"
#include "engine/node/VerticalLayoutGroup.h"
#include "engine/render/Sprite.h"

#include <algorithm>

namespace game {

engine::Node& SplittedImage::Create(const std::string& name, ImageType imageType, float preferredWidth,
                                    float spritesMaxSize, const Rows& sprites, engine::Node& parent) {
    (void)imageType;  // one kind of picture: a UI image
    if (spritesMaxSize <= 0) {
        // The fallback measures the longest side of the tiles present, height included. With no
        // tiles it becomes 1, which keeps the division below valid.
        float widest = 0;
        for (auto& row : sprites)
            for (auto& s : row)
                if (s) widest = std::max({widest, s->rect.width, s->rect.height});
        engine::Log::error("SplittedImage " + name + ": spritesMaxSize must be above 0; using the largest tile");
        spritesMaxSize = widest > 0 ? widest : 1.0f;
    }
    // A preferredWidth of 512 with a spritesMaxSize of 1024 gives 0.5, so a 1024 x 256 tile is
    // laid out at 512 x 128.
    const float k = preferredWidth / spritesMaxSize;

    // A parent with a layout group already decides the size of its children, so the fitter is
    // added only when nothing else would size the picture.
    const bool parentLaysOut = parent.getComponent<engine::HorizontalLayoutGroup>() ||
                               parent.getComponent<engine::VerticalLayoutGroup>();
    engine::Node& image = parent.addChild(name);
    auto& column = image.addComponent<engine::VerticalLayoutGroup>();
    column.childForceExpandWidth = column.childForceExpandHeight = false;
    if (!parentLaysOut) {
        auto& fit = image.addComponent<engine::ContentSizeFitter>();
        fit.horizontalFit = fit.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    }
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        engine::Node& row = image.addChild("rowPiecesOfImage_" + std::to_string(i));
        auto& line = row.addComponent<engine::HorizontalLayoutGroup>();
        line.childForceExpandWidth = line.childForceExpandHeight = false;
        for (std::size_t j = 0; j < sprites[i].size(); ++j) {
            const auto& sprite = sprites[i][j];
            if (!sprite) {
                engine::Log::error("SplittedImage " + name + ": no tile at row " + std::to_string(i) + ", column " +
                                   std::to_string(j));
                // Only the tile is skipped. Its row node exists already, so the row names keep
                // matching the indexes in `sprites` even when a row ends up empty.
                continue;
            }
            engine::Node& tile = row.addChild(sprite->address);
            tile.setSize({sprite->rect.width, sprite->rect.height});
            auto& img = tile.addComponent<engine::Image>();
            // The picture is referred to by address; the shared pointers in `sprites` are only
            // read here.
            img.sprite = sprite->address;
            auto& le = tile.addComponent<engine::LayoutElement>();
            le.preferredWidth = k * sprite->rect.width;
            le.preferredHeight = k * sprite->rect.height;
        }
    }
    return image;
}

} // namespace game
