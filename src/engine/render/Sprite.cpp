/*
 * Builds sprites from a whole picture in memory or from the JSON index of a packed atlas. Loading
 * checks the overall shape of the index, then hands it to the reader, which turns page names into
 * paths, skips unusable sprite entries and fills the atlas's sprite list along with a map from
 * address to position in that list. Lookups go through the map, so the two have to grow in step.
 * Atlas sprites carry only the path of their page; no pixels are loaded here.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Bitmap.h"

#include <nlohmann/json.hpp>

namespace engine {

std::shared_ptr<const Sprite> Sprite::fromBitmap(std::string address, std::shared_ptr<const Bitmap> b,
                                                 float pixelsPerUnit) {
    if (!b || b->empty()) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->address = std::move(address);
    // The size is read while b still holds the picture; the move just below leaves it null.
    s->rect = {0, 0, static_cast<float>(b->width()), static_cast<float>(b->height())};
    s->bitmap = std::move(b);
    // size() divides by this, so zero and negative values become 1.
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
    return s;
}

// Reads the index's fields into an atlas; throws on values of the wrong kind (caught by load).
struct AtlasIndexReader {
    static std::shared_ptr<SpriteAtlas> parse(const nlohmann::json& j, const std::string& indexPath);
};

std::shared_ptr<SpriteAtlas> SpriteAtlas::load(const std::string& indexPath) {
    auto text = Files::readText(indexPath);
    if (!text) {
        Log::error("Atlas index not found: " + indexPath);
        return nullptr;
    }
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    // The object test has to come before the key lookups, which would throw on an array or a
    // number, outside the try. As j is not const, looking up a missing key inserts null, and null
    // then fails the type test.
    if (j.is_discarded() || !j.is_object() || !j["sprites"].is_object() || !j["pages"].is_array()) {
        Log::error("Atlas index is malformed: " + indexPath);
        return nullptr;
    }
    try {
        return AtlasIndexReader::parse(j, indexPath);
    } catch (const nlohmann::json::exception& e) {
        Log::error("Atlas index is malformed: " + indexPath + " (" + e.what() + ")");
        return nullptr;
    }
}

std::shared_ptr<SpriteAtlas> AtlasIndexReader::parse(const nlohmann::json& j, const std::string& indexPath) {
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->tag_ = j.value("atlas", std::string());
    atlas->name_ = j.value("name", atlas->tag_);
    atlas->className_ = j.value("class", std::string("SHD"));
    float scale = j.value("scale", 1.0f);
    if (!(scale > 0)) scale = 1.0f;
    // Keeps the slash: "atlases/ui_hd.json" gives "atlases/". With no slash in the path, npos + 1
    // wraps to 0 and the prefix is empty.
    std::string dir = indexPath.substr(0, indexPath.find_last_of('/') + 1);
    std::vector<std::string> pages;
    for (auto& p : j["pages"])
        if (p.is_string()) pages.push_back(dir + p.get<std::string>());
    for (auto& [address, e] : j["sprites"].items()) {
        if (!e.is_object()) continue;
        std::size_t page = e.value("page", 0u);
        if (page >= pages.size()) {
            Log::error("Atlas " + atlas->name_ + ": sprite " + address + " names a missing page");
            continue;
        }
        auto s = std::make_shared<Sprite>();
        s->address = address;
        s->texturePath = pages[page];
        s->rect = {e.value("x", 0.0f), e.value("y", 0.0f), e.value("w", 0.0f), e.value("h", 0.0f)};
        if (auto b = e.find("border"); b != e.end() && b->is_array() && b->size() == 4)
            s->borders = {(*b)[0].get<float>(), (*b)[1].get<float>(), (*b)[2].get<float>(), (*b)[3].get<float>()};
        if (s->rect.width <= 0 || s->rect.height <= 0) {
            Log::error("Atlas " + atlas->name_ + ": sprite " + address + " has no area");
            continue;
        }
        s->pixelsPerUnit = scale;
        // Taken before the push, so the size is the position this sprite is about to get.
        atlas->byAddress_[address] = atlas->sprites_.size();
        atlas->sprites_.push_back(std::move(s));
    }
    return atlas;
}

std::shared_ptr<const Sprite> SpriteAtlas::find(std::string_view address) const {
    auto it = byAddress_.find(std::string(address));
    return it == byAddress_.end() ? nullptr : sprites_[it->second];
}

} // namespace engine
