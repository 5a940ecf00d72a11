#pragma once
#include "engine/render/Addressables.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
struct Sprite;
} // namespace engine

namespace game {

// Loading pictures and objects on demand: from the built-in resources, from files, from
// addresses and labels of the addressable system, and from the network. Every "nothing" is a
// null result, never an error the caller must catch. Main thread.
class AssetsLoader {
public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;
    // Answers one GET with the body, or nothing on any failure. Called on the main thread; the
    // answer may come later but must also come on the main thread.
    using HttpGet = std::function<void(const std::string& url, std::function<void(std::optional<std::vector<std::uint8_t>>)>)>;

    static SpritePtr LoadSpriteFromResources(const std::string& path);
    // A sprite of the whole picture in the file (pivot in the middle), registered under
    // "file:" + path so images can show it; null for an empty path, a missing file or bad bytes.
    static SpritePtr LoadSpriteFromDirectory(const std::string& path);
    // The picture at a URL, to `callback` on the main thread in a later frame (null on any
    // failure: not http, https or file://, an HTTP error, more than kMaxUrlPictureBytes, bytes
    // that are no picture). Uses the game's HTTP client unless tests gave one to SetHttpGet.
    static void LoadSpriteFromUrl(const std::string& path, std::function<void(SpritePtr)> callback);
    // The same as a routine: `out` holds the result when it finishes.
    static engine::Routine LoadSpriteFromUrlAsync(std::string path, std::shared_ptr<SpritePtr> out);
    // Null handle for an empty reference.
    static engine::AssetHandle<engine::Sprite> LoadSpriteAsync(const std::string& assetReference);
    // Makes one copy of every object template with the label, in order, waiting for each.
    static engine::Routine InstantiateAllAssetsAsync(std::string label,
                                                     std::shared_ptr<std::vector<engine::AssetHandle<engine::Node>>> out);
    // The first template of the label whose primary key contains `typeName`, copied under
    // `parent`; `out` stays null when none matches.
    static engine::Routine InstantiateAssetAsync(std::string addressableLabel, std::string typeName, engine::Node* parent,
                                                 std::shared_ptr<engine::Node*> out);
    static void ReleaseAsset(engine::AssetHandle<engine::Node>& handle);

    static void SetHttpGet(HttpGet get);

    // Images from the network are drawn at one pixel per canvas unit (the engine's 100 pixels
    // per world unit at its reference of 100).
    static constexpr float kUrlPixelsPerUnit = 1.0f;
    static constexpr std::uint64_t kMaxUrlPictureBytes = 16u << 20;
};

} // namespace game
