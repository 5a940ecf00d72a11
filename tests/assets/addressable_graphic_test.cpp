// Pictures loaded by address while they are shown, and the loaders for files and URLs.
#include "assets/AddressableAssetProvider.h"
#include "assets/AddressableGraphicSetter.h"
#include "assets/AssetsLoader.h"
#include "engine/World.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/node/Image.h"
#include "engine/render/Addressables.h"
#include "engine/render/Bitmap.h"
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

// Gives each test a fresh sprite registry and address table over the built data folder. Both are
// shared by the process, so they are reset before and after; otherwise a live handle from one test
// would spoil the counts in the next.
class Addressable : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder must be set first, since the catalog path below is built from it.
        Files::setPackagedDataDir(testing_support::buildDataDir());
        SpriteRegistry::shared().reset();
        SpriteRegistry::shared().loadCatalog(Files::join(Files::packagedDataDir(), "atlases"));
        Addressables::shared().reset();
    }
    void TearDown() override {
        SpriteRegistry::shared().reset();
        Addressables::shared().reset();
        // Removes the test's own HTTP function, which would otherwise stay installed for later
        // tests.
        AssetsLoader::SetHttpGet(nullptr);
    }
    // Builds a shown picture whose setter has an address to load. The colour is deliberately not
    // white, so a test can tell that it was put back and not just set to a default.
    Image& picture(const std::string& address) {
        Node& n = app.world().sceneRoot().addChild("Picture");
        Image& im = n.addComponent<Image>();
        im.color = Color(0.5f, 0.6f, 0.7f, 1);
        n.addComponent<AddressableGraphicSetter>(address);
        return im;
    }
    TestApp app;
    Log::Capture log;
};

} // namespace

TEST_F(Addressable, APictureGetsItsSpriteWhileShownAndReleasesItWhenHidden) {
    Image& im = picture("ui/star_filled");
    EXPECT_TRUE(im.sprite.empty());
    app.step(3);
    EXPECT_EQ(im.sprite, "ui/star_filled");
    EXPECT_EQ(im.color, Color(0.5f, 0.6f, 0.7f, 1)) << "the source colour comes back with the picture";
    EXPECT_EQ(Addressables::shared().liveHandles(), 1u);

    // Hiding works in two stages: after one step the sprite is gone and the alpha is 0, and after
    // the next the handle is released as well.
    im.enabled = false;
    app.step(1);
    EXPECT_TRUE(im.sprite.empty());
    EXPECT_EQ(im.color.a, 0.0f);
    EXPECT_TRUE(log.contains("Release"));
    app.step(1);
    EXPECT_EQ(Addressables::shared().liveHandles(), 0u);

    im.enabled = true;  // shown again: loaded again
    app.step(3);
    EXPECT_EQ(im.sprite, "ui/star_filled");
    EXPECT_TRUE(log.contains("TryProvide"));
}

TEST_F(Addressable, HidingThePictureWhileItLoadsDropsTheLateResult) {
    Image& im = picture("ui/bulb");
    // No step has run since the picture was made, so the load is still under way and its result
    // arrives for a hidden image.
    im.enabled = false;  // before the load completes
    app.step(4);
    EXPECT_TRUE(im.sprite.empty());
    EXPECT_EQ(Addressables::shared().liveHandles(), 0u);
    EXPECT_EQ(AddressableAssetProvider::holdersParent().childCount(), 0u) << "the holder went with the release";
}

TEST_F(Addressable, DestroyingTheObjectReleasesItsLoad) {
    Image& im = picture("ui/lock");
    im.node().destroy();
    app.step(3);
    EXPECT_EQ(Addressables::shared().liveHandles(), 0u);
}

TEST_F(Addressable, FailedAndEmptyLoadsAreLoggedAndNeverReachTheCallback) {
    AddressableAssetProvider p;
    bool called = false;
    p.LoadAsset<Sprite>("ui/no_such_picture", [&](auto) { called = true; });
    app.step(2);
    EXPECT_FALSE(called);
    EXPECT_EQ(log.countContaining("Failed to load addressable object"), 1);
    AddressableAssetProvider atlas;
    std::shared_ptr<const SpriteAtlas> got;
    atlas.LoadAsset<SpriteAtlas>("atlases/ui_sd", [&](auto a) { got = a; });
    app.step(2);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->name(), "ui_sd");
    // The call answers Loading even for an address that climbs out of the folder; the refusal is
    // only seen in the log after the next step.
    EXPECT_EQ(Addressables::shared().loadAtlas("atlases/../sprites").status(), AssetStatus::Loading);
    app.step(1);
    EXPECT_TRUE(log.contains("Addressable atlas not found: atlases/../sprites")) << "addresses never leave the folder";
}

TEST_F(Addressable, FilesAndUrlsGiveSpritesOrNothing) {
    TempDir dir;
    Bitmap pic(10, 20, packArgb(10, 200, 10));
    ASSERT_TRUE(pic.savePng(dir.file("map.png")));
    // A file that exists but does not decode, as opposed to the missing one; both must give null.
    Files::writeTextAtomic(dir.file("junk.png"), "not a picture");

    EXPECT_EQ(AssetsLoader::LoadSpriteFromDirectory(""), nullptr);
    EXPECT_EQ(AssetsLoader::LoadSpriteFromDirectory(dir.file("missing.png")), nullptr);
    EXPECT_EQ(AssetsLoader::LoadSpriteFromDirectory(dir.file("junk.png")), nullptr);
    auto s = AssetsLoader::LoadSpriteFromDirectory(dir.file("map.png"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->size(), (Vec2{10, 20}));
    EXPECT_EQ(s->pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(SpriteRegistry::shared().find(s->address).sprite, s) << "an image can show it by address";
    EXPECT_EQ(AssetsLoader::LoadSpriteFromResources(""), nullptr);

    std::vector<std::string> results;
    // Makes a callback that records its label and whether a sprite came, so one list shows both
    // the order and the outcome of the requests.
    auto note = [&](const char* what) {
        return [&results, what](AssetsLoader::SpritePtr p) { results.push_back(std::string(what) + (p ? " sprite" : " nothing")); };
    };
    AssetsLoader::LoadSpriteFromUrl("", note("empty"));
    EXPECT_EQ(results, std::vector<std::string>{"empty nothing"}) << "an empty address answers at once";
    AssetsLoader::LoadSpriteFromUrl("file://" + dir.file("map.png"), note("file"));
    EXPECT_EQ(results.size(), 1u) << "a request answers in a later frame";
    app.step(1);
    auto png = Files::readBytes(dir.file("map.png"));
    // Stands in for the network and calls `done` at once, so the three requests below need no
    // step. The bytes are captured by value because the function stays installed until TearDown,
    // after this test's locals are gone.
    AssetsLoader::SetHttpGet([png](const std::string& url, auto done) {
        if (url.ends_with("ok.png")) done(png);
        else if (url.ends_with("junk.png")) done(std::vector<std::uint8_t>{1, 2, 3});
        else done(std::nullopt);
    });
    AssetsLoader::LoadSpriteFromUrl("https://example.invalid/ok.png", note("ok"));
    AssetsLoader::LoadSpriteFromUrl("https://example.invalid/junk.png", note("junk"));
    AssetsLoader::LoadSpriteFromUrl("https://example.invalid/gone.png", note("gone"));
    // Bytes that are no picture and an answer with no bytes both end as "nothing", so the callback
    // runs on failure too.
    EXPECT_EQ(results, (std::vector<std::string>{"empty nothing", "file sprite", "ok sprite", "junk nothing", "gone nothing"}));
}
