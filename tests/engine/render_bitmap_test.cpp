// Pictures from PNG bytes: every kind of PNG the game may meet reads into the same 0xAARRGGBB
// pixels, and broken bytes read as nothing.
#include "engine/core/Files.h"
#include "engine/render/Bitmap.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using engine::Bitmap;

namespace {

// PNG stores numbers with the most significant byte first, so the shift runs down from 24: a width
// of 2 becomes the bytes 00 00 00 02.
void putU32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

// Appends a whole chunk: length, type, data, checksum. The length counts the data alone, while the
// checksum covers the type as well, which is why the two are joined before the CRC is taken. An
// empty chunk such as IEND still gets a length of 0 and a checksum.
void putChunk(std::string& out, const std::string& type, const std::string& data) {
    putU32(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = type + data;
    out += body;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    putU32(out, static_cast<std::uint32_t>(crc));
}

// A PNG of the given kind; `rows` are the filtered scanlines (a filter byte before each).
std::vector<std::uint8_t> png(int w, int h, int depth, int colourType, const std::string& rows,
                              const std::string& extra = {}) {
    std::string header;
    putU32(header, static_cast<std::uint32_t>(w));
    putU32(header, static_cast<std::uint32_t>(h));
    // The three zeros are the compression, filter and interlace methods. With the two sizes before
    // them the header comes to the 13 bytes that IHDR must have.
    header += {static_cast<char>(depth), static_cast<char>(colourType), 0, 0, 0};
    // compress needs room for the worst case and then writes the real length back into size, so
    // the buffer is cut to that length before it goes into IDAT.
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
             static_cast<uLong>(rows.size()));
    packed.resize(size);
    std::string out = "\x89PNG\r\n\x1a\n";
    putChunk(out, "IHDR", header);
    // The extra bytes must be finished chunks. They go here because a palette and its transparency
    // have to come before the image data.
    out += extra;
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", {});
    return {out.begin(), out.end()};
}

// Compares channel by channel with a tolerance of 1. As plain numbers 0x000000ff and 0x00000100
// are neighbours, but here they differ by 255 in blue and fail.
bool near(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 1) return false;
    return true;
}

} // namespace

TEST(BitmapPng, EveryKindReadsAsStraightArgb) {
    std::string palette, transparency;
    // The length is given because the data holds zero bytes, which would end a plain C string
    // early. The two entries are red and blue.
    putChunk(palette, "PLTE", std::string("\xff\x00\x00\x00\x00\xff", 6));
    // One alpha byte for two palette entries: red gets 0x80, and blue, having none, stays opaque.
    putChunk(transparency, "tRNS", std::string("\x80", 1));
    struct Case {
        const char* kind;
        std::vector<std::uint8_t> bytes;
        std::vector<std::uint32_t> want;
    };
    // Each row string starts with its filter byte. In the last case that is 1 (Sub), so the second
    // pixel is stored as a difference from the first: 10 20 30 40 plus 01 for each channel gives
    // 11 21 31 41, or 0x41112131 with alpha in front.
    const std::vector<Case> cases = {
        {"palette with transparency", png(2, 1, 8, 3, std::string("\x00\x00\x01", 3), palette + transparency),
         {0x80ff0000u, 0xff0000ffu}},
        {"grey", png(1, 1, 8, 0, std::string("\x00\x4d", 2)), {0xff4d4d4du}},
        // Sixteen-bit samples are taken as sRGB, not linear: 0x8000 stays half way.
        {"16-bit RGBA", png(1, 1, 16, 6, std::string("\x00\x12\x34\x80\x00\xff\xff\xc0\x00", 9)), {0xc01280ffu}},
        {"8-bit RGBA, sub filtered", png(2, 1, 8, 6, std::string("\x01\x10\x20\x30\x40\x01\x01\x01\x01", 9)),
         {0x40102030u, 0x41112131u}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto b = Bitmap::decodePng(c.bytes.data(), c.bytes.size());
        ASSERT_TRUE(b);
        ASSERT_EQ(b->width() * b->height(), static_cast<int>(c.want.size()));
        for (std::size_t i = 0; i < c.want.size(); ++i)
            EXPECT_TRUE(near(b->data()[i], c.want[i])) << std::hex << b->data()[i] << " for " << c.want[i];
        auto viaDecode = Bitmap::decode(c.bytes);
        ASSERT_TRUE(viaDecode);
        EXPECT_EQ(viaDecode->at(0, 0), b->at(0, 0));
    }
}

TEST(BitmapPng, SavedPicturesReadBackExactlyAndBrokenBytesReadAsNothing) {
    testing_support::TempDir dir;
    Bitmap pic(5, 3);
    // Every channel stays within 0 to 255: the last pixel is (200, 200, 95, 242). Alpha is 0 to 2
    // in the first column, where colour would be lost if it were multiplied by alpha on the way.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) pic.set(x, y, engine::packArgb(x * 50, y * 100, 255 - x * 40, x * 60 + y));
    pic.set(0, 0, engine::packArgb(200, 10, 30, 0));  // colour under no alpha survives too
    const std::string path = dir.file("pic.png");
    ASSERT_TRUE(pic.savePng(path));
    auto bytes = engine::Files::readBytes(path);
    ASSERT_TRUE(bytes);
    auto back = Bitmap::decodePng(bytes->data(), bytes->size());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width(), 5);
    ASSERT_EQ(back->height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(back->at(x, y), pic.at(x, y)) << x << "," << y;

    // Half the file still begins with a valid signature, so the failure has to come from the
    // missing data.
    std::vector<std::uint8_t> cut(bytes->begin(), bytes->begin() + bytes->size() / 2);
    EXPECT_FALSE(Bitmap::decodePng(cut.data(), cut.size()));
    EXPECT_FALSE(Bitmap::decode(cut));
    // Ten bytes are longer than the eight-byte signature, so this is refused for its content and
    // not for being short.
    const std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g', '!'};
    EXPECT_FALSE(Bitmap::decodePng(text.data(), text.size()));
    EXPECT_FALSE(Bitmap::decodePng(nullptr, 0));
}
