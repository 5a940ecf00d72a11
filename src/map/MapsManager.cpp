/*
 * Picks a map prefab by the id in the pack's configuration, builds it under the parent node, or
 * under its own node when none is set, and passes the resulting MapVC to the callback within the
 * same call.
 */
#include "map/MapsManager.h"

#include "content/GameDataManager.h"
#include "engine/core/Log.h"
#include "engine/node/Node.h"
#include "map/MapPrefabs.h"
#include "map/MapThemes.h"
#include "map/MapVC.h"

namespace game {

std::string MapsManager::ResourceName(int themeId) {
    return std::string(kMapsFolderPath) + std::to_string(themeId) + kMapVCSuffix;
}

void MapsManager::Create(int packNumber, const std::function<void(MapVC*)>& mapOnLoadedCallback) {
    GameDataManager* data = GameDataManager::Instance();
    const int id = data ? data->GetPackConfigData(packNumber).Id() : 1;
    const std::string name = ResourceName(id);
    const engine::Prefab* prefab = MapPrefabs::Find(name);
    if (!prefab) {
        // Wraps the id into 1 to 5: 7 gives 6 % 5 + 1 = 2, and 5 stays 5. Ids of 0 or less take
        // theme 1.
        const int cycled = id > 0 ? (id - 1) % MapThemes::kThemesCount + 1 : 1;
        engine::Log::error("MapsManager: no map resource " + name + "; showing " + ResourceName(cycled));
        prefab = MapPrefabs::Find(ResourceName(cycled));
    }
    engine::Node* where = parent.get();
    if (!where) where = &node();
    MapVC* created = nullptr;
    if (prefab) {
        engine::Node& root = (*prefab)(*where);
        created = root.getComponent<MapVC>();
        if (!created) engine::Log::error("MapsManager: the map resource " + name + " has no MapVC");
    }
    mapVC.reset(created);
    if (mapOnLoadedCallback) mapOnLoadedCallback(created);
}

} // namespace game
