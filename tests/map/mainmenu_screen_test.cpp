#include "mainmenu_fixture.h"

#include "content/GameData.h"
#include "engine/core/Prefs.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/render/TextLayout.h"
#include "mascot/MonsterLogoAC.h"
#include "progress/PlayerData.h"
#include "settings/LocalizationManager.h"

#include <algorithm>
#include <vector>

using namespace mainmenu_testing;

// What the player sees: the pack list with an opened, a completed and a closed pack in view.
TEST_F(MainMenuFixture, ThePackListLooksFinished) {
    withPictures();
    startGame();
    storePackStates({{1, PackState::Completed}, {2, PackState::Opened}, {3, PackState::Closed}}, 2);
    openMenu();
    EXPECT_EQ(packNumberAtSnapPoint(), 2);
    shot->saveIfAsked("mainmenu_pack_list");
    // Starting at pack 2, this goes back one pack to 1, and the longer drag below goes forward two
    // to 3.
    dragAndHold(700);
    EXPECT_EQ(packNumberAtSnapPoint(), 1);
    shot->saveIfAsked("mainmenu_pack_completed");
    dragAndHold(-1500);
    EXPECT_EQ(packNumberAtSnapPoint(), 3);
    shot->saveIfAsked("mainmenu_pack_closed");
}

// The same screen in Russian, with game services on and some words found: the longest texts
// fit their places.
TEST_F(MainMenuFixture, ThePackListLooksFinishedInRussianWithGameServices) {
    withPictures();
    // Written before startGame() because the language is settled during startup; the assertion
    // below stops the test if the choice was not taken up.
    engine::Prefs::setString(game::LocalizationManager::k_savedLanguage, "ru");
    engine::Prefs::setInt("qpz_signInPopupShown", 1);
    engine::Prefs::save();
    startGame();
    ASSERT_EQ(data().CurrentLanguage(), game::SystemLanguage::Russian);
    auto* settings = game::SettingsManager::Instance();
    game::AppConfigData config = settings->AppConfigData();
    config.appCommonConfigData.enableGameServicesLoginLeaderboardsAchievementsAndUIElements = true;
    settings->SetConfiguration(config, settings->DebugConfig());
    storePackStates({{1, PackState::Opened}, {2, PackState::Closed}}, 1);
    auto content = data().GameData();
    // Completes levels 1 to 20 of pack 1, each loaded and saved through its own provider. The
    // level data is dereferenced unchecked, so the pack needs at least 20 levels.
    for (int level = 1; level <= 20; ++level) {
        game::LevelProgressDataProvider levels;
        auto record = levels.LoadData(*content->GetLevelData(1, level));
        record->SetOnAllWords(true);
        ASSERT_TRUE(levels.SaveData());
    }
    data().PlayerData().ModifyScores(12850);
    game::MainSC& menu = openMenu();
    EXPECT_EQ(menu.scoresLabel->text(), "12850");
    EXPECT_TRUE(app.find("Canvas/Safe/Column/GameServices")->activeSelf());
    shot->saveIfAsked("mainmenu_pack_list_ru");
    // A drag to the left moves on to the next pack, from 1 to the closed pack 2.
    dragAndHold(-700);
    EXPECT_EQ(packNumberAtSnapPoint(), 2);
    shot->saveIfAsked("mainmenu_pack_closed_ru");
}

namespace {
// Everything the node draws, in world space.
engine::Rect drawnRect(engine::Node& node) {
    std::vector<engine::Image*> images;
    node.getComponentsInChildren<engine::Image>(images);
    engine::Rect u;
    bool any = false;
    for (engine::Image* img : images) {
        if (!img->enabled || !img->hasSprite()) continue;
        engine::Rect r = img->node().worldRect();
        if (!any) {
            u = r;
            any = true;
            continue;
        }
        float x0 = std::min(u.x, r.x), y0 = std::min(u.y, r.y);
        u = {x0, y0, std::max(u.xMax(), r.xMax()) - x0, std::max(u.yMax(), r.yMax()) - y0};
    }
    return u;
}
// The text of the node's label, centred in its rectangle.
engine::Rect textRect(engine::Node& node) {
    const engine::Rect row = node.worldRect();
    auto* label = node.getComponent<engine::Label>();
    const float scale = node.worldScale().x;
    const engine::Vec2 size = engine::labelPreferredSize(*label, row.width / scale);
    const engine::Vec2 c = row.center();
    return {c.x - size.x * scale / 2, c.y - size.y * scale / 2, size.x * scale, size.y * scale};
}
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}
} // namespace

// The menu mascot drops in over the name and then looks about, on a phone and on a wide
// screen, and keeps clear of the controls and the packs: whole on screen, over nothing that
// takes a tap, and taking none itself.
class MenuMascot : public MainMenuFixture, public ::testing::WithParamInterface<engine::Vec2> {};

TEST_P(MenuMascot, GreetsWithoutCoveringAnything) {
    withPictures(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y));
    startGame();
    openMenu();
    engine::Node* mascot = app.find("Canvas/Safe/Column/Title/MenuMonster");
    ASSERT_NE(mascot, nullptr);
    auto* logo = mascot->getComponent<game::MonsterLogoAC>();
    ASSERT_NE(logo, nullptr);
    app.step(120);
    EXPECT_NEAR(mascot->worldPosition().x, logo->EndPoint().x, 0.5f);
    EXPECT_NEAR(mascot->worldPosition().y, logo->EndPoint().y, 0.5f);
    EXPECT_TRUE(app.find("Canvas/Safe/Column/Title/MenuMonster/Monster/Face/PupilLeft")->activeInHierarchy())
        << "the pupils look about";

    const engine::Rect drawn = drawnRect(*mascot);
    const engine::Rect screen = app.find("Canvas")->worldRect();
    EXPECT_GE(drawn.x, screen.x);
    EXPECT_LE(drawn.xMax(), screen.xMax());
    EXPECT_GE(drawn.y, screen.y);
    EXPECT_LE(drawn.yMax(), screen.yMax());
    for (const char* path : {"Canvas/Safe/Column/TopBar", "Canvas/Safe/Column/ListSlot"})
        EXPECT_FALSE(overlaps(drawn, app.find(path)->worldRect())) << path;
    // The name and the line under it: their texts, not their rows.
    for (const char* path : {"Canvas/Safe/Column/Title", "Canvas/Safe/Column/Subtitle"})
        EXPECT_FALSE(overlaps(drawn, textRect(*app.find(path)))) << path;
    std::vector<engine::Image*> images;
    mascot->getComponentsInChildren<engine::Image>(images, true);
    for (engine::Image* img : images) EXPECT_FALSE(img->raycastTarget) << img->node().name();
    shot->saveIfAsked(GetParam().x < GetParam().y ? "mainmenu_mascot_portrait" : "mainmenu_mascot_landscape");
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuMascot, ::testing::Values(engine::Vec2{1080, 1920}, engine::Vec2{1920, 1080}),
                         [](const ::testing::TestParamInfo<engine::Vec2>& info) {
                             return info.param.x < info.param.y ? std::string("Portrait") : std::string("Landscape");
                         });
