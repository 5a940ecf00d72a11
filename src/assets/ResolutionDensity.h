#pragma once

namespace game {

// The picture-quality classes of the sprite and atlas services. Each service keeps its own
// enumeration and thresholds (the atlas picker's middle class is MD); these are the values.
enum class ResolutionDensity { SD = 0, HD = 1, SHD = 2 };
enum class PickerDensity { SD = 0, MD = 1, HD = 2 };

} // namespace game
