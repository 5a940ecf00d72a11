#pragma once
#include <string>
#include <utility>

namespace game {

// The revenue the ad network reports for one impression. Immutable: every field is set by
// the constructor, in this order.
class AdRevenueData {
public:
    AdRevenueData(std::string adType, std::string networkName, std::string adUnitName, std::string demandSource,
                  std::string placement, double revenue, std::string currency, std::string revenuePrecision)
        : AdType(std::move(adType)),
          NetworkName(std::move(networkName)),
          AdUnitName(std::move(adUnitName)),
          DemandSource(std::move(demandSource)),
          Placement(std::move(placement)),
          Revenue(revenue),
          Currency(std::move(currency)),
          RevenuePrecision(std::move(revenuePrecision)) {}

    const std::string AdType;
    const std::string NetworkName;
    const std::string AdUnitName;
    const std::string DemandSource;
    const std::string Placement;
    const double Revenue;
    const std::string Currency;
    const std::string RevenuePrecision;
};

} // namespace game
