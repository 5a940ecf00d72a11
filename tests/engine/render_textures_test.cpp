// Texture ids of the offscreen renderer: a destroyed id is nothing, and when it comes back for
// a new picture nothing of the old one (its size, its prepared pieces) comes with it.
#include "backends/sdl/SurfaceRenderer.h"
#include "engine/render/Bitmap.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(RendererTextures, AReusedIdDrawsItsNewPictureAndADestroyedOneNothing) {
    auto r = SurfaceRenderer::create(16, 16);
    ASSERT_TRUE(r);
    const std::uint32_t red = packArgb(255, 0, 0), blue = packArgb(0, 0, 255);
    const TextureId first = r->createTexture(Bitmap(4, 4, red));
    const TextureId other = r->createTexture(Bitmap(2, 6, red));
    ASSERT_NE(first, kNoTexture);
    ASSERT_NE(first, other);
    EXPECT_EQ(r->textureWidth(other), 2);
    EXPECT_EQ(r->textureHeight(other), 6);
    r->clear({0, 0, 0, 1});
    r->drawTexture(first, {0, 0, 4, 4}, {0, 0, 8, 8}, {1, 1, 1, 1});  // a piece prepared at 8 x 8
    EXPECT_EQ(r->readPixels().at(4, 4), red);

    r->destroyTexture(first);
    r->destroyTexture(first);  // twice is harmless
    EXPECT_EQ(r->textureWidth(first), 0);
    EXPECT_EQ(r->textureHeight(first), 0);
    r->clear({0, 0, 0, 1});
    r->drawTexture(first, {0, 0, 4, 4}, {0, 0, 8, 8}, {1, 1, 1, 1});
    EXPECT_EQ(r->readPixels().at(4, 4), packArgb(0, 0, 0)) << "a destroyed texture draws nothing";

    const TextureId again = r->createTexture(Bitmap(4, 4, blue));
    EXPECT_EQ(again, first) << "the freed id is the next one given";
    EXPECT_EQ(r->textureWidth(other), 2) << "the other texture is untouched";
    r->drawTexture(again, {0, 0, 4, 4}, {0, 0, 8, 8}, {1, 1, 1, 1});
    EXPECT_EQ(r->readPixels().at(4, 4), blue) << "not the old picture's prepared piece";
    EXPECT_EQ(r->textureWidth(kNoTexture), 0);
    EXPECT_EQ(r->textureWidth(999), 0);
}
