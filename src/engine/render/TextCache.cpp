/*
 * Keeps a texture for each distinct text run and frees those that go unused. get() finds a run
 * through the hash index or renders, uploads and appends it, stamping it with the current frame
 * number; endFrame() advances that number and checks a few slots for stale stamps. The index
 * stores positions in the item array, so the two must change together. Runs that could not be
 * rendered are stored too, and are not tried again until their entry goes.
 */
#include "engine/render/TextCache.h"

#include "engine/render/Bitmap.h"
#include "engine/render/FontEngine.h"

#include <vector>
#include <unordered_map>

namespace engine {

namespace {
struct Key {
    std::string font;
    int face, size, outline;
    std::string text;
    bool operator==(const Key&) const = default;
};
struct KeyHash {
    std::size_t operator()(const Key& k) const {
        std::size_t h = std::hash<std::string>()(k.text);
        h ^= std::hash<std::string>()(k.font) + 0x9e3779b9 + (h << 6) + (h >> 2);
        h ^= static_cast<std::size_t>(k.face * 31 + k.size * 1009 + k.outline * 100003);
        return h;
    }
};
struct Item {
    Key key;
    TextCache::Entry entry;
    std::uint64_t lastUsed = 0;
};
} // namespace

struct TextCache::Impl {
    // Entries in a dense array (cheap to walk a few each frame), found through the index.
    std::vector<Item> items;
    std::unordered_map<Key, std::size_t, KeyHash> index;
    std::uint64_t frame = 0;
    std::size_t cursor = 0;

    // Fills the hole with the last item, so one index entry needs rewriting: removing slot 0 of A,
    // B, C leaves C, B with C at 0. The texture is the caller's to destroy beforehand.
    void removeAt(std::size_t i) {
        index.erase(items[i].key);
        if (i + 1 != items.size()) {
            items[i] = std::move(items.back());
            index[items[i].key] = i;
        }
        items.pop_back();
    }
};

TextCache::TextCache(Renderer& renderer) : renderer_(renderer), impl_(std::make_unique<Impl>()) {}

TextCache::~TextCache() { clear(); }

void TextCache::clear() {
    for (auto& item : impl_->items) renderer_.destroyTexture(item.entry.texture);
    impl_->items.clear();
    impl_->index.clear();
}

std::size_t TextCache::size() const { return impl_->items.size(); }

TextCache::Entry TextCache::get(const std::string& font, int face, int pixelSize, int outlinePx,
                                       const std::string& text) {
    Key key{font, face, pixelSize, outlinePx, text};
    if (auto it = impl_->index.find(key); it != impl_->index.end()) {
        Item& item = impl_->items[it->second];
        item.lastUsed = impl_->frame;
        return item.entry;
    }
    Item item;
    item.lastUsed = impl_->frame;
    FontEngine& fonts = FontEngine::shared();
    FontFaces faces = fonts.faces(font, pixelSize, outlinePx);
    // The same choice Measurer::width makes in the layout code, so face 1 without a fallback is
    // drawn with the primary face it was measured with.
    const FontFace* f = face == 1 && faces.fallback ? faces.fallback : faces.primary;
    if (f && !text.empty()) {
        // The font engine logs its own failure; an empty run gets an empty entry.
        Bitmap b = fonts.render(f, text);
        if (!b.empty()) {
            item.entry = {renderer_.createTexture(b), b.width(), b.height()};
            ++renders_;
        }
    }
    item.key = std::move(key);
    impl_->index[item.key] = impl_->items.size();
    impl_->items.push_back(std::move(item));
    return impl_->items.back().entry;
}

void TextCache::endFrame() {
    Impl& m = *impl_;
    ++m.frame;
    // Walk a short stretch of the entries from where the last frame stopped.
    int dropped = 0;
    // At most 32 slots are looked at and 8 dropped, so 320 live entries take ten frames to walk
    // and an idle one can outstay its limit.
    for (int looked = 0; looked < kTrimPerFrame * 4 && dropped < kTrimPerFrame && !m.items.empty(); ++looked) {
        // The cursor can lie past the end after the last slot was removed, or after clear(), which
        // does not reset it.
        if (m.cursor >= m.items.size()) m.cursor = 0;
        if (m.frame - m.items[m.cursor].lastUsed > kIdleFrames) {
            renderer_.destroyTexture(m.items[m.cursor].entry.texture);
            m.removeAt(m.cursor);  // the last entry moved here: look at this slot again
            ++dropped;
        } else {
            ++m.cursor;
        }
    }
}

} // namespace engine
