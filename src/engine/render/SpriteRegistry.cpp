/*
 * Answers lookups by address from sprites added at run time first, then through the catalogue's
 * tag and the atlas held under it. A lookup whose atlas is absent requests it, by signal or by
 * loading it on the spot, and then looks again, because the answer may arrive before the request
 * returns. Sets of requested, failed and reported names stop repeated requests and repeated log
 * lines until a reset empties them.
 */
#include "engine/render/SpriteRegistry.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

#include <nlohmann/json.hpp>

namespace engine {

SpriteRegistry& SpriteRegistry::shared() {
    static SpriteRegistry r;
    return r;
}

void SpriteRegistry::reset() {
    atlasesDir_.clear();
    resolution_ = ResolutionClass::SHD;
    catalog_.clear();
    atlases_.clear();
    runtime_.clear();
    requested_.clear();
    failed_.clear();
    reportedMissing_.clear();
    atlasRequested_.disconnectAll();
}

bool SpriteRegistry::loadCatalog(const std::string& atlasesDir) {
    atlasesDir_ = atlasesDir;
    std::string path = Files::join(atlasesDir, "sprites.json");
    auto text = Files::readText(path);
    if (!text) {
        Log::error("Sprite catalogue not found: " + path);
        return false;
    }
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::error("Sprite catalogue is malformed: " + path);
        return false;
    }
    // Merges into what is already there: a second catalogue replaces the tags of addresses it
    // shares with the first and leaves the others.
    for (auto& [address, tag] : j.items())
        if (tag.is_string()) catalog_[address] = tag.get<std::string>();
    return true;
}

std::string SpriteRegistry::atlasIndexPath(const std::string& tag, ResolutionClass c) const {
    return Files::join(atlasesDir_, tag + std::string(resolutionSuffix(c)) + ".json");
}

void SpriteRegistry::addAtlas(std::shared_ptr<const SpriteAtlas> atlas) {
    if (!atlas) return;
    // The key is the atlas's own tag, so the index has to carry the same tag as the catalogue for
    // lookups to reach it.
    atlases_.emplace(atlas->tag(), std::move(atlas));
}

void SpriteRegistry::addSprite(std::shared_ptr<const Sprite> sprite) {
    if (!sprite) return;
    runtime_[sprite->address] = std::move(sprite);
}

void SpriteRegistry::removeSprite(const std::string& address) { runtime_.erase(address); }

std::string SpriteRegistry::tagOf(std::string_view address) const {
    auto it = catalog_.find(address);
    return it == catalog_.end() ? std::string() : it->second;
}

void SpriteRegistry::request(const std::string& tag) {
    // Marked before the signal goes out, so a listener that looks up a sprite of this tag
    // meanwhile does not start a second request.
    if (!requested_.insert(tag).second) return;
    AtlasCallback deliver = [this](std::shared_ptr<const SpriteAtlas> atlas) { addAtlas(std::move(atlas)); };
    if (!atlasRequested_.empty()) {
        atlasRequested_.emit(tag, deliver);
        return;
    }
    // Nobody manages atlases (tools, tests, benchmarks): load this class's atlas now. A failure
    // makes its sprites missing (a visible placeholder) rather than pending forever.
    auto atlas = SpriteAtlas::load(atlasIndexPath(tag, resolution_));
    // Set only on this path; with a listener the tag stays pending until deliver brings an atlas.
    if (!atlas) failed_.insert(tag);
    deliver(std::move(atlas));
}

SpriteRegistry::Lookup SpriteRegistry::find(std::string_view address) {
    if (address.empty()) return {};
    if (auto it = runtime_.find(address); it != runtime_.end()) return {it->second, State::Found};
    auto c = catalog_.find(address);
    if (c != catalog_.end()) {
        const std::string& tag = c->second;
        auto a = atlases_.find(tag);
        if (a == atlases_.end()) {
            request(tag);
            a = atlases_.find(tag);
        }
        // An atlas that lacks the address falls through to Missing, and so does a tag whose load
        // failed.
        if (a != atlases_.end()) {
            if (auto s = a->second->find(address)) return {s, State::Found};
        } else if (!failed_.count(tag)) {
            return {nullptr, State::Pending};
        }
    }
    if (reportedMissing_.insert(std::string(address)).second) Log::error("Sprite not found: " + std::string(address));
    return {nullptr, State::Missing};
}

} // namespace engine
