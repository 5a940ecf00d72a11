/*
 * Runs the startup scene's builder on another scene's root, then gives each canvas the builder
 * added a behaviour that hides it once the startup manager is initialised.
 */
#include "app/DirectStart.h"

#include "app/StartupManager.h"
#include "core/SceneType.h"
#include "engine/node/Canvas.h"
#include "engine/node/Component.h"
#include "engine/node/Node.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/World.h"

namespace game {
namespace {

// Puts its canvas away once the managers are up.
class StartupCover : public engine::Behaviour {
protected:
    void update() override {
        if (StartupManager* s = StartupManager::Instance(); s && s->IsInitialized()) node().setActive(false);
    }
};

} // namespace

void BuildDirectStart(engine::Node& root) {
    if (StartupManager::Instance() || !engine::World::exists()) return;
    const auto* startup = engine::World::current().scenes().get(kStartupSceneName);
    if (!startup) return;
    // The builder's nodes are appended after this index, so with three children beforehand the
    // loop starts at child 3 and leaves the scene's own canvases alone.
    const std::size_t before = root.childCount();
    (*startup)(root);
    // Has to follow the builder call, which is what creates the manager.
    if (StartupManager* manager = StartupManager::Instance()) manager->sceneToOpen = SceneType::None;
    for (std::size_t i = before; i < root.childCount(); ++i) {
        engine::Node* n = root.child(i);
        if (auto* c = n->getComponent<engine::Canvas>()) {
            c->sortingOrder = 100;
            n->setName("StartupCanvas");
            n->addComponent<StartupCover>();
        }
    }
}

} // namespace game
