/*
 * Turns named entries of a JSON catalogue into shared sound configs with their clips decoded.
 * Everything runs through one process-wide cache, which holds the parsed catalogue, finished
 * configs, loaded clips and decodes still in progress. Prefetch starts worker decodes, Ready polls
 * them, and Load collects their results, or decodes on the spot what was not prefetched. The cache
 * has no lock: workers get only a path and hand their clip back through a future, so the calls
 * themselves belong on one thread.
 */
#include "settings/SoundConfig.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <future>
#include <map>

namespace game {
namespace {

struct Cache {
    std::string packagedDir;
    bool catalogueRead = false;
    nlohmann::ordered_json catalogue = nlohmann::ordered_json::object();
    // A null value marks a name already looked up without finding a usable record, so the lookup
    // and its error line are not repeated.
    std::map<std::string, std::shared_ptr<const ImprovedSoundConfig>> configs;
    // Clips stay loaded for the run: sounds are small and replayed all the time.
    std::map<std::string, engine::AudioClipPtr> clips;
    // Clip files being decoded on worker threads (Prefetch); a Load waits for its own.
    std::map<std::string, std::future<engine::AudioClipPtr>> decoding;
};

Cache& cache() {
    static Cache c;
    const std::string& dir = engine::Files::packagedDataDir();
    // A changed data folder makes everything cached stale, so the whole cache starts again.
    // Dropping a future made by std::async waits for its task, so this can block while clips are
    // still decoding.
    if (c.packagedDir != dir) {
        c = Cache{};
        c.packagedDir = dir;
    }
    return c;
}

std::string soundsFolder() { return engine::Files::join(engine::Files::packagedDataDir(), "sounds"); }

const nlohmann::ordered_json& catalogue(Cache& c) {
    if (c.catalogueRead) return c.catalogue;
    // Set before reading, so a missing or broken catalogue is tried and logged once; later calls
    // get the empty object.
    c.catalogueRead = true;
    const std::string path = engine::Files::join(engine::Files::packagedDataDir(), SoundConfig::kCatalogue);
    auto text = engine::Files::readText(path);
    if (!text) {
        engine::Log::error("SoundConfig: cannot read " + path + "; the game is silent");
        return c.catalogue;
    }
    // With exceptions off, bad JSON comes back as a discarded value, which fails the object test
    // below just as a top-level list does.
    auto parsed = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (!parsed.is_object()) {
        engine::Log::error("SoundConfig: " + path + " is not a JSON object; the game is silent");
        return c.catalogue;
    }
    c.catalogue = std::move(parsed);
    return c.catalogue;
}

// Clip files are plain names inside the sounds folder: the catalogue cannot point elsewhere.
bool plainFileName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    for (char ch : name) {
        bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                  ch == '-' || ch == '.';
        if (!ok) return false;
    }
    // The character test lets dots through, so a name like "a..b" gets this far and is refused
    // here.
    return name.find("..") == std::string::npos;
}

// The clip file names of a catalogue entry that are safe to read; errors are Load's to report.
std::vector<std::string> clipFiles(const nlohmann::ordered_json& entry) {
    std::vector<std::string> out;
    auto files = entry.find("audioClips");
    if (files == entry.end() || !files->is_array()) return out;
    for (const auto& f : *files)
        if (f.is_string() && plainFileName(f.get<std::string>())) out.push_back(f.get<std::string>());
    return out;
}

engine::AudioClipPtr clip(Cache& c, const std::string& file) {
    auto it = c.clips.find(file);
    if (it != c.clips.end()) return it->second;
    engine::AudioClipPtr loaded;
    if (auto d = c.decoding.find(file); d != c.decoding.end()) {
        // Waits if the worker is still decoding. A future gives its result only once, so the entry
        // is erased and the clip moves to `clips`.
        loaded = d->second.get();
        c.decoding.erase(d);
    } else {
        loaded = engine::AudioClip::load(engine::Files::join(soundsFolder(), file));
    }
    c.clips.emplace(file, loaded);  // a failure is remembered too: one error line per file
    return loaded;
}

std::shared_ptr<const ImprovedSoundConfig> loadConfig(const std::string& name) {
    Cache& c = cache();
    if (auto it = c.configs.find(name); it != c.configs.end()) return it->second;
    const auto& all = catalogue(c);
    auto entry = all.find(name);
    if (entry == all.end() || !entry->is_object()) {
        // An empty catalogue stays quiet here, since otherwise each sound asked for would add its
        // own error line.
        if (entry != all.end()) engine::Log::error("SoundConfig: '" + name + "' is not a sound record");
        else if (!all.empty()) engine::Log::error("SoundConfig: no sound named '" + name + "'");
        c.configs.emplace(name, nullptr);
        return nullptr;
    }
    auto config = std::make_shared<ImprovedSoundConfig>();
    if (auto r = entry->find("randomizePitch"); r != entry->end()) {
        if (r->is_boolean()) config->_randomizePitch = r->get<bool>();
        else engine::Log::error("SoundConfig: '" + name + "': randomizePitch is not true or false");
    }
    if (auto v = entry->find("volume"); v != entry->end()) {
        // Both ends count: 0 and 1 are accepted, while 1.5 or "0.5" in quotes is logged and leaves
        // the field at its initial value.
        if (v->is_number() && v->get<double>() >= 0.0 && v->get<double>() <= 1.0)
            config->volume = v->get<float>();
        else engine::Log::error("SoundConfig: '" + name + "': volume is not a number from 0 to 1; using 1");
    }
    auto files = entry->find("audioClips");
    if (files != entry->end() && files->is_array()) {
        for (const auto& f : *files) {
            if (!f.is_string() || !plainFileName(f.get<std::string>())) {
                engine::Log::error("SoundConfig: '" + name + "': " + f.dump() + " is not a file name in the sounds folder");
                continue;
            }
            // A clip that failed to load is left out, so the list holds no null clips but may be
            // shorter than the catalogue's, or empty.
            if (auto loaded = clip(c, f.get<std::string>())) config->audioClips.push_back(std::move(loaded));
        }
    } else if (files != entry->end()) {
        engine::Log::error("SoundConfig: '" + name + "': audioClips is not a list");
    }
    c.configs.emplace(name, config);
    return config;
}

} // namespace

std::shared_ptr<const SoundConfig> SoundConfig::Load(const std::string& name) { return loadConfig(name); }

std::shared_ptr<const ImprovedSoundConfig> ImprovedSoundConfig::Load(const std::string& name) { return loadConfig(name); }

void SoundConfig::Prefetch(const std::string& name) {
    Cache& c = cache();
    if (c.configs.count(name)) return;
    const auto& all = catalogue(c);
    auto entry = all.find(name);
    // Returns without logging or caching, so a later Load still reports the bad name.
    if (entry == all.end() || !entry->is_object()) return;
    for (const std::string& file : clipFiles(*entry)) {
        // Sounds may share a clip file; one that is loaded or already decoding is not started
        // twice.
        if (c.clips.count(file) || c.decoding.count(file)) continue;
        // Decoding reads the file and logs through the thread-safe log only.
        c.decoding.emplace(file, std::async(std::launch::async, [path = engine::Files::join(soundsFolder(), file)] {
                               return engine::AudioClip::load(path);
                           }));
    }
}

// True means Load will not have to wait for a decode. A clip that nobody prefetched or loaded
// counts as not ready, so polling without Prefetch stays false. Unknown names are ready, since
// there is nothing to wait for.
bool SoundConfig::Ready(const std::string& name) {
    Cache& c = cache();
    if (c.configs.count(name)) return true;
    const auto& all = catalogue(c);
    auto entry = all.find(name);
    if (entry == all.end() || !entry->is_object()) return true;
    for (const std::string& file : clipFiles(*entry)) {
        if (c.clips.count(file)) continue;
        auto d = c.decoding.find(file);
        // A zero wait only polls. It can report ready because Prefetch uses launch::async; a
        // deferred task would never become ready this way.
        if (d == c.decoding.end() || d->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    }
    return true;
}

void SoundConfig::ClearCache() {
    Cache& c = cache();
    // Blocks until running decodes finish, as their futures are destroyed here. Configs that
    // callers still hold stay valid through their shared pointers.
    c = Cache{};
    c.packagedDir = engine::Files::packagedDataDir();
}

} // namespace game
