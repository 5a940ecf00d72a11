// The atlases the art build packed, held against the pictures it rasterised: every sprite of
// every manifest is on its page pixel for pixel, with its edge extruded, and no page carries
// empty space beyond its pictures' padding.
#include "engine/render/Bitmap.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ClassFiles {
    const char* name;    // the art build's class, and its folder of rasterised pictures
    const char* suffix;  // of the atlas files
};

nlohmann::json readJson(const fs::path& path) {
    std::ifstream f(path);
    return nlohmann::json::parse(f, nullptr, false);
}

// tag -> address -> picture file (relative to the art folder), from every manifest.
std::map<std::string, std::map<std::string, std::string>> manifests() {
    std::map<std::string, std::map<std::string, std::string>> out;
    for (auto& e : fs::recursive_directory_iterator(fs::path(LETTERBLOOM_SOURCE_DIR) / "data" / "art"))
        if (e.path().filename() == "atlases.json") {
            const nlohmann::json manifest = readJson(e.path());
            for (auto& [tag, sprites] : manifest.items())
                for (auto& [address, s] : sprites.items()) out[tag][address] = s["file"].get<std::string>();
        }
    return out;
}

struct Placed {
    int page, x, y, w, h;
};

// Rows of the sprite's rectangle that differ from the picture, counting the one-pixel ring
// around it, which must repeat the picture's edge (rows compared whole: the atlases hold
// millions of pixels).
int differences(const engine::Bitmap& page, const Placed& s, const engine::Bitmap& picture) {
    int wrong = 0;
    for (int y = -1; y <= s.h; ++y) {
        const int py = std::clamp(y, 0, s.h - 1);
        const std::uint32_t* want = picture.data() + static_cast<std::size_t>(py) * s.w;
        const std::uint32_t* got = page.data() + static_cast<std::size_t>(s.y + y) * page.width() + s.x;
        if (std::memcmp(got, want, static_cast<std::size_t>(s.w) * 4) != 0 || got[-1] != want[0] ||
            got[s.w] != want[s.w - 1])
            ++wrong;
    }
    return wrong;
}

class BuiltAtlases : public ::testing::TestWithParam<ClassFiles> {};

} // namespace

TEST_P(BuiltAtlases, HoldEveryPictureAsRasterisedOnTightPages) {
    const ClassFiles cls = GetParam();
    const fs::path atlases = fs::path(testing_support::buildDataDir()) / "atlases";
    const fs::path pictures = fs::path(LETTERBLOOM_ART_WORK_DIR) / cls.name;
    const auto tags = manifests();
    ASSERT_FALSE(tags.empty());
    for (const auto& [tag, files] : tags) {
        SCOPED_TRACE(tag + cls.suffix);
        const nlohmann::json index = readJson(atlases / (tag + cls.suffix + ".json"));
        ASSERT_TRUE(index.is_object());
        std::vector<engine::Bitmap> pages;
        for (auto& p : index["pages"]) {
            auto b = engine::Bitmap::load((atlases / p.get<std::string>()).string());
            ASSERT_TRUE(b) << p;
            EXPECT_LE(std::max(b->width(), b->height()), 2048) << p;
            pages.push_back(std::move(*b));
        }
        std::vector<Placed> placed;
        std::vector<int> reachW(pages.size()), reachH(pages.size());
        for (const auto& [address, file] : files) {
            SCOPED_TRACE(address);
            ASSERT_TRUE(index["sprites"].contains(address));
            const auto& j = index["sprites"][address];
            Placed s{j["page"], j["x"], j["y"], j["w"], j["h"]};
            ASSERT_TRUE(s.page >= 0 && s.page < static_cast<int>(pages.size()));
            const engine::Bitmap& page = pages[s.page];
            ASSERT_TRUE(s.x >= 1 && s.y >= 1 && s.x + s.w + 1 <= page.width() && s.y + s.h + 1 <= page.height())
                << "the sprite and its extruded edge leave the page";
            auto picture = engine::Bitmap::load((pictures / fs::path(file).replace_extension(".png")).string());
            ASSERT_TRUE(picture);
            ASSERT_EQ(s.w, picture->width());
            ASSERT_EQ(s.h, picture->height());
            EXPECT_EQ(differences(page, s, *picture), 0);
            for (const Placed& o : placed)
                EXPECT_TRUE(o.page != s.page || s.x + s.w + 1 <= o.x - 1 || o.x + o.w + 1 <= s.x - 1 ||
                            s.y + s.h + 1 <= o.y - 1 || o.y + o.h + 1 <= s.y - 1)
                    << "touches another sprite's extruded edge";
            placed.push_back(s);
            reachW[s.page] = std::max(reachW[s.page], s.x + s.w);
            reachH[s.page] = std::max(reachH[s.page], s.y + s.h);
        }
        EXPECT_EQ(index["sprites"].size(), files.size()) << "sprites no manifest names";
        // Past the last picture a page holds its padding and extruded edge, nothing more: every
        // empty pixel costs decoding time and memory when the page loads.
        for (std::size_t p = 0; p < pages.size(); ++p) {
            EXPECT_LE(pages[p].width() - reachW[p], 3) << "page " << p;
            EXPECT_LE(pages[p].height() - reachH[p], 3) << "page " << p;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, BuiltAtlases,
                         ::testing::Values(ClassFiles{"SHD", ""}, ClassFiles{"MD", "_md"}, ClassFiles{"HD", "_hd"},
                                           ClassFiles{"SD", "_sd"}),
                         [](const auto& info) { return std::string(info.param.name); });
