/*
 * Picks a picture class from the screen size and maps each class to its scale, suffix and name. In
 * the three mappings SHD shares the final return with any value outside the enum.
 */
#include "engine/render/ResolutionClass.h"

namespace engine {

float resolutionScale(ResolutionClass c) {
    switch (c) {
    case ResolutionClass::SD: return 0.3f;
    case ResolutionClass::HD: return 0.6f;
    case ResolutionClass::SHD: break;
    }
    return 1.0f;
}

std::string_view resolutionSuffix(ResolutionClass c) {
    switch (c) {
    case ResolutionClass::SD: return "_sd";
    case ResolutionClass::HD: return "_hd";
    case ResolutionClass::SHD: break;
    }
    return "";
}

std::string_view resolutionName(ResolutionClass c) {
    switch (c) {
    case ResolutionClass::SD: return "SD";
    case ResolutionClass::HD: return "HD";
    case ResolutionClass::SHD: break;
    }
    return "SHD";
}

ResolutionClass resolutionClassForScreen(int widthPx, int heightPx) {
    // A square screen counts as landscape: 640 x 640 is compared with 320 and 640 and gives HD. A
    // 720 x 1280 screen is portrait, and 720 lies between 480 and 960, so it is HD too.
    const bool portrait = widthPx < heightPx;
    const int side = portrait ? widthPx : heightPx;
    const int small = portrait ? 480 : 320;
    const int medium = portrait ? 960 : 640;
    if (side <= small) return ResolutionClass::SD;
    if (side <= medium) return ResolutionClass::HD;
    return ResolutionClass::SHD;
}

} // namespace engine
