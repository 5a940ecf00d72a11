/*
 * Hands out texture ids as slot number plus one, recycling freed slots before growing the table.
 * Lookup takes a width of 0 to mean a free slot, so textures must be added with a nonzero width.
 */
#include "backends/sdl/TextureTable.h"

#include "engine/render/Bitmap.h"

#include <SDL.h>

namespace engine {

TextureId TextureTable::addTexture(Texture t) {
    if (!free_.empty()) {
        TextureId id = free_.back();
        free_.pop_back();
        slots_[id - 1] = std::move(t);
        return id;
    }
    slots_.push_back(std::move(t));
    return static_cast<TextureId>(slots_.size());
}

TextureTable::Texture* TextureTable::texture(TextureId id) {
    if (id == kNoTexture || id > slots_.size() || slots_[id - 1].width == 0) return nullptr;
    return &slots_[id - 1];
}

const TextureTable::Texture* TextureTable::texture(TextureId id) const {
    return const_cast<TextureTable*>(this)->texture(id);
}

// The slot is emptied before forgetTexture runs, so a lookup there already finds nothing, and the
// id is queued for reuse last. A repeated call before the id is reused stops at the null lookup.
void TextureTable::destroyTexture(TextureId id) {
    Texture* t = texture(id);
    if (!t) return;
    if (t->sdl) SDL_DestroyTexture(t->sdl);
    *t = Texture{};
    forgetTexture(id);
    free_.push_back(id);
}

int TextureTable::textureWidth(TextureId id) const {
    const Texture* t = texture(id);
    return t ? t->width : 0;
}

int TextureTable::textureHeight(TextureId id) const {
    const Texture* t = texture(id);
    return t ? t->height : 0;
}

void TextureTable::destroySdlTextures() {
    for (Texture& t : slots_)
        if (t.sdl) {
            SDL_DestroyTexture(t.sdl);
            t.sdl = nullptr;
        }
}

// The pitch counts pixels, not bytes.
bool TextureTable::allOpaque(const std::uint32_t* px, int w, int h, int pitchPixels) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((px[static_cast<std::size_t>(y) * pitchPixels + x] >> 24) != 0xff) return false;
    return true;
}

} // namespace engine
