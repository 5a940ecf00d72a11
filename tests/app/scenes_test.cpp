/*
 * Drives scene changes, fades, the back key and the two event systems through TestApp, which
 * advances the game frame by frame when step() is called. ScenesFixture registers stub scenes
 * whose builders record their name and, on request, add a fader, so a test can follow a load from
 * request to finished scene. A load request takes effect in a later step, which is why the tests
 * step before they look at the scene name. The back key and event tests build their own small
 * listeners instead of using the fixture.
 */
#include "app/DeviceEventsManager.h"
#include "app/GameScenesManager.h"
#include "app/SceneFader.h"
#include "core/EventsManager.h"
#include "core/GameEvent.h"
#include "core/SceneParameters.h"
#include "engine/core/Signal.h"
#include "engine/node/Image.h"
#include "engine/scene/SceneRegistry.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using namespace game;
using testing_support::TestApp;

namespace {

// At 0.02 seconds a frame, the 0.8 second fade takes 40 frames; the step counts and tolerances
// below follow from that.
struct ScenesFixture : ::testing::Test {
    TestApp app{0.02};
    std::vector<std::string> loaded;
    SceneFader* fader = nullptr;

    void SetUp() override {
        for (const char* name : {"MainMenuScene", "MapScene", "GameScene", "SettingsScene"}) {
            // The builder runs at each load of the scene, so it reads withFader at that moment and
            // not at registration.
            app.world().scenes().add(name, [this, name](engine::Node& root) {
                loaded.push_back(name);
                if (withFader) addFader(root);
            });
        }
    }
    // Must be set before the scene is loaded; changing it later does not touch a scene already
    // built.
    bool withFader = false;
    // Repoints `fader` at the newest scene's fader, so a pointer taken from an earlier scene must
    // not be used after the next load.
    void addFader(engine::Node& root) {
        engine::Node& n = root.addChild("Fader");
        auto& img = n.addComponent<engine::Image>();
        img.color = engine::Color(0, 0, 0, 1);
        fader = &n.addComponent<SceneFader>();
        fader->enableFadeIn = false;
        fader->fadeOutUIImage.reset(&img);
    }
};

} // namespace

TEST_F(ScenesFixture, WithoutAFaderTheSceneIsRequestedInTheSameFrame) {
    app.loadScene("MainMenuScene");
    GameScenesManager::Load(SceneType::MapScene);
    // The request is pending as soon as Load() returns; the scene itself changes in the step that
    // follows.
    EXPECT_TRUE(app.world().sceneLoadPending());
    app.step();
    EXPECT_EQ(app.world().sceneName(), "MapScene");
    EXPECT_EQ(GameScenesManager::prevScene, SceneType::MainMenuScene);
    EXPECT_EQ(GameScenesManager::currentScene, SceneType::MapScene);
}

// No scene is loaded first, so the way back rests on what the manager counts as current before any
// load. Going back also swaps the pair: SettingsScene becomes the previous scene.
TEST_F(ScenesFixture, LoadPrevSceneAfterTheFirstLoadReturnsToTheMainMenu) {
    GameScenesManager::Load(SceneType::SettingsScene);
    app.step();
    GameScenesManager::LoadPrevScene();
    app.step();
    EXPECT_EQ(app.world().sceneName(), "MainMenuScene");
    EXPECT_EQ(GameScenesManager::prevScene, SceneType::SettingsScene);
}

TEST_F(ScenesFixture, FadeOutLastsFadeSpeedOfGameTimeAndFollowsTheTimeScale) {
    struct Case { float scale; double seconds; };
    // The fade runs on scaled time: 0.8 seconds at scale 1, and 0.8 / 0.5 = 1.6 seconds at half
    // speed.
    for (Case c : {Case{1.0f, 0.8}, Case{0.5f, 1.6}}) {
        withFader = true;
        app.loadScene("MainMenuScene");
        app.step();
        engine::time().setTimeScale(c.scale);
        // Measured on the unscaled clock, because the scaled one would show about 0.8 seconds in
        // both cases and hide the difference.
        double begin = engine::time().unscaledTime();
        GameScenesManager::Load(SceneType::GameScene);
        EXPECT_FALSE(app.world().sceneLoadPending()) << "the fader holds the change";
        app.stepUntil([&] { return app.world().sceneName() == "GameScene"; }, 1000);
        double took = engine::time().unscaledTime() - begin;
        // Two frames of slack cover the frame that ends the fade and the one that changes the
        // scene.
        EXPECT_NEAR(took, c.seconds, 0.02 * 2 + 1e-6) << "scale " << c.scale;
        // Back to normal speed before the next case loads its scene and takes its first step.
        engine::time().setTimeScale(1.0f);
    }
}

TEST_F(ScenesFixture, FadeInDisablesTheImageWhenDoneAndWaitsForSpriteWhenAsked) {
    app.world().scenes().add("Faded", [this](engine::Node& root) {
        addFader(root);
        fader->enableFadeIn = true;  // set before the object is enabled in a real scene; here:
        fader->FadeIn();
    });
    app.loadScene("Faded");
    auto* img = fader->fadeOutUIImage.get();
    EXPECT_TRUE(img->enabled);
    app.stepUntil([&] { return !img->enabled; }, 200);
    EXPECT_FALSE(img->enabled);
    EXPECT_LE(img->color.a, 0.0f);
    // The app's clock starts with the test, so its reading is the length of the fade, give or take
    // two and a half frames.
    EXPECT_NEAR(engine::time().time(), 0.8f, 0.05f);

    fader->waitForSpriteInGraphicComponentIsNotNull = true;
    bool called = false;
    fader->FadeScene([&] { called = true; });
    // 100 frames are 2 seconds, well over a whole fade, so the missing sprite is what holds the
    // callback back.
    app.step(100);
    EXPECT_FALSE(called) << "no picture yet";
    EXPECT_TRUE(img->enabled);
    img->sprite = "ui/fade";
    // 60 frames are 1.2 seconds, enough for the 0.8 second fade to start late and still finish.
    app.step(60);
    EXPECT_TRUE(called);
    EXPECT_FLOAT_EQ(img->color.a, 1.0f);
}

TEST_F(ScenesFixture, SceneParameterSlotsCarryTheRecord) {
    GameSceneParameters p;
    p.packNumber = 3;
    p.levelNumber = 7;
    LoadStandartLevel(p);
    app.step();
    // Read after the scene change, so the record has to outlive the scene that asked for the load.
    // The assertion stops the test before an empty slot is dereferenced.
    ASSERT_TRUE(SceneParameterSlots::game);
    EXPECT_EQ(SceneParameterSlots::game->levelNumber, 7);
    EXPECT_EQ(app.world().sceneName(), "GameScene");
    MapSceneParameters m;
    m.showAnimationMoveToNextLevel = true;
    LoadDefaultMap(m);
    app.step();
    EXPECT_TRUE(SceneParameterSlots::map->showAnimationMoveToNextLevel);
    EXPECT_EQ(GameScenesManager::currentScene, SceneType::MapScene);
}

namespace {
// A popup stack and a scene controller as the back key sees them: the stack closes its popup;
// the scene acts only when no popup is open.
class BackHandlers : public engine::Behaviour {
public:
    int popupsOpen = 1;
    int sceneBacks = 0;

protected:
    void onEnable() override {
        // Connected before the scene's handler, and the order matters: this one sets
        // closedThisFrame_ and the scene's handler clears it within the same key press. The other
        // way round, the flag would stay set and swallow the next press.
        stack_ = DeviceEventsManager::HardwareBackBtnTappedEvent().connect([this] {
            if (popupsOpen > 0) --popupsOpen, closedThisFrame_ = true;
        });
        scene_ = DeviceEventsManager::HardwareBackBtnTappedEvent().connect([this] {
            if (popupsOpen == 0 && !closedThisFrame_) ++sceneBacks;
            closedThisFrame_ = false;
        });
    }
    void onDisable() override {
        stack_.disconnect();
        scene_.disconnect();
    }

private:
    bool closedThisFrame_ = false;
    engine::ScopedConnection stack_, scene_;
};
} // namespace

TEST(DeviceEvents, BackKeyClosesThePopupFirstThenReachesTheScene) {
    TestApp app;
    app.world().sceneRoot().addChild("DeviceEventsManager").addComponent<DeviceEventsManager>();
    auto& h = app.world().sceneRoot().addChild("Scene").addComponent<BackHandlers>();
    app.step();
    app.pressBack();
    app.step();
    // First press: popupsOpen goes from 1 to 0 and the flag keeps the scene from acting on the
    // same press. The second press finds no popup and no flag, so sceneBacks becomes 1.
    EXPECT_EQ(h.popupsOpen, 0);
    EXPECT_EQ(h.sceneBacks, 0);
    app.pressBack();
    app.step();
    EXPECT_EQ(h.sceneBacks, 1);
    app.step(5);  // no key, no call
    EXPECT_EQ(h.sceneBacks, 1);
    // Deactivating the node runs onDisable(), which drops both connections; the listener count
    // below shows they are gone and not merely silent.
    h.node().setActive(false);
    app.pressBack();
    app.step();
    EXPECT_EQ(h.sceneBacks, 1);
    EXPECT_EQ(DeviceEventsManager::HardwareBackBtnTappedEvent().listenerCount(), 0u);
}

TEST(EventsManager, NamedEvents) {
    auto& m = EventsManager::Instance();
    // The manager is shared by the whole process, so the test starts by clearing it.
    m.Reset();
    std::vector<std::string> got;
    auto id = m.StartListening("levelDone", [&](const GameEventParameters& p) { got.push_back(p.at("level")); });
    m.TriggerEvent("levelDone", {{"level", "4"}});
    // Triggering a name nobody listens to, and below stopping one that was never made, must pass
    // without effect.
    m.TriggerEvent("unknown", {});
    m.StopListening("levelDone", id);
    m.StopListening("neverMade", id);
    m.TriggerEvent("levelDone", {{"level", "5"}});
    EXPECT_EQ(got, (std::vector<std::string>{"4"}));
}

TEST(GameEvent, ListenersRelayOnceEachFromLastToFirst) {
    TestApp app;
    auto ev = std::make_shared<IntGameEvent>();
    ev->FireEvent(1);  // no listeners: nothing happens
    std::vector<std::string> order;
    std::vector<engine::ScopedConnection> keep;
    auto add = [&](const char* name) -> IntGameEventListener& {
        auto& l = app.world().sceneRoot().addChild(name).addComponent<IntGameEventListener>();
        l.event = ev;
        // A listener registers with its event when it is enabled. It was added before `event` was
        // set, so it is switched off and on again.
        l.node().setActive(false);
        l.node().setActive(true);  // enable with the event set
        // The scoped connections must be kept, or each response would disconnect at the end of
        // this statement.
        keep.emplace_back(l.response.connect([&order, name](int v) { order.push_back(std::string(name) + std::to_string(v)); }));
        return l;
    };
    auto& a = add("a");
    add("b");
    ev->AddListener(&a);  // already there: still called once
    ev->FireEvent(7);
    EXPECT_EQ(order, (std::vector<std::string>{"b7", "a7"}));
    a.node().setActive(false);
    ev->FireEvent(8);
    // Listeners are called last to first, so a listener `a` still registered would have left "a8"
    // at the back.
    EXPECT_EQ(order.back(), "b8");
    EXPECT_EQ(ev->listenerCount(), 1u);
}
