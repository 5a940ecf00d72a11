// The five map resources: the trail the pictures are drawn from is the one the buttons stand
// on, the buttons and art elements keep apart, and every picture a pack configuration names
// is in the art build.
#include "content/GameConfigData.h"
#include "engine/core/Files.h"
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/Layout.h"
#include "engine/node/Node.h"
#include "map/LevelBtnVC.h"
#include "map/MapPrefabs.h"
#include "map/MapThemes.h"
#include "map/MapVC.h"
#include "map/MapsManager.h"
#include "support/Screenshot.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>

using game::MapPrefabs;
using game::MapThemes;

// The shipped trail tables and the layout file the map pictures were drawn from must hold the same
// numbers. They are compared exactly, after narrowing to float, so a change to a joint, a distance
// or an art place on one side has to be made on the other too.
TEST(MapThemes, TheGameBuildsTheTrailsTheMapPicturesWereDrawnFrom) {
    std::ifstream in(std::string(LETTERBLOOM_SOURCE_DIR) + "/data/art/maps/layout.json");
    ASSERT_TRUE(in) << "data/art/maps/layout.json";
    const auto json = nlohmann::json::parse(in);
    // The loop below walks the file's themes, so without this count a theme that the file lacks
    // would go unnoticed.
    ASSERT_EQ(json["themes"].size(), static_cast<std::size_t>(MapThemes::kThemesCount));
    for (auto& [id, theme] : json["themes"].items()) {
        SCOPED_TRACE(id);
        const game::MapThemeLayout* layout = MapThemes::Find(std::stoi(id));
        ASSERT_NE(layout, nullptr);
        // The parsed file is const, so reading past the end of one of its arrays is undefined
        // rather than a null. Equal lengths are therefore asserted before the loop indexes both
        // sides.
        ASSERT_EQ(theme["joints"].size(), layout->joints.size());
        for (std::size_t i = 0; i < layout->joints.size(); ++i) {
            auto& j = theme["joints"][i];
            // A joint in the file is an array of four numbers in this order: x, y, handleX,
            // handleY.
            const auto& c = layout->joints[i];
            EXPECT_EQ(j[0].get<float>(), c.x);
            EXPECT_EQ(j[1].get<float>(), c.y);
            EXPECT_EQ(j[2].get<float>(), c.handleX);
            EXPECT_EQ(j[3].get<float>(), c.handleY);
        }
        EXPECT_EQ(theme["firstLevelDistance"].get<float>(), layout->firstLevelDistance);
        EXPECT_EQ(theme["lastLevelDistance"].get<float>(), layout->lastLevelDistance);
        ASSERT_EQ(theme["arts"].size(), layout->arts.size());
        for (std::size_t k = 0; k < layout->arts.size(); ++k) {
            EXPECT_EQ(theme["arts"][k][0].get<float>(), layout->arts[k].x);
            EXPECT_EQ(theme["arts"][k][1].get<float>(), layout->arts[k].y);
        }
    }
}

// Each theme's map is built in turn under one canvas and its buttons and art elements are measured
// where the prefab put them.
TEST(MapThemes, ButtonsAndArtElementsStandApartOnTheMap) {
    testing_support::TestApp app;
    engine::Node& canvas = app.world().sceneRoot().addChild("Canvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::CanvasScaler>();
    for (const game::MapThemeLayout& layout : MapThemes::All()) {
        SCOPED_TRACE(layout.themeId);
        engine::Node& root = MapPrefabs::Map(canvas, layout);
        engine::forceLayout(canvas);
        auto* map = root.getComponent<game::MapVC>();
        ASSERT_NE(map, nullptr);
        engine::Node& buttons = *map->levelBtnsContainer.get();
        // A full set of buttons is required first: the checks below run over whatever children
        // exist and would pass on an empty container.
        ASSERT_EQ(buttons.childCount(), static_cast<std::size_t>(MapPrefabs::kLevelsOnMap));
        std::vector<engine::Vec2> places;
        for (auto& b : buttons.children()) {
            // The bounds set the origin at the middle of the map's bottom edge: x runs half the
            // width to either side, y from 0 upwards. Half a button is added so that its edge, not
            // only its centre, stays inside.
            const engine::Vec2 p = b->anchoredPosition();
            const float half = MapPrefabs::kButtonSize * 0.5f;
            EXPECT_GE(p.x - half, -MapThemes::kMapWidth * 0.5f) << b->name();
            EXPECT_LE(p.x + half, MapThemes::kMapWidth * 0.5f) << b->name();
            EXPECT_GE(p.y - half, 0.0f) << b->name();
            EXPECT_LE(p.y + half, MapThemes::kMapHeight - 200) << b->name() << " stays below the top bar";
            places.push_back(p);
        }
        // Starting j after i visits each pair once. Centres one button size apart mean that
        // circles of that diameter may touch but not overlap.
        for (std::size_t i = 0; i < places.size(); ++i)
            for (std::size_t j = i + 1; j < places.size(); ++j)
                EXPECT_GE((places[i] - places[j]).length(), MapPrefabs::kButtonSize) << i + 1 << " and " << j + 1;
        // Both positions are relative to their own parents, so the distance has a meaning only
        // while the two containers share an origin.
        for (auto& e : map->animatedElementsParent->children())
            for (std::size_t i = 0; i < places.size(); ++i)
                EXPECT_GE((e->anchoredPosition() - places[i]).length(), 200.0f) << e->name() << " and level " << i + 1;
        // The step gives the destroyed map a frame to go before the next theme's map is built
        // under the same canvas.
        root.destroy();
        app.step();
    }
}

TEST(MapThemes, EveryPackOfEveryLanguageHasItsMapAndItsPictures) {
    const std::string data = testing_support::buildDataDir();
    std::ifstream in(data + "/atlases/sprites.json");
    ASSERT_TRUE(in);
    const auto catalogue = nlohmann::json::parse(in);
    const auto configs = game::GameConfigData::LoadDictionary(data + "/config");
    ASSERT_FALSE(configs.empty());
    std::set<int> themes;
    for (auto& [language, config] : configs)
        for (auto& [pack, p] : config.PackConfigDataDict()) {
            SCOPED_TRACE("pack " + std::to_string(pack));
            // The set takes the configuration's own id, not the pack number, so packs that share a
            // theme count once.
            themes.insert(p.Id());
            EXPECT_NE(MapPrefabs::Find(game::MapsManager::ResourceName(p.Id())), nullptr);
            EXPECT_EQ(p.PieceOfMapAddresses().size(), static_cast<std::size_t>(MapThemes::kPiecesCount));
            for (auto& a : p.PieceOfMapAddresses()) EXPECT_TRUE(catalogue.contains(a)) << a;
            for (auto& art : p.ArtConfigs()) EXPECT_TRUE(catalogue.contains(art.MiniImgAddress())) << art.MiniImgAddress();
            // A missing one only logs an error and leaves a blank card, mark or screen.
            for (auto& a : {p.IconImgAddress(), p.DarkSmallIconImgAddress(), p.LightSmallIconImgAddress()})
                EXPECT_TRUE(catalogue.contains(a)) << a;
            // The game scene's background is a single picture per class, named by its address's last part.
            const std::string& bg = p.GameSceneBackgroundImgAddress();
            // The part after the last slash names the file, so "a/b/c" gives "c.png". An address
            // without a slash is used whole, because npos + 1 wraps to 0.
            for (const char* cls : {"SD", "HD", "SHD"})
                EXPECT_TRUE(std::filesystem::exists(data + "/Res/" + cls + "/" + bg.substr(bg.find_last_of('/') + 1) + ".png"))
                    << cls << " " << bg;
        }
    // Themes are gathered over all languages together, so this does not require that each language
    // uses all five.
    EXPECT_EQ(themes.size(), static_cast<std::size_t>(MapThemes::kThemesCount)) << "the five themes cycle";
    for (int t = 1; t <= MapThemes::kThemesCount; ++t)
        for (int k = 1; k <= 3; ++k) EXPECT_TRUE(catalogue.contains("maps/theme_" + std::to_string(t) + "/art_" + std::to_string(k)));
}
