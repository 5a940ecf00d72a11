#pragma once
// A small scene for the mascot's tests: a canvas with the game mascot in the middle, an
// animations manager with the effect templates, and the mascot's popup stack with the speech
// bubble's template above it.
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/Node.h"
#include "engine/scene/SceneRegistry.h"
#include "mascot/AnimationsManager.h"
#include "mascot/MascotPrefabs.h"
#include "mascot/MonsterBtnVC.h"
#include "support/TestApp.h"
#include "ui/PopupsController.h"

namespace mascot_test {

inline engine::Node& canvas(engine::Node& root, const char* name, int order) {
    engine::Node& c = root.addChild(name);
    c.addComponent<engine::Canvas>().sortingOrder = order;
    c.addComponent<engine::CanvasScaler>();
    return c;
}

inline void buildScene(engine::Node& root) {
    engine::Node& main = canvas(root, "Canvas", 0);
    engine::Node& monster = game::MascotPrefabs::MonsterButton(main, 400);
    monster.setAnchoredPosition({0, -500});
    engine::Node& fx = main.addChild("Effects");
    fx.rect().stretchToFill();
    fx.addComponent<game::AnimationsManager>().animationTemplates = game::MascotPrefabs::EffectTemplates();
    engine::Node& bubbles = canvas(root, "MonsterPopups", 10);
    auto& popups = bubbles.addComponent<game::PopupsController>();
    popups.popupsParent = &bubbles;
    popups.sceneSpecificPopups.push_back(game::MascotPrefabs::InfoMonsterPopupTemplate(&monster));
}

struct Scene {
    testing_support::TestApp& app;
    explicit Scene(testing_support::TestApp& a) : app(a) {
        app.world().scenes().add("MascotTest", buildScene);
        app.loadScene("MascotTest");
        app.step();
    }
    game::MonsterBtnVC& monster() { return *app.find("Canvas/MonsterButton")->getComponent<game::MonsterBtnVC>(); }
    game::AnimationsManager& animations() { return *app.find("Canvas/Effects")->getComponent<game::AnimationsManager>(); }
    game::PopupsController& popups() { return *app.find("MonsterPopups")->getComponent<game::PopupsController>(); }
};

} // namespace mascot_test
