// The mascot's development scene drawn at 1080 x 1920: every pose, the bubble in its three
// kinds, and the effects in mid-flight. Set LETTERBLOOM_SCREENSHOT_DIR to keep the pictures.
#include "dev/MascotScene.h"
#include "engine/core/Log.h"
#include "engine/node/Node.h"
#include "engine/World.h"
#include "mascot/Animator.h"
#include "mascot/InfoMonsterPopup.h"
#include "mascot/MonsterAC.h"
#include "mascot/MonsterBtnVC.h"
#include "settings/LocalizationManager.h"
#include "support/Screenshot.h"
#include "support/TestApp.h"
#include "ui/PopupsController.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::LogLevel;
using game::InfoMonsterPopup;
using game::MonsterAC;
using game::MonsterBtnVC;
using testing_support::Screenshot;
using testing_support::TestApp;

std::string firstError(const engine::Log::Capture& log) {
    auto e = log.texts(LogLevel::Error);
    return e.empty() ? "" : e[0];
}

class MascotSceneShots : public ::testing::TestWithParam<const char*> {
protected:
    void open(TestApp& app) {
        auto* m = game::LocalizationManager::CreateObject(app.world().sceneRoot()).getComponent<game::LocalizationManager>();
        m->SwitchLanguage(game::LanguageForIdString(GetParam()), nullptr);
        ASSERT_TRUE(app.stepUntil([m] { return m->IsInitialized(); }, 10));
        game::RegisterMascotScene(app.world().scenes());
        app.loadScene(game::kMascotSceneName);
    }
    MonsterBtnVC* monster(TestApp& app) {
        engine::Node* n = app.find("Canvas/MonsterButton");
        return n ? n->getComponent<MonsterBtnVC>() : nullptr;
    }
    game::PopupsController* bubbles(TestApp& app) {
        engine::Node* n = app.find("MonsterPopups");
        return n ? n->getComponent<game::PopupsController>() : nullptr;
    }
};

TEST_P(MascotSceneShots, DescriptionBubbleThenEveryPoseAndEffect) {
    const std::string id = GetParam();
    TestApp app;
    Screenshot shot(app, 1080, 1920);
    engine::Log::Capture log;
    open(app);
    // The menu mascot slides in, the rays turn, the description bubble pops up.
    ASSERT_TRUE(app.stepUntil([&] { return bubbles(app) && bubbles(app)->GetCurrentPopupVC<InfoMonsterPopup>(); }, 200));
    app.step(40);
    shot.saveIfAsked("mascot_description_" + id);
    EXPECT_EQ(log.count(LogLevel::Error), 0) << firstError(log);
}

// Poses and effects, in English: idle clips by their triggers, then the scene's buttons
// tapped as a player would.
TEST(MascotSceneShot, PosesAndEffectsMidAnimation) {
    TestApp app;
    Screenshot shot(app, 1080, 1920);
    engine::Log::Capture log;
    auto* m = game::LocalizationManager::CreateObject(app.world().sceneRoot()).getComponent<game::LocalizationManager>();
    m->SwitchLanguage(game::SystemLanguage::English, nullptr);
    ASSERT_TRUE(app.stepUntil([m] { return m->IsInitialized(); }, 10));
    game::RegisterMascotScene(app.world().scenes());
    app.loadScene(game::kMascotSceneName);
    app.step(3);
    engine::Node* monsterNode = app.find("Canvas/MonsterButton/Monster");
    ASSERT_NE(monsterNode, nullptr);
    auto* animator = monsterNode->getComponent<game::Animator>();
    ASSERT_NE(animator, nullptr);
    shot.saveIfAsked("mascot_idle");

    // Each idle clip about a third of the way in (the bubble is not up yet).
    const std::pair<const char*, int> clips[] = {{"wave", 24}, {"wiggle", 10}, {"look", 20}, {"sprout", 6}, {"blink", 3}, {"bounce", 9}};
    for (auto [trigger, frames] : clips) {
        animator->SetTrigger(trigger);
        app.step(frames);
        EXPECT_EQ(animator->CurrentState(), trigger);
        shot.saveIfAsked(std::string("mascot_idle_") + trigger);
        animator->SetTrigger(MonsterAC::resetTrigger);
        app.step(2);
    }

    auto popups = [&] { return app.find("MonsterPopups")->getComponent<game::PopupsController>(); };
    ASSERT_TRUE(app.stepUntil([&] { return popups()->GetCurrentPopupVC<InfoMonsterPopup>() != nullptr; }, 200));
    app.step(30);

    app.tap("Canvas/HintButton");
    app.step(24);  // rings pulsing out of the mascot
    shot.saveIfAsked("mascot_tap_hint");
    app.tap("Canvas/JoyButton");
    app.step(14);  // in the air, arms up, circles round the star
    shot.saveIfAsked("mascot_joy_jump");
    app.step(75);
    app.tap("Canvas/FailButton");
    app.step(12);
    shot.saveIfAsked("mascot_fail");
    app.step(50);

    app.tap("Canvas/WonderButton");
    app.step(30);
    shot.saveIfAsked("mascot_bubble_wonder");
    app.tap("Canvas/BonusButton");
    app.step(14);  // the circles fly out from behind the bubble
    shot.saveIfAsked("mascot_bubble_bonus_circles");
    EXPECT_EQ(log.count(LogLevel::Error), 0) << firstError(log);
}

INSTANTIATE_TEST_SUITE_P(Languages, MascotSceneShots, ::testing::Values("en", "es", "ru", "tr"));

} // namespace
