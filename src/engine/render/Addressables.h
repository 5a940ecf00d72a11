#pragma once
#include "engine/node/Node.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Sprite;
class SpriteAtlas;

enum class AssetStatus { Loading, Succeeded, Failed };

namespace detail {
struct AssetHandleState {
    AssetStatus status = AssetStatus::Loading;
    bool released = false;
    std::shared_ptr<const void> result;
    std::vector<std::function<void()>> onDone;
};
} // namespace detail

// A load in progress or done. The result stays reachable while any copy of the handle is held
// and not released; release() drops it and cancels the completion callbacks that have not run.
// Completions always arrive in a later frame, on the main thread.
template <typename T>
class AssetHandle {
public:
    AssetHandle() = default;
    explicit AssetHandle(std::shared_ptr<detail::AssetHandleState> s) : s_(std::move(s)) {}

    bool valid() const { return s_ && !s_->released; }
    bool isDone() const { return s_ && s_->status != AssetStatus::Loading; }
    AssetStatus status() const { return s_ ? s_->status : AssetStatus::Failed; }
    std::shared_ptr<const T> result() const {
        return valid() ? std::static_pointer_cast<const T>(s_->result) : nullptr;
    }
    // Runs once the load is done (in a later frame; at once when already done), unless the
    // handle is released first.
    void onCompleted(std::function<void(const AssetHandle&)> fn) const {
        if (!valid()) return;
        if (isDone()) {
            fn(*this);
            return;
        }
        // Weak: the state must not own itself through its own callback list. The pending load
        // (the system's queued completion) keeps it alive until it runs.
        std::weak_ptr<detail::AssetHandleState> weak = s_;
        s_->onDone.push_back([weak, fn] {
            AssetHandle self(weak.lock());
            if (self.valid()) fn(self);
        });
    }
    void release() {
        if (!s_ || s_->released) return;
        s_->released = true;
        s_->result.reset();
        s_->onDone.clear();
    }
    const std::shared_ptr<detail::AssetHandleState>& state() const { return s_; }

private:
    std::shared_ptr<detail::AssetHandleState> s_;
};

// One location of the catalogue: an object template found by label.
struct AssetLocation {
    std::string primaryKey;
    std::vector<std::string> labels;
    Prefab prefab;
};

// The addressable asset system: pictures, atlases and object templates by address or label,
// loaded asynchronously, released by handle. Addresses:
//   "atlases/<tag><suffix>"  an atlas of the art build (label "atlas" + its suffix);
//   a sprite address of the sprite catalogue ("ui/star_filled"), from the atlas of the current
//   class; or a picture file "addressables/<address>.png" of the packaged data;
//   a text file "addressables/<address>" of the packaged data (loadText);
//   object templates registered with addPrefab.
// Process-wide; main thread only; needs a world (completions go through its main-thread queue).
class Addressables {
public:
    static Addressables& shared();

    AssetHandle<SpriteAtlas> loadAtlas(const std::string& address);
    // Every atlas carrying the label; fails when none does.
    AssetHandle<std::vector<std::shared_ptr<const SpriteAtlas>>> loadAtlasesWithLabel(const std::string& label);
    AssetHandle<Sprite> loadSprite(const std::string& address);
    // A text asset: the packaged file "addressables/<address>". Fails (one error line) when the
    // address is empty or climbs out with "..", or the file is missing or unreadable.
    AssetHandle<std::string> loadText(const std::string& address);

    void addPrefab(AssetLocation location);
    std::vector<const AssetLocation*> locations(const std::string& label) const;
    // A copy of the template under `parent` (under the scene root when null), in a later frame.
    AssetHandle<Node> instantiate(const AssetLocation& location, Node* parent);

    // Loads started and not yet released (tests check that nothing leaks).
    std::size_t liveHandles() const;
    // Forgets templates and handles (tests).
    void reset();

private:
    Addressables() = default;
    template <typename T>
    AssetHandle<T> complete(std::shared_ptr<const void> result);
    std::vector<AssetLocation> prefabs_;
    std::vector<std::weak_ptr<detail::AssetHandleState>> handles_;
};

} // namespace engine
