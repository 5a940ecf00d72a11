#pragma once
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Texture;

namespace engine {

// The texture bookkeeping of the SDL renderers (SdlRenderer, SurfaceRenderer): per id, the
// size, whether every pixel is known to be opaque (drawn without blending), the pixels where
// the backend draws from them and an SDL texture where it has one. An id is its slot + 1; a freed slot goes
// to the next texture made.
class TextureTable : public Renderer {
public:
    void destroyTexture(TextureId id) final;
    int textureWidth(TextureId id) const final;
    int textureHeight(TextureId id) const final;

protected:
    struct Texture {
        int width = 0, height = 0;  // 0 for a free slot
        bool opaque = false;  // false also when the backend does not look
        std::shared_ptr<const Bitmap> pixels;
        SDL_Texture* sdl = nullptr;  // destroyed with the texture
    };

    TextureId addTexture(Texture t);
    // Null for kNoTexture, a destroyed id or one never made; valid until the next addTexture.
    Texture* texture(TextureId id);
    const Texture* texture(TextureId id) const;
    // The backend drops what it keeps of a texture (prepared copies); the id is about to be
    // freed and may come back for another texture.
    virtual void forgetTexture(TextureId id) {}
    // Destroys the SDL textures of every slot, keeping the rest: before the SDL renderer that
    // made them goes.
    void destroySdlTextures();
    static bool allOpaque(const std::uint32_t* pixels, int width, int height, int pitchPixels);

private:
    std::vector<Texture> slots_;
    std::vector<TextureId> free_;
};

} // namespace engine
