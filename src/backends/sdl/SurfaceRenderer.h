#pragma once
#include "backends/sdl/TextureTable.h"

#include <memory>
#include <optional>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// Software drawing into an offscreen surface with SDL's surface blitter: headless runs,
// benchmarks and screenshots. SDL's software renderer blends every pixel through its generic
// per-pixel path (and slower still when tinted); here each piece of a picture is prepared once
// at the size and tint it is drawn with (smoothly scaled, tint multiplied in), then blitted
// 1:1 run-length encoded, so solid runs are copied, clear runs skipped and only edges blended.
// Prepared pieces unused for a while are dropped. Turned pictures go through SDL's software
// renderer on the same surface.
class SurfaceRenderer final : public TextureTable {
public:
    // Null (with an error line) when the surface cannot be made.
    static std::unique_ptr<SurfaceRenderer> create(int width, int height);
    ~SurfaceRenderer() override;
    SurfaceRenderer(const SurfaceRenderer&) = delete;
    SurfaceRenderer& operator=(const SurfaceRenderer&) = delete;

    // A new target of this size; textures stay. False (the old target kept) on failure.
    bool resize(int width, int height);
    std::size_t preparedPieces() const;

    int outputWidth() const override;
    int outputHeight() const override;
    void clear(Color c) override;
    void present() override;
    TextureId createTexture(const Bitmap& pixels) override;
    TextureId adoptTexture(Bitmap&& pixels) override;
    void drawTexture(TextureId id, const Rect& src, const Rect& dst, Color tint, float rotation = 0,
                     Vec2 pivot = {}) override;
    void fillRect(const Rect& dst, Color c) override;
    void setClip(const std::optional<Rect>& clip) override;
    Bitmap readPixels() override;

private:
    // A texture's pixels are always kept; its SDL texture is turner_'s, made on its first
    // rotated draw.
    struct Pieces;
    SurfaceRenderer() = default;
    // A faded piece blended onto the target at `at`, inside the clip.
    void blendPiece(const SDL_Surface& piece, const SDL_Rect& at, int alpha);
    void drawTurned(Texture& t, const Rect& src, const Rect& dst, Color tint, float rotation, Vec2 pivot);
    void dropTurnedRenderer();
    void forgetTexture(TextureId id) override;  // its prepared pieces go

    SDL_Surface* target_ = nullptr;
    SDL_Renderer* turner_ = nullptr;  // SDL's software renderer on target_, for rotations
    std::unique_ptr<Pieces> pieces_;
    std::optional<Rect> clip_;
    std::uint64_t frame_ = 0;
};

} // namespace engine
