// The offscreen renderer's own blending: the packed row kernels give, channel by channel, what
// the plain formula gives, and faded pictures land inside the clip at the right offset; a
// picture resized frame by frame is drawn as a fresh renderer draws it, without a piece kept
// for each size.
#include "backends/sdl/PixelBlend.h"
#include "backends/sdl/SurfaceRenderer.h"
#include "engine/render/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace engine;

namespace {

std::uint32_t channel(std::uint32_t v, int shift) { return (v >> shift) & 0xffu; }

// (s * k + d * (255 - k)) / 255 per channel, the source's alpha counted as 255.
std::uint32_t plainBlend(std::uint32_t s, std::uint32_t d, std::uint32_t k) {
    std::uint32_t out = 0;
    for (int shift : {0, 8, 16, 24}) {
        const std::uint32_t sc = shift == 24 ? 255u : channel(s, shift);
        out |= ((sc * k + channel(d, shift) * (255u - k)) / 255u) << shift;
    }
    return out;
}

} // namespace

TEST(RenderBlend, RowKernelsMatchThePlainFormulaAtEveryOpacity) {
    // Extremes of every channel (carries between the packed halves show there), and a few mid tones.
    const std::vector<std::uint32_t> dsts = {0xff000000u, 0xffffffffu, 0xff00ff00u, 0xffff00ffu, 0x00000000u, 0x80123456u, 0xfffe0102u};
    const std::vector<std::uint32_t> srcs = {0x00ffffffu, 0xffffffffu, 0xff000000u, 0x7fff00ffu, 0x0100ff00u, 0xc0804020u, 0xfe01fe01u};
    for (int a = 0; a <= 255; ++a) {
        for (std::uint32_t d : dsts)
            for (std::uint32_t s : srcs) {
                std::uint32_t fill = d;
                pixel_blend::fillRow(&fill, 1, s & 0xffffffu, a);
                ASSERT_EQ(fill, plainBlend(s, d, static_cast<std::uint32_t>(a))) << std::hex << "fill " << s << " over " << d << " at " << a;
                std::uint32_t over = d;
                pixel_blend::blendRow(&over, &s, 1, a);
                ASSERT_EQ(over, plainBlend(s, d, channel(s, 24) * static_cast<std::uint32_t>(a) / 255u))
                    << std::hex << s << " over " << d << " at " << a;
            }
    }
}

TEST(RenderBlend, AFadedPictureIsBlendedOnlyInsideTheClip) {
    auto r = SurfaceRenderer::create(16, 16);
    ASSERT_TRUE(r);
    const TextureId white = r->createTexture(Bitmap(4, 4, packArgb(255, 255, 255)));
    r->clear({0, 0, 0, 1});
    r->setClip(Rect{6, 6, 4, 4});
    // 8 x 8 at (4, 4), half faded: only the clip's 4 x 4 square turns grey.
    r->drawTexture(white, {0, 0, 4, 4}, {4, 4, 8, 8}, {1, 1, 1, 0.5f});
    r->fillRect({0, 0, 16, 16}, {1, 0, 0, 0.5f});
    const Bitmap px = r->readPixels();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool inside = x >= 6 && x < 10 && y >= 6 && y < 10;
            // Grey 128 then half red over it, or black with nothing over it.
            const std::uint32_t want = inside ? packArgb(191, 63, 63) : packArgb(0, 0, 0);
            ASSERT_EQ(px.at(x, y), want) << x << "," << y;
        }
}

TEST(RenderBlend, APictureResizedEachFrameIsDrawnAsAtRestWithoutAPieceForEachSize) {
    // A soft-edged picture (the blend and the scaling show), tinted, drawn at a growing size
    // as a popup's scale tween draws it, then at rest, sometimes faded.
    Bitmap pic(8, 8, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) pic.set(x, y, packArgb(200, 30 * x, 30 * y, x == 0 || y == 7 ? 90 : 255));
    for (float alpha : {1.0f, 0.6f}) {
        auto tween = SurfaceRenderer::create(48, 48);
        ASSERT_TRUE(tween);
        const TextureId t = tween->createTexture(pic);
        const Color tint{1, 0.8f, 0.6f, alpha};
        for (int size = 20; size <= 40; size += 2) {
            tween->clear({0.1f, 0.2f, 0.3f, 1});
            tween->drawTexture(t, {0, 0, 8, 8}, {4, 4, static_cast<float>(size), static_cast<float>(size)}, tint);
            const Bitmap got = tween->readPixels();
            tween->present();
            EXPECT_LE(tween->preparedPieces(), 1u) << "size " << size;

            auto fresh = SurfaceRenderer::create(48, 48);
            const TextureId f = fresh->createTexture(pic);
            fresh->clear({0.1f, 0.2f, 0.3f, 1});
            fresh->drawTexture(f, {0, 0, 8, 8}, {4, 4, static_cast<float>(size), static_cast<float>(size)}, tint);
            const Bitmap want = fresh->readPixels();
            // SDL's run-length blit rounds its blend a little differently from the plain one.
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 48; ++x)
                    for (int shift : {0, 8, 16})
                        ASSERT_LE(std::abs(static_cast<int>(channel(got.at(x, y), shift)) - static_cast<int>(channel(want.at(x, y), shift))), 2)
                            << "size " << size << " alpha " << alpha << " at " << x << "," << y;
        }
        // At rest: the size it settles at is kept (beside the first size's, not yet idle long).
        for (int i = 0; i < 3; ++i) {
            tween->drawTexture(t, {0, 0, 8, 8}, {4, 4, 40, 40}, tint);
            tween->present();
        }
        EXPECT_EQ(tween->preparedPieces(), 2u);
    }
}
