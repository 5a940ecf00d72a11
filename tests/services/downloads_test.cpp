// Downloads and links over HTTP (servers on 127.0.0.1 started here): a whole answer replaces the
// file, anything less leaves no partial file; query strings are read as the web writes them.
#include "assets/AssetsLoader.h"
#include "engine/core/Files.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"
#include "engine/core/Log.h"
#include "services/FileDownloader.h"
#include "services/HttpUtils.h"
#include "support/LoopbackServer.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <filesystem>

using game::FileDownloader;
using game::HttpUtils;
using testing_support::LoopbackServer;

namespace {

// Files in `dir` other than `keep`: what a download left lying about.
std::vector<std::string> strays(const std::string& dir, const std::string& keep) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename() != keep) out.push_back(e.path().filename().string());
    return out;
}

struct Downloads : ::testing::Test {
    testing_support::TestApp app;
    LoopbackServer server;
    testing_support::TempDir dir;

    // Runs a download to the end as its owner would (Update once per frame).
    std::vector<bool> run(FileDownloader& d, std::vector<float>* progress = nullptr) {
        std::vector<bool> finished;
        d.Download([progress](float p) { if (progress) progress->push_back(p); }, [&](bool ok) { finished.push_back(ok); });
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (finished.empty() && std::chrono::steady_clock::now() < until) {
            d.Update();
            app.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        app.step(2);
        return finished;
    }
};

TEST_F(Downloads, AWholeAnswerReplacesTheFileAndReportsProgress) {
    const std::string body(300000, 'x');
    server.answer([&](const httplib::Request&, httplib::Response& res) {
        // In pieces with pauses, so the owner's frames see the progress move.
        res.set_content_provider(body.size(), "application/octet-stream", [&](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            sink.write(body.data() + offset, std::min<std::size_t>(30000, body.size() - offset));
            return true;
        });
    });
    const std::string target = dir.file("words.db");
    engine::Files::writeTextAtomic(target, "old");
    FileDownloader d(server.url("/words.db"), target);
    engine::Log::Capture log;
    std::vector<float> progress;
    EXPECT_EQ(run(d, &progress), std::vector<bool>{true});
    EXPECT_EQ(engine::Files::readText(target).value_or(""), body);
    EXPECT_TRUE(log.contains("Downloaded file to path: " + target));
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GE(progress.front(), 0.0f);
    EXPECT_LE(progress.back(), 1.0f);
    EXPECT_TRUE(strays(dir.path(), "words.db").empty());
}

TEST_F(Downloads, AnythingShortOfAWholeAnswerLeavesTheOldFileAndNoPartOfTheNewOne) {
    struct Case {
        const char* what;
        std::function<void(const httplib::Request&, httplib::Response&)> answer;
        std::uint64_t maxBytes = FileDownloader::kDefaultMaxBytes;
    };
    const std::string half(50000, 'y');
    const std::vector<Case> cases = {
        {"404", [](const auto&, auto& res) { res.status = 404; res.set_content("missing", "text/plain"); }},
        {"breaks halfway",
         [&](const auto&, auto& res) {
             res.set_content_provider(2 * half.size(), "application/octet-stream", [&](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                 if (offset >= half.size()) return false;  // the connection drops
                 sink.write(half.data(), half.size());
                 return true;
             });
         }},
        {"larger than allowed", [&](const auto&, auto& res) { res.set_content(half, "application/octet-stream"); }, 1000},
    };
    for (const Case& c : cases) {
        server.answer(c.answer);
        const std::string target = dir.file("level.json");
        engine::Files::writeTextAtomic(target, "old");
        FileDownloader d(server.url("/level.json"), target, c.maxBytes);
        EXPECT_EQ(run(d), std::vector<bool>{false}) << c.what;
        EXPECT_EQ(engine::Files::readText(target).value_or(""), "old") << c.what;
        EXPECT_TRUE(strays(dir.path(), "level.json").empty()) << c.what;
    }
    // Nothing listening: false, and no file at all where there was none.
    FileDownloader nowhere("http://127.0.0.1:9/none", dir.file("none.bin"));
    EXPECT_EQ(run(nowhere), std::vector<bool>{false});
    EXPECT_FALSE(engine::Files::exists(dir.file("none.bin")));
}

TEST_F(Downloads, ACancelledDownloadReportsNothingAndWritesNothing) {
    std::atomic<bool> release{false};
    server.answer([&](const auto&, auto& res) {
        res.set_content_provider(100, "application/octet-stream", [&](std::size_t, std::size_t, httplib::DataSink& sink) {
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            sink.write(std::string(100, 'z').data(), 100);
            return true;
        });
    });
    const std::string target = dir.file("big.bin");
    std::vector<bool> finished;
    {
        FileDownloader d(server.url("/big.bin"), target);
        d.Download(nullptr, [&](bool ok) { finished.push_back(ok); });
        ASSERT_TRUE(server.waitFor([&] { return !server.seen().empty(); }));
        d.CancelDownload();
        release = true;
        EXPECT_FALSE(d.IsDownloading());
    }  // discarding the downloader waits for its thread
    app.step(3);
    EXPECT_TRUE(finished.empty());
    EXPECT_FALSE(engine::Files::exists(target));
    EXPECT_TRUE(strays(dir.path(), "").empty());
}

TEST_F(Downloads, APictureByAddressComesThroughTheSameClient) {
    engine::Bitmap picture(12, 7, 0xff3366ccu);
    ASSERT_TRUE(picture.savePng(dir.file("p.png")));
    const auto png = *engine::Files::readBytes(dir.file("p.png"));
    server.answer([&](const httplib::Request& req, httplib::Response& res) {
        if (req.path == "/p.png") res.set_content(std::string(png.begin(), png.end()), "image/png");
        else if (req.path == "/junk.png") res.set_content("junk", "image/png");
        else res.status = 404;
    });
    std::map<std::string, bool> got;
    for (const char* name : {"/p.png", "/junk.png", "/gone.png"})
        game::AssetsLoader::LoadSpriteFromUrl(server.url(name), [&got, name](game::AssetsLoader::SpritePtr s) {
            got[name] = s && s->size() == engine::Vec2{12, 7};
        });
    game::AssetsLoader::LoadSpriteFromUrl("ftp://127.0.0.1/p.png", [&got](game::AssetsLoader::SpritePtr s) { got["ftp"] = bool(s); });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (got.size() < 4 && std::chrono::steady_clock::now() < until) {
        app.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(got, (std::map<std::string, bool>{{"/p.png", true}, {"/junk.png", false}, {"/gone.png", false}, {"ftp", false}}));
}

TEST(HttpUtils, ParseQueryString) {
    using Map = std::map<std::string, std::string>;
    struct Case {
        const char* uri;
        std::optional<Map> expected;
    };
    const Case cases[] = {
        {"https://example.test/p?a=1&b=x%20y", Map{{"a", "1"}, {"b", "x y"}}},
        {"https://example.test/path", Map{}},
        {"letterbloom://open?pack=3&level=%D0%96#top", Map{{"pack", "3"}, {"level", "\xD0\x96"}}},
        {"?a=&b=2", Map{{"a", ""}, {"b", "2"}}},
        {"?a=1&a=2", std::nullopt},   // a name twice
        {"?a=%4", std::nullopt},      // a broken escape
    };
    for (const Case& c : cases) EXPECT_EQ(HttpUtils::ParseQueryString(c.uri), c.expected) << c.uri;
}

} // namespace
