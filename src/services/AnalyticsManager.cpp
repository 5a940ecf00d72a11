/*
 * Keeps the one AnalyticsManager and forwards each event to its senders one after another on the
 * caller's thread. The Extensions functions add the language to the name, call SendEvent on the
 * manager they are given and stop exceptions there; a direct SendEvent lets them through.
 */
#include "services/AnalyticsManager.h"

#include "engine/core/Log.h"
#include "settings/LocalizationManager.h"

#include <algorithm>
#include <optional>

namespace game {
namespace {
// An optional rather than a plain static, so that ResetForTests can destroy the manager and a
// later Instance() can build a new one. A reference taken before a reset must not be used after
// it.
std::optional<AnalyticsManager>& slot() {
    static std::optional<AnalyticsManager> m;
    return m;
}

// With no LocalizationManager the underscore stays, so "test" becomes "test_".
std::string suffixed(const std::string& eventName) {
    LocalizationManager* l = LocalizationManager::Instance();
    return eventName + "_" + (l ? l->LanguageIdForCurrentLocale() : std::string());
}
} // namespace

AnalyticsManager& AnalyticsManager::Instance() {
    if (!slot()) slot().emplace();
    return *slot();
}

bool AnalyticsManager::HasInstance() { return slot().has_value(); }

void AnalyticsManager::ResetForTests() { slot().reset(); }

void AnalyticsManager::AddAnalyticsSender(std::shared_ptr<IAnalyticsSender> sender) {
    if (!sender || std::find(senders.begin(), senders.end(), sender) != senders.end()) return;
    senders.push_back(std::move(sender));
}

void AnalyticsManager::SendEvent(const std::string& eventName) {
    for (const auto& s : senders) s->SendEvent(eventName);
}

void AnalyticsManager::SendEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    for (const auto& s : senders) s->SendEvent(eventName, parameters);
}

void AnalyticsManagerExtensions::SendEventWithLocaleSuffix(AnalyticsManager& analyticsManager, const std::string& eventName) {
    try {
        // The name is built inside the try too, so a failing language lookup is logged like a
        // failing sender.
        analyticsManager.SendEvent(suffixed(eventName));
    } catch (const std::exception& e) {
        engine::Log::error(e.what());
    } catch (...) {
        engine::Log::error("");
    }
}

void AnalyticsManagerExtensions::SendEventWithLocaleSuffix(AnalyticsManager& analyticsManager, const std::string& eventName,
                                                           const AnalyticsParameters& parameters) {
    try {
        analyticsManager.SendEvent(suffixed(eventName), parameters);
    } catch (const std::exception& e) {
        engine::Log::error(e.what());
    } catch (...) {
        engine::Log::error("");
    }
}

} // namespace game
