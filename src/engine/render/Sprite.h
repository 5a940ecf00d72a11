#pragma once
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/ResolutionClass.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Bitmap;

// A picture: a rectangle of an atlas page (or a whole standalone picture) with its 9-slice
// borders. Sizes in texture pixels; pixelsPerUnit converts them to canvas units.
struct Sprite {
    std::string address;
    std::string texturePath;                // the page's file, or empty for an in-memory picture
    std::shared_ptr<const Bitmap> bitmap;   // in-memory pictures (decoded files and downloads)
    Rect rect;                              // in the texture, y down
    Borders borders;                        // texture pixels
    float pixelsPerUnit = 1.0f;
    Vec2 pivot{0.5f, 0.5f};

    Vec2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    // A sprite covering a whole in-memory picture.
    static std::shared_ptr<const Sprite> fromBitmap(std::string address, std::shared_ptr<const Bitmap> b,
                                                    float pixelsPerUnit = 1.0f);
};

// One packed atlas of one resolution class, read from the index the art build writes beside
// its pages ("atlases/<tag><suffix>.json").
class SpriteAtlas {
public:
    // Null, with an error line, when the index is missing or malformed.
    static std::shared_ptr<SpriteAtlas> load(const std::string& indexPath);

    const std::string& name() const { return name_; }  // "ui_hd": tag and suffix
    const std::string& tag() const { return tag_; }    // "ui"
    // Class name as the art build wrote it ("SD", "MD", "HD", "SHD") and its file suffix.
    const std::string& className() const { return className_; }
    std::string suffix() const { return name_.size() > tag_.size() ? name_.substr(tag_.size()) : std::string(); }
    std::shared_ptr<const Sprite> find(std::string_view address) const;
    const std::vector<std::shared_ptr<const Sprite>>& sprites() const { return sprites_; }

private:
    friend struct AtlasIndexReader;
    std::string name_, tag_;
    std::string className_ = "SHD";
    std::vector<std::shared_ptr<const Sprite>> sprites_;
    std::unordered_map<std::string, std::size_t> byAddress_;
};

} // namespace engine
