#pragma once
#include <cstdint>

namespace engine {

// Row kernels of the software renderer over ARGB8888 words (straight alpha). Each channel is
// blended as (source * k + destination * (255 - k)) / 255, truncated, with two channels to a
// 32-bit word and no per-pixel branch or call, so the compiler vectorises the loops; a frame at
// 1080 x 1920 blends whole screens of these (the faders, dimming overlays, faded pictures).
namespace pixel_blend {

// x / 255 truncated, for every x up to 255 * 255, in both 16-bit halves of a word at once.
constexpr std::uint32_t div255Pair(std::uint32_t x) { return ((x + 0x00010001u + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu; }

// `n` pixels from `row` covered by the colour `rgb` (its top byte ignored) at opacity `a`
// (0..255).
void fillRow(std::uint32_t* row, int n, std::uint32_t rgb, int a);

// `n` pixels of `src` drawn over `dst`, each at its own alpha times `alphaMod` / 255.
void blendRow(std::uint32_t* dst, const std::uint32_t* src, int n, int alphaMod);

} // namespace pixel_blend
} // namespace engine
