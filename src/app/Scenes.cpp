#include "app/Scenes.h"

#include "app/DeviceEventsManager.h"
#include "app/StartupManager.h"
#include "engine/node/Node.h"
#include "engine/scene/SceneRegistry.h"

namespace game {
namespace {

engine::Node& deviceEventsManagerPrefab(engine::Node& parent) {
    engine::Node& n = parent.addChild("DeviceEventsManager");
    n.addComponent<DeviceEventsManager>();
    return n;
}

void buildStartupScene(engine::Node& root) {
    engine::Node& n = root.addChild("StartupManager");
    auto& startup = n.addComponent<StartupManager>();
    startup.managerTemplates = {deviceEventsManagerPrefab};
    // No player-facing scene is registered yet: the run stays in the startup scene.
    startup.sceneToOpen = SceneType::None;
}

} // namespace

void RegisterScenes(engine::SceneRegistry& registry) { registry.add(kStartupSceneName, buildStartupScene); }

} // namespace game
