/*
 * Moves pictures between encoded bytes, files and 32-bit pixel arrays, with libpng for PNG and
 * SDL_image for the other formats. load reads a file and hands its bytes to decode, which checks
 * the signature: PNG goes to decodePng, the rest through an SDL surface that fromSurface converts
 * and frees. Saving runs the other way and encodes into memory before the file is touched.
 * Failures come back as an empty optional or false, so callers must test the result.
 */
#include "engine/render/Bitmap.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <bit>
#include <cstring>

namespace engine {
namespace {

// Calls IMG_Init once per process. The flag is a plain static without a lock, so callers must stay
// on one thread.
void ensureImageInit() {
    static bool done = false;
    if (done) return;
    done = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

// Takes ownership of the surface and frees it on each path, so the caller must not use it again.
// Rows are copied one by one because SDL may pad them: pitch can exceed width * 4, while a Bitmap
// has no gaps.
std::optional<Bitmap> fromSurface(SDL_Surface* s) {
    if (!s) return std::nullopt;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!conv) return std::nullopt;
    Bitmap out(conv->w, conv->h);
    SDL_LockSurface(conv);
    for (int y = 0; y < conv->h; ++y)
        std::memcpy(out.data() + static_cast<std::size_t>(y) * conv->w,
                    static_cast<const std::uint8_t*>(conv->pixels) + static_cast<std::size_t>(y) * conv->pitch,
                    static_cast<std::size_t>(conv->w) * 4);
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return out;
}

// Appends size * num bytes to the vector behind data1. Returning num reports a full write; a
// smaller number would mean an error.
size_t writeToVector(SDL_RWops* ctx, const void* ptr, size_t size, size_t num) {
    auto* v = static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1);
    const auto* p = static_cast<const std::uint8_t*>(ptr);
    v->insert(v->end(), p, p + size * num);
    return num;
}

} // namespace

// Negative sizes become 0 and give an empty bitmap. The pixel count reads the clamped members,
// which works because they are declared before pixels_.
Bitmap::Bitmap(int width, int height, std::uint32_t fill)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

Color Bitmap::colorAt(int x, int y) const {
    std::uint32_t p = at(x, y);
    return Color::rgba8((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff, (p >> 24) & 0xff);
}

std::optional<Bitmap> Bitmap::load(const std::string& path) {
    ensureImageInit();
    auto bytes = Files::readBytes(path);
    if (!bytes) {
        Log::error("Cannot read picture file: " + path);
        return std::nullopt;
    }
    auto b = decode(*bytes);
    if (!b) Log::error("Not a picture: " + path);
    return b;
}

std::optional<Bitmap> Bitmap::decodePng(const std::uint8_t* bytes, std::size_t size) {
    // The size is tested first because the signature check reads eight bytes.
    if (size < 8 || png_sig_cmp(bytes, 0, 8) != 0) return std::nullopt;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, size)) return std::nullopt;
    // Sixteen-bit samples as sRGB, as SDL_image has always read them (libpng's default is linear).
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    // 0xAARRGGBB as a native integer: B, G, R, A in memory on a little-endian machine.
    image.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    constexpr png_uint_32 kMaxSide = 16384;
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        png_image_free(&image);
        return std::nullopt;
    }
    Bitmap out(static_cast<int>(image.width), static_cast<int>(image.height));
    // A row stride of 0 means tightly packed rows, the layout of a Bitmap. libpng releases its own
    // state here, on success and on failure.
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) return std::nullopt;
    return out;
}

std::optional<Bitmap> Bitmap::decode(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return std::nullopt;
    if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0) return decodePng(bytes.data(), bytes.size());
    ensureImageInit();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    return fromSurface(IMG_Load_RW(rw, 1));
}

bool Bitmap::savePng(const std::string& path) const {
    ensureImageInit();
    if (empty()) {
        Log::error("Cannot save an empty picture: " + path);
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(data()), width_, height_, 32,
                                                        width_ * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Log::error(std::string("Cannot save picture: ") + SDL_GetError());
        return false;
    }
    // Encode in memory, then replace the file atomically.
    std::vector<std::uint8_t> png;
    SDL_RWops* rw = SDL_AllocRW();
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->write = writeToVector;
    // The stream only borrows this local vector: closing it frees the SDL_RWops and leaves the
    // encoded bytes for the final write.
    rw->hidden.unknown.data1 = &png;
    rw->close = [](SDL_RWops* ctx) {
        SDL_FreeRW(ctx);
        return 0;
    };
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    int rc = IMG_SavePNG_RW(s, rw, 1);
    SDL_FreeSurface(s);
    if (rc != 0 || png.empty()) {
        Log::error("Cannot encode picture: " + path);
        return false;
    }
    return Files::writeBytesAtomic(path, png.data(), png.size());
}

} // namespace engine
