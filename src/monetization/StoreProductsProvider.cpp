/*
 * Keeps the catalogue of the current content language and pays out hints. Readers go through
 * StoreProductsDatabase, which reloads when the language has changed, unless a catalogue was set
 * by hand.
 */
#include "monetization/StoreProductsProvider.h"

#include "content/GameDataManager.h"
#include "monetization/StoreProductDatabasesDictionary.h"
#include "progress/PlayerData.h"
#include "services/AppConfigHelper.h"

namespace game {
namespace {

// Holding a pointer in the static lets ResetInstance destroy the provider and the next Instance
// call build a new one; references taken earlier are then dangling.
std::unique_ptr<StoreProductsProvider>& slot() {
    static std::unique_ptr<StoreProductsProvider> s;
    return s;
}

SystemLanguage contentLanguage() {
    if (auto* g = GameDataManager::Instance()) return g->CurrentLanguage();
    return SystemLanguage::English;
}

} // namespace

StoreProductsProvider& StoreProductsProvider::Instance() {
    auto& s = slot();
    if (!s) s = std::make_unique<StoreProductsProvider>();
    return *s;
}

void StoreProductsProvider::ResetInstance() { slot().reset(); }

void StoreProductsProvider::Load() {
    // The files are read once per provider; later language switches are only a lookup in the
    // dictionary.
    if (!dictionary_)
        dictionary_ = std::make_shared<StoreProductDatabasesDictionary>(StoreProductDatabasesDictionary::LoadPackaged());
    const SystemLanguage language = contentLanguage();
    _productsDatabase = dictionary_->Get(language);
    // Records the language asked for, not the one whose catalogue came back. Otherwise a language
    // served by the English fallback would reload at each access.
    loadedFor_ = language;
    fixed_ = false;
}

void StoreProductsProvider::Load(StoreProductsDatabaseConfig catalogue) {
    _productsDatabase = std::move(catalogue);
    // Switches off the language check, so only an explicit Load() replaces this catalogue.
    fixed_ = true;
}

const StoreProductsDatabaseConfig& StoreProductsProvider::StoreProductsDatabase() {
    if (!fixed_ && (!loadedFor_ || *loadedFor_ != contentLanguage())) Load();
    return _productsDatabase;
}

std::int32_t StoreProductsProvider::HintsCountFor(const StoreProductData& p) {
    return p.ProductPurchaseMethod() == StoreProductData::PurchaseMethod::VideoAd ? AppConfigHelper::GetHintsCountForAdView()
                                                                                   : p._quantity;
}

void StoreProductsProvider::ProvideProduct(const StoreProductData* productData, PlayerData& playerData) const {
    if (!productData) return;
    if (productData->ProductCategory() == StoreProductData::Category::Hints) ProvideHints(*productData, playerData);
}

void StoreProductsProvider::ProvideHints(const StoreProductData& productData, PlayerData& playerData) const {
    playerData.ModifyHints(HintsCountFor(productData));
}

} // namespace game
