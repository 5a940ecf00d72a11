/*
 * Draws textured and solid rectangles through an SDL_Renderer, accelerated if one can be made and
 * in software otherwise. In software mode each texture also keeps its pixels, from which
 * drawTexture gets pre-scaled pieces that can be copied 1:1. These pieces are cached and stamped
 * with the frame counter; present() advances the counter and trims the cache, so old pieces go
 * only as frames are presented.
 */
#include "backends/sdl/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Bitmap.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {
namespace {

// Out-of-range values are clamped first, so the cast cannot wrap; 0.5 gives 127.5 and rounds to
// 128.
Uint8 to8(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Pixel-exact edges: both ends rounded, so neighbouring pieces of a 9-slice meet without seams.
SDL_Rect snap(const Rect& r) {
    // A piece from 10.4 to 20.6 becomes 10 to 21, and its neighbour starting at 20.6 also starts
    // at 21. Rounding the width of 10.2 by itself would end the piece at 20 and leave a gap.
    int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    int x1 = static_cast<int>(std::lround(r.xMax())), y1 = static_cast<int>(std::lround(r.yMax()));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Pre-scaled copies kept for the software renderer: at most this many bytes, and a copy unused
// for this many frames goes.
constexpr std::size_t kScaledBudget = 96u << 20;
constexpr std::uint64_t kScaledIdleFrames = 90;

// One piece of a texture at one target size. The tint is left out because colour and alpha are set
// on the copy at every draw.
struct ScaledKey {
    TextureId id;
    int sx, sy, sw, sh, dw, dh;
    bool operator==(const ScaledKey&) const = default;
};
struct KeyHash {
    std::size_t operator()(const ScaledKey& k) const {
        std::size_t h = k.id;
        for (int v : {k.sx, k.sy, k.sw, k.sh, k.dw, k.dh}) h = h * 1000003u ^ static_cast<std::size_t>(v);
        return h;
    }
};
struct Scaled {
    SDL_Texture* texture = nullptr;
    std::size_t bytes = 0;
    std::uint64_t lastUsed = 0;
    // Found for this piece alone, so a solid middle of a partly transparent picture can still be
    // drawn without blending.
    bool opaque = false;
};

} // namespace

// Owns the scaled textures; `bytes` is the sum over the entries, so removals go through erase or
// clear. It has no destructor that frees them: the renderer must clear it while the SDL renderer
// still exists.
struct SdlRenderer::ScaledCache {
    std::unordered_map<ScaledKey, Scaled, KeyHash> entries;
    std::size_t bytes = 0;
    void erase(std::unordered_map<ScaledKey, Scaled, KeyHash>::iterator it) {
        SDL_DestroyTexture(it->second.texture);
        bytes -= it->second.bytes;
        entries.erase(it);
    }
    void clear() {
        for (auto& [k, s] : entries) SDL_DestroyTexture(s.texture);
        entries.clear();
        bytes = 0;
    }
};

std::unique_ptr<SdlRenderer> SdlRenderer::forWindow(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    bool software = false;
    if (!r) {
        Log::message(std::string("Accelerated renderer unavailable (") + SDL_GetError() + "); using the software renderer");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        software = true;
    }
    if (!r) {
        Log::error(std::string("Cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) == 0) {
        // The driver's info can turn the software mode on but never off again.
        software = software || (info.flags & SDL_RENDERER_SOFTWARE);
        Log::message(std::string("Renderer: ") + info.name);
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, software));
}

SdlRenderer::SdlRenderer(SDL_Renderer* r, bool software)
    : renderer_(r), software_(software), scaled_(std::make_unique<ScaledCache>()) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    // Textures go before their renderer, because SDL_DestroyRenderer frees those still left and
    // their pointers would then dangle.
    scaled_->clear();
    destroySdlTextures();
    SDL_DestroyRenderer(renderer_);
}

int SdlRenderer::outputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::outputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderer::clear(Color c) {
    // Lifts a clip left from the frame before, so new draws start unclipped.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, to8(c.r), to8(c.g), to8(c.b), to8(c.a));
    SDL_RenderClear(renderer_);
}

void SdlRenderer::present() {
    SDL_RenderPresent(renderer_);
    ++frame_;
    trimScaled();
}

TextureId SdlRenderer::createTexture(const Bitmap& b) {
    if (b.empty()) return kNoTexture;
    // The surface only borrows the bitmap's pixels; creating the texture copies them, so the
    // surface can go right after.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(b.data()), b.width(), b.height(),
                                                          32, b.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!src) {
        Log::error(std::string("Cannot create a texture: ") + SDL_GetError());
        return kNoTexture;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, src);
    SDL_FreeSurface(src);
    if (!t) {
        Log::error(std::string("Cannot create a texture: ") + SDL_GetError());
        return kNoTexture;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // The pixels are copied only in software mode. A null here is also what keeps drawTexture away
    // from the scaled copies in accelerated mode.
    return addTexture({b.width(), b.height(), allOpaque(b.data(), b.width(), b.height(), b.width()),
                       software_ ? std::make_shared<const Bitmap>(b) : nullptr, t});
}

void SdlRenderer::forgetTexture(TextureId id) {
    for (auto it = scaled_->entries.begin(); it != scaled_->entries.end();) {
        // Taken before the erase, which invalidates the current iterator but no others.
        auto next = std::next(it);
        if (it->first.id == id) scaled_->erase(it);
        it = next;
    }
}

// The returned texture stays the cache's property. Null means that the caller should draw the
// original, and `opaque` is then left as it was.
SDL_Texture* SdlRenderer::scaledCopy(TextureId id, const Texture& t, int sx, int sy, int sw, int sh, int dw, int dh,
                                      bool& opaque) {
    ScaledKey key{id, sx, sy, sw, sh, dw, dh};
    if (auto it = scaled_->entries.find(key); it != scaled_->entries.end()) {
        it->second.lastUsed = frame_;
        opaque = it->second.opaque;
        return it->second.texture;
    }
    // The stretch reads the source directly, so a piece reaching outside the picture is turned
    // down.
    if (sx < 0 || sy < 0 || sw <= 0 || sh <= 0 || sx + sw > t.width || sy + sh > t.height) return nullptr;
    std::size_t bytes = static_cast<std::size_t>(dw) * dh * 4;
    // One copy may take at most a quarter of the budget, 24 MiB. A 1080 x 1920 copy needs about 8
    // MB and fits; 2560 x 2560 needs about 26 MB and does not.
    if (bytes > kScaledBudget / 4) return nullptr;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(t.pixels->data()), t.width, t.height,
                                                          32, t.width * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, dw, dh, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* out = nullptr;
    bool solid = false;
    if (src && dst) {
        SDL_Rect s{sx, sy, sw, sh};
        // Copies colour and alpha as they are; blending would mix the piece with the empty target.
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        int rc = (sw == dw && sh == dh) ? SDL_BlitSurface(src, &s, dst, nullptr) : SDL_SoftStretchLinear(src, &s, dst, nullptr);
        if (rc == 0) {
            solid = allOpaque(static_cast<const std::uint32_t*>(dst->pixels), dw, dh, dst->pitch / 4);
            out = SDL_CreateTextureFromSurface(renderer_, dst);
        }
    }
    if (src) SDL_FreeSurface(src);
    if (dst) SDL_FreeSurface(dst);
    if (!out) return nullptr;
    SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
    scaled_->entries[key] = Scaled{out, bytes, frame_, solid};
    // The budget may be exceeded until the next present(), so no copy is evicted in the middle of
    // a frame.
    scaled_->bytes += bytes;
    opaque = solid;
    return out;
}

void SdlRenderer::trimScaled() {
    // A little each frame: drop copies idle for a while, then the oldest while over budget.
    for (auto it = scaled_->entries.begin(); it != scaled_->entries.end();) {
        auto next = std::next(it);
        // A copy last used in frame 10 survives while the counter is at 100 and goes at 101.
        if (frame_ - it->second.lastUsed > kScaledIdleFrames) scaled_->erase(it);
        it = next;
    }
    while (scaled_->bytes > kScaledBudget && !scaled_->entries.empty()) {
        // Each pass scans for the smallest stamp. If one frame alone exceeds the budget, copies it
        // has just used go as well.
        auto oldest = scaled_->entries.begin();
        for (auto it = scaled_->entries.begin(); it != scaled_->entries.end(); ++it)
            if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
        scaled_->erase(oldest);
    }
}

void SdlRenderer::drawTexture(TextureId id, const Rect& src, const Rect& dst, Color tint, float rotation, Vec2 pivot) {
    const Texture* t = texture(id);
    if (!t || tint.a <= 0.0f || preparing()) return;
    SDL_Rect d = snap(dst);
    if (d.w <= 0 || d.h <= 0) return;
    SDL_Rect s{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
               static_cast<int>(std::lround(src.width)), static_cast<int>(std::lround(src.height))};
    SDL_Texture* drawn = t->sdl;
    const SDL_Rect* sp = &s;
    bool opaque = t->opaque;
    // SDL's software renderer scales with a fresh temporary surface per draw (and without
    // filtering in older releases), and blends every pixel even where a picture is solid: draw
    // a cached, smoothly pre-scaled copy of the piece 1:1 instead, without blending when the
    // piece is solid. Whole textures at their own size (text) are drawn as they are.
    const bool whole = s.x == 0 && s.y == 0 && s.w == t->width && s.h == t->height;
    if (software_ && rotation == 0.0f && t->pixels && (s.w != d.w || s.h != d.h || !whole)) {
        if (SDL_Texture* sc = scaledCopy(id, *t, s.x, s.y, s.w, s.h, d.w, d.h, opaque)) {
            drawn = sc;
            // The copy holds just the wanted piece, so all of it is drawn.
            sp = nullptr;
        }
    }
    // Set at every draw, because the same texture may come next with another tint. Even a solid
    // picture needs blending once the tint's alpha is below 1.
    SDL_SetTextureBlendMode(drawn, opaque && tint.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(drawn, to8(tint.r), to8(tint.g), to8(tint.b));
    SDL_SetTextureAlphaMod(drawn, to8(tint.a));
    if (rotation == 0.0f) {
        SDL_RenderCopy(renderer_, drawn, sp, &d);
    } else {
        // Rotated pictures keep their unrounded rectangle. SDL wants the centre relative to its
        // corner: with dst.x = 100 and pivot.x = 150 it gets 50.
        SDL_FRect fd{dst.x, dst.y, dst.width, dst.height};
        SDL_FPoint c{pivot.x - dst.x, pivot.y - dst.y};
        SDL_RenderCopyExF(renderer_, drawn, sp, &fd, rotation, &c, SDL_FLIP_NONE);
    }
}

void SdlRenderer::fillRect(const Rect& dst, Color c) {
    if (c.a <= 0.0f || preparing()) return;
    SDL_Rect d = snap(dst);
    if (d.w <= 0 || d.h <= 0) return;
    // Solid fills are plain writes; SDL would blend them pixel by pixel otherwise.
    SDL_SetRenderDrawBlendMode(renderer_, c.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, to8(c.r), to8(c.g), to8(c.b), to8(c.a));
    SDL_RenderFillRect(renderer_, &d);
}

void SdlRenderer::setClip(const std::optional<Rect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r = snap(*clip);
    // A clip without area is passed as a zero-sized rectangle, since null would switch clipping
    // off.
    r.w = std::max(r.w, 0);
    r.h = std::max(r.h, 0);
    SDL_RenderSetClipRect(renderer_, &r);
}

Bitmap SdlRenderer::readPixels() {
    int w = outputWidth(), h = outputHeight();
    Bitmap b(w, h);
    if (b.empty()) return b;
    // The clip is not put back, so drawing that continues after a read must set its own again.
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, b.data(), w * 4) != 0) {
        Log::error(std::string("Cannot read the frame's pixels: ") + SDL_GetError());
        return Bitmap();
    }
    return b;
}

} // namespace engine
