#include "engine/render/TextureCache.h"

#include "engine/core/Files.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace engine {

// One worker thread decoding page files in the order they were asked for. It only reads files
// and decodes PNG (Bitmap::decodePng is safe off the main thread); everything else, logging
// included, stays with the cache on the main thread.
class PageDecoder {
public:
    ~PageDecoder() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
            queue_.clear();
        }
        changed_.notify_all();
        if (worker_.joinable()) worker_.join();
    }

    using Order = TextureCache::Order;
    void request(const std::string& path, Order order) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (path == current_ || findDone(path) != done_.end()) return;
        if (auto q = std::find(queue_.begin(), queue_.end(), path); q != queue_.end()) {
            if (order == Order::Last) return;
            queue_.erase(q);
        }
        if (order == Order::First) queue_.push_front(path);
        else queue_.push_back(path);
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
        changed_.notify_all();
    }

    // The page as the worker decoded it, waiting while it is on it; false when the worker never
    // got to it (the request is withdrawn: the caller decodes it now). `pixels` stays empty when
    // the worker could not decode the file.
    bool take(const std::string& path, std::optional<Bitmap>& pixels) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (auto q = std::find(queue_.begin(), queue_.end(), path); q != queue_.end()) {
            queue_.erase(q);
            return false;
        }
        changed_.wait(lock, [&] { return current_ != path; });
        auto d = findDone(path);
        if (d == done_.end()) return false;
        pixels = std::move(d->second);
        done_.erase(d);
        return true;
    }

    // The page if the worker has finished it; never waits.
    bool takeIfDone(const std::string& path, std::optional<Bitmap>& pixels) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto d = findDone(path);
        if (d == done_.end()) return false;
        pixels = std::move(d->second);
        done_.erase(d);
        return true;
    }

    // The oldest page the worker has finished, if any.
    bool takeFinished(std::string& path, std::optional<Bitmap>& pixels) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (done_.empty()) return false;
        path = std::move(done_.front().first);
        pixels = std::move(done_.front().second);
        done_.pop_front();
        return true;
    }

private:
    using Done = std::deque<std::pair<std::string, std::optional<Bitmap>>>;
    Done::iterator findDone(const std::string& path) {
        return std::find_if(done_.begin(), done_.end(), [&](const auto& d) { return d.first == path; });
    }

    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            current_ = queue_.front();
            queue_.pop_front();
            const std::string path = current_;
            lock.unlock();
            std::optional<Bitmap> pixels;
            if (auto bytes = Files::readBytes(path)) pixels = Bitmap::decodePng(bytes->data(), bytes->size());
            lock.lock();
            done_.emplace_back(path, std::move(pixels));
            current_.clear();
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> queue_;
    std::string current_;  // being decoded now
    Done done_;            // decoded, not yet taken
    bool stop_ = false;
    std::thread worker_;
};

TextureCache::TextureCache(Renderer& renderer) : renderer_(renderer) {}

TextureCache::~TextureCache() {
    decoder_.reset();  // the worker stops before the textures go
    for (auto& [p, id] : files_) renderer_.destroyTexture(id);
    for (auto& [p, h] : bitmaps_) renderer_.destroyTexture(h.texture);
}

TextureId TextureCache::adopt(const std::string& path, Bitmap* pixels) {
    // Decoded here when the worker did not or could not: Bitmap::load reads every format and
    // says what went wrong.
    std::optional<Bitmap> here;
    if (!pixels && (here = Bitmap::load(path))) pixels = &*here;
    TextureId id = pixels ? renderer_.adoptTexture(std::move(*pixels)) : kNoTexture;
    files_[path] = id;  // a failure is remembered too: one error line, not one per frame
    return id;
}

TextureId TextureCache::forFile(const std::string& path) {
    if (auto it = files_.find(path); it != files_.end()) return it->second;
    std::optional<Bitmap> decoded;
    if (decoder_) decoder_->take(path, decoded);
    return adopt(path, decoded ? &*decoded : nullptr);
}

void TextureCache::prefetch(const Sprite& sprite) { request(sprite, Order::Last); }
void TextureCache::prefetchFirst(const Sprite& sprite) { request(sprite, Order::First); }

void TextureCache::request(const Sprite& sprite, Order order) {
    if (sprite.bitmap || sprite.texturePath.empty() || files_.count(sprite.texturePath)) return;
    if (!decoder_) decoder_ = std::make_unique<PageDecoder>();
    decoder_->request(sprite.texturePath, order);
}

bool TextureCache::ready(const Sprite& sprite) {
    if (sprite.bitmap || sprite.texturePath.empty() || files_.count(sprite.texturePath)) return true;
    std::optional<Bitmap> pixels;
    if (!decoder_ || !decoder_->takeIfDone(sprite.texturePath, pixels)) return false;
    adopt(sprite.texturePath, pixels ? &*pixels : nullptr);
    return true;
}

TextureId TextureCache::forSprite(const Sprite& sprite) {
    if (!sprite.bitmap) return sprite.texturePath.empty() ? kNoTexture : forFile(sprite.texturePath);
    const Bitmap* key = sprite.bitmap.get();
    auto it = bitmaps_.find(key);
    if (it != bitmaps_.end() && !it->second.bitmap.expired()) return it->second.texture;
    if (it != bitmaps_.end()) {
        // Same address, new picture: the old one died and its memory was reused.
        renderer_.destroyTexture(it->second.texture);
        bitmaps_.erase(it);
    }
    TextureId id = renderer_.createTexture(*sprite.bitmap);
    bitmaps_[key] = {sprite.bitmap, id};
    return id;
}

void TextureCache::collect() {
    for (auto it = bitmaps_.begin(); it != bitmaps_.end();) {
        if (it->second.bitmap.expired()) {
            renderer_.destroyTexture(it->second.texture);
            it = bitmaps_.erase(it);
        } else {
            ++it;
        }
    }
    std::string path;
    std::optional<Bitmap> pixels;
    if (decoder_ && decoder_->takeFinished(path, pixels) && !files_.count(path)) adopt(path, pixels ? &*pixels : nullptr);
}

} // namespace engine
