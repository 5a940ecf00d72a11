#include "engine/render/TextureCache.h"

#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"

namespace engine {

TextureCache::~TextureCache() {
    for (auto& [p, id] : files_) renderer_.destroyTexture(id);
    for (auto& [p, h] : bitmaps_) renderer_.destroyTexture(h.texture);
}

TextureId TextureCache::forFile(const std::string& path) {
    if (auto it = files_.find(path); it != files_.end()) return it->second;
    TextureId id = kNoTexture;
    if (auto b = Bitmap::load(path)) id = renderer_.createTexture(*b);
    files_[path] = id;  // a failure is remembered too: one error line, not one per frame
    return id;
}

TextureId TextureCache::forSprite(const Sprite& sprite) {
    if (!sprite.bitmap) return sprite.texturePath.empty() ? kNoTexture : forFile(sprite.texturePath);
    const Bitmap* key = sprite.bitmap.get();
    auto it = bitmaps_.find(key);
    if (it != bitmaps_.end() && !it->second.bitmap.expired()) return it->second.texture;
    if (it != bitmaps_.end()) {
        // Same address, new picture: the old one died and its memory was reused.
        renderer_.destroyTexture(it->second.texture);
        bitmaps_.erase(it);
    }
    TextureId id = renderer_.createTexture(*sprite.bitmap);
    bitmaps_[key] = {sprite.bitmap, id};
    return id;
}

void TextureCache::collect() {
    for (auto it = bitmaps_.begin(); it != bitmaps_.end();) {
        if (it->second.bitmap.expired()) {
            renderer_.destroyTexture(it->second.texture);
            it = bitmaps_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
