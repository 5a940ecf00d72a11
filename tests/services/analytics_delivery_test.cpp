// The play events reach the three analytics services over HTTP (servers on 127.0.0.1 started
// here): the right names, suffixes and parameters in order, nothing before consent, nothing lost
// to a server that is down, slow, failing or answering garbage, and a queue that outlives a run.
#include "../monetization/MonetizationFixtures.h"
#include "app/StartupManager.h"
#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "monetization/AdRevenueData.h"
#include "monetization/AdsManager.h"
#include "services/AnalyticsHelper.h"
#include "services/AnalyticsManager.h"
#include "services/AnalyticsQueue.h"
#include "services/AppPolicyManager.h"
#include "services/FirebaseAnalyticsSender.h"
#include "services/FirebaseManager.h"
#include "services/FlurrySender.h"
#include "services/ServicesConfig.h"
#include "settings/LocalizationManager.h"
#include "support/LoopbackServer.h"
#include "support/Numbered.h"
#include "support/TestApp.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using game::AnalyticsHelper;
using game::ServicesConfig;
using testing_support::LoopbackServer;
using testing_support::TestApp;

namespace {

// Every endpoint at `base`, with pauses short enough for a test.
ServicesConfig configAt(const std::string& base, int capacity = 10000) {
    // All three services share one test server and are told apart by path alone.
    ServicesConfig c;
    c.analytics.firebaseEndpoint = base + "/mp/collect";
    c.analytics.firebaseAppId = "1:123:android:abc";
    c.analytics.firebaseApiSecret = "s3cret";
    c.analytics.flurryCollectorUrl = base + "/flurry";
    c.analytics.appMetricaCollectorUrl = base + "/appmetrica";
    c.analytics.appMetricaApiKey = "am-key";
    // The pause after a failure starts at 20 ms and is capped at 100 ms, so several retries fit
    // easily into the five seconds that allDelivered waits by default.
    c.analytics.retryInitialSeconds = 0.02;
    c.analytics.retryMaxSeconds = 0.1;
    c.analytics.requestTimeoutSeconds = 2.0;
    c.analytics.queueCapacity = capacity;
    return c;
}

// A port where nothing listens (yet).
int deadPort() {
    // The probe is given a port and releases it when it is destroyed on return. A test can later
    // start a server on the same number.
    LoopbackServer probe;
    return probe.port();
}

// The event names of every request to `path`, in arrival order.
std::vector<std::string> namesAt(const LoopbackServer& server, const std::string& path) {
    std::vector<std::string> out;
    for (const auto& s : server.seen()) {
        if (s.path != path) continue;
        if (path == "/mp/collect") {
            // With exceptions turned off, a body that does not parse gives a value that is not an
            // object and is passed over. The other two services send one JSON object per line, and
            // there a bad line throws and fails the test.
            auto j = nlohmann::json::parse(s.body, nullptr, false);
            if (j.is_object())
                for (const auto& e : j["events"]) out.push_back(e["name"].get<std::string>());
        } else {
            std::istringstream in(s.body);
            for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l)["event"].get<std::string>());
        }
    }
    return out;
}

// The helper, the configuration and the policy manager are shared by the whole process. Resetting
// them both before and after keeps one test's senders and addresses out of the next.
struct Guard {
    Guard() { reset(); }
    ~Guard() { reset(); }
    static void reset() {
        AnalyticsHelper::Reset();
        ServicesConfig::Set({});
        game::AppPolicyManager::ResetInstance();
    }
};

class AnalyticsDelivery : public ::testing::Test {
protected:
    // The game's own startup, as a returning player aged `age` starts it.
    void startGame(int age = 30) {
        // The prompts and the age have to be stored before the scene loads, since startup would
        // otherwise meet a player who has not answered yet.
        app.answeredFirstStartPrompts();
        engine::Prefs::setInt(game::AppPolicyManager::k_userAge, age);
        engine::Prefs::save();
        app.loadScene("StartupScene");
        ASSERT_TRUE(app.stepUntil([] { return game::StartupManager::Instance() && game::StartupManager::Instance()->IsInitialized(); }, 600));
    }
    // The backend and the senders without the rest of the startup.
    void startSenders() {
        [[maybe_unused]] const auto init = engine::scheduler().start(game::FirebaseManager::Instance().InitializeAsync());  // runs to its end
        app.step();
        // The senders are created only after the Firebase task has been started and given a frame
        // to run in.
        AnalyticsHelper::Initialize();
    }
    bool allDelivered(double seconds = 5.0) {
        // The queue is reached through the concrete sender type. A sender of another type, or one
        // without a queue, is skipped. The time limit applies to each queue in turn, so the whole
        // wait can last longer than `seconds`.
        for (const auto& s : game::AnalyticsManager::Instance().Senders()) {
            game::AnalyticsQueue* q = nullptr;
            if (auto* f = dynamic_cast<game::FirebaseAnalyticsSender*>(s.get())) q = f->Queue();
            else if (auto* fl = dynamic_cast<game::FlurrySender*>(s.get())) q = fl->Queue();
            if (q && !q->waitUntilDelivered(seconds)) return false;
        }
        return true;
    }

    TestApp app;
    // Members are destroyed in reverse order: the server goes first, then this guard resets the
    // services while the app is still alive.
    Guard guard;
    LoopbackServer server;
};

TEST_F(AnalyticsDelivery, PlayEventsArriveAtEachServiceInOrderWithTheirSuffixesAndParameters) {
    ServicesConfig::Set(configAt(server.url("")));
    startGame();
    const std::string lang = game::LocalizationManager::Instance()->LanguageIdForCurrentLocale();
    ASSERT_FALSE(lang.empty());

    AnalyticsHelper::LogLevelPassAllWordsGuessed(2, 3);
    AnalyticsHelper::LogLevelPassByAdsButton(1, 7, false);
    AnalyticsHelper::TryLogPackPass(1);
    AnalyticsHelper::TryLogPackPass(1);  // once per pack, ever
    AnalyticsHelper::LogRateWordDescription(1, 2, "CAT", "a small \"pet\"\nthat purrs", true);
    AnalyticsHelper::LogTutorialComplete();
    AnalyticsHelper::LogFirstPackDesignActivate();
    // Every name but the last carries the language suffix, and pack_pass appears once although it
    // was logged twice.
    const std::vector<std::string> expected = {"level_pass_total_" + lang, "level_pass_ads_" + lang, "pack_pass_" + lang,
                                               "word_rate_" + lang, "tutorial_complete_" + lang, "first_pack_design_activate"};
    // Waiting for "at least" lets a surplus event through to the exact comparison below, where it
    // shows up by name instead of as a timeout.
    for (const char* path : {"/mp/collect", "/flurry", "/appmetrica"})
        EXPECT_TRUE(server.waitFor([&] { return namesAt(server, path).size() >= expected.size(); })) << path;
    app.step();
    for (const char* path : {"/mp/collect", "/flurry", "/appmetrica"}) EXPECT_EQ(namesAt(server, path), expected) << path;

    // The first service's Measurement Protocol body: ids in the query, user property, params.
    std::vector<nlohmann::json> firebaseEvents;
    // One request can carry several events, so they are gathered from all the bodies into one list
    // before being checked by position.
    for (const auto& s : server.seen()) {
        if (s.path != "/mp/collect") continue;
        EXPECT_EQ(s.query, "api_secret=s3cret&firebase_app_id=1:123:android:abc");
        auto body = nlohmann::json::parse(s.body);
        EXPECT_EQ(body["app_instance_id"].get<std::string>().size(), 32u);
        EXPECT_EQ(body["user_properties"]["ALLOW_AD_PERSONALIZATION_SIGNALS"]["value"], "true");
        for (auto& e : body["events"]) firebaseEvents.push_back(e);
    }
    ASSERT_EQ(firebaseEvents.size(), expected.size());
    // The number counts levels across packs: (2 - 1) * 45 + 3 = 48. It is sent as a string.
    EXPECT_EQ(firebaseEvents[0]["params"].dump(), R"({"n":"48"})") << "level 3 of pack 2 with 45 levels a pack";
    // This JSON type sorts its keys, so adViewed comes before n here whatever order was sent. The
    // order is checked further down, with the type that keeps it.
    EXPECT_EQ(firebaseEvents[1]["params"].dump(), R"({"adViewed":"False","n":"7"})");
    EXPECT_EQ(firebaseEvents[2]["params"].dump(), R"({"n":"1"})");
    EXPECT_EQ(firebaseEvents[3]["params"]["description"], "a small \"pet\"\nthat purrs");
    EXPECT_EQ(firebaseEvents[3]["params"]["rate"], "1");

    // The collectors: keys in the header, parameter order kept, the grown-up not opted out.
    for (const auto& s : server.seen()) {
        if (s.path == "/appmetrica") { EXPECT_EQ(s.header("X-Api-Key"), "am-key"); }
        if (s.path != "/flurry") continue;
        std::istringstream in(s.body);
        std::string first;
        std::getline(in, first);
        // ordered_json keeps the keys as they stand in the text, which is what makes the check of
        // n before adViewed meaningful.
        auto line = nlohmann::ordered_json::parse(first);
        EXPECT_FALSE(line["data_sale_opt_out"].get<bool>());
        if (line["event"] == expected[1]) { EXPECT_EQ(line["params"].dump(), R"({"n":"7","adViewed":"False"})"); }
    }

    // An impression's revenue goes to the first service only, its value as a number.
    game::AdsManager::AdRevenueDidReceive().emit(game::AdRevenueData("Rewarded", "applovin", "unit", "d", "p", 0.0125, "USD", "e"));
    ASSERT_TRUE(server.waitFor([&] { return namesAt(server, "/mp/collect").size() == expected.size() + 1; }));
    // The event goes to the first service alone, so the last request the server saw must be the
    // one that carries it.
    auto last = nlohmann::json::parse(server.seen().back().body)["events"].back();
    EXPECT_EQ(last["name"], "ad_impression");
    EXPECT_EQ(last["params"].dump(), R"({"ad_format":"Rewarded","ad_source":"applovin","ad_unit_name":"unit","currency":"USD","value":0.0125})");
}

TEST_F(AnalyticsDelivery, TheAgeDecidesPersonalisationAndDataSale) {
    struct Case {
        int age;
        const char* personalization;
        bool optOut;
    };
    // 13 and 14 are the two sides of the limit: at 13 personalisation is off and the data sale
    // opted out, at 14 both turn round.
    for (Case c : {Case{13, "false", true}, Case{14, "true", false}}) {
        [[maybe_unused]] const auto init = engine::scheduler().start(game::FirebaseManager::Instance().InitializeAsync());  // runs to its end
        app.step();
        game::FirebaseAnalyticsSender firebase(c.age, false);
        game::FlurrySender flurry("key", c.age);
        EXPECT_EQ(firebase.AllowAdPersonalization(), c.personalization) << c.age;
        EXPECT_EQ(flurry.DataSaleOptOut(), c.optOut) << c.age;
    }
}

TEST_F(AnalyticsDelivery, NothingIsSentBeforeConsentOrWithoutAnEndpoint) {
    // The addresses are valid and the server is running, so silence can only come from the missing
    // consent.
    ServicesConfig::Set(configAt(server.url("")));
    game::AppPolicyManager::SetFirstStartPromptsEnabled(true);
    app.loadScene("StartupScene");
    app.step(120);  // the privacy prompt waits for the player
    AnalyticsHelper::LogTest();
    app.step(5);
    EXPECT_TRUE(server.seen().empty());
    // Not even the journal may exist: an event stored before consent would be sent by a later run.
    EXPECT_FALSE(engine::Files::exists(engine::Files::join(engine::Files::persistentDataDir(), "analytics/firebase.jsonl")));
    // The switch is static and would otherwise still be on for the second half of the test.
    game::AppPolicyManager::SetFirstStartPromptsEnabled(false);

    // Senders without addresses queue nothing.
    AnalyticsHelper::Reset();
    ServicesConfig::Set({});
    startSenders();
    AnalyticsHelper::LogTest();
    for (const auto& name : {"firebase", "flurry", "appmetrica"})
        EXPECT_FALSE(engine::Files::exists(engine::Files::join(engine::Files::persistentDataDir(), std::string("analytics/") + name + ".jsonl")));
}

TEST_F(AnalyticsDelivery, AFailingServerLosesNoEventAndHoldsUpNoFrame) {
    // Each way a server lets the sender down, for the first few requests.
    struct Case {
        const char* what;
        std::function<void(const httplib::Request&, httplib::Response&)> failing;
    };
    const std::vector<Case> cases = {
        {"500", [](const auto&, auto& res) { res.status = 500; }},
        {"429", [](const auto&, auto& res) { res.status = 429; }},
        {"garbage", [](const auto&, auto& res) { res.set_content("\x01\xff not json", "text/plain"); }},
        {"slow", [](const auto&, auto&) { std::this_thread::sleep_for(std::chrono::milliseconds(150)); }},
    };
    for (const Case& c : cases) {
        AnalyticsHelper::Reset();
        LoopbackServer flaky;
        ServicesConfig::Set(configAt(flaky.url("")));
        // Atomic because the handler runs on the server's threads.
        std::atomic<int> requests{0};
        flaky.answer([&](const httplib::Request& req, httplib::Response& res) {
            // The first three requests fail, counted over all the paths together. From the fourth
            // on the server answers normally. The slow case sleeps 150 ms, well inside the
            // two-second request timeout.
            if (requests++ < 3) c.failing(req, res);
        });
        startSenders();
        for (int i = 0; i < 40; ++i) {
            AnalyticsHelper::LogUnknownWord(testing_support::numbered("w", i));
            app.step();
        }
        EXPECT_TRUE(allDelivered()) << c.what;
        // The server also records requests it answered with an error, so a batch that was sent
        // again appears here more than once.
        std::vector<std::string> words;
        for (const auto& s : flaky.seen()) {
            if (s.path != "/flurry") continue;
            std::istringstream in(s.body);
            for (std::string l; std::getline(in, l);) words.push_back(nlohmann::json::parse(l)["params"]["word"]);
        }
        // A batch the server failed is sent again; the words that arrived with a success are
        // each there, in order (a garbage body on a success status counts as delivered).
        std::vector<std::string> unique;
        // Keeping the first appearance of each word removes the repeats without disturbing the
        // order, which is checked next.
        for (const auto& w : words)
            if (std::find(unique.begin(), unique.end(), w) == unique.end()) unique.push_back(w);
        ASSERT_EQ(unique.size(), 40u) << c.what;
        for (int i = 0; i < 40; ++i) EXPECT_EQ(unique[std::size_t(i)], testing_support::numbered("w", i)) << c.what;
    }

    // A server that holds its answer: the game keeps stepping frames and sending meanwhile.
    AnalyticsHelper::Reset();
    LoopbackServer stuck;
    ServicesConfig::Set(configAt(stuck.url("")));
    std::atomic<bool> release{false};
    stuck.answer([&](const auto&, auto&) {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    startSenders();
    AnalyticsHelper::LogTest();
    // The frames below prove something only once a request is really hanging, so the test waits
    // for the first one to arrive.
    ASSERT_TRUE(stuck.waitFor([&] { return !stuck.seen().empty(); }));
    // The server is released only after this loop, so a log call or a frame that waited for the
    // network would stall here.
    for (int i = 0; i < 30; ++i) {
        AnalyticsHelper::LogTest();
        app.step();
    }
    EXPECT_FALSE(release) << "thirty frames ran while every request hung";
    // The handlers must be let go before the wait for delivery, or no request could ever finish.
    release = true;
    EXPECT_TRUE(allDelivered());
}

TEST_F(AnalyticsDelivery, TheQueueOutlivesARunAndDropsTheOldestPastItsCap) {
    const int port = deadPort();
    ServicesConfig::Set(configAt("http://127.0.0.1:" + std::to_string(port), 5));
    startSenders();
    // Eight events meet a cap of five: w0, w1 and w2 are dropped, and w3 to w7 remain for the next
    // run.
    for (int i = 0; i < 8; ++i) AnalyticsHelper::LogUnknownWord(testing_support::numbered("w", i));
    app.step(3);
    AnalyticsHelper::Reset();  // the game quits with nothing delivered
    // A kill in the middle of an append left half a line.
    const std::string journal = engine::Files::join(engine::Files::persistentDataDir(), "analytics/flurry.jsonl");
    // The half line has no line break at its end, so the next run must discard it without losing
    // the whole lines before it or joining the next event to it.
    std::ofstream(journal, std::ios::app) << R"({"event":"send_word_torn","par)";

    // The new server takes the port that was dead before. The configuration still holds that
    // address, so the new senders find it unchanged.
    LoopbackServer back(port);
    startSenders();
    // Each call reads everything the server has seen so far, so the counts below are totals and
    // would show a word sent twice.
    auto words = [&] {
        std::vector<std::string> out;
        for (const auto& s : back.seen()) {
            if (s.path != "/flurry") continue;
            std::istringstream in(s.body);
            for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l)["params"]["word"]);
        }
        return out;
    };
    EXPECT_TRUE(allDelivered());
    EXPECT_EQ(words(), (std::vector<std::string>{"w3", "w4", "w5", "w6", "w7"}))
        << "the five newest of the earlier run (the cap), and no torn line";
    AnalyticsHelper::LogUnknownWord("after");
    EXPECT_TRUE(allDelivered());
    EXPECT_EQ(words().back(), "after");
    // Five words from the earlier run and "after" make six.
    EXPECT_EQ(words().size(), 6u) << "nothing sent twice";
}

} // namespace
