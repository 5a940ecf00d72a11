/*
 * Reads the advertising settings from JSON into an AdsConfig that starts out with the code
 * defaults. Both loaders pass the same fill step to ConfigFieldReader, which overwrites just the
 * fields it accepts and notes the problems it meets.
 */
#include "monetization/AdsConfig.h"

#include "content/ConfigFieldReader.h"
#include "engine/core/Files.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace game {
namespace {

void readSeconds(ConfigFieldReader& r, const char* key, float& field) {
    const Json* j = r.Find(key);
    if (!j) return;
    // Checked before the assignment, so -1 or 3601 leaves the field as it was, while 0 and 3600
    // are accepted.
    if (!j->is_number() || j->get<double>() < 0 || j->get<double>() > 3600) {
        r.Note(key, "not a number of seconds from 0 to 3600");
        return;
    }
    field = j->get<float>();
}

void fill(ConfigFieldReader& root, AdsConfig& c) {
    root.Enum("provider", c.provider);
    const Json* sim = root.Record("simulation");
    if (!sim) return;
    ConfigFieldReader r(*sim, "simulation", root.Problems());
    SimulatedAdsSettings& s = c.simulation;
    readSeconds(r, "initSeconds", s.initSeconds);
    readSeconds(r, "loadSecondsMin", s.loadSecondsMin);
    readSeconds(r, "loadSecondsMax", s.loadSecondsMax);
    readSeconds(r, "retrySeconds", s.retrySeconds);
    readSeconds(r, "reportSeconds", s.reportSeconds);
    readSeconds(r, "interstitialSeconds", s.interstitialSeconds);
    readSeconds(r, "rewardedSeconds", s.rewardedSeconds);
    if (const Json* f = r.Find("fillRate")) {
        if (f->is_number() && f->get<double>() >= 0 && f->get<double>() <= 1) s.fillRate = f->get<float>();
        else r.Note("fillRate", "not a share from 0 to 1");
    }
    r.Int("bannerHeight", s.bannerHeight);
    // The range is checked after the field has been written, so the default is put back from a
    // fresh settings object: -20 becomes 150.
    if (s.bannerHeight < 0) {
        r.Note("bannerHeight", "negative");
        s.bannerHeight = SimulatedAdsSettings{}.bannerHeight;
    }
    r.Int("seed", s.seed);
    // Has to follow both reads, and matters even when one bound is given: loadSecondsMin 6 against
    // the default maximum 4 becomes the range 4 to 6.
    if (s.loadSecondsMax < s.loadSecondsMin) {
        r.Note("loadSecondsMax", "below loadSecondsMin; the two are swapped");
        std::swap(s.loadSecondsMin, s.loadSecondsMax);
    }
}

} // namespace

AdsConfig AdsConfig::LoadFile(const std::string& path) {
    AdsConfig c;
    ConfigFieldReader::LoadFile(path, "AdsConfig", [&](ConfigFieldReader& r) { fill(r, c); });
    return c;
}

AdsConfig AdsConfig::FromJsonText(const std::string& text, const std::string& source) {
    AdsConfig c;
    ConfigFieldReader::LoadText(text, source, "AdsConfig", [&](ConfigFieldReader& r) { fill(r, c); });
    return c;
}

AdsConfig AdsConfig::LoadPackaged() {
    return LoadFile(engine::Files::join(engine::Files::join(engine::Files::packagedDataDir(), "config"), kFileName));
}

} // namespace game
