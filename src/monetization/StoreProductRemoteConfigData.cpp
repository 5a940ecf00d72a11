/*
 * Turns the JSON text of one product's override into a record in two guarded stages, parsing and
 * then reading the fields; a failure in either is logged with the product id and gives no record.
 */
#include "monetization/StoreProductRemoteConfigData.h"

#include "core/DictionaryExtensions.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace game {

std::optional<StoreProductRemoteConfigData> StoreProductRemoteConfigData::CreateWithJsonString(const std::string& jsonString,
                                                                                              const std::string& productId) {
    Json data;
    try {
        data = Json::parse(jsonString);
    } catch (const std::exception& e) {
        engine::Log::error("StoreProductRemoteConfigData: " + productId + ": not JSON: " + e.what());
        return std::nullopt;
    }
    // Valid JSON of another kind, such as [1], and an empty object end here without a log line.
    if (!data.is_object() || data.empty()) return std::nullopt;
    try {
        StoreProductRemoteConfigData r;
        r.ProductId = productId;
        // The fallbacks 0, 0 and true repeat the member defaults of the record, so keep both in
        // step.
        r.Quantity = DictionaryExtensions::GetSafeIntValue(data, "qty", 0);
        r.Price = DictionaryExtensions::GetSafeIntValue(data, "price", 0);
        r.IsActive = DictionaryExtensions::GetSafeBoolValue(data, "isActive", true);
        return r;
    } catch (const RecordReadError& e) {
        engine::Log::error("StoreProductRemoteConfigData: " + productId + ": " + e.what());
        return std::nullopt;
    }
}

} // namespace game
