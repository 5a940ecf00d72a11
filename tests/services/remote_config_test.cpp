// Remote values over HTTP (servers on 127.0.0.1 started here): fetched, cached, used at once on
// the next start, revalidated with their ETag, and kept when the server fails or talks garbage;
// the startup waits for the answer and no longer than its limit.
#include "app/StartupManager.h"
#include "app/StartupServices.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "services/AnalyticsHelper.h"
#include "services/AppConfigHelper.h"
#include "services/FirebaseManager.h"
#include "services/RemoteConfigWrapper.h"
#include "services/ServicesConfig.h"
#include "support/LoopbackServer.h"
#include "support/RemoteConfigOn.h"
#include "support/TestApp.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using game::FirebaseManager;
using game::RemoteConfigWrapper;
using game::ServicesConfig;
using testing_support::LoopbackServer;

namespace {

class RemoteConfig : public ::testing::Test {
protected:
    ~RemoteConfig() override { game::AppConfigHelper::SetRemoteConfigSource(nullptr); }

    void useServer(const std::string& mode, double timeout = 2.0) {
        ServicesConfig c;
        c.remoteConfig.mode = mode;
        c.remoteConfig.url = mode == "json" ? server.url("/config.json") : server.url("");
        c.remoteConfig.projectId = "letterbloom-test";
        c.remoteConfig.apiKey = "k3y";
        c.remoteConfig.appId = "1:42:android:x";
        c.remoteConfig.requestTimeoutSeconds = timeout;
        ServicesConfig::Set(c);
    }
    // A new run of the game: a fresh backend, started, then activation; the callback's answers.
    std::vector<bool> activate(bool developerMode = true) {
        FirebaseManager::ResetForTests();
        [[maybe_unused]] const auto init = engine::scheduler().start(FirebaseManager::Instance().InitializeAsync());  // runs to its end
        app.step();
        game::AppConfigHelper::SetRemoteConfigSource(
            [](const std::string& key) { return FirebaseManager::Instance().RemoteConfigWrapper().GetConfigString(key); });
        answers = std::make_shared<std::vector<bool>>();
        auto a = answers;
        FirebaseManager::Instance().EnableRemoteConfig(developerMode, [a](bool ok) { a->push_back(ok); }, nullptr);
        return *answers;
    }
    RemoteConfigWrapper& wrapper() { return FirebaseManager::Instance().RemoteConfigWrapper(); }

    testing_support::TestApp app;
    LoopbackServer server;
    std::shared_ptr<std::vector<bool>> answers;
};

// Steps frames (with real time passing, for the server thread) until the answer arrives.
bool stepUntilAnswered(testing_support::TestApp& app, const std::shared_ptr<std::vector<bool>>& answers, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (answers->empty()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        app.step();
    }
    return true;
}

TEST_F(RemoteConfig, ValuesAreFetchedCachedRevalidatedAndUsedAtOnceOnTheNextStart) {
    useServer("json");
    server.answer([](const httplib::Request& req, httplib::Response& res) {
        if (req.get_header_value("If-None-Match") == "\"v1\"") {
            res.status = 304;
            return;
        }
        res.set_header("ETag", "\"v1\"");
        res.set_content(R"({"next_level_hints":" 5 ","level_threshold":"three","hints_for_ad":4,"flag":"True"})", "application/json");
    });
    const int economyThreshold = game::AppConfigHelper::GetLeftToFindWordsCountForOpenNextLevel();
    EXPECT_EQ(wrapper().GetConfigString("next_level_hints"), "") << "never enabled: no value";

    engine::Log::Capture log;
    activate();
    ASSERT_TRUE(stepUntilAnswered(app, answers, 5));
    EXPECT_EQ(*answers, std::vector<bool>{true});
    EXPECT_TRUE(log.contains("Remote config activation finished. Result: Is Ready"));
    EXPECT_EQ(game::AppConfigHelper::GetHintsCountForOpenNextLevel(), 5) << "blanks around a number";
    EXPECT_EQ(game::AppConfigHelper::GetHintsCountForAdView(), 4) << "a JSON number reads as its text";
    EXPECT_EQ(game::AppConfigHelper::GetLeftToFindWordsCountForOpenNextLevel(), economyThreshold) << "not a number: ignored";
    EXPECT_EQ(wrapper().GetConfigBool("flag"), (std::pair<bool, bool>{false, true}));
    EXPECT_TRUE(engine::Files::exists(engine::Files::join(engine::Files::persistentDataDir(), RemoteConfigWrapper::kCacheFile)));

    // Next start, the server down: the cached values are in force before any answer, and stay.
    server.answer([](const auto&, auto& res) { res.status = 500; });
    activate();
    EXPECT_EQ(game::AppConfigHelper::GetHintsCountForOpenNextLevel(), 5) << "in force at once";
    ASSERT_TRUE(stepUntilAnswered(app, answers, 5));
    EXPECT_EQ(*answers, std::vector<bool>{false});
    EXPECT_EQ(game::AppConfigHelper::GetHintsCountForOpenNextLevel(), 5);
    EXPECT_TRUE(log.contains("Remote config fetch failed (the server answered 500); keeping the cached values"));

    // Next start: the server is asked with the ETag and says nothing changed.
    server.answer([](const httplib::Request& req, httplib::Response& res) {
        res.status = req.get_header_value("If-None-Match") == "\"v1\"" ? 304 : 500;
    });
    activate();
    ASSERT_TRUE(stepUntilAnswered(app, answers, 5));
    EXPECT_EQ(*answers, std::vector<bool>{true});
    EXPECT_EQ(game::AppConfigHelper::GetHintsCountForOpenNextLevel(), 5);

    // Outside developer mode a copy younger than the cache lifetime is used without a request.
    const auto asked = server.seen().size();
    activate(false);
    EXPECT_EQ(*answers, std::vector<bool>{true}) << "answered at once";
    EXPECT_EQ(server.seen().size(), asked);
}

TEST_F(RemoteConfig, TheServicesFetchProtocolIsSpoken) {
    useServer("firebase");
    server.answer([](const auto&, auto& res) {
        res.set_content(R"({"entries":{"level_threshold":"3"},"state":"UPDATE"})", "application/json");
    });
    activate();
    ASSERT_TRUE(stepUntilAnswered(app, answers, 5));
    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    const auto& req = seen[0];
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.path, "/v1/projects/letterbloom-test/namespaces/firebase:fetch");
    EXPECT_EQ(req.query, "key=k3y");
    auto body = nlohmann::json::parse(req.body);
    EXPECT_EQ(body["appId"], "1:42:android:x");
    EXPECT_EQ(body["appInstanceId"].get<std::string>().size(), 32u);
    EXPECT_EQ(game::AppConfigHelper::GetLeftToFindWordsCountForOpenNextLevel(), 3);
}

TEST_F(RemoteConfig, ABadAnswerKeepsTheDefaultsAndSaysSoOnce) {
    struct Case {
        const char* what;
        std::function<void(const httplib::Request&, httplib::Response&)> answer;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"garbage", [](const auto&, auto& res) { res.set_content("<html>oops", "text/html"); }, "not a JSON object"},
        {"cut short", [](const auto&, auto& res) { res.set_content("{\"entries\":", "application/json"); }, "not a JSON object"},
        {"another shape", [](const auto&, auto& res) { res.set_content("{\"level_threshold\":\"3\"}", "application/json"); }, "no entries"},
        {"a state that is no text", [](const auto&, auto& res) { res.set_content("{\"state\":5}", "application/json"); }, "no entries"},
        {"500", [](const auto&, auto& res) { res.status = 500; }, "the server answered 500"},
        {"slow", [](const auto&, auto&) { std::this_thread::sleep_for(std::chrono::milliseconds(1500)); }, "Timeout"},
    };
    for (const Case& c : cases) {
        useServer("firebase", 0.3);
        server.answer(c.answer);
        engine::Log::Capture log;
        activate();
        EXPECT_FALSE(wrapper().GetConfigInt("level_threshold").second);
        ASSERT_TRUE(stepUntilAnswered(app, answers, 5)) << c.what;
        EXPECT_EQ(*answers, std::vector<bool>{false}) << c.what;
        EXPECT_FALSE(wrapper().IsReady());
        EXPECT_EQ(wrapper().GetConfigString("level_threshold"), "") << c.what;
        EXPECT_TRUE(log.contains("keeping the default values")) << c.what;
        EXPECT_TRUE(log.contains(c.reason)) << c.what;
        EXPECT_FALSE(log.contains("k3y")) << "the key is never logged";
    }
}

TEST_F(RemoteConfig, TheStartupWaitsForTheAnswerAndNoLongerThanItsLimit) {
    struct Case {
        const char* what;
        bool hangs;
    };
    for (Case c : {Case{"answers", false}, Case{"hangs", true}}) {
        testing_support::TestApp run;  // a fresh world and folder for each start
        useServer("json", 30.0);
        std::atomic<bool> release{false};
        server.answer([&](const auto&, auto& res) {
            while (c.hangs && !release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            res.set_content(R"({"level_threshold":"3"})", "application/json");
        });
        game::StartupServices::Install(std::make_unique<testing_support::RemoteConfigOn>());
        run.answeredFirstStartPrompts();
        bool answered = false;
        engine::ScopedConnection finished = FirebaseManager::RemoteConfigActivationDidFinish().connect([&](bool) { answered = true; });
        run.loadScene("StartupScene");
        double asked = -1;
        auto done = [&] {
            if (asked < 0 && !server.seen().empty()) asked = engine::time().timeAsDouble();
            if (!c.hangs) std::this_thread::sleep_for(std::chrono::microseconds(200));  // real time for the server
            return game::StartupManager::Instance() && game::StartupManager::Instance()->IsInitialized();
        };
        ASSERT_TRUE(run.stepUntil(done, 100000)) << c.what;
        const double waited = engine::time().timeAsDouble() - asked;
        if (c.hangs) {
            EXPECT_FALSE(answered);
            EXPECT_GT(waited, game::StartupManager::kRemoteConfigTimeLimit);
            EXPECT_LT(waited, game::StartupManager::kRemoteConfigTimeLimit + 0.1) << "just over the limit, not more";
        } else {
            EXPECT_TRUE(answered) << "the step ended with the answer";
            EXPECT_LT(waited, game::StartupManager::kRemoteConfigTimeLimit);
            EXPECT_EQ(game::AppConfigHelper::GetLeftToFindWordsCountForOpenNextLevel(), 3);
        }
        release = true;
        game::AnalyticsHelper::Reset();  // the hanging fetch is cancelled with its backend
    }
}

} // namespace
