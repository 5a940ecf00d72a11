#pragma once
#include "services/IAnalyticsSender.h"

#include <memory>
#include <vector>

namespace game {

// The fan-out to every analytics service: each event goes to each sender in the order they
// were added. Senders are added once per run and live as long as the manager.
class AnalyticsManager final : public IAnalyticsSender {
public:
    static AnalyticsManager& Instance();
    // Whether the one instance has been made (AnalyticsHelper sends nothing before).
    static bool HasInstance();

    // Ignored (and dropped) when this very sender is already in the list.
    void AddAnalyticsSender(std::shared_ptr<IAnalyticsSender> sender);
    void SendEvent(const std::string& eventName) override;
    void SendEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;

    const std::vector<std::shared_ptr<IAnalyticsSender>>& Senders() const { return senders; }
    // Tests: a fresh manager for the next world (the senders are destroyed, their queues stay on disk).
    static void ResetForTests();

private:
    std::vector<std::shared_ptr<IAnalyticsSender>> senders;
};

// Event names with the current language: "level_pass_total" becomes "level_pass_total_ru" in
// Russian. A failure while sending is logged here and never reaches the caller.
class AnalyticsManagerExtensions {
public:
    static void SendEventWithLocaleSuffix(AnalyticsManager& analyticsManager, const std::string& eventName);
    static void SendEventWithLocaleSuffix(AnalyticsManager& analyticsManager, const std::string& eventName,
                                          const AnalyticsParameters& parameters);
};

} // namespace game
