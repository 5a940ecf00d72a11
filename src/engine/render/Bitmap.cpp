/*
 * Converts between encoded picture bytes and 32-bit pixels in memory. load reads a file and passes
 * it to decode, which looks at the signature: PNG goes to libpng, anything else to the decoder the
 * backend installed. Both PNG directions use the same native pixel format, so libpng reads and
 * writes the bitmap's storage directly.
 */
#include "engine/render/Bitmap.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <png.h>

#include <bit>
#include <cstring>

namespace engine {
namespace {

Bitmap::Decoder g_otherFormats = nullptr;

// 0xAARRGGBB as a native integer: B, G, R, A in memory on a little-endian machine.
constexpr png_uint_32 kNativeFormat = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

} // namespace

void Bitmap::setDecoder(Decoder decoder) { g_otherFormats = decoder; }

// Negative sizes become 0. The pixel count is computed from the clamped members, which are
// declared before pixels_ and so are initialised first.
Bitmap::Bitmap(int width, int height, std::uint32_t fill)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

// For 0xFF804020 this passes red 128, green 64, blue 32 and alpha 255. The coordinates are not
// range-checked.
Color Bitmap::colorAt(int x, int y) const {
    std::uint32_t p = at(x, y);
    return Color::rgba8((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff, (p >> 24) & 0xff);
}

std::optional<Bitmap> Bitmap::load(const std::string& path) {
    auto bytes = Files::readBytes(path);
    if (!bytes) {
        Log::error("Cannot read picture file: " + path);
        return std::nullopt;
    }
    auto b = decode(*bytes);
    if (!b) Log::error("Not a picture: " + path);
    return b;
}

std::optional<Bitmap> Bitmap::decodePng(const std::uint8_t* bytes, std::size_t size) {
    if (size < 8 || png_sig_cmp(bytes, 0, 8) != 0) return std::nullopt;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, size)) return std::nullopt;
    // Sixteen-bit samples as sRGB, as SDL_image has always read them (libpng's default is linear).
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    image.format = kNativeFormat;
    constexpr png_uint_32 kMaxSide = 16384;
    // Checked before the pixels are allocated: the largest picture let through, 16384 by 16384,
    // already takes 1 GiB.
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        // Leaving between begin and finish means freeing libpng's state by hand;
        // png_image_finish_read frees it itself.
        png_image_free(&image);
        return std::nullopt;
    }
    Bitmap out(static_cast<int>(image.width), static_cast<int>(image.height));
    // A row stride of 0 means tightly packed rows, which is how Bitmap stores them.
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) return std::nullopt;
    return out;
}

std::optional<Bitmap> Bitmap::decode(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return std::nullopt;
    if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0) return decodePng(bytes.data(), bytes.size());
    return g_otherFormats ? g_otherFormats(bytes) : std::nullopt;
}

bool Bitmap::savePng(const std::string& path) const {
    if (empty()) {
        Log::error("Cannot save an empty picture: " + path);
        return false;
    }
    // Encode in memory, then replace the file atomically.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = kNativeFormat;
    png_alloc_size_t size = 0;
    // With a null buffer libpng writes nothing and only reports the size needed; the second call
    // fills a buffer of that size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, data(), 0, nullptr) || size == 0) {
        Log::error("Cannot encode picture: " + path + " (" + image.message + ")");
        return false;
    }
    std::vector<std::uint8_t> png(size);
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, data(), 0, nullptr)) {
        Log::error("Cannot encode picture: " + path + " (" + image.message + ")");
        return false;
    }
    // The second call sets size to the bytes really written.
    png.resize(size);
    return Files::writeBytesAtomic(path, png.data(), png.size());
}

} // namespace engine
