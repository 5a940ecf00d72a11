#pragma once
#include "core/SystemLanguage.h"
#include "monetization/StoreProductsDatabaseConfig.h"

#include <map>
#include <string>
#include <vector>

namespace game {

// The store catalogue of each content language.
class StoreProductDatabasesDictionary {
public:
    // "store_<id>.json" of each language from `configFolder` (by default the four languages the
    // game ships); a language without a readable file is left out (its error line names the file).
    static StoreProductDatabasesDictionary LoadFromFolder(const std::string& configFolder,
                                                          const std::vector<SystemLanguage>& languages = {
                                                              SystemLanguage::English, SystemLanguage::Spanish,
                                                              SystemLanguage::Russian, SystemLanguage::Turkish});

    // The catalogue of `language`; English's when it has none (reported), else an empty one.
    const StoreProductsDatabaseConfig& Get(SystemLanguage language) const;

    std::map<SystemLanguage, StoreProductsDatabaseConfig> catalogues;
};

} // namespace game
