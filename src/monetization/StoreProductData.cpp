/*
 * Reads one catalogue record field by field into the product, while every complaint goes into the
 * reader's problem list.
 */
#include "monetization/StoreProductData.h"

#include "content/ConfigFieldReader.h"

namespace game {

bool StoreProductData::FillDataFrom(ConfigFieldReader& r) {
    // The list may already hold problems of earlier records, so growth decides: 2 before and 2
    // after means this record is good.
    const std::size_t before = r.Problems().size();
    r.Text("_productId", _productId);
    r.Enum("_productType", _productType);
    r.Enum("_category", _category);
    r.Enum("_purchaseMethod", _purchaseMethod);
    r.Text("_titleImage", _titleImage);
    r.Text("_titleImageAddress", _titleImageAddress);
    r.Int("_quantity", _quantity);
    r.Bool("_isVisible", _isVisible);
    r.Bool("_isActive", _isActive);
    r.Bool("showProfitablyMark", showProfitablyMark);
    r.Text("_priceText", _priceText);
    if (_productId.empty()) r.Note("_productId", "missing or empty");
    if (_quantity < 0) r.Note("_quantity", "negative");
    return r.Problems().size() == before;
}

} // namespace game
