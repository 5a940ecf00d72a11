#pragma once
#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A picture in memory: 32-bit pixels, each 0xAARRGGBB as a native integer, rows top-down with
// no padding. Decoded pictures, rendered text and screenshots pass through it.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, std::uint32_t fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    std::uint32_t* data() { return pixels_.data(); }
    const std::uint32_t* data() const { return pixels_.data(); }
    std::uint32_t at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    void set(int x, int y, std::uint32_t argb) { pixels_[static_cast<std::size_t>(y) * width_ + x] = argb; }
    // 0..1 channels of one pixel.
    Color colorAt(int x, int y) const;

    // PNG here, other formats (JPEG, ...) through the decoder the backend set; nothing (with an
    // error line) when the file is missing or not a picture. Main thread.
    static std::optional<Bitmap> load(const std::string& path);
    static std::optional<Bitmap> decode(const std::vector<std::uint8_t>& bytes);
    // PNG alone, straight into the bitmap's pixels; nothing for anything else. Safe on any
    // thread (the backend's decoder may not be), and what decode uses for PNG.
    static std::optional<Bitmap> decodePng(const std::uint8_t* bytes, std::size_t size);
    // Reads what is not PNG; null (the start): only PNG reads. Set once by the backend.
    using Decoder = std::optional<Bitmap> (*)(const std::vector<std::uint8_t>& bytes);
    static void setDecoder(Decoder decoder);
    // Written atomically; false with an error line on failure.
    bool savePng(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

inline constexpr std::uint32_t packArgb(int r, int g, int b, int a = 255) {
    return (static_cast<std::uint32_t>(a) << 24) | (static_cast<std::uint32_t>(r) << 16) |
           (static_cast<std::uint32_t>(g) << 8) | static_cast<std::uint32_t>(b);
}

} // namespace engine
