/*
 * Connects the engine's font and picture decoding interfaces to SDL2_ttf and SDL2_image. Surfaces
 * from either library become bitmaps in one place, which converts them to ARGB8888 and copies the
 * pixels out.
 */
#include "backends/sdl/SdlMedia.h"

#include "backends/sdl/FontLibrary.h"
#include "engine/render/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {
namespace {

// JPEG and the other formats SDL_image knows; PNG never comes here.
std::optional<Bitmap> decodeWithSdlImage(const std::vector<std::uint8_t>& bytes) {
    static const bool started = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) != 0;
    (void)started;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    // The 1 makes SDL_image close the stream, on failure too. A failed load gives a null surface
    // and so no bitmap.
    return bitmapFromSurface(IMG_Load_RW(rw, 1));
}

} // namespace

void installSdlMedia() {
    FontEngine::install(&FontLibrary::shared());
    Bitmap::setDecoder(decodeWithSdlImage);
}

std::optional<Bitmap> bitmapFromSurface(SDL_Surface* s) {
    if (!s) return std::nullopt;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!conv) return std::nullopt;
    Bitmap out(conv->w, conv->h);
    SDL_LockSurface(conv);
    // Copied row by row because a surface's pitch may exceed width * 4, while the bitmap's rows
    // are packed.
    for (int y = 0; y < conv->h; ++y)
        std::memcpy(out.data() + static_cast<std::size_t>(y) * conv->w,
                    static_cast<const std::uint8_t*>(conv->pixels) + static_cast<std::size_t>(y) * conv->pitch,
                    static_cast<std::size_t>(conv->w) * 4);
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return out;
}

} // namespace engine
