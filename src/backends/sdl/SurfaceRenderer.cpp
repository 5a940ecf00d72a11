/*
 * Draws pictures and rectangles straight into an SDL surface in memory, keeping scaled and tinted
 * pieces of pictures for later draws. drawTexture looks a piece up by source rectangle, target
 * size, colour and fadedness, builds it on a miss, then copies or blends it; present ages and
 * evicts pieces. Rotated draws take another path, through a lazily made SDL software renderer over
 * the same surface, whose textures must go before it and it before the surface. The clip is held
 * twice, as clip_ and as the surface's own clip rectangle, and setClip keeps the two matched.
 */
#include "backends/sdl/SurfaceRenderer.h"

#include "backends/sdl/PixelBlend.h"

#include "engine/core/Log.h"
#include "engine/render/Bitmap.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// Out-of-range values are clamped first, so the result fits a byte; 0.5 gives 127.5 and rounds to
// 128.
int to8(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Rounds the edges rather than the size, so rectangles sharing an edge still meet without a gap or
// overlap: x 10.4 with width 5.2 ends at 15.6 and becomes 10 to 16, six wide.
SDL_Rect snap(const Rect& r) {
    int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    int x1 = static_cast<int>(std::lround(r.xMax())), y1 = static_cast<int>(std::lround(r.yMax()));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Prepared pieces: at most this many bytes; a piece unused for this many frames goes.
constexpr std::size_t kPieceBudget = 128u << 20;
constexpr std::uint64_t kPieceIdleFrames = 90;

struct PieceKey {
    TextureId id;
    int sx, sy, sw, sh, dw, dh;
    std::uint32_t tint;  // RGB multiplied in
    bool faded;          // drawn with an alpha below 1 (kept apart: no run-length encoding then)
    bool operator==(const PieceKey&) const = default;
};
// A field added to PieceKey joins the comparison by itself but has to be mixed in here by hand;
// leaving it out costs collisions, not wrong matches.
struct PieceHash {
    std::size_t operator()(const PieceKey& k) const {
        std::size_t h = k.id;
        for (int v : {k.sx, k.sy, k.sw, k.sh, k.dw, k.dh}) h = h * 1000003u ^ static_cast<std::size_t>(v);
        return (h * 31 + k.tint) * 2 + (k.faded ? 1 : 0);
    }
};
// Has no destructor and copies share the pointer, so the surface is freed through Pieces::erase or
// Pieces::clear.
struct Piece {
    SDL_Surface* surface = nullptr;
    std::size_t bytes = 0;
    std::uint64_t lastUsed = 0;
    bool opaque = false;
};
// The size a picture's piece was last made at (keyed without the size), to tell a picture
// whose size changes frame by frame (a popup's scale tween).
struct LastSize {
    int dw = 0, dh = 0;
    std::uint64_t frame = 0;  // the frame's number plus one
};

// Scaled and tinted `s` of `px` into `piece` (d.w x d.h); whether every pixel is opaque.
bool fillPiece(const Bitmap& px, const SDL_Rect& s, SDL_Surface& piece, int r, int g, int b) {
    // Borrows the bitmap's pixels without copying them; SDL takes a mutable pointer, hence the
    // const_cast, but here they are only read.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(px.data()), px.width(), px.height(), 32,
                                                           px.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!from) return false;
    SDL_Rect src = s;
    // Copies alpha along with colour. Blending, the default for a format with alpha, would mix the
    // picture with what the piece already holds.
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    if (s.w == piece.w && s.h == piece.h) SDL_BlitSurface(from, &src, &piece, nullptr);
    else SDL_SoftStretchLinear(from, &src, &piece, nullptr);
    SDL_FreeSurface(from);
    // Multiply the tint in and note whether anything shows through.
    bool opaque = true;
    auto* p = static_cast<std::uint32_t*>(piece.pixels);
    const int stride = piece.pitch / 4;
    const bool tinted = r != 255 || g != 255 || b != 255;
    for (int y = 0; y < piece.h; ++y)
        for (int x = 0; x < piece.w; ++x) {
            std::uint32_t& v = p[y * stride + x];
            if ((v >> 24) != 0xff) opaque = false;
            if (tinted) {
                // Integer division truncates: a channel of 200 under a tint of 128 gives 25600 /
                // 255 = 100. Alpha is left alone, as fading is applied when the piece is drawn.
                std::uint32_t pr = ((v >> 16) & 0xff) * r / 255, pg = ((v >> 8) & 0xff) * g / 255, pb = (v & 0xff) * b / 255;
                v = (v & 0xff000000u) | (pr << 16) | (pg << 8) | pb;
            }
        }
    return opaque;
}

} // namespace

// `bytes` is the sum over the pieces in `map`, which present compares with the budget; whoever
// adds a piece must add its size too.
struct SurfaceRenderer::Pieces {
    std::unordered_map<PieceKey, Piece, PieceHash> map;
    std::size_t bytes = 0;
    std::unordered_map<PieceKey, LastSize, PieceHash> sizes;  // keys with dw = dh = 0
    std::vector<std::uint32_t> scratch;                        // pixels of a piece not kept
    void erase(std::unordered_map<PieceKey, Piece, PieceHash>::iterator it) {
        SDL_FreeSurface(it->second.surface);
        bytes -= it->second.bytes;
        map.erase(it);
    }
    // The next iterator is taken first because erasing invalidates the current one. The remembered
    // sizes go as well, or a new texture given the same id could look like a picture being
    // resized.
    void dropTexture(TextureId id) {
        for (auto it = map.begin(); it != map.end();) {
            auto next = std::next(it);
            if (it->first.id == id) erase(it);
            it = next;
        }
        std::erase_if(sizes, [id](const auto& e) { return e.first.id == id; });
    }
    void clear() {
        for (auto& [k, p] : map) SDL_FreeSurface(p.surface);
        map.clear();
        sizes.clear();
        bytes = 0;
    }
};

std::unique_ptr<SurfaceRenderer> SurfaceRenderer::create(int width, int height) {
    std::unique_ptr<SurfaceRenderer> r(new SurfaceRenderer());
    r->pieces_ = std::make_unique<Pieces>();
    // On failure target_ is still null, which the destructor of the discarded object allows for.
    if (!r->resize(width, height)) return nullptr;
    return r;
}

SurfaceRenderer::~SurfaceRenderer() {
    dropTurnedRenderer();
    if (pieces_) pieces_->clear();
    if (target_) SDL_FreeSurface(target_);
}

// SDL destroys a renderer's textures along with it, so the table's pointers are released and
// cleared first. The next rotated draw makes renderer and texture again.
void SurfaceRenderer::dropTurnedRenderer() {
    destroySdlTextures();
    if (turner_) SDL_DestroyRenderer(turner_);
    turner_ = nullptr;
}

bool SurfaceRenderer::resize(int width, int height) {
    // Made before anything old is released, so a failure leaves the current target usable. Sizes
    // below 1 are raised to 1.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Log::error(std::string("Cannot create an offscreen surface: ") + SDL_GetError());
        return false;
    }
    // The turned renderer is bound to the old surface and cannot outlive it. Prepared pieces stay,
    // since they do not depend on the target's size.
    dropTurnedRenderer();
    if (target_) SDL_FreeSurface(target_);
    target_ = s;
    clip_.reset();
    return true;
}

std::size_t SurfaceRenderer::preparedPieces() const { return pieces_->map.size(); }
int SurfaceRenderer::outputWidth() const { return target_->w; }
int SurfaceRenderer::outputHeight() const { return target_->h; }

void SurfaceRenderer::clear(Color c) {
    // SDL_FillRect honours the surface's clip, so it is lifted to reach the whole target and then
    // put back from clip_.
    SDL_SetClipRect(target_, nullptr);
    SDL_FillRect(target_, nullptr, SDL_MapRGBA(target_->format, to8(c.r), to8(c.g), to8(c.b), to8(c.a)));
    setClip(clip_);
}

void SurfaceRenderer::present() {
    ++frame_;
    // A little each frame: idle pieces, then the oldest while over budget.
    for (auto it = pieces_->map.begin(); it != pieces_->map.end();) {
        auto next = std::next(it);
        // A piece last used in frame 10 goes when frame_ reaches 101.
        if (frame_ - it->second.lastUsed > kPieceIdleFrames) pieces_->erase(it);
        it = next;
    }
    // A size noted in frame 10 is stored as 11: the difference is 2 when frame_ is 12 and the
    // entry stays, 3 at frame 13 and it goes. drawTexture looks back over the same span.
    std::erase_if(pieces_->sizes, [this](const auto& e) { return frame_ + 1 - e.second.frame > 2; });
    // The budget is enforced here and not on insertion, so the pieces of a single frame may exceed
    // it until this point.
    while (pieces_->bytes > kPieceBudget && !pieces_->map.empty()) {
        auto oldest = pieces_->map.begin();
        for (auto it = pieces_->map.begin(); it != pieces_->map.end(); ++it)
            if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
        pieces_->erase(oldest);
    }
}

TextureId SurfaceRenderer::createTexture(const Bitmap& b) {
    if (b.empty()) return kNoTexture;
    // Not scanned for opacity: each prepared piece finds out its own.
    return addTexture({b.width(), b.height(), false, std::make_shared<const Bitmap>(b), nullptr});
}

// Takes the pixels over where createTexture copies them. The size is read before the move, after
// which the bitmap may no longer hold it.
TextureId SurfaceRenderer::adoptTexture(Bitmap&& b) {
    if (b.empty()) return kNoTexture;
    const int w = b.width(), h = b.height();
    return addTexture({w, h, false, std::make_shared<const Bitmap>(std::move(b)), nullptr});
}

void SurfaceRenderer::forgetTexture(TextureId id) { pieces_->dropTexture(id); }

// Finds or makes the piece, then puts it on the target 1:1. While preparing() it stops once the
// piece is made and kept, and draws nothing.
void SurfaceRenderer::drawTexture(TextureId id, const Rect& src, const Rect& dst, Color tint, float rotation, Vec2 pivot) {
    Texture* t = texture(id);
    if (!t || tint.a <= 0.0f) return;
    if (rotation != 0.0f) {
        if (preparing()) return;  // SDL's renderer keeps its own texture: nothing to make ahead
        drawTurned(*t, src, dst, tint, rotation, pivot);
        return;
    }
    SDL_Rect d = snap(dst);
    if (d.w <= 0 || d.h <= 0) return;
    const Bitmap& px = *t->pixels;
    int sx = static_cast<int>(std::lround(src.x)), sy = static_cast<int>(std::lround(src.y));
    int sw = static_cast<int>(std::lround(src.width)), sh = static_cast<int>(std::lround(src.height));
    // Keeps the source inside the picture and at least one pixel large: in a picture 64 wide, x 60
    // with width 10 is cut to width 4.
    sx = std::clamp(sx, 0, px.width() - 1);
    sy = std::clamp(sy, 0, px.height() - 1);
    sw = std::clamp(sw, 1, px.width() - sx);
    sh = std::clamp(sh, 1, px.height() - sy);
    const int r = to8(tint.r), g = to8(tint.g), b = to8(tint.b), a = to8(tint.a);
    // Only whether the alpha is below 255 enters the key, so a whole fade shares one piece: alphas
    // 200 and 50 find the same one.
    const bool faded = a < 255;
    PieceKey key{id, sx, sy, sw, sh, d.w, d.h, static_cast<std::uint32_t>((r << 16) | (g << 8) | b), faded};
    auto it = pieces_->map.find(key);
    if (it == pieces_->map.end()) {
        const SDL_Rect s{sx, sy, sw, sh};
        PieceKey sizeless = key;
        sizeless.dw = sizeless.dh = 0;
        // A first lookup creates a zeroed entry. Frame 0 therefore means "never made", which is
        // why frames are stored plus one.
        LastSize& last = pieces_->sizes[sizeless];
        // Made at another size a frame or two ago: the picture is being resized (a scale
        // tween), and a piece kept for each frame's size would never be drawn again. Made
        // into reused pixels and drawn, not kept; the size it settles at is kept as usual.
        const bool resizing = last.frame != 0 && frame_ + 1 - last.frame <= 2 && (last.dw != d.w || last.dh != d.h);
        // Say size 100 is made in frame 10 and kept. In frame 11 size 104 differs, so it goes
        // through the scratch pixels; in frame 12 size 104 matches the size noted here and is
        // kept.
        last = {d.w, d.h, frame_ + 1};
        if (resizing && !preparing()) {
            // Shrinking a vector keeps its capacity, so a tween seldom allocates. The surface made
            // over it only borrows the pixels, and freeing that surface leaves them in place.
            pieces_->scratch.resize(static_cast<std::size_t>(d.w) * d.h);
            SDL_Surface* piece = SDL_CreateRGBSurfaceWithFormatFrom(pieces_->scratch.data(), d.w, d.h, 32, d.w * 4,
                                                                    SDL_PIXELFORMAT_ARGB8888);
            if (!piece) return;
            const bool opaque = fillPiece(px, s, *piece, r, g, b);
            if (faded) {
                blendPiece(*piece, d, a);
            } else {
                SDL_SetSurfaceBlendMode(piece, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_Rect at = d;
                SDL_BlitSurface(piece, nullptr, target_, &at);
            }
            SDL_FreeSurface(piece);
            return;
        }
        // The cost is the piece's area in pixels. When it is refused nothing is allocated, and the
        // piece is left for a later call to make.
        if (preparing() && !takePrepareBudget(static_cast<long>(d.w) * d.h)) return;
        std::size_t bytes = static_cast<std::size_t>(d.w) * d.h * 4;
        SDL_Surface* piece = SDL_CreateRGBSurfaceWithFormat(0, d.w, d.h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!piece) return;
        const bool opaque = fillPiece(px, s, *piece, r, g, b);
        SDL_SetSurfaceBlendMode(piece, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        // Faded pieces are blended by blendPiece from their plain pixels.
        if (!faded && !opaque) SDL_SetSurfaceRLE(piece, 1);
        it = pieces_->map.emplace(key, Piece{piece, bytes, frame_, opaque}).first;
        pieces_->bytes += bytes;
    }
    Piece& piece = it->second;
    // Preparing counts as a use, so a piece made ahead gets the full idle period before present
    // drops it.
    piece.lastUsed = frame_;
    if (preparing()) return;
    if (faded) {
        blendPiece(*piece.surface, d, a);
        return;
    }
    // SDL_BlitSurface writes the clipped rectangle back through its last argument, so it gets a
    // copy.
    SDL_Rect at = d;
    SDL_BlitSurface(piece.surface, nullptr, target_, &at);
}

// Reads the piece's pixels without locking it, which holds only while faded pieces are not
// run-length encoded.
void SurfaceRenderer::blendPiece(const SDL_Surface& piece, const SDL_Rect& at, int alpha) {
    // SDL's modulated blend goes pixel by pixel through its generic path; faded pictures (a
    // fading popup, a dimmed backdrop) can cover most of the screen.
    SDL_Rect d;
    if (!SDL_IntersectRect(&at, &target_->clip_rect, &d)) return;
    // What the clip cuts off on the left and top is skipped in the piece too: drawn at x -10
    // against a clip starting at 0, reading starts at column 10.
    const int sx = d.x - at.x, sy = d.y - at.y;
    const int dstStride = target_->pitch / 4, srcStride = piece.pitch / 4;
    auto* out = static_cast<std::uint32_t*>(target_->pixels) + static_cast<std::size_t>(d.y) * dstStride + d.x;
    const auto* in = static_cast<const std::uint32_t*>(piece.pixels) + static_cast<std::size_t>(sy) * srcStride + sx;
    for (int y = 0; y < d.h; ++y, out += dstStride, in += srcStride) pixel_blend::blendRow(out, in, d.w, alpha);
}

void SurfaceRenderer::drawTurned(Texture& t, const Rect& src, const Rect& dst, Color tint, float rotation, Vec2 pivot) {
    if (!turner_) {
        turner_ = SDL_CreateSoftwareRenderer(target_);
        if (!turner_) return;
    }
    if (!t.sdl) {
        const Bitmap& px = *t.pixels;
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(px.data()), px.width(), px.height(), 32,
                                                               px.width() * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!from) return;
        t.sdl = SDL_CreateTextureFromSurface(turner_, from);
        SDL_FreeSurface(from);
        if (!t.sdl) return;
        SDL_SetTextureBlendMode(t.sdl, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.sdl, SDL_ScaleModeLinear);
    }
    // The SDL renderer has clip state of its own, so clip_ is handed over on each draw.
    if (clip_) {
        SDL_Rect c = snap(*clip_);
        SDL_RenderSetClipRect(turner_, &c);
    } else {
        SDL_RenderSetClipRect(turner_, nullptr);
    }
    // One texture serves every rotated draw of the picture, so without this the previous draw's
    // tint would stick.
    SDL_SetTextureColorMod(t.sdl, static_cast<Uint8>(to8(tint.r)), static_cast<Uint8>(to8(tint.g)), static_cast<Uint8>(to8(tint.b)));
    SDL_SetTextureAlphaMod(t.sdl, static_cast<Uint8>(to8(tint.a)));
    SDL_Rect s{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)), static_cast<int>(std::lround(src.width)),
               static_cast<int>(std::lround(src.height))};
    SDL_FRect d{dst.x, dst.y, dst.width, dst.height};
    // SDL wants the centre relative to the corner of the destination: pivot.x 150 with dst.x 100
    // gives 50.
    SDL_FPoint c{pivot.x - dst.x, pivot.y - dst.y};
    SDL_RenderCopyExF(turner_, t.sdl, &s, &d, rotation, &c, SDL_FLIP_NONE);
    // SDL may queue render commands. Flushing puts the picture on the surface now, before later
    // blits and fills write there directly.
    SDL_RenderFlush(turner_);
}

void SurfaceRenderer::fillRect(const Rect& dst, Color c) {
    if (c.a <= 0.0f || preparing()) return;
    SDL_Rect d = snap(dst);
    // The translucent path below writes to memory itself, so the rectangle must be cut to the
    // target and clip here. If those do not overlap, bounds comes out empty and the next
    // intersection fails.
    SDL_Rect bounds{0, 0, target_->w, target_->h};
    if (clip_) SDL_IntersectRect(&bounds, &target_->clip_rect, &bounds);
    if (!SDL_IntersectRect(&d, &bounds, &d)) return;
    const int r = to8(c.r), g = to8(c.g), b = to8(c.b), a = to8(c.a);
    if (a == 255) {
        SDL_FillRect(target_, &d, SDL_MapRGBA(target_->format, r, g, b, 255));
        return;
    }
    // Translucent fills (faders, dimming overlays): row kernels the compiler vectorises, far
    // quicker than SDL's per-pixel blend.
    auto* p = static_cast<std::uint32_t*>(target_->pixels) + static_cast<std::size_t>(d.y) * (target_->pitch / 4) + d.x;
    const std::uint32_t rgb = static_cast<std::uint32_t>((r << 16) | (g << 8) | b);
    for (int y = 0; y < d.h; ++y, p += target_->pitch / 4) pixel_blend::fillRow(p, d.w, rgb, a);
}

void SurfaceRenderer::setClip(const std::optional<Rect>& clip) {
    clip_ = clip;
    if (!clip) {
        SDL_SetClipRect(target_, nullptr);
        return;
    }
    SDL_Rect r = snap(*clip);
    // A negative size becomes an empty clip, which hides everything, whereas no clip opens the
    // whole target.
    r.w = std::max(r.w, 0);
    r.h = std::max(r.h, 0);
    SDL_SetClipRect(target_, &r);
}

Bitmap SurfaceRenderer::readPixels() {
    Bitmap b(target_->w, target_->h);
    SDL_LockSurface(target_);
    // Copied row by row because the surface's pitch may include padding, while the bitmap's rows
    // are addressed at exactly its width.
    for (int y = 0; y < target_->h; ++y)
        std::memcpy(b.data() + static_cast<std::size_t>(y) * target_->w,
                    static_cast<const std::uint8_t*>(target_->pixels) + static_cast<std::size_t>(y) * target_->pitch,
                    static_cast<std::size_t>(target_->w) * 4);
    SDL_UnlockSurface(target_);
    return b;
}

} // namespace engine
