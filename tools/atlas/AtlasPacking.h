#pragma once
// Where the pictures of one atlas go: boxes (each picture with its padding and extruded edge)
// onto as few pages as will hold them, each page cut to the smallest rectangle found for its
// boxes. A page costs its whole area on every load (decoding, upload, memory), not just the
// pictures on it, so empty space is what this trims.
#include <optional>
#include <vector>

namespace atlas {

struct Box {
    int w = 0, h = 0;
};

struct Spot {
    int page = 0;
    int x = 0, y = 0;  // the box's top-left corner on its page, y down
};

struct Packing {
    std::vector<Spot> spots;  // one per box, in the order given
    std::vector<Box> pages;   // each page's size; no side is larger than the page limit
};

// Nothing when a box is larger than maxSide on either side (or has no area). The same boxes
// always give the same packing, so builds are reproducible.
std::optional<Packing> pack(const std::vector<Box>& boxes, int maxSide);

} // namespace atlas
