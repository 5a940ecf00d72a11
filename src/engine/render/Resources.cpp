/*
 * Maps extensionless paths to PNG files under the resource root, decodes them and registers the
 * results as in-memory sprites. The single, asynchronous and folder loads all end in adopt(),
 * which writes to the main-thread registry. The asynchronous load therefore splits the work: a
 * detached thread reads and decodes the file, then a callback posted to the world's queue makes
 * the sprite. No load looks for an earlier sprite first, so asking twice for a path decodes it
 * twice.
 */
#include "engine/render/Resources.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/World.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <thread>

namespace engine {
namespace {

// The test is on the text alone, so "a..b" is refused just like "../a".
bool safeRelative(const std::string& p) {
    return !p.empty() && p.front() != '/' && p.find("..") == std::string::npos;
}

std::string resRoot() { return Files::join(Files::packagedDataDir(), "Res"); }

std::shared_ptr<const Sprite> adopt(Bitmap bitmap, const std::string& relative) {
    auto s = Sprite::fromBitmap("res:" + relative, std::make_shared<Bitmap>(std::move(bitmap)));
    SpriteRegistry::shared().addSprite(s);
    return s;
}

std::shared_ptr<const Sprite> loadFile(const std::string& file, const std::string& relative) {
    auto b = Bitmap::load(file);
    if (!b) return nullptr;
    return adopt(std::move(*b), relative);
}

} // namespace

std::shared_ptr<const Sprite> Resources::loadSprite(const std::string& path) {
    if (!safeRelative(path)) return nullptr;
    std::string file = Files::join(resRoot(), path + ".png");
    if (!Files::exists(file)) return nullptr;
    return loadFile(file, path);
}

void Resources::loadSpriteAsync(const std::string& path, std::function<void(std::shared_ptr<const Sprite>)> done) {
    const std::string file = safeRelative(path) ? Files::join(resRoot(), path + ".png") : std::string();
    if (file.empty() || !Files::exists(file)) {
        World::current().mainThreadQueue().post([done = std::move(done)] { done(nullptr); });
        return;
    }
    // The thread holds only the file name, the pixels and the queue's weak handle: a world that
    // ends meanwhile drops the report unrun.
    std::thread([file, path, done = std::move(done), queue = World::current().mainThreadQueueHandle()]() mutable {
        // The shared pointer lets the queued callback be copied without copying the pixels.
        auto pixels = std::make_shared<std::optional<Bitmap>>(Bitmap::load(file));
        if (auto q = queue.lock())
            q->post([pixels, path, done = std::move(done)] {
                done(*pixels ? adopt(std::move(**pixels), path) : nullptr);
            });
    }).detach();
}

std::vector<std::shared_ptr<const Sprite>> Resources::loadAllSprites(const std::string& folder) {
    std::vector<std::shared_ptr<const Sprite>> out;
    if (!safeRelative(folder)) return out;
    std::filesystem::path root(resRoot());
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::recursive_directory_iterator(root / folder, ec))
        if (e.is_regular_file() && e.path().extension() == ".png") files.push_back(e.path());
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        // "SHD/star.png" under the root becomes "SHD/star", the path a single load of it would
        // take.
        std::string rel = std::filesystem::relative(f, root, ec).replace_extension().string();
        if (auto s = loadFile(f.string(), rel)) out.push_back(std::move(s));
    }
    return out;
}

std::string Resources::nameOf(const Sprite& sprite) {
    std::string a = sprite.address;
    // The colon counts as a separator for pictures directly in the root: "res:star" gives "star",
    // as does "res:SHD/star".
    auto slash = a.find_last_of("/:");
    return slash == std::string::npos ? a : a.substr(slash + 1);
}

} // namespace engine
