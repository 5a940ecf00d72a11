/*
 * Builds a catalogue from JSON and answers lookups in it. Both loaders run the same fill callback,
 * which appends accepted products in file order; the list getters then hand out new lists whose
 * pointers share the same products.
 */
#include "monetization/StoreProductsDatabaseConfig.h"

#include "content/ConfigFieldReader.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

void fill(ConfigFieldReader& root, StoreProductsDatabaseConfig& c) {
    root.ForEach("_hintsProducts", [&](const Json& element, const std::string& where) {
        if (!element.is_object()) {
            root.Problems().push_back(where + ": not a product record; left out");
            return;
        }
        auto product = std::make_shared<StoreProductData>();
        // The record's reader works on the root's problem list, so field problems and the closing
        // "left out" line are reported together.
        ConfigFieldReader r(element, where, root.Problems());
        // A product joins the list only after its fields have passed; from then on it is reachable
        // only as const.
        if (product->FillDataFrom(r)) c._hintsProducts.push_back(std::move(product));
        else root.Problems().push_back(where + ": left out");
    });
}

} // namespace

std::string StoreProductsDatabaseConfig::FileNameForLanguageId(const std::string& languageId) {
    return "store_" + languageId + ".json";
}

std::vector<StoreProductPtr> StoreProductsDatabaseConfig::GetProductsForCategory(StoreProductData::Category category,
                                                                                 bool) const {
    if (category == StoreProductData::Category::Hints) return _hintsProducts;
    // Hints is the only enumerator, so a category added to the enum ends here until it gets its
    // own branch.
    engine::Log::error("Unexpected category");
    return {};
}

StoreProductPtr StoreProductsDatabaseConfig::GetProductWithId(const std::string& productId, bool) const {
    // Loading does not reject duplicate ids: a second product with the same id is still listed but
    // never found here.
    for (const auto& p : _hintsProducts)
        if (p->ProductId() == productId) return p;
    return nullptr;
}

StoreProductsDatabaseConfig StoreProductsDatabaseConfig::LoadFile(const std::string& path) {
    StoreProductsDatabaseConfig c;
    ConfigFieldReader::LoadFile(path, "StoreProductsDatabaseConfig", [&](ConfigFieldReader& r) { fill(r, c); });
    return c;
}

StoreProductsDatabaseConfig StoreProductsDatabaseConfig::FromJsonText(const std::string& text, const std::string& source) {
    StoreProductsDatabaseConfig c;
    ConfigFieldReader::LoadText(text, source, "StoreProductsDatabaseConfig", [&](ConfigFieldReader& r) { fill(r, c); });
    return c;
}

} // namespace game
