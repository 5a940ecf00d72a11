#pragma once
#include "engine/render/Renderer.h"

#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

// Renderer over SDL's 2D renderer of a window: accelerated, or SDL's software renderer where
// there is no accelerated one. (Offscreen drawing is SurfaceRenderer's.)
class SdlRenderer final : public Renderer {
public:
    // Accelerated renderer of the window, falling back to the software renderer; null (with an
    // error line) when neither works. The window must outlive the renderer.
    static std::unique_ptr<SdlRenderer> forWindow(SDL_Window* window, bool vsync);
    ~SdlRenderer() override;

    bool isSoftware() const { return software_; }

    int outputWidth() const override;
    int outputHeight() const override;
    void clear(Color c) override;
    void present() override;
    TextureId createTexture(const Bitmap& pixels) override;
    void destroyTexture(TextureId id) override;
    int textureWidth(TextureId id) const override;
    int textureHeight(TextureId id) const override;
    void drawTexture(TextureId id, const Rect& src, const Rect& dst, Color tint, float rotation = 0,
                     Vec2 pivot = {}) override;
    void fillRect(const Rect& dst, Color c) override;
    void setClip(const std::optional<Rect>& clip) override;
    Bitmap readPixels() override;

private:
    struct Tex {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        // Software only: the pixels, to make pre-scaled copies from.
        std::shared_ptr<Bitmap> pixels;
        bool opaque = false;  // every pixel has full alpha: drawn without blending
    };
    struct ScaledCache;
    SdlRenderer(SDL_Renderer* r, bool software);
    const Tex* tex(TextureId id) const;
    // The copy and whether every pixel of it is opaque.
    SDL_Texture* scaledCopy(TextureId id, const Tex& t, int sx, int sy, int sw, int sh, int dw, int dh, bool& opaque);
    void trimScaled();
    void dropScaled(TextureId id);

    SDL_Renderer* renderer_;
    bool software_;
    std::vector<Tex> textures_;  // index = id - 1
    std::vector<TextureId> free_;
    std::unique_ptr<ScaledCache> scaled_;
    std::uint64_t frame_ = 0;
};

} // namespace engine
