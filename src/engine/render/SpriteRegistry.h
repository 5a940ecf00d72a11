#pragma once
#include "engine/core/Signal.h"
#include "engine/render/ResolutionClass.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

struct Sprite;
class SpriteAtlas;

// Sprites by address. The art build writes a catalogue ("atlases/sprites.json": address → atlas
// tag); the pictures themselves come in atlases of one resolution class. When a sprite of an
// atlas that is not here yet is asked for, the registry raises atlasRequested once for that tag
// (the engine's late-binding request that the game's atlas managers answer); without a listener
// it loads the atlas of its own class itself. Process-wide; main thread only.
class SpriteRegistry {
public:
    static SpriteRegistry& shared();

    using AtlasCallback = std::function<void(std::shared_ptr<const SpriteAtlas>)>;

    // Reads the catalogue in `atlasesDir`; false (with an error line) when it is missing.
    bool loadCatalog(const std::string& atlasesDir);
    const std::string& atlasesDir() const { return atlasesDir_; }
    void setResolution(ResolutionClass c) { resolution_ = c; }
    ResolutionClass resolution() const { return resolution_; }

    // Stores an atlas under its tag; the first one given for a tag stays.
    void addAtlas(std::shared_ptr<const SpriteAtlas> atlas);
    bool hasAtlas(const std::string& tag) const { return atlases_.count(tag) != 0; }
    // A sprite made at run time (a decoded file, a download) under its own address.
    void addSprite(std::shared_ptr<const Sprite> sprite);
    void removeSprite(const std::string& address);

    enum class State { Found, Pending, Missing };
    struct Lookup {
        std::shared_ptr<const Sprite> sprite;
        State state = State::Missing;
    };
    // Found: here it is. Pending: its atlas has been asked for and has not come yet (draw
    // nothing). Missing: no such address, logged once per address (draw a placeholder).
    Lookup find(std::string_view address);
    // The atlas tag the catalogue gives for an address, or empty.
    std::string tagOf(std::string_view address) const;

    // The atlas file of a tag for a class ("<dir>/<tag><suffix>.json").
    std::string atlasIndexPath(const std::string& tag, ResolutionClass c) const;

    Signal<const std::string&, AtlasCallback>& atlasRequested() { return atlasRequested_; }

    // Forgets everything (tests).
    void reset();

private:
    SpriteRegistry() = default;
    void request(const std::string& tag);

    std::string atlasesDir_;
    ResolutionClass resolution_ = ResolutionClass::SHD;
    std::map<std::string, std::string, std::less<>> catalog_;  // address → tag
    std::map<std::string, std::shared_ptr<const SpriteAtlas>, std::less<>> atlases_;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> runtime_;
    std::set<std::string, std::less<>> requested_;
    std::set<std::string, std::less<>> failed_;
    std::set<std::string, std::less<>> reportedMissing_;
    Signal<const std::string&, AtlasCallback> atlasRequested_;
};

} // namespace engine
