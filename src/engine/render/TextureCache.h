#pragma once
#include "engine/render/Renderer.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

class Bitmap;
struct Sprite;

// The textures of one renderer for picture files and in-memory pictures. A file is decoded once
// and kept for the renderer's life (atlas pages are few and never released); an in-memory
// picture's texture goes when the picture itself is gone. The renderer must outlive the cache.
class TextureCache {
public:
    explicit TextureCache(Renderer& renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // kNoTexture (with one error line per file) when the file cannot be decoded.
    TextureId forFile(const std::string& path);
    TextureId forSprite(const Sprite& sprite);
    // Frees the textures of in-memory pictures nobody holds any more.
    void collect();
    std::size_t size() const { return files_.size() + bitmaps_.size(); }

private:
    struct Held {
        std::weak_ptr<const Bitmap> bitmap;
        TextureId texture = kNoTexture;
    };
    Renderer& renderer_;
    std::map<std::string, TextureId> files_;
    std::map<const Bitmap*, Held> bitmaps_;
};

} // namespace engine
