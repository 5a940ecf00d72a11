#pragma once
#include "core/EnumNames.h"

#include <cstdint>
#include <string>

namespace game {

class ConfigFieldReader;

// One entry of a store catalogue (configuration).
class StoreProductData {
public:
    enum class ProductType { Consumable = 0, NonConsumable = 1 };
    enum class Category { Hints = 0 };
    enum class PurchaseMethod { InGameCurrency = 1, VideoAd = 2 };

    const std::string& ProductId() const { return _productId; }
    ProductType Type() const { return _productType; }
    Category ProductCategory() const { return _category; }
    PurchaseMethod ProductPurchaseMethod() const { return _purchaseMethod; }
    const std::string& TitleImage() const { return _titleImage; }
    bool IsVisible() const { return _isActive && _isVisible; }

    // Fields by their names; false (with the problems noted) when a field is bad, and the
    // entry must then be left out of its catalogue.
    bool FillDataFrom(ConfigFieldReader& reader);

    std::string _productId;
    ProductType _productType = ProductType::Consumable;
    Category _category = Category::Hints;
    PurchaseMethod _purchaseMethod = PurchaseMethod::VideoAd;
    std::string _titleImage;         // sprite address of the title picture
    std::string _titleImageAddress;  // addressable picture behind the cell; empty for none
    std::int32_t _quantity = 0;      // hints given; a video's count comes from the configuration
    bool _isVisible = true;
    bool _isActive = true;
    bool showProfitablyMark = false;
    std::string _priceText;          // the price label of a product that is not a video
};

template <>
struct EnumInfo<StoreProductData::ProductType> {
    static constexpr std::array<std::pair<std::string_view, StoreProductData::ProductType>, 2> members{
        {{"Consumable", StoreProductData::ProductType::Consumable},
         {"NonConsumable", StoreProductData::ProductType::NonConsumable}}};
};
template <>
struct EnumInfo<StoreProductData::Category> {
    static constexpr std::array<std::pair<std::string_view, StoreProductData::Category>, 1> members{
        {{"Hints", StoreProductData::Category::Hints}}};
};
template <>
struct EnumInfo<StoreProductData::PurchaseMethod> {
    static constexpr std::array<std::pair<std::string_view, StoreProductData::PurchaseMethod>, 2> members{
        {{"InGameCurrency", StoreProductData::PurchaseMethod::InGameCurrency},
         {"VideoAd", StoreProductData::PurchaseMethod::VideoAd}}};
};

} // namespace game
