// Atlases reach the engine through the atlas manager and the atlas picker; sprites by address.
#include "assets/AtlasManager.h"
#include "assets/AtlasPicker.h"
#include "assets/SpritesManager.h"
#include "engine/World.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Addressables.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Display.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRegistry.h"
#include "support/Screenshot.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;
using testing_support::TempDir;
using testing_support::TestApp;

namespace {

// The registry, the addressables, the picker and the display are process-wide, so both SetUp and
// TearDown put them back; otherwise one test's atlases would answer another's lookups. The app and
// the log capture are members, built before SetUp runs and destroyed after TearDown.
class AtlasServices : public ::testing::Test {
protected:
    void SetUp() override {
        Files::setPackagedDataDir(testing_support::buildDataDir());
        SpriteRegistry::shared().reset();
        // Must follow both the line that sets the packaged directory, which the path is built
        // from, and the reset, which would otherwise come after the catalog it is meant to
        // precede.
        SpriteRegistry::shared().loadCatalog(Files::join(Files::packagedDataDir(), "atlases"));
        Addressables::shared().reset();
        AtlasPicker::Reset();
        // The size picks the class the tests expect: at 540 x 960 the manager hands over ui_hd,
        // whose scale is 0.6. It has to be set before a test creates a manager.
        Display::set(540, 960, 160);
    }
    void TearDown() override {
        AtlasPicker::Reset();
        SpriteRegistry::shared().reset();
        Addressables::shared().reset();
        Display::set(1080, 1920, 160);
    }
    TestApp app;
    Log::Capture log;
};

} // namespace

TEST_F(AtlasServices, AtlasManagerPreloadsTheScreensClassAndAnswersTheEnginesRequests) {
    Node& n = app.world().sceneRoot().addChild("AtlasManager");
    AtlasManager& m = n.addComponent<AtlasManager>();
    EXPECT_TRUE(m.registeredEventListeners);
    // Preloading finishes over frames, not inside addComponent, so isReady is checked only after
    // stepping.
    app.step(3);
    EXPECT_TRUE(m.isReady);
    EXPECT_TRUE(log.contains("Atlases preloading finished. Status: Success"));
    EXPECT_TRUE(log.contains("Preloaded atlases"));
    // Stored atlases are keyed by full address with the class suffix, while the engine's request
    // further down carries only the tag "ui".
    ASSERT_TRUE(m.atlasesDictionary.count("atlases/ui_hd"));

    // A sprite of an atlas the engine has not got yet: the manager hands over its stored one.
    auto found = SpriteRegistry::shared().find("ui/panel");
    // Fatal on failure, because found.sprite is dereferenced below.
    ASSERT_EQ(found.state, SpriteRegistry::State::Found);
    EXPECT_TRUE(log.contains("Atlas requested. Tag: ui"));
    EXPECT_TRUE(log.contains("Will give atlas: atlases/ui_hd"));
    EXPECT_FLOAT_EQ(found.sprite->pixelsPerUnit, 0.6f);
    // 48 x 0.6 = 28.8, which becomes 29 whole pixels on each side.
    EXPECT_EQ(found.sprite->borders, (Borders{29, 29, 29, 29})) << "48 reference pixels at the HD scale";

    bool called = false;
    m.GetAtlas("atlases/no_such_atlas", [&](auto) { called = true; });
    // Gives the load time to fail; without these frames an uncalled callback would prove nothing.
    app.step(2);
    EXPECT_FALSE(called) << "a failed load never calls its requester";
    EXPECT_EQ(log.countContaining("Failed to load sprite atlas"), 1);
}

TEST_F(AtlasServices, TheGamesStartupBringsTheArtPathUpAndItAnswersTheEngine) {
    app.answeredFirstStartPrompts();
    app.loadScene("StartupScene");
    app.step(3);
    // Nothing here adds the managers by hand: both must come from the scene itself. Fatal on null,
    // since the instance is dereferenced next.
    ASSERT_NE(AtlasManager::Instance(), nullptr);
    ASSERT_NE(SpritesManager::Instance(), nullptr);
    EXPECT_TRUE(AtlasManager::Instance()->isReady);
    EXPECT_TRUE(log.contains("-- chosenResourcesFolder: HD"));

    // The lookup is what makes the engine ask for the atlas, so the two log lines can only be
    // checked after it.
    auto found = SpriteRegistry::shared().find("ui/panel");
    EXPECT_TRUE(log.contains("Atlas requested. Tag: ui"));
    EXPECT_TRUE(log.contains("Will give atlas: atlases/ui_hd"));
    ASSERT_EQ(found.state, SpriteRegistry::State::Found);
    EXPECT_FLOAT_EQ(found.sprite->pixelsPerUnit, 0.6f) << "the manager's class, not a fallback of the engine's own";
}

TEST_F(AtlasServices, WithoutAManagerTheEngineLoadsItsOwnClassAndMissingAddressesAreReported) {
    // No manager exists in this test, so the class is set on the registry directly. SD differs
    // from the HD class the other tests get, which makes the 0.3 below telling.
    SpriteRegistry::shared().setResolution(ResolutionClass::SD);
    auto found = SpriteRegistry::shared().find("ui/star_filled");
    ASSERT_EQ(found.state, SpriteRegistry::State::Found);
    EXPECT_FLOAT_EQ(found.sprite->pixelsPerUnit, 0.3f);
    // The tolerance allows for whole pixels: 128 x 0.3 = 38.4, and a picture 38 pixels wide
    // measures 38 / 0.3 = 126.7 units.
    EXPECT_NEAR(found.sprite->size().x, 128, 2) << "native size in canvas units is the same in every class";

    EXPECT_EQ(SpriteRegistry::shared().find("ui/nothing_here").state, SpriteRegistry::State::Missing);
    // Repeated on purpose: the second miss has the same result but must not add a second log line.
    EXPECT_EQ(SpriteRegistry::shared().find("ui/nothing_here").state, SpriteRegistry::State::Missing);
    EXPECT_EQ(log.countContaining("Sprite not found: ui/nothing_here"), 1);
}

TEST_F(AtlasServices, AMalformedAtlasIndexIsAnErrorNotACrash) {
    TempDir dir;
    // One index that does not parse, one with text where a number belongs, and one without its
    // page list.
    const std::pair<const char*, const char*> bad[] = {
        {"broken.json", "{ not json"},
        {"kinds.json", R"({"atlas":"x","pages":["x.png"],"sprites":{"a":{"x":"left","y":0,"w":4,"h":4}}})"},
        {"nopages.json", R"({"atlas":"x","sprites":{}})"},
    };
    for (auto [name, text] : bad) {
        Files::writeTextAtomic(dir.file(name), text);
        EXPECT_EQ(SpriteAtlas::load(dir.file(name)), nullptr) << name;
    }
    // One error for each bad file. Counted before ok.json is loaded, so that only the three
    // failures are in the total.
    EXPECT_EQ(log.count(LogLevel::Error), 3);
    Files::writeTextAtomic(dir.file("ok.json"),
                           R"({"atlas":"x","name":"x_hd","pages":["x.png"],"sprites":{"a":{"x":1,"y":2,"w":3,"h":4},"b":{"page":5,"w":1,"h":1}}})");
    // The page picture x.png is never written to the folder, so reading an index must not depend
    // on its pictures.
    auto ok = SpriteAtlas::load(dir.file("ok.json"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->sprites().size(), 1u) << "a sprite on a missing page is left out";
    // What the name "x_hd" has beyond the atlas "x".
    EXPECT_EQ(ok->suffix(), "_hd");
}

TEST_F(AtlasServices, AtlasPickerQueuesEarlyRequestsKeepingTheFirstCallback) {
    AtlasPicker& p = AtlasPicker::Instance();
    p.Initialize();  // preloading completes in a later frame
    std::vector<std::string> got;
    p.GetAtlas("atlases/ui_md", [&](auto a) { got.push_back("first " + a->name()); });
    p.GetAtlas("atlases/ui_md", [&](auto a) { got.push_back("second " + a->name()); });
    p.GetAtlas("atlases/ui_xx", [&](auto) { got.push_back("never"); });
    // Two requests were made for this atlas, but only the first is queued and logged.
    EXPECT_EQ(log.countContaining("Will add atlas request to queue. Atlas: atlases/ui_md"), 1);
    EXPECT_FALSE(p.isReady);
    app.step(2);
    EXPECT_TRUE(p.isReady);
    EXPECT_TRUE(log.contains("Will execute atlases requests"));
    // The second callback for ui_md and the one for ui_xx never ran.
    EXPECT_EQ(got, std::vector<std::string>{"first ui_md"});
    EXPECT_TRUE(p.atlasesRequestQueue.empty()) << "requests for atlases preloading did not bring are dropped";
    // Once ready, a stored atlas is handed over at once.
    p.RequestAtlas("ui", [&](auto a) { got.push_back("now " + a->name()); });
    // No frame is stepped in between, so the callback ran inside RequestAtlas. The picker turns
    // the bare tag into ui_md here, where AtlasManager gives ui_hd at the same screen size.
    EXPECT_EQ(got.back(), "now ui_md");
}

TEST_F(AtlasServices, SpritesManagerPicksItsResourcesFolderAndFindsPicturesByName) {
    TempDir data;
    Files::setPackagedDataDir(data.path());
    Bitmap pic(6, 4, packArgb(200, 10, 10));
    // The same picture goes into the two folders the cases below choose; neither case chooses
    // "mid", so it gets none.
    ASSERT_TRUE(pic.savePng(data.path() + "/Res/big/hint_icon.png"));
    ASSERT_TRUE(pic.savePng(data.path() + "/Res/small/hint_icon.png"));

    struct Case {
        int w, h;
        const char* folder;
        bool highRes;
    };
    for (Case c : {Case{320, 480, "small", false}, Case{720, 1280, "big", true}}) {
        Display::set(c.w, c.h, 160);
        TestApp fresh;  // one SpritesManager per run
        // Set again once the app is built, so that the lookups read the temporary folder whatever
        // building the app did to this setting.
        Files::setPackagedDataDir(data.path());
        Log::Capture lines;
        Node& n = fresh.world().sceneRoot().addChild("SpritesManager");
        // The folder is chosen and logged while the component is being added, so the display size
        // and the capture must be in place first, and no frame is needed.
        auto& sm = n.addComponent<SpritesManager>(ResourcesFolders{"small", "mid", "big"});
        EXPECT_EQ(sm.chosenResourcesFolder, c.folder);
        EXPECT_EQ(sm.needToLoadHighResTextures, c.highRes);
        EXPECT_TRUE(lines.contains(std::string("-- chosenResourcesFolder: ") + c.folder));
        auto s = sm.GetSpriteFromResources("hint_icon");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->size(), (Vec2{6, 4}));
        EXPECT_EQ(sm.GetSpriteFromResources("nope"), nullptr);
        // A second manager in a later scene gives way to the first.
        Node& again = fresh.world().sceneRoot().addChild("SpritesManager2");
        again.addComponent<SpritesManager>();
        EXPECT_EQ(SpritesManager::Instance(), &sm);
    }
}
