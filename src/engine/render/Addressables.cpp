/*
 * Loads atlases, sprites, texts and object templates by address or label and reports each outcome
 * through a shared handle state. File reading happens inside the call itself; what waits for the
 * world's main-thread queue is setting the status and running the callbacks. Two paths defer more:
 * a sprite whose atlas is still pending is polled from the queue, and instantiate builds its node
 * there. The handles own the states, while handles_ watches them weakly, so counting never keeps
 * an asset alive.
 */
#include "engine/render/Addressables.h"

#include "engine/World.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRegistry.h"

#include <algorithm>
#include <filesystem>

namespace engine {

Addressables& Addressables::shared() {
    static Addressables a;
    return a;
}

// Drops the weak records only: handles that callers still hold keep their results, and completions
// already queued still run.
void Addressables::reset() {
    prefabs_.clear();
    handles_.clear();
}

std::size_t Addressables::liveHandles() const {
    std::size_t n = 0;
    // A failed load counts too while its state is held; only a released or expired one does not.
    for (auto& w : handles_)
        if (auto s = w.lock(); s && !s->released) ++n;
    return n;
}

template <typename T>
AssetHandle<T> Addressables::complete(std::shared_ptr<const void> result) {
    // A null result is how the loaders report failure: it becomes Failed, anything else Succeeded.
    auto state = std::make_shared<detail::AssetHandleState>();
    // Prunes the records of dead states here, so the list does not grow with every load made
    // through complete.
    std::erase_if(handles_, [](auto& w) { return w.expired(); });
    handles_.push_back(state);
    // Like the real system, nothing completes within the call that started it. The queued
    // completion holds the load, so a caller that only waits for its callback may drop the
    // handle; a world that ends first frees it with its queue.
    auto finish = [s = state, result] {
        // A handle released while its completion waited must stay empty, so neither result nor
        // callbacks are touched.
        if (s->released) return;
        s->status = result ? AssetStatus::Succeeded : AssetStatus::Failed;
        s->result = result;
        // Moved out before running, since a callback may call release(), which clears onDone and
        // would destroy the list being walked. The status is already set, so a callback added from
        // inside a callback runs at once.
        auto callbacks = std::move(s->onDone);
        s->onDone.clear();
        for (auto& f : callbacks) f();
    };
    // Without a world there is no queue: the handle is already done when the caller receives it.
    if (World::exists()) World::current().mainThreadQueue().post(finish);
    else finish();
    return AssetHandle<T>(state);
}

AssetHandle<SpriteAtlas> Addressables::loadAtlas(const std::string& address) {
    std::shared_ptr<const SpriteAtlas> atlas;
    const std::string prefix = "atlases/";
    // "atlases/ui" gives "ui" and so the file atlases/ui.json; an address without the prefix gives
    // an empty name, which fails below.
    std::string name = address.rfind(prefix, 0) == 0 ? address.substr(prefix.size()) : std::string();
    // Only plain file names: an address never walks out of the atlases folder.
    if (!name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos) {
        std::string path = Files::join(Files::join(Files::packagedDataDir(), "atlases"), name + ".json");
        if (Files::exists(path)) atlas = SpriteAtlas::load(path);
    }
    if (!atlas) Log::error("Addressable atlas not found: " + address);
    return complete<SpriteAtlas>(atlas);
}

AssetHandle<std::vector<std::shared_ptr<const SpriteAtlas>>> Addressables::loadAtlasesWithLabel(const std::string& label) {
    auto list = std::make_shared<std::vector<std::shared_ptr<const SpriteAtlas>>>();
    std::string dir = Files::join(Files::packagedDataDir(), "atlases");
    std::error_code ec;
    std::vector<std::string> files;
    // With the error code overload, a missing folder gives an empty loop instead of an exception,
    // and the load then fails for want of atlases.
    for (auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".json" && e.path().filename() != "sprites.json") files.push_back(e.path().string());
    // Directory order is unspecified; sorting by path keeps the result order the same from run to
    // run.
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        auto atlas = SpriteAtlas::load(f);
        // The label is built from the atlas itself: a suffix of "-x" answers to "atlas-x".
        if (atlas && "atlas" + atlas->suffix() == label) list->push_back(std::move(atlas));
    }
    // Stays null for an empty list, because a pointer to an empty vector would count as success.
    std::shared_ptr<const void> result;
    if (!list->empty()) result = list;
    else Log::error("No atlases carry the label " + label);
    return complete<std::vector<std::shared_ptr<const SpriteAtlas>>>(result);
}

AssetHandle<Sprite> Addressables::loadSprite(const std::string& address) {
    std::shared_ptr<const Sprite> sprite;
    SpriteRegistry& reg = SpriteRegistry::shared();
    // An address with a tag belongs to the sprite catalogue and never falls through to a loose
    // picture file.
    if (!address.empty() && !reg.tagOf(address).empty()) {
        sprite = reg.find(address).sprite;
        if (!sprite) {
            // Its atlas is on its way: complete when it has come (or stays away).
            auto state = std::make_shared<detail::AssetHandleState>();
            handles_.push_back(state);
            // Unlike the completion in complete, the poll does not hold the load: once every copy
            // of the handle is gone, the next turn stops. A caller waiting for this sprite has to
            // keep its handle.
            std::weak_ptr<detail::AssetHandleState> weak = state;
            auto poll = std::make_shared<std::function<void()>>();
            int tries = 0;
            *poll = [weak, address, poll, tries]() mutable {
                auto s = weak.lock();
                if (!s || s->released) {
                    *poll = nullptr;  // breaks the self-reference
                    return;
                }
                auto found = SpriteRegistry::shared().find(address);
                if (found.state == SpriteRegistry::State::Pending && ++tries < 600 && World::exists()) {
                    World::current().mainThreadQueue().post(*poll);
                    return;
                }
                s->status = found.sprite ? AssetStatus::Succeeded : AssetStatus::Failed;
                s->result = found.sprite;
                auto callbacks = std::move(s->onDone);
                for (auto& f : callbacks) f();
                *poll = nullptr;
            };
            if (World::exists()) World::current().mainThreadQueue().post(*poll);
            return AssetHandle<Sprite>(state);
        }
    } else if (!address.empty() && address.find("..") == std::string::npos) {
        std::string path = Files::join(Files::join(Files::packagedDataDir(), "addressables"), address + ".png");
        if (Files::exists(path))
            if (auto b = Bitmap::load(path)) {
                sprite = Sprite::fromBitmap(address, std::make_shared<Bitmap>(std::move(*b)));
                reg.addSprite(sprite);
            }
    }
    if (!sprite) Log::error("Addressable sprite not found: " + address);
    return complete<Sprite>(sprite);
}

AssetHandle<std::string> Addressables::loadText(const std::string& address) {
    std::shared_ptr<const std::string> text;
    // Any ".." refuses the address, even inside a name such as "a..b". Slashes are allowed, and
    // the address must carry its own extension, as none is added.
    if (!address.empty() && address.find("..") == std::string::npos) {
        std::string content;
        if (Files::readText(Files::join(Files::join(Files::packagedDataDir(), "addressables"), address), content) ==
            ReadStatus::Ok)
            text = std::make_shared<const std::string>(std::move(content));
    }
    if (!text) Log::error("Addressable text not found: " + address);
    return complete<std::string>(text);
}

void Addressables::addPrefab(AssetLocation location) { prefabs_.push_back(std::move(location)); }

// Matches come in registration order. The pointers lead into prefabs_, so a later addPrefab or
// reset may leave them dangling.
std::vector<const AssetLocation*> Addressables::locations(const std::string& label) const {
    std::vector<const AssetLocation*> out;
    for (auto& p : prefabs_)
        if (std::find(p.labels.begin(), p.labels.end(), label) != p.labels.end()) out.push_back(&p);
    return out;
}

// The result points at the node without owning it, so holding the handle does not keep the node
// alive and releasing it does not remove the node.
AssetHandle<Node> Addressables::instantiate(const AssetLocation& location, Node* parent) {
    auto state = std::make_shared<detail::AssetHandleState>();
    handles_.push_back(state);
    WeakRef<Node> parentRef(parent);
    // Remembered apart from the weak reference, so a parent destroyed before the queue runs makes
    // the load fail instead of putting the node under the scene root.
    const bool hasParent = parent != nullptr;
    // Copied, because the location may be gone by the time the queued step runs.
    Prefab prefab = location.prefab;
    auto finish = [s = state, parentRef, hasParent, prefab] {
        if (s->released) return;
        Node* p = hasParent ? parentRef.get() : (World::exists() ? &World::current().sceneRoot() : nullptr);
        Node* made = p && prefab ? &prefab(*p) : nullptr;
        s->status = made ? AssetStatus::Succeeded : AssetStatus::Failed;
        // The node belongs to its parent; the handle only points at it.
        if (made) s->result = std::shared_ptr<const void>(std::shared_ptr<const void>(), made);
        auto callbacks = std::move(s->onDone);
        for (auto& f : callbacks) f();
    };
    if (World::exists()) World::current().mainThreadQueue().post(finish);
    else finish();
    return AssetHandle<Node>(state);
}

} // namespace engine
