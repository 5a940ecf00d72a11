/*
 * Holds the service in use and implements the local one, which keeps its records in a JSON file.
 * Each report and each query first reloads both maps from that file, so the members are only a
 * working copy. A report then changes its map and saves the whole file, but only if the new value
 * is higher than the stored one or is the first for its identifier.
 */
#include "services/LocalSocialService.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace game {

namespace {
// A static inside a function is created on first use, so it is ready however early a caller asks
// for the service.
std::unique_ptr<ISocialService>& installed() {
    static std::unique_ptr<ISocialService> s;
    return s;
}
} // namespace

ISocialService& ISocialService::Current() {
    auto& s = installed();
    // Created only when needed; after Install(null) the next call here makes a new local service.
    if (!s) s = std::make_unique<LocalSocialService>();
    return *s;
}

void ISocialService::Install(std::unique_ptr<ISocialService> service) { installed() = std::move(service); }

std::string LocalSocialService::FilePath() {
    return engine::Files::join(engine::Files::join(engine::Files::persistentDataDir(), kFolderName), kFileName);
}

void LocalSocialService::Authenticate(std::function<void(bool)> callback) {
    // Answers before returning, so the caller must be ready for the callback during this call.
    if (callback) callback(true);
}

void LocalSocialService::ShowLeaderboardUI() {
    Load();
    std::ostringstream os;
    os << "Leaderboards:";
    for (auto& [id, score] : leaderboards_) os << " " << id << "=" << score;
    engine::Log::message(os.str());
}

void LocalSocialService::ShowAchievementsUI() {
    Load();
    std::ostringstream os;
    os << "Achievements:";
    for (auto& [id, progress] : achievements_) os << " " << id << "=" << progress;
    engine::Log::message(os.str());
}

void LocalSocialService::ReportScore(std::int64_t score, const std::string& leaderboardId) {
    Load();
    auto it = leaderboards_.find(leaderboardId);
    // With 500 stored, a report of 300 changes nothing, skips the save and is still logged as a
    // success. A first report is kept whatever its value, even 0 or less.
    bool changed = it == leaderboards_.end() || score > it->second;
    if (changed) leaderboards_[leaderboardId] = score;
    bool ok = !changed || Save();
    engine::Log::message("Reported score for leaderboard " + leaderboardId + ". Value: " + std::to_string(score) +
                         ". Success: " + (ok ? "true" : "false"));
}

void LocalSocialService::ReportProgress(const std::string& achievementId, double progress) {
    Load();
    auto it = achievements_.find(achievementId);
    bool changed = it == achievements_.end() || progress > it->second;
    if (changed) achievements_[achievementId] = progress;
    bool ok = !changed || Save();
    std::ostringstream value;
    value << progress;
    engine::Log::message("Reported progress on " + achievementId + ". Value: " + value.str() +
                         ". Success: " + (ok ? "true" : "false"));
}

// The returned map is the member itself and is refilled by the next call that loads, so copy what
// has to last longer.
const std::map<std::string, double>& LocalSocialService::Achievements() {
    Load();
    return achievements_;
}

const std::map<std::string, std::int64_t>& LocalSocialService::Leaderboards() {
    Load();
    return leaderboards_;
}

void LocalSocialService::Load() {
    // Read afresh each time: the file is small, and the persistent folder may change under a
    // long-lived service (a fresh test world).
    achievements_.clear();
    leaderboards_.clear();
    auto text = engine::Files::readText(FilePath());
    if (!text) return;
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next
    // check catches.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::error("LocalSocialService: " + FilePath() + " is not a JSON object; starting afresh");
        return;
    }
    // Entries of the wrong type are skipped one by one and the rest are kept. A score must be a
    // whole number, while progress may be any number.
    if (auto a = j.find("achievements"); a != j.end() && a->is_object())
        for (auto& [id, v] : a->items())
            if (v.is_number()) achievements_[id] = v.get<double>();
    if (auto l = j.find("leaderboards"); l != j.end() && l->is_object())
        for (auto& [id, v] : l->items())
            if (v.is_number_integer()) leaderboards_[id] = v.get<std::int64_t>();
}

bool LocalSocialService::Save() {
    // The file is rebuilt from the two maps alone, so anything Load skipped is gone after the next
    // save. Both objects are created up front, so an empty map is written as an empty object.
    nlohmann::json j = {{"achievements", nlohmann::json::object()}, {"leaderboards", nlohmann::json::object()}};
    for (auto& [id, p] : achievements_) j["achievements"][id] = p;
    for (auto& [id, s] : leaderboards_) j["leaderboards"][id] = s;
    return engine::Files::writeTextQueued(FilePath(), j.dump(1));
}

} // namespace game
