#pragma once
#include "engine/render/Renderer.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

class Bitmap;
class PageDecoder;
struct Sprite;

// The textures of one renderer for picture files and in-memory pictures. A file is decoded once
// and kept for the renderer's life (atlas pages are few and never released); an in-memory
// picture's texture goes when the picture itself is gone. Pages wanted soon (prefetch) are
// decoded on a worker thread and become textures in a later collect(); a page drawn before
// that is waited for, or decoded on the spot if the worker has not begun it, so a frame never
// draws without its pictures. The renderer must outlive the cache.
class TextureCache {
public:
    explicit TextureCache(Renderer& renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // kNoTexture (with one error line per file) when the file cannot be decoded.
    TextureId forFile(const std::string& path);
    TextureId forSprite(const Sprite& sprite);
    // A sprite laid out but not drawn this frame (off screen): its page is decoded off the main
    // thread, ready for when it scrolls in. Nothing for in-memory pictures.
    void prefetch(const Sprite& sprite);
    // The same for a sprite wanted in the next frames (hidden under a closed fader): its page
    // goes ahead of those prefetched for later.
    void prefetchFirst(const Sprite& sprite);
    // The sprite's texture is at hand without waiting or decoding here: made before, or its page
    // finished by the worker (made into a texture now). In-memory pictures always are.
    bool ready(const Sprite& sprite);
    // Frees the textures of in-memory pictures nobody holds any more, and makes a texture of
    // one page the worker has finished (one a frame: each is a large upload).
    void collect();
    std::size_t size() const { return files_.size() + bitmaps_.size(); }
    // A texture has been made for this file (or its failure remembered).
    bool holdsFile(const std::string& path) const { return files_.count(path) != 0; }

private:
    friend class PageDecoder;
    struct Held {
        std::weak_ptr<const Bitmap> bitmap;
        TextureId texture = kNoTexture;
    };
    // `pixels` (decoded elsewhere, null to decode here) are handed over to the renderer.
    TextureId adopt(const std::string& path, Bitmap* pixels);
    // Where a page joins the worker's queue.
    enum class Order { Last, First };
    void request(const Sprite& sprite, Order order);

    Renderer& renderer_;
    std::map<std::string, TextureId> files_;
    std::map<const Bitmap*, Held> bitmaps_;
    std::unique_ptr<PageDecoder> decoder_;  // made on the first prefetch
};

} // namespace engine
