/*
 * Turns paths, URLs, references and labels into sprites or node copies. File and network pictures
 * share one decoding step, which also registers the sprite under a prefixed address. Network bytes
 * are fetched on a separate thread but decoded on the main thread, reached through the world's
 * queue. The routine versions wrap callbacks or handles and wait by polling them.
 */
#include "assets/AssetsLoader.h"

#include "engine/World.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/node/Node.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRegistry.h"

#include <thread>

namespace game {
namespace {

// Empty by default, and LoadSpriteFromUrl() takes that as the sign to use its own file and HTTP
// paths.
AssetsLoader::HttpGet& httpGet() {
    static AssetsLoader::HttpGet get;
    return get;
}

// Bytes that do not decode give null and register nothing. Registration is what lets an image find
// the sprite by its address.
AssetsLoader::SpritePtr spriteFromBytes(const std::string& address, const std::vector<std::uint8_t>& bytes, float ppu) {
    auto b = engine::Bitmap::decode(bytes);
    if (!b) return nullptr;
    auto s = engine::Sprite::fromBitmap(address, std::make_shared<engine::Bitmap>(std::move(*b)), ppu);
    engine::SpriteRegistry::shared().addSprite(s);
    return s;
}

} // namespace

void AssetsLoader::SetHttpGet(HttpGet get) { httpGet() = std::move(get); }

AssetsLoader::SpritePtr AssetsLoader::LoadSpriteFromResources(const std::string& path) {
    if (path.empty()) return nullptr;
    return engine::Resources::loadSprite(path);
}

AssetsLoader::SpritePtr AssetsLoader::LoadSpriteFromDirectory(const std::string& path) {
    // A directory also exists as a path, so it is ruled out separately before reading.
    if (path.empty() || !engine::Files::exists(path) || engine::Files::isDirectory(path)) return nullptr;
    auto bytes = engine::Files::readBytes(path);
    if (!bytes) return nullptr;
    return spriteFromBytes("file:" + path, *bytes, 1.0f);
}

void AssetsLoader::LoadSpriteFromUrl(const std::string& path, std::function<void(SpritePtr)> callback) {
    // With an empty callback replaced by a no-op, every exit below can call it without a check.
    if (!callback) callback = [](SpritePtr) {};
    if (path.empty()) {
        callback(nullptr);
        return;
    }
    // Path and callback are captured by value because the answer may come long after this call has
    // returned. A missing body becomes a null sprite.
    auto deliver = [path, callback](std::optional<std::vector<std::uint8_t>> body) {
        callback(body ? spriteFromBytes("url:" + path, *body, kUrlPixelsPerUnit) : nullptr);
    };
    if (httpGet()) {
        httpGet()(path, deliver);
        return;
    }
    const std::string file = "file://";
    if (path.rfind(file, 0) == 0) {
        auto body = engine::Files::readBytes(path.substr(file.size()));
        // Like a real request: the answer comes in a later frame.
        if (engine::World::exists()) engine::World::current().mainThreadQueue().post([deliver, body] { deliver(body); });
        else deliver(body);
        return;
    }
    // A world is required because its queue carries the answer back. This refusal, like the one
    // for an empty path, reaches the callback before the function returns, so callers must be
    // ready for that.
    if (!engine::HttpClient::isFetchable(path) || !engine::World::exists()) {
        engine::Log::error("AssetsLoader: not a picture address: " + path.substr(0, 80));
        callback(nullptr);
        return;
    }
    // The request runs on a thread of its own; the answer is handed back to the main thread
    // (dropped if the world has gone by then).
    std::weak_ptr<engine::MainThreadQueue> queue = engine::World::current().mainThreadQueueHandle();
    // The thread is detached and works only on its own copies, so nothing has to join it or
    // outlive it. It must not decode or call back itself: that happens in deliver, which runs from
    // the queue.
    std::thread([path, deliver, queue] {
        engine::HttpRequest req;
        req.url = path;
        // The limit is 16 << 20, which is 16777216 bytes, or 16 MiB.
        req.maxBodyBytes = kMaxUrlPictureBytes;
        engine::HttpResponse resp = engine::HttpClient::perform(req);
        std::optional<std::vector<std::uint8_t>> body;
        if (resp.ok()) body.emplace(resp.body.begin(), resp.body.end());
        else engine::Log::error("AssetsLoader: the picture did not come: " +
                                (resp.status ? "the server answered " + std::to_string(resp.status) : resp.error));
        if (auto q = queue.lock()) q->post([deliver, body = std::move(body)] { deliver(body); });
    }).detach();
}

// The path is taken by value because the coroutine can outlive the caller's string. The shared
// flag works for both kinds of answer: if the callback runs inside the call, the wait below finds
// it already set.
engine::Routine AssetsLoader::LoadSpriteFromUrlAsync(std::string path, std::shared_ptr<SpritePtr> out) {
    auto done = std::make_shared<bool>(false);
    LoadSpriteFromUrl(path, [out, done](SpritePtr s) {
        if (out) *out = std::move(s);
        *done = true;
    });
    co_await engine::until([done] { return *done; });
}

engine::AssetHandle<engine::Sprite> AssetsLoader::LoadSpriteAsync(const std::string& assetReference) {
    if (assetReference.empty()) return {};
    return engine::Addressables::shared().loadSprite(assetReference);
}

engine::Routine AssetsLoader::InstantiateAllAssetsAsync(std::string label,
                                                        std::shared_ptr<std::vector<engine::AssetHandle<engine::Node>>> out) {
    // The locations are copied before the first wait, so the loop does not depend on the system's
    // pointers staying valid across frames.
    std::vector<engine::AssetLocation> locations;
    for (const engine::AssetLocation* l : engine::Addressables::shared().locations(label)) locations.push_back(*l);
    for (const auto& location : locations) {
        engine::Log::message("Will instantiate asset at location: " + location.primaryKey);
        auto handle = engine::Addressables::shared().instantiate(location, nullptr);
        // An invalid handle ends the wait too; otherwise a failed copy could hold the routine
        // forever. The handle is appended either way, so check its result before use.
        co_await engine::until([handle] { return handle.isDone() || !handle.valid(); });
        engine::Log::message("Asset instantiated");
        if (out) out->push_back(handle);
    }
}

// The name is matched as a substring and the first hit wins: "Board" also matches a key such as
// "BigBoard". An empty name matches the first location.
engine::Routine AssetsLoader::InstantiateAssetAsync(std::string label, std::string typeName, engine::Node* parent,
                                                    std::shared_ptr<engine::Node*> out) {
    const engine::AssetLocation* match = nullptr;
    for (const engine::AssetLocation* l : engine::Addressables::shared().locations(label))
        if (l->primaryKey.find(typeName) != std::string::npos) {
            match = l;
            break;
        }
    if (!match) co_return;
    auto handle = engine::Addressables::shared().instantiate(*match, parent);
    co_await engine::until([handle] { return handle.isDone() || !handle.valid(); });
    // A copy that failed has no result, so the caller gets null here, as when nothing matched.
    if (out) *out = const_cast<engine::Node*>(handle.result().get());
}

// The node is fetched and destroyed while the handle still gives access to it, and the handle is
// released last. A handle without a result is only released.
void AssetsLoader::ReleaseAsset(engine::AssetHandle<engine::Node>& handle) {
    if (auto n = handle.result()) const_cast<engine::Node*>(n.get())->destroy();
    handle.release();
}

} // namespace game
