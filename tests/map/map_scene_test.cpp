// The level map played as a player would: opened as the other scenes open it, its buttons
// tapped through the event system, the back key pressed; the game scene and the pack list are
// stubs that record how they were opened.
#include "assets/AddressableAssetProvider.h"
#include "engine/core/Prefs.h"
#include "engine/node/Button.h"
#include "engine/node/EventSystem.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/ScrollRect.h"
#include "engine/render/Addressables.h"
#include "engine/routine/Scheduler.h"
#include "engine/tween/Tween.h"
#include "map/ArtefactReceivingPopupVC.h"
#include "map/IAnimatedElement.h"
#include "map/ZRBezierSpline.h"
#include "map/map_fixture.h"
#include "settings/LocalizedText.h"
#include "settings/SettingsManager.h"
#include "ui/PopupsController.h"

#include <algorithm>
#include <cmath>

using namespace map_test;
using game::LevelState;

namespace {

// Builds the list storePack takes: levels 1 to last as Completed, then one Opened level, or none
// when opened is 0. completedUpTo(3, 4) gives 1, 2 and 3 completed and 4 opened; levels not listed
// keep their first state.
std::vector<std::pair<int, LevelState>> completedUpTo(int last, int opened) {
    std::vector<std::pair<int, LevelState>> states;
    for (int level = 1; level <= last; ++level) states.emplace_back(level, LevelState::Completed);
    if (opened > 0) states.emplace_back(opened, LevelState::Opened);
    return states;
}

// Each test starts in a stub scene after the real startup, stores its records and only then opens
// the map, so that the map is built from those records.
class MapScene : public MapFixture {
protected:
    // No picture size is given, so only the sprite catalog is loaded and no Screenshot is made.
    void SetUp() override { boot(); }

    // Null both when the map is not the current scene and when no art popup is up, so a wait can
    // poll it through a scene change.
    game::ArtefactReceivingPopupVC* artPopup() {
        auto* popups = sc() ? sc()->popupsController.get() : nullptr;
        return popups ? popups->GetCurrentPopupVC<game::ArtefactReceivingPopupVC>() : nullptr;
    }
    // Waits for the art popup to have popped in, then closes it with its button.
    void closeArtPopup() {
        // The popup may not exist yet on the first frames, so its presence is tested before its
        // animation. The tap comes only once the animation is over.
        ASSERT_TRUE(app.stepUntil([this] { return artPopup() && !artPopup()->IsAnimating(); }, 300));
        app.tap(*artPopup()->okBtn->node().parent()->find("Ok"));
        ASSERT_TRUE(app.stepUntil([this] { return !artPopup(); }, 120));
    }
    // Works for pack 1's map only, since the path names it; k counts from 1. A missing element
    // gives -1, which passes neither the checks for hidden (exactly 0) nor those for shown (1 or
    // more).
    float elementAlpha(int k) {
        engine::Node* e = app.find("Canvas/Map/pack_1_MapVC/Content/AnimatedElements/Art_" + std::to_string(k));
        return e ? e->getComponent<engine::Image>()->color.a : -1;
    }
    bool inMenu() { return app.world().sceneName() == "MainMenuScene"; }
};

} // namespace

TEST_F(MapScene, ButtonsShowThePackRecordAndTheMarkerStandsOnTheLastPlayedLevel) {
    storePack(1, completedUpTo(15, 16));
    storeLastPlayed(1, 16);
    openMap({1, false, false});
    untilInteractive();
    EXPECT_EQ(engine::EventSystem::current()->pixelDragThreshold,
              game::SettingsManager::Instance()->AppConfigData().Common().ScrollRectDragBeginTreeshold());

    struct Case {
        int level;
        bool tappable;
        bool numberShown;
        const char* picture;
        const char* child;  // the child picture shown, or null
    };
    // With levels 1 to 15 completed and 16 opened, the rows take both sides of each border: plain
    // and art levels among the completed ones, the level under the marker, and the first, an art
    // and the last of the closed ones.
    const Case cases[] = {
        {1, true, true, "maps/level_completed", nullptr},
        {14, true, true, "maps/level_completed", nullptr},
        {15, true, false, "maps/level_completed", "maps/theme_1/art_1_mini"},  // a completed art level
        {16, true, true, "maps/level_current", nullptr},                       // under the marker
        {17, false, false, "maps/level_closed", "ui/lock"},
        {30, false, false, "maps/level_closed", "ui/lock"},  // an art level not reached
        {45, false, false, "maps/level_closed", "ui/lock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        game::LevelBtnVC* b = button(c.level);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->btn->interactable, c.tappable);
        EXPECT_EQ(b->levelLabel->node().activeSelf(), c.numberShown);
        EXPECT_EQ(b->levelLabel->text(), std::to_string(c.level));
        EXPECT_EQ(b->mainImage->sprite, c.picture);
        EXPECT_EQ(b->childImage->node().activeSelf(), c.child != nullptr);
        // The picture is compared only where one is expected; for a null child it is enough that
        // the node is switched off.
        if (c.child) { EXPECT_EQ(b->childImage->sprite, c.child); }
    }
    engine::Node* marker = button(16)->MarkerImg();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->activeInHierarchy());
    // World y grows upwards, so the marker must share its button's x to within a unit and have the
    // greater y.
    EXPECT_LT(std::fabs(marker->worldPosition().x - button(16)->node().worldPosition().x), 1.0f);
    EXPECT_GT(marker->worldPosition().y, button(16)->node().worldPosition().y) << "the marker stands above its level";
    // The map scrolled to the marker: level 16 is on screen.
    const engine::Vec2 p = button(16)->node().worldPosition();
    EXPECT_TRUE(p.y > 0 && p.y < 1920) << p.y;
}

TEST_F(MapScene, AnOpenArtLevelShowsItsNumberAndAnotherPacksMapPutsTheMarkerOnLevelOne) {
    storePack(1, completedUpTo(29, 30));
    storeLastPlayed(1, 30);
    // Level 3 is the open one in pack 2, yet the marker is expected on level 1: the last played
    // record names pack 1, so it says nothing about this map.
    storePack(2, {{1, LevelState::Completed}, {2, LevelState::Completed}, {3, LevelState::Opened}});
    openMap({2, false, false});
    untilInteractive();
    EXPECT_TRUE(button(1)->MarkerImg()->activeInHierarchy()) << "not the last played pack: level 1";
    // Level 1 is stored as Completed, but the marker standing on it decides the picture.
    EXPECT_EQ(button(1)->mainImage->sprite, "maps/level_current");
    EXPECT_EQ(sc()->Map()->MarkerLevelNumber(), 1);

    app.pressBack();
    // The menu has to be reached before the next openMap: its wait asks only for a shown map,
    // which the old one would satisfy at once.
    ASSERT_TRUE(app.stepUntil([this] { return inMenu(); }, 120));
    openMap({1, false, false});
    untilInteractive();
    app.step(5);
    game::LevelBtnVC* art = button(30);
    EXPECT_EQ(art->Type(), game::LevelBtnType::Art);
    EXPECT_TRUE(art->levelLabel->node().activeSelf());
    EXPECT_FALSE(art->childImage->node().activeSelf());
    EXPECT_TRUE(art->MarkerImg()->activeInHierarchy());
}

TEST_F(MapScene, AClosedLevelDoesNotOpenAnOpenOneOpensTheGameOnce) {
    storePack(1, completedUpTo(3, 4));
    storeLastPlayed(1, 4);
    openMap({1, false, false});
    untilInteractive();

    app.tap(button(9)->node());
    // Gives a wrongly started opening 40 frames to reach the game stub, which would fill
    // gameOpened.
    app.step(40);
    EXPECT_FALSE(gameOpened);
    EXPECT_EQ(app.world().sceneName(), "MapScene");

    // Level 3 is already completed, so this also shows that a finished level can be played again.
    app.tap(button(3)->node());
    app.pressBack();  // during the fade-out: the level already asked for wins
    ASSERT_TRUE(app.stepUntil([this] { return gameOpened.has_value(); }, 120));
    EXPECT_EQ(gameOpened->packNumber, 1);
    EXPECT_EQ(gameOpened->levelNumber, 3);
    ASSERT_TRUE(gameOpened->levelConfigData);
    EXPECT_EQ(gameOpened->levelConfigData->PercentageOfWordsInTaskForStarReceived(),
              data().GetPackConfigData(1).LevelConfig().PercentageOfWordsInTaskForStarReceived());
    // Had the back key only been delayed, the menu would replace the game scene during these
    // frames.
    app.step(30);
    EXPECT_EQ(app.world().sceneName(), "GameScene");
}

TEST_F(MapScene, AfterAWonLevelTheMarkerMovesStraightToTheNextLevelWhichOpens) {
    storePack(1, completedUpTo(5, 6));
    // The records as they stand right after winning level 5: it is still the last played one,
    // while 6 is already open. The marker therefore starts on 5 and has 6 to go to.
    storeLastPlayed(1, 5);
    openMap({1, true, false});
    EXPECT_TRUE(blocked()) << "the map plays by itself";
    engine::Node* marker = button(5)->MarkerImg();
    ASSERT_TRUE(marker);
    engine::Node* container = map()->levelBtnsContainer.get();
    // In the buttons' container, which the map may scroll under the screen.
    auto place = [container](engine::Node& n) { return container->worldToLocal(n.worldPosition()); };
    const engine::Vec2 start = place(*marker);
    const engine::Vec2 end = place(*button(6)->MarkerImg());
    // Unit vector of the straight way from button 5's marker to button 6's; its length of 1 lets
    // the cross product in the loop be read as a distance.
    const engine::Vec2 along = (end - start) / (end - start).length();

    // First the hop: up and back to where it stood.
    ASSERT_TRUE(app.stepUntil([&] { return place(*marker).y > start.y + 30; }, 120));
    // Waiting for the return makes sense only after the rise has been seen, as the marker also
    // stands at its start before the hop.
    ASSERT_TRUE(app.stepUntil([&] { return (place(*marker) - start).length() < 0.5f; }, 120));
    // Opening the level destroys the map and the marker with it during a step, so the marker is
    // held weakly and looked up again after every step.
    engine::WeakRef<engine::Node> walker(marker);
    engine::Vec2 last = start;
    std::vector<float> steps;
    for (int frame = 0; frame < 2000 && walker.get(); ++frame) {
        app.step();
        engine::Node* mk = walker.get();
        if (!mk) break;  // the map is gone: the level is opening
        const engine::Vec2 p = place(*mk);
        // Frames within a unit of either end are left out, so standing still before and after the
        // move does not count as a slow step.
        if ((p - start).length() > 1 && (p - end).length() > 1) {
            const engine::Vec2 d = p - start;
            // The cross product with a unit vector is the distance from the line. With along (0.6,
            // 0.8) and d (31, 40) it is 31 * 0.8 - 40 * 0.6 = 0.8, just within the limit.
            EXPECT_LT(std::fabs(d.x * along.y - d.y * along.x), 1.0f) << "on the line: " << p.x << ", " << p.y;
            steps.push_back((p - last).length());
        }
        // Updated on skipped frames too, so the first recorded step spans a single frame, and
        // after the loop this is the last place the marker was seen.
        last = p;
    }
    ASSERT_GT(steps.size(), 20u) << "the move takes its time";
    // The first and last steps may cover only part of a frame's movement and are dropped. The size
    // check above guarantees that enough steps remain for this range.
    const auto [slowest, fastest] = std::minmax_element(steps.begin() + 1, steps.end() - 1);
    // The allowed spread grows with the pace: a fastest step of 10 units permits a difference of
    // 1, which is 5% plus half a unit.
    EXPECT_LT(*fastest - *slowest, 0.05f * *fastest + 0.5f) << "an even pace";
    EXPECT_LT((last - end).length(), 1.0f) << "the marker ends where the next level's marker stands";
    ASSERT_TRUE(app.stepUntil([this] { return gameOpened.has_value(); }, 120));
    EXPECT_EQ(gameOpened->packNumber, 1);
    EXPECT_EQ(gameOpened->levelNumber, 6);
}

TEST_F(MapScene, AfterTheLastLevelOfTheLastPackTheMarkerFadesAndPackOneOpensItsFirstLevelASecondLater) {
    // Packs are numbered from 1, so the count is also the last pack's number.
    const int last = content().PacksCount();
    const int levels = content().GetLevelsCount(last);
    storePack(last, completedUpTo(levels, 0));
    storeLastPlayed(last, levels);
    // The pack's first two arts were presented on earlier visits; the last level's is new.
    const auto& arts = data().GetPackConfigData(last).ArtConfigs();
    ASSERT_EQ(arts.size(), 3u);
    // Marking these two leaves a single popup to come, which the one closeArtPopup below deals
    // with.
    for (int k = 0; k < 2; ++k) engine::Prefs::setInt(game::MapSC::ArtShownKey(arts[k]), 1);
    openMap({last, true, false});
    closeArtPopup();
    engine::WeakRef<engine::Node> marker(button(levels)->MarkerImg());
    // The map may be replaced while this waits, so the weak reference is tested before the colour
    // is read.
    ASSERT_TRUE(app.stepUntil([marker] { return marker.get() && marker->getComponent<engine::Image>()->color.a < 0.01f; }, 300));

    // The pack number tells the new map from the old one, which is also a MapScene and already
    // shown.
    ASSERT_TRUE(app.stepUntil([this] { return sc() && sc()->Parameters().packNumber == 1 && sc()->MapShown(); }, 300));
    EXPECT_TRUE(sc()->Parameters().autoLoadFirstLevel);
    EXPECT_FALSE(sc()->Parameters().showAnimationMoveToNextLevel);
    EXPECT_TRUE(blocked()) << "the map is about to open a level by itself";
    // The marker hops, then a second passes before level 1 opens.
    app.step(60);
    EXPECT_FALSE(gameOpened);
    EXPECT_EQ(app.world().sceneName(), "MapScene");
    ASSERT_TRUE(app.stepUntil([this] { return gameOpened.has_value(); }, 120));
    EXPECT_EQ(gameOpened->packNumber, 1);
    EXPECT_EQ(gameOpened->levelNumber, 1);
}

TEST_F(MapScene, ACompletedArtIsPresentedOnceThenShownAtOnce) {
    storePack(1, completedUpTo(15, 16));
    storeLastPlayed(1, 16);
    // Presented before, but in another language: English has still to see it.
    engine::Prefs::setInt("art_1_1_Russian", 1);
    openMap({1, false, false});
    ASSERT_TRUE(app.stepUntil([this] { return artPopup() != nullptr; }, 120)) << "after the marker's hop";
    EXPECT_EQ(artPopup()->artNameLabel->text(), game::LocalizedText::T("art_1_1"));
    EXPECT_EQ(artPopup()->artImg->sprite, "maps/theme_1/art_1_mini");
    // The mark is written before the popup is closed, so a player who leaves in the middle does
    // not see the same art again.
    EXPECT_EQ(engine::Prefs::getInt("art_1_1_English"), 1) << "stored as soon as the map decided";
    EXPECT_EQ(elementAlpha(1), 0.0f) << "the element waits for the popup";
    closeArtPopup();
    ASSERT_TRUE(app.stepUntil([this] { return elementAlpha(1) >= 1.0f; }, 120));
    EXPECT_EQ(elementAlpha(2), 0.0f) << "an art not yet earned stays hidden";

    app.tap("Canvas/TopBar/BackBtn");
    ASSERT_TRUE(app.stepUntil([this] { return inMenu(); }, 120));
    openMap({1, false, false});
    untilInteractive();
    // A few more frames, so that a popup coming late would still be caught by the next check.
    app.step(3);
    EXPECT_EQ(artPopup(), nullptr);
    EXPECT_GE(elementAlpha(1), 1.0f);
}

TEST_F(MapScene, WithTheDebugSwitchEveryArtOfThePackIsPresentedOnEveryVisit) {
    auto* settings = game::SettingsManager::Instance();
    // The settings are changed on a copy and handed back whole, with the app configuration passed
    // on as it was.
    game::DebugConfig debug = settings->DebugConfig();
    debug.showReceiveArtPopups = true;
    settings->SetConfiguration(settings->AppConfigData(), debug);
    // Only two levels are completed, so no art has been earned; all three popups come from the
    // switch alone. The second visit shows that the marks left by the first do not hold them back
    // either.
    storePack(1, completedUpTo(2, 3));
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        openMap({1, false, false});
        for (int k = 1; k <= 3; ++k) {
            SCOPED_TRACE(k);
            closeArtPopup();
            // Each element must appear after its own popup closes and before the next one is dealt
            // with, which also fixes the order 1, 2, 3.
            ASSERT_TRUE(app.stepUntil([this, k] { return elementAlpha(k) >= 1.0f; }, 120));
        }
        app.step(3);
        EXPECT_EQ(artPopup(), nullptr);
        app.pressBack();
        ASSERT_TRUE(app.stepUntil([this] { return inMenu(); }, 120));
    }
}

TEST_F(MapScene, TheBackKeyClosesAnOpenPopupFirstThenLeavesForThePackList) {
    storePack(1, completedUpTo(15, 16));
    storeLastPlayed(1, 16);
    openMap({1, false, false});
    ASSERT_TRUE(app.stepUntil([this] { return artPopup() && !artPopup()->IsAnimating(); }, 300));
    app.pressBack();
    ASSERT_TRUE(app.stepUntil([this] { return !artPopup(); }, 120));
    // Time for the same key press to leave the map as well, which it must not do.
    app.step(30);
    EXPECT_EQ(app.world().sceneName(), "MapScene");
    app.pressBack();
    ASSERT_TRUE(app.stepUntil([this] { return inMenu(); }, 120));
    EXPECT_EQ(game::GameScenesManager::currentScene, game::SceneType::MainMenuScene);
}

TEST_F(MapScene, ReconciliationAddsThePacksTheContentGainedAndTheMapShowsTheResult) {
    struct Case {
        game::PackState storedThird;
        LevelState fourthsLevelOne;
    };
    const int packs = content().PacksCount();
    // The checks below reach pack 5, one beyond the pack whose state depends on the third.
    ASSERT_GT(packs, 4);
    // A completed third pack makes the added fourth Opened with its level 1 open; a third that is
    // merely opened leaves both closed. The fifth is closed in both rounds, because the fourth is
    // never completed.
    for (Case c : {Case{game::PackState::Completed, LevelState::Opened}, Case{game::PackState::Opened, LevelState::Closed}}) {
        SCOPED_TRACE(static_cast<int>(c.storedThird));
        // Clears what the previous round stored, so each round starts from a record that knows
        // three packs only.
        game::GameDataManager::ResetProgress();
        game::GameProgressData record;
        record.language = content().Language();
        record.AddPack(1, game::PackState::Completed);
        record.AddPack(2, game::PackState::Completed);
        record.AddPack(3, c.storedThird);
        data().GameProgressDataProvider().ChangeData(record);

        openMap({4, false, false});
        untilInteractive();
        EXPECT_EQ(button(1)->State(), c.fourthsLevelOne) << "the map shows the records as reconciled";
        EXPECT_EQ(button(1)->btn->interactable, c.fourthsLevelOne != LevelState::Closed);
        game::GameProgressData& stored = data().GameProgressDataProvider().LoadData(content());
        EXPECT_EQ(static_cast<int>(stored.PackNumbersStatesDictionary().size()), packs);
        EXPECT_EQ(stored.GetPackState(4), c.storedThird == game::PackState::Completed ? game::PackState::Opened
                                                                                     : game::PackState::Closed);
        EXPECT_EQ(stored.GetPackState(5), game::PackState::Closed);
        EXPECT_EQ(data().PackProgressDataProvider().LoadData(*content().GetPackData(4)).GetLevelState(1), c.fourthsLevelOne);
        app.pressBack();
        ASSERT_TRUE(app.stepUntil([this] { return inMenu(); }, 120));
    }
}

TEST_F(MapScene, ScrollingToAPlaceKeepsTheMapOnScreen) {
    openMap({1, false, false});
    untilInteractive();
    game::MapVC* m = map();
    const float h = m->levelBtnsContainer->ownRect().height;
    // The view is the screen below the top bar.
    const float view = m->scrollRect->node().ownRect().height;
    EXPECT_LT(view, 1920.0f);
    m->ScrollToPosition({0, 100});
    // Centring a place this low would push the content above 0 and show a gap below the map, so
    // the offset stops at 0.
    EXPECT_EQ(m->content->anchoredPosition().y, 0.0f);
    m->ScrollToPosition({0, h - 100});
    // The other limit: the content moves down by at most the part of it that does not fit the
    // view.
    EXPECT_EQ(m->content->anchoredPosition().y, -(h - view));
    m->ScrollToPosition({0, 3000});
    // Between the limits the place is centred: with a view of 1700, y 3000 gives 850 - 3000 =
    // -2150.
    EXPECT_EQ(m->content->anchoredPosition().y, view * 0.5f - 3000.0f);
}

TEST_F(MapScene, BadInputIsReportedAndTheMapStillOpens) {
    // Has to exist before the map opens, since the messages checked below are logged while it is
    // being built.
    engine::Log::Capture log;
    // A record naming a level beyond the map, a missing map piece and one art too many.
    storeLastPlayed(1, 60);
    auto dictionary = data().GameConfigDataDictionary();
    auto& pack = dictionary.at(content().Language()).packConfigDataDict.at(1);
    pack.pieceOfMapAddresses[1] = "maps/no_such_piece";
    pack.artConfigs.push_back({"art_x", 40, "maps/no_such_art"});
    data().SetConfiguration(dictionary, data().PlayerConfig());
    // Twice the usual frames, because the map waits for a piece that never comes before it opens
    // without it.
    openMap({1, false, false}, 1200);
    untilInteractive(1200);
    EXPECT_TRUE(log.contains("Level button for level 60 not exist"));
    EXPECT_TRUE(log.contains("Animated elements not equal arts count"));
    EXPECT_TRUE(log.contains("map pieces did not arrive"));
    EXPECT_TRUE(button(45)->MarkerImg()->activeInHierarchy()) << "the nearest button carries the marker";
    // The background counts as assembled even though one piece is missing; otherwise a bad address
    // would keep the map covered.
    EXPECT_TRUE(map()->BackgroundAssembled());

    app.pressBack();
    ASSERT_TRUE(app.stepUntil([this] { return inMenu(); }, 120));
    openMap({99, false, false}, 1200);
    EXPECT_TRUE(log.contains("no pack 99; showing pack 1"));
    // The parameters hold the pack really shown, not the number asked for.
    EXPECT_EQ(sc()->Parameters().packNumber, 1);
}

TEST_F(MapScene, LeavingTheMapLeavesNoRoutineTweenOrPictureOfIt) {
    storePack(1, completedUpTo(15, 16));
    // Lets the startup's leftovers settle before the counts are taken as the baseline.
    app.step(10);
    const std::size_t handles = engine::Addressables::shared().liveHandles();
    const std::size_t holders = game::AddressableAssetProvider::holdersParent().childCount();
    const std::size_t routines = app.world().scheduler().activeCount();
    openMap({1, false, false});
    app.step(20);  // the art popup is up, its rays turning
    // Proves that the map does hold pictures at this point; without it, equal counts at the end
    // would show nothing.
    EXPECT_GT(engine::Addressables::shared().liveHandles(), handles);
    // The scene is loaded directly because the back key would only close the popup.
    game::GameScenesManager::Load(game::SceneType::MainMenuScene);  // leave mid-presentation
    ASSERT_TRUE(app.stepUntil([this] { return inMenu(); }, 120));
    app.step(3);
    EXPECT_EQ(engine::Addressables::shared().liveHandles(), handles);
    EXPECT_EQ(game::AddressableAssetProvider::holdersParent().childCount(), holders);
    EXPECT_EQ(app.world().scheduler().activeCount(), routines);
    // Tweens are compared with zero and not with a baseline: the menu stub runs none, so one still
    // active would belong to the map.
    EXPECT_EQ(app.world().tweens().activeCount(), 0u);
    EXPECT_EQ(engine::Prefs::getInt("art_1_1_English"), 1) << "an interrupted presentation counts as presented";
}
