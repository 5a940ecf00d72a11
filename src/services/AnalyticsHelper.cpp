#include "services/AnalyticsHelper.h"

#include "engine/core/Files.h"
#include "engine/core/Signal.h"
#include "monetization/AdRevenueData.h"
#include "monetization/AdsManager.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <sstream>

namespace game {
namespace {

struct State {
    std::vector<AnalyticsHelper::Event> events;
    engine::ScopedConnection revenue;
    // The log's lines as last read or written; read from the file on first use.
    std::deque<std::string> lines;
    std::string linesPath;
};

State& state() {
    static State s;
    return s;
}

std::string numberText(double v) {
    std::ostringstream o;
    o.imbue(std::locale::classic());
    o.precision(10);
    o << v;
    return o.str();
}

// One line per event: the name, a blank, the parameters as a compact JSON object (so a value
// can hold any character without breaking the line).
std::string lineFor(const AnalyticsHelper::Event& e) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [k, v] : e.parameters) params[k] = v;
    return e.name + " " + params.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void append(AnalyticsHelper::Event e) {
    State& s = state();
    const std::string path = engine::Files::join(engine::Files::persistentDataDir(), AnalyticsHelper::kLogFileName);
    if (s.linesPath != path) {
        s.lines.clear();
        s.linesPath = path;
        if (auto text = engine::Files::readText(path)) {
            std::istringstream in(*text);
            for (std::string line; std::getline(in, line);)
                if (!line.empty()) s.lines.push_back(line);
        }
    }
    s.lines.push_back(lineFor(e));
    while (s.lines.size() > AnalyticsHelper::kMaxLogLines) s.lines.pop_front();
    std::string text;
    for (const auto& l : s.lines) text += l + "\n";
    engine::Files::writeTextAtomic(path, text);  // reports its own failure
    s.events.push_back(std::move(e));
}

} // namespace

void AnalyticsHelper::Initialize() {
    State& s = state();
    if (s.revenue.connected()) return;
    s.revenue = AdsManager::AdRevenueDidReceive().connect([](const AdRevenueData& d) { SendAdRevenueEvent(d); });
}

void AnalyticsHelper::SendAdRevenueEvent(const AdRevenueData& d) {
    append({kAdImpressionEvent,
            {{"ad_format", d.AdType},
             {"ad_source", d.NetworkName},
             {"ad_unit_name", d.AdUnitName},
             {"currency", d.Currency},
             {"value", numberText(d.Revenue)}}});
}

void AnalyticsHelper::LogRateWordDescription(int packNumber, int levelNumber, const std::string& word,
                                             const std::string& description, bool isGood) {
    append({"word_rate",
            {{"pack", std::to_string(packNumber)},
             {"level", std::to_string(levelNumber)},
             {"word", word},
             {"description", description},
             {"rate", isGood ? "1" : "0"}}});
}

void AnalyticsHelper::LogUnknownWord(const std::string& wordText) { append({"send_word", {{"word", wordText}}}); }

const std::vector<AnalyticsHelper::Event>& AnalyticsHelper::Events() { return state().events; }

void AnalyticsHelper::Reset() {
    State& s = state();
    s.events.clear();
    s.revenue.disconnect();
    s.lines.clear();
    s.linesPath.clear();
}

} // namespace game
