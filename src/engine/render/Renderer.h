#pragma once
#include "engine/core/Math.h"

#include <cstdint>
#include <optional>

namespace engine {

class Bitmap;

// A texture made by one renderer; 0 is none. Valid until destroyTexture or the renderer's end.
using TextureId = std::uint32_t;
inline constexpr TextureId kNoTexture = 0;

// Widths of the four fixed edges of a 9-slice picture.
struct Borders {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    constexpr bool operator==(const Borders&) const = default;
};

// Drawing in screen pixels: origin top-left, y down. Implementations provide the few primitives;
// 9-slice, rounded rectangles and the rest are built on them here. Main thread only.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;
    virtual void clear(Color c) = 0;
    virtual void present() = 0;

    // A texture with the bitmap's pixels (straight alpha), smoothly filtered when scaled.
    virtual TextureId createTexture(const Bitmap& pixels) = 0;
    // The same from pixels the caller gives up: a renderer that keeps them (the offscreen one)
    // takes them over instead of copying a whole atlas page.
    virtual TextureId adoptTexture(Bitmap&& pixels) { return createTexture(pixels); }
    virtual void destroyTexture(TextureId id) = 0;
    virtual int textureWidth(TextureId id) const = 0;
    virtual int textureHeight(TextureId id) const = 0;

    // Draws the `src` part of a texture (texture pixels) into `dst`, multiplied by `tint`.
    // A rotation (degrees, clockwise on screen) turns it about `pivot`, a point in screen pixels.
    virtual void drawTexture(TextureId id, const Rect& src, const Rect& dst, Color tint, float rotation = 0,
                             Vec2 pivot = {}) = 0;
    virtual void fillRect(const Rect& dst, Color c) = 0;
    // Later drawing is limited to `clip` (screen pixels); nothing lifts the limit.
    virtual void setClip(const std::optional<Rect>& clip) = 0;
    // The pixels drawn so far, for screenshots; empty when the renderer cannot read back.
    virtual Bitmap readPixels() = 0;

    // Between beginPreparing and endPreparing nothing is drawn: drawTexture only makes ready
    // what drawing the same piece later needs (the offscreen renderer's scaled and tinted
    // copies), up to about `budgetPixels` of new pixels. endPreparing says whether all of it
    // was done. For what is hidden this frame and shows soon (the scene under a closed fader).
    void beginPreparing(long budgetPixels) {
        preparing_ = true;
        prepareBudget_ = budgetPixels;
        preparedAll_ = true;
    }
    bool endPreparing() {
        preparing_ = false;
        return preparedAll_;
    }
    bool preparing() const { return preparing_; }

    // --- built on the primitives ------------------------------------------------------------
    // Nine pieces: corners keep their size (dstBorders), edges stretch one way, the centre both.
    // Borders larger than `dst` shrink in proportion so the pieces never overlap.
    void drawSliced(TextureId id, const Rect& src, const Borders& srcBorders, const Rect& dst,
                    const Borders& dstBorders, Color tint, float rotation = 0, Vec2 pivot = {},
                    bool drawCenter = true);
    // A filled rectangle with round corners of `radius` pixels, anti-aliased.
    void fillRoundedRect(const Rect& dst, float radius, Color c);

protected:
    // While preparing: whether `pixels` more fit this frame's budget (taking them if so).
    bool takePrepareBudget(long pixels) {
        if (prepareBudget_ <= 0) {
            preparedAll_ = false;
            return false;
        }
        prepareBudget_ -= pixels;
        return true;
    }

    // The anti-aliased disc behind fillRoundedRect; made on first use.
    TextureId discTexture();
    static constexpr int kDiscRadius = 64;

private:
    TextureId disc_ = kNoTexture;
    bool preparing_ = false, preparedAll_ = true;
    long prepareBudget_ = 0;
};

} // namespace engine
