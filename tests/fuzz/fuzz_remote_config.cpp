// Remote configuration as it arrives from the network and from its cache: the first byte picks
// a fetch answer (the fetch protocol's, or json mode's plain object) or the cached copy
// (RemoteConfig/remote_config.json). Whatever is read is then activated from the cache, as the
// next start does, and every value is looked up through the readers the game uses.
#include "FuzzSupport.h"
#include "monetization/StoreProductRemoteConfigData.h"
#include "services/AppConfigHelper.h"
#include "services/RemoteConfigWrapper.h"
#include "services/ServicesConfig.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace {

void lookUp(const game::RemoteConfigWrapper& remote, const std::map<std::string, std::string>& values) {
    for (auto& [key, text] : values) {
        (void)remote.GetConfigInt(key);
        (void)remote.GetConfigFloat(key);
        (void)remote.GetConfigBool(key);
        (void)game::StoreProductRemoteConfigData::CreateWithJsonString(text, key);
    }
    (void)game::AppConfigHelper::GetHintsCountForOpenNextLevel();
    (void)game::AppConfigHelper::GetHintsCountForAdView();
    (void)game::AppConfigHelper::GetLeftToFindWordsCountForOpenNextLevel();
    (void)game::AppConfigHelper::GetOverrideStorePopupByRemoteConfigLocaleSettings();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::quiet();
    fuzz_support::useScratchAsDataFolder();
    game::ServicesConfig::Set(game::ServicesConfig{});  // no address: nothing is fetched
    if (size == 0) return 0;
    const std::string rest = fuzz_support::text(data + 1, size - 1);
    const std::string cache = engine::Files::join(fuzz_support::scratchDir(), game::RemoteConfigWrapper::kCacheFile);
    std::map<std::string, std::string> values;
    if (data[0] % 3 == 2) {
        engine::Files::writeTextAtomic(cache, rest);
        // The keys it holds, to look each up.
        const nlohmann::json j = nlohmann::json::parse(rest, nullptr, false);
        if (j.is_object())
            if (auto v = j.find("values"); v != j.end() && v->is_object())
                for (auto it = v->begin(); it != v->end(); ++it) values[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
    } else {
        std::string reason;
        auto answer = game::RemoteConfigWrapper::ParseAnswer(rest, data[0] % 3 == 1, reason);
        if (!answer) {
            if (reason.empty()) __builtin_trap();
            return 0;
        }
        values = *answer;
        // Stored as the fetch stores it, fresh: the wrapper takes it without asking.
        nlohmann::json j;
        j["etag"] = "\"1\"";
        j["fetched_at"] = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        j["values"] = values;
        engine::Files::writeTextAtomic(cache, j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    const std::map<std::string, std::string> defaults{{game::AppConfigHelper::kNextLevelHintsKey, "1"}};
    game::RemoteConfigWrapper remote;
    int finished = 0;
    remote.EnableRemoteConfigAsync(&defaults, false, [&finished] { ++finished; });
    // Without an address the wrapper answers before it returns.
    if (finished != 1) __builtin_trap();
    game::AppConfigHelper::SetRemoteConfigSource([&remote](const std::string& key) { return remote.GetConfigString(key); });
    lookUp(remote, values);
    game::AppConfigHelper::SetRemoteConfigSource(nullptr);
    return 0;
}
