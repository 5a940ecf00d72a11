#pragma once
#include <string_view>

namespace engine {

// The three picture sets the build makes from every SVG. Each class is rasterised at its own
// scale of the 1080 x 1920 reference canvas, so a small screen never loads large textures.
enum class ResolutionClass { SD = 0, HD = 1, SHD = 2 };

// Pixels per reference unit of each class: the largest screen of the class draws its pictures
// at 1:1 or smaller (SD up to 320 wide, HD up to 640, SHD the full reference width).
float resolutionScale(ResolutionClass c);
// File suffix of the class's atlases ("_sd", "_hd", none for SHD).
std::string_view resolutionSuffix(ResolutionClass c);
std::string_view resolutionName(ResolutionClass c);

// The engine's own choice for drawing, by the screen's size in pixels: a portrait screen by its
// width (up to 480 SD, up to 960 HD, else SHD), a landscape one by its height (320, 640).
ResolutionClass resolutionClassForScreen(int widthPx, int heightPx);

} // namespace engine
