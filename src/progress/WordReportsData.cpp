/*
 * Holds the reports in a map that Load fills from a JSON file and Add extends and writes out again
 * in full. Whether Add writes at all depends on how Load found the file.
 */
#include "progress/WordReportsData.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

std::string path() { return engine::Files::join(engine::Files::persistentDataDir(), WordReportsData::kFileName); }
std::string key(const std::string& languageId, const std::string& word) { return languageId + ":" + word; }

} // namespace

const char* WordReportsData::KindName(Kind kind) {
    switch (kind) {
    case Kind::WrongClue: return "wrong_clue";
    case Kind::Offensive: return "offensive";
    case Kind::MissingWord: return "missing_word";
    }
    return "unknown";
}

WordReportsData WordReportsData::Load() {
    WordReportsData out;
    std::string text;
    const engine::ReadStatus status = engine::Files::readText(path(), text);
    // No file yet is the normal first start: writable_ stays true, so the first Add creates it.
    if (status == engine::ReadStatus::Absent) return out;
    if (status != engine::ReadStatus::Ok) {
        out.writable_ = false;
        return out;
    }
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    // Unlike an unreadable file, a damaged one leaves writable_ true, so the next Add replaces it.
    if (!j.is_object()) {
        engine::Log::error("WordReportsData: " + path() + " is damaged; starting with no reports");
        return out;
    }
    for (const auto& [k, v] : j.items())
        if (v.is_string()) out.reports_[k] = v.get<std::string>();
    return out;
}

bool WordReportsData::HasReport(const std::string& languageId, const std::string& word) const {
    return reports_.count(key(languageId, word)) != 0;
}

bool WordReportsData::Add(const std::string& languageId, const std::string& word, Kind kind) {
    // emplace never overwrites, so the first kind reported for a word stays, even when a later
    // report names another.
    if (word.empty() || !reports_.emplace(key(languageId, word), KindName(kind)).second) return false;
    if (!writable_) return true;
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [k, v] : reports_) j[k] = v;
    // The replace handler keeps a word with invalid UTF-8 from throwing here.
    engine::Files::writeTextQueued(path(), j.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n");
    return true;
}

} // namespace game
