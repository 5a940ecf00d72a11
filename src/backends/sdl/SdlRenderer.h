#pragma once
#include "backends/sdl/TextureTable.h"

#include <memory>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

// Renderer over SDL's 2D renderer of a window: accelerated, or SDL's software renderer where
// there is no accelerated one. (Offscreen drawing is SurfaceRenderer's.)
class SdlRenderer final : public TextureTable {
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
    void drawTexture(TextureId id, const Rect& src, const Rect& dst, Color tint, float rotation = 0,
                     Vec2 pivot = {}) override;
    void fillRect(const Rect& dst, Color c) override;
    void setClip(const std::optional<Rect>& clip) override;
    Bitmap readPixels() override;

private:
    // Textures keep their pixels only with the software renderer, to make pre-scaled copies from.
    struct ScaledCache;
    SdlRenderer(SDL_Renderer* r, bool software);
    // The copy and whether every pixel of it is opaque.
    SDL_Texture* scaledCopy(TextureId id, const Texture& t, int sx, int sy, int sw, int sh, int dw, int dh, bool& opaque);
    void trimScaled();
    // Its pre-scaled copies go with a texture (the id may be reused).
    void forgetTexture(TextureId id) override;

    SDL_Renderer* renderer_;
    bool software_;
    std::unique_ptr<ScaledCache> scaled_;
    std::uint64_t frame_ = 0;
};

} // namespace engine
