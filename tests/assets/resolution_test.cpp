// Which pictures each service picks for a screen.
#include "assets/AtlasManager.h"
#include "assets/AtlasPicker.h"
#include "assets/SpritesManager.h"
#include "engine/render/ResolutionClass.h"

#include <gtest/gtest.h>

using namespace game;

namespace {
// One row of expectations: a screen size followed by what the sprites manager, the atlas manager
// and the atlas picker must each answer for it.
struct Screen {
    int w, h;
    ResolutionDensity sprites;
    ResolutionDensity atlas;
    const char* atlasSuffix;
    PickerDensity picker;
    const char* pickerSuffix;
};
} // namespace

TEST(ResolutionClasses, EachServiceChoosesByItsOwnThresholds) {
    // The sprites manager goes by width alone, so 480 x 320 is HD for it while the atlas manager
    // says SD. The atlas services also depend on orientation: 720 x 1280 gives _hd, but 1280 x 720
    // gives the largest class with an empty suffix.
    const Screen screens[] = {
        {720, 1280, ResolutionDensity::SHD, ResolutionDensity::HD, "_hd", PickerDensity::MD, "_md"},
        {320, 480, ResolutionDensity::SD, ResolutionDensity::SD, "_sd", PickerDensity::MD, "_md"},
        {480, 800, ResolutionDensity::HD, ResolutionDensity::SD, "_sd", PickerDensity::MD, "_md"},
        {640, 960, ResolutionDensity::HD, ResolutionDensity::HD, "_hd", PickerDensity::MD, "_md"},
        {1080, 1920, ResolutionDensity::SHD, ResolutionDensity::SHD, "", PickerDensity::HD, ""},
        // Landscape: the atlas services look at the height.
        {1280, 720, ResolutionDensity::SHD, ResolutionDensity::SHD, "", PickerDensity::HD, ""},
        {960, 640, ResolutionDensity::SHD, ResolutionDensity::HD, "_hd", PickerDensity::MD, "_md"},
        {480, 320, ResolutionDensity::HD, ResolutionDensity::SD, "_sd", PickerDensity::MD, "_md"},
    };
    // Neither object is attached to a node; they serve only for their default thresholds and the
    // suffix lookup.
    AtlasManager defaults;  // thresholds as a scene leaves them
    SpritesManager sprites;
    for (const Screen& s : screens) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        EXPECT_EQ(SpritesManager::FindScreenDensity(s.w, sprites.smallSize, sprites.mediumSize), s.sprites);
        ResolutionDensity a = AtlasManager::FindScreenDensity(s.w, s.h, defaults.smallSize, defaults.mediumSize);
        EXPECT_EQ(a, s.atlas);
        EXPECT_EQ(defaults.GetAtlasSuffixForDensity(a), s.atlasSuffix);
        PickerDensity p = AtlasPicker::FindScreenDensity(s.w, s.h);
        EXPECT_EQ(p, s.picker);
        EXPECT_EQ(AtlasPicker::GetAtlasSuffixForDensity(p), s.pickerSuffix);
        // The engine draws with the atlas manager's choice.
        EXPECT_EQ(static_cast<int>(engine::resolutionClassForScreen(s.w, s.h)), static_cast<int>(s.atlas));
        // The check before this one compares the two enums by number, so their members must keep
        // the same order. Reordering one alone would break the match even where the suffixes still
        // agree.
        EXPECT_EQ(engine::resolutionSuffix(engine::resolutionClassForScreen(s.w, s.h)), s.atlasSuffix);
    }
    // No screen in the table leads the picker to SD, so that suffix is checked directly.
    EXPECT_EQ(AtlasPicker::GetAtlasSuffixForDensity(PickerDensity::SD), "_sd");
}
