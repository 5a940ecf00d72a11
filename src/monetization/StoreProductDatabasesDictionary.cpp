/*
 * Loads one store catalogue per language from a configuration folder and finds them by language.
 * LoadFromFolder fills the map from the files that exist, and Get reads it with two fallbacks, so
 * a caller gets a valid reference for any language.
 */
#include "monetization/StoreProductDatabasesDictionary.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace game {

StoreProductDatabasesDictionary StoreProductDatabasesDictionary::LoadFromFolder(const std::string& configFolder,
                                                                                const std::vector<SystemLanguage>& languages) {
    StoreProductDatabasesDictionary d;
    for (SystemLanguage language : languages) {
        const std::string path =
            engine::Files::join(configFolder, StoreProductsDatabaseConfig::FileNameForLanguageId(LanguageIdStringForType(language)));
        // A skipped language gets no map entry, and that absence is what sends Get on to the
        // English catalogue.
        if (!engine::Files::exists(path)) {
            engine::Log::error("StoreProductDatabasesDictionary: no catalogue " + path);
            continue;
        }
        d.catalogues[language] = StoreProductsDatabaseConfig::LoadFile(path);
    }
    return d;
}

const StoreProductsDatabaseConfig& StoreProductDatabasesDictionary::Get(SystemLanguage language) const {
    if (auto it = catalogues.find(language); it != catalogues.end()) return it->second;
    engine::Log::error("StoreProductDatabasesDictionary: no catalogue for " + std::string(enumName(language)) +
                       "; the English one is used");
    if (auto it = catalogues.find(SystemLanguage::English); it != catalogues.end()) return it->second;
    // Static because the method returns a reference, which must outlive the call.
    static const StoreProductsDatabaseConfig empty;
    return empty;
}

} // namespace game
