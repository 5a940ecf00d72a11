#include "backends/sdl/PixelBlend.h"

namespace engine::pixel_blend {

// A word splits into the pair red/blue (mask 0x00ff00ff) and the pair alpha/green (shifted down
// by 8); each half then holds one channel times at most 255, which fits its 16 bits.

void fillRow(std::uint32_t* __restrict row, int n, std::uint32_t rgb, int a) {
    const std::uint32_t ka = static_cast<std::uint32_t>(a), ia = 255u - ka;
    // The colour's share is the same for every pixel; its alpha is 255.
    const std::uint32_t addRb = (rgb & 0x00ff00ffu) * ka;
    const std::uint32_t addAg = (0x00ff0000u | ((rgb >> 8) & 0xffu)) * ka;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t v = row[i];
        const std::uint32_t rb = div255Pair((v & 0x00ff00ffu) * ia + addRb);
        const std::uint32_t ag = div255Pair(((v >> 8) & 0x00ff00ffu) * ia + addAg);
        row[i] = rb | (ag << 8);
    }
}

void blendRow(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src, int n, int alphaMod) {
    const std::uint32_t mod = static_cast<std::uint32_t>(alphaMod);
    for (int i = 0; i < n; ++i) {
        const std::uint32_t s = src[i], d = dst[i];
        // The source's alpha times the draw's, truncated as SDL's modulated blits do.
        const std::uint32_t k = ((s >> 24) * mod * 0x8081u) >> 23, ik = 255u - k;
        const std::uint32_t rb = div255Pair((s & 0x00ff00ffu) * k + (d & 0x00ff00ffu) * ik);
        const std::uint32_t ag = div255Pair((((s >> 8) & 0xffu) | 0x00ff0000u) * k + ((d >> 8) & 0x00ff00ffu) * ik);
        dst[i] = rb | (ag << 8);
    }
}

} // namespace engine::pixel_blend
