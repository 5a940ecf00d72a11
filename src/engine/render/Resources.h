#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Sprite;

// The built-in resources: pictures shipped in the packaged data folder's "Res", loaded by path
// without extension ("SHD/star" is "Res/SHD/star.png"). A loaded sprite is also registered
// under the address "res:<path>" so images can show it. Paths never leave "Res".
class Resources {
public:
    static std::shared_ptr<const Sprite> loadSprite(const std::string& path);
    // The same, decoded on a thread of its own: a full-screen picture takes longer to decode
    // than a frame lasts. `done` runs on the main thread at the start of a later frame, with
    // null when there is no such picture; never once the world that asked has gone.
    static void loadSpriteAsync(const std::string& path, std::function<void(std::shared_ptr<const Sprite>)> done);
    // Every picture in the folder and below it, by file name order.
    static std::vector<std::shared_ptr<const Sprite>> loadAllSprites(const std::string& folder);
    // The sprite's name as the engine gives it: the file name without extension.
    static std::string nameOf(const Sprite& sprite);
};

} // namespace engine
