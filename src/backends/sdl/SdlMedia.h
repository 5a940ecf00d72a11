#pragma once
#include <optional>

struct SDL_Surface;

namespace engine {

class Bitmap;

// Hands the engine SDL's media libraries: text through SDL2_ttf (FontLibrary) and the picture
// formats SDL2_image reads beside PNG. Every backend calls it before its first frame; calling
// it again changes nothing. Main thread.
void installSdlMedia();

// The surface's pixels as a bitmap; frees the surface. Nothing for a null surface.
std::optional<Bitmap> bitmapFromSurface(SDL_Surface* surface);

} // namespace engine
