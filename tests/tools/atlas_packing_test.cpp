// The atlas packer's placement: boxes stay apart and inside pages no larger than they need.
#include "AtlasPacking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using atlas::Box;

namespace {

constexpr int kEdge = 6;  // the packer's padding and extruded edge on both sides of a picture

// One map theme's pictures at a class scale: four 1080 x 1920 pieces, three 320 art elements and
// three 400 minis (reference pixels), as the packer gets them.
std::vector<Box> theme(double scale) {
    // Rounds to the nearest pixel and then adds the edge: at 0.9 a side of 1080 becomes 972 and
    // then 978.
    auto side = [&](int reference) { return static_cast<int>(reference * scale + 0.5) + kEdge; };
    std::vector<Box> boxes(4, Box{side(1080), side(1920)});
    for (int i = 0; i < 3; ++i) boxes.push_back({side(320), side(320)});
    for (int i = 0; i < 3; ++i) boxes.push_back({side(400), side(400)});
    return boxes;
}

// A fixed seed gives the same boxes on each run, so a failure can be repeated. Sides start at 1
// because the packer refuses a side of 0.
std::vector<Box> randomBoxes(unsigned seed, int count, int maxSide) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> side(1, maxSide);
    std::vector<Box> boxes;
    for (int i = 0; i < count; ++i) boxes.push_back({side(rng), side(rng)});
    return boxes;
}

std::int64_t area(const std::vector<Box>& boxes) {
    std::int64_t a = 0;
    // Widened before the multiplication, so neither the product nor the sum is held to the range
    // of int.
    for (const Box& b : boxes) a += std::int64_t(b.w) * b.h;
    return a;
}

struct Case {
    std::string name;
    std::vector<Box> boxes;
    int maxSide;
};

} // namespace

// Checks each packing without knowing the algorithm: a spot per box, boxes within their page, no
// overlaps, pages cut to their contents and the same result on a second run.
TEST(AtlasPacking, BoxesStayApartInsidePagesCutToTheirContents) {
    // The cases reach for the limits. One box fills its page to the last pixel, and forty boxes of
    // 300 x 200 cover 2.4 million pixels where a page of 1024 holds about 1.05 million, so at
    // least three pages are needed.
    std::vector<Case> cases = {
        {"theme SHD", theme(1.0), 2048},
        {"theme MD", theme(0.9), 2048},
        {"theme HD", theme(0.6), 2048},
        {"theme SD", theme(0.3), 2048},
        {"one box filling a page", {{2048, 2048}}, 2048},
        {"many equal boxes over several pages", std::vector<Box>(40, Box{300, 200}), 1024},
        {"random small", randomBoxes(7, 60, 200), 1024},
        {"random mixed", randomBoxes(11, 30, 900), 1024},
        {"thin strips", {{1000, 3}, {3, 1000}, {500, 4}, {4, 500}, {1, 1}}, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto packing = atlas::pack(c.boxes, c.maxSide);
        ASSERT_TRUE(packing);
        ASSERT_EQ(packing->spots.size(), c.boxes.size());
        const auto& pages = packing->pages;
        // The furthest right and bottom edge of the boxes seen on each page, from 0. They are
        // compared with the page's size once all boxes are in.
        std::vector<int> reachW(pages.size()), reachH(pages.size());
        for (std::size_t i = 0; i < c.boxes.size(); ++i) {
            const auto& s = packing->spots[i];
            const Box& b = c.boxes[i];
            // These two stop the test on a bad page number, because it is used as an index just
            // below.
            ASSERT_GE(s.page, 0);
            ASSERT_LT(s.page, static_cast<int>(pages.size()));
            EXPECT_TRUE(s.x >= 0 && s.y >= 0 && s.x + b.w <= pages[s.page].w && s.y + b.h <= pages[s.page].h)
                << "box " << i << " leaves its page";
            reachW[s.page] = std::max(reachW[s.page], s.x + b.w);
            reachH[s.page] = std::max(reachH[s.page], s.y + b.h);
            // Looking back at earlier boxes alone covers each pair once.
            for (std::size_t j = 0; j < i; ++j) {
                const auto& t = packing->spots[j];
                const Box& o = c.boxes[j];
                // Boxes may touch: one that ends at x 300 and one that starts there are apart.
                // Being clear of each other along one axis is enough.
                const bool apart = t.page != s.page || s.x + b.w <= t.x || t.x + o.w <= s.x || s.y + b.h <= t.y ||
                                   t.y + o.h <= s.y;
                EXPECT_TRUE(apart) << "boxes " << j << " and " << i << " overlap";
            }
        }
        for (std::size_t p = 0; p < pages.size(); ++p) {
            EXPECT_LE(std::max(pages[p].w, pages[p].h), c.maxSide);
            // Equality also rules out an empty page, whose reach would stay 0.
            EXPECT_EQ(pages[p].w, reachW[p]) << "page " << p << " is wider than its boxes";
            EXPECT_EQ(pages[p].h, reachH[p]) << "page " << p << " is taller than its boxes";
        }
        auto again = atlas::pack(c.boxes, c.maxSide);
        ASSERT_TRUE(again);
        for (std::size_t i = 0; i < c.boxes.size(); ++i)
            EXPECT_TRUE(again->spots[i].page == packing->spots[i].page && again->spots[i].x == packing->spots[i].x &&
                        again->spots[i].y == packing->spots[i].y)
                << "the same boxes packed differently (box " << i << ")";
    }
}

// Every page is decoded whole when its first picture is drawn: a theme must not carry more
// empty page than a few percent, nor more pages than its pieces need.
TEST(AtlasPacking, AMapThemeWastesLittlePage) {
    struct Expect {
        double scale;
        std::size_t pages;
    };
    // The page counts follow from the large pieces. At 1.0 they are 1086 x 1926, so no two share a
    // page of 2048. At 0.9 two fit side by side at 978 each, but the 314 left below cannot take a
    // mini of 366, hence a third page. At 0.6 three fit across at 654 and the fourth needs another
    // page. At 0.3 everything fits on one.
    for (Expect e : {Expect{1.0, 4}, Expect{0.9, 3}, Expect{0.6, 2}, Expect{0.3, 1}}) {
        SCOPED_TRACE("scale " + std::to_string(e.scale));
        const auto boxes = theme(e.scale);
        auto packing = atlas::pack(boxes, 2048);
        ASSERT_TRUE(packing);
        EXPECT_EQ(packing->pages.size(), e.pages);
        std::int64_t pageArea = 0;
        for (const Box& p : packing->pages) pageArea += std::int64_t(p.w) * p.h;
        // Allows a tenth more page than picture. At 0.3 the boxes cover 847080 pixels, so the page
        // may have up to 931788.
        EXPECT_LE(double(pageArea), 1.1 * double(area(boxes)));
    }
}

// A single box that cannot be placed refuses the whole list, even beside one that fits. One pixel
// over the limit in either direction is enough, and so is a side of 0.
TEST(AtlasPacking, RefusesBoxesNoPageHolds) {
    EXPECT_FALSE(atlas::pack({{10, 10}, {2049, 5}}, 2048));
    EXPECT_FALSE(atlas::pack({{10, 2049}}, 2048));
    EXPECT_FALSE(atlas::pack({{0, 10}}, 2048));
    // An empty list is no failure: it gives a packing without pages.
    auto none = atlas::pack({}, 2048);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->pages.empty());
}
