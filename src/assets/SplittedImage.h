#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
struct Sprite;
} // namespace engine

namespace game {

// A large picture assembled from rows of tiles (the map background of a pack).
class SplittedImage {
public:
    enum class ImageType { UI = 0 };
    using Rows = std::vector<std::vector<std::shared_ptr<const engine::Sprite>>>;

    // Builds under `parent` an object `name` with a vertical layout of rows "rowPiecesOfImage_<i>",
    // each a horizontal layout of its tiles (no forced expansion). A tile is a picture sized to
    // its texture's pixels and laid out at preferredWidth / spritesMaxSize times them, so a tile
    // spritesMaxSize pixels wide takes preferredWidth canvas units; give spritesMaxSize in the
    // pixels of the tiles' own resolution class. When `parent` has no layout group the object
    // also sizes itself to its rows. A missing tile is reported and left out; a spritesMaxSize of
    // 0 or less is reported and replaced by the widest tile. Returns the object (alive until its
    // parent destroys it).
    static engine::Node& Create(const std::string& name, ImageType imageType, float preferredWidth, float spritesMaxSize,
                                const Rows& sprites, engine::Node& parent);
};

} // namespace game
