#pragma once
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Rendered runs of text as white textures, tinted when drawn (so a colour change costs nothing).
// Keyed by font, face, pixel size, outline and text. Entries unused for a while are dropped, a
// few each frame, so a scrolling list never frees a whole screen of text at once. Textures
// belong to the renderer given here, which must outlive the cache.
class TextCache {
public:
    explicit TextCache(Renderer& renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Entry {
        TextureId texture = kNoTexture;
        int width = 0, height = 0;
    };
    // The run's texture, rendered on a miss; an empty entry when it cannot be rendered. The
    // texture stays valid until the entry is trimmed (at the earliest kIdleFrames later).
    Entry get(const std::string& font, int face, int pixelSize, int outlinePx, const std::string& text);
    // Frame end: trims a few idle entries.
    void endFrame();
    void clear();

    std::size_t size() const;
    std::size_t renderCount() const { return renders_; }  // runs rendered since creation

    // Entries idle for this many frames go; at most kTrimPerFrame per frame.
    static constexpr std::uint64_t kIdleFrames = 120;
    static constexpr int kTrimPerFrame = 8;

private:
    struct Impl;
    Renderer& renderer_;
    std::unique_ptr<Impl> impl_;
    std::size_t renders_ = 0;
};

} // namespace engine
