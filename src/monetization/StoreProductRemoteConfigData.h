#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace game {

// A remote override of one store product ("qty", "price", "isActive"). Read-only support:
// nothing applies it to the catalogue yet.
class StoreProductRemoteConfigData {
public:
    std::string ProductId;
    std::int32_t Quantity = 0;
    std::int32_t Price = 0;
    bool IsActive = true;

    // Nothing for text that is not a JSON object, an empty object, or values that cannot be
    // read (one error line each for the last two kinds of failure).
    static std::optional<StoreProductRemoteConfigData> CreateWithJsonString(const std::string& jsonString,
                                                                            const std::string& productId);
};

} // namespace game
