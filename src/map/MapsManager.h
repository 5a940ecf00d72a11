#pragma once
#include "engine/core/Object.h"
#include "engine/node/Component.h"

#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace game {

class MapVC;

// Builds the map resource of a pack under `parent`. The resource is found by the pack's theme
// id: "Maps/pack_<id>_MapVC" among the map resources (MapPrefabs).
class MapsManager : public engine::Behaviour {
public:
    static constexpr const char* kMapsFolderPath = "Maps/pack_";
    static constexpr const char* kMapVCSuffix = "_MapVC";

    engine::WeakRef<engine::Node> parent;

    // Reads the pack's configuration, builds its map and hands it to the callback before
    // returning. A theme without a map resource is reported and shown with the map of the
    // theme it cycles to (ids 6, 7, ... repeat 1, 2, ...); the callback gets null only when no
    // map at all can be built.
    void Create(int packNumber, const std::function<void(MapVC*)>& mapOnLoadedCallback);

    // "Maps/pack_3_MapVC" for id 3.
    static std::string ResourceName(int themeId);

private:
    engine::WeakRef<MapVC> mapVC;
};

} // namespace game
