/*
 * Checks the startup sequence frame by frame against fake services and managers, and once against
 * the game's own. StartupFixture installs FakeServices, whose methods log their calls with the
 * frame number and keep the callbacks they receive, so a test decides when a prompt or the remote
 * configuration is answered. build() registers and loads a startup scene whose templates create
 * the fake managers. Policy, age and configuration have to be set before build(), because the
 * sequence reads them as it runs.
 */
#include "app/DebugLoading.h"
#include "app/DeviceEventsManager.h"
#include "app/GameScenesManager.h"
#include "app/StartupManager.h"
#include "app/StartupServices.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneRegistry.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game;
using testing_support::TestApp;

namespace {

// A global because the fake managers are created by templates and have no way to the fixture.
// While it is null, note() does nothing.
std::vector<std::string>* g_calls = nullptr;
// Appends the frame number, so "init GameData@3" checks both the order and the frame of a call.
void note(const std::string& s) {
    if (g_calls) g_calls->push_back(s + "@" + std::to_string(engine::time().frameCount()));
}

// A manager that becomes ready after a number of frames.
class FakeManager : public SingletonComponent<FakeManager> {
public:
    int framesToReady = 1;
    bool ready = false;
    engine::Routine Initialize() override {
        note("init " + node().name());
        // Each pass gives up one frame: with framesToReady 2, a start in frame 1 makes the manager
        // ready in frame 3.
        for (int i = 0; i < framesToReady; ++i) co_await engine::nextFrame();
        ready = true;
    }
    bool IsInitialized() override { return ready; }
    engine::Routine WaitForInitialized() override { return WaitForInitializedLogged(); }
};
// Distinct singleton types for the four content managers.
class FakeLocalization : public FakeManager {};
// Derives from SingletonComponent directly: a second subclass of FakeManager would share
// FakeLocalization's instance, and whichever came later would count as the duplicate.
class FakeGameData : public SingletonComponent<FakeGameData> {
public:
    bool ready = false;
    engine::Routine Initialize() override {
        note("init GameData");
        co_await engine::nextFrame();
        ready = true;
    }
    bool IsInitialized() override { return ready; }
};

// Age 0 stands for "not answered yet", which is what makes the sequence show the age prompt.
class FakePolicy : public IAppPolicy {
public:
    bool accepted = false;
    int age = 0;
    bool consent = false;
    bool AppPolicyAccepted() override { return accepted; }
    void AcceptAppPolicy() override { accepted = true; }
    bool UserHasProvidedAge() override { return age != 0; }
    void SetUserAge(int a) override {
        // A value outside 1 to 99 leaves the stored age as it was, so after 150 the user still
        // counts as not having answered.
        if (a >= 1 && a <= 99) age = a;
    }
    void SetAdsConsent(bool c) override { consent = c; }
    int Age() override { return age; }
    bool HasTargetedAdsConsent() override { return consent; }
};

// Stands in for everything the sequence asks of the outside. Prompts and the remote configuration
// are never answered here: the callback is stored and the sequence waits until the test calls it.
class FakeServices : public StartupServices {
public:
    FakePolicy policy;
    bool withPolicy = true;
    StartupConfigValues config;
    std::function<void()> policyAccept;
    std::function<void(int)> ageCallback;
    std::function<void(bool)> remoteCallback;
    AdsProviderConfig adsConfig;
    bool adsDevHost = false;
    int trackingFrames = 0;

    void OldDataInit() override { note("OldDataInit"); }
    IInitializable* Manager(ContentManager which) override {
        switch (which) {
        case ContentManager::Localization: return FakeLocalization::Instance();
        case ContentManager::GameData: return FakeGameData::Instance();
        default: return nullptr;  // not built: the step completes at once
        }
    }
    IAppPolicy* AppPolicy() override { return withPolicy ? &policy : nullptr; }
    StartupConfigValues ConfigValues() override { return config; }
    void ShowPrivacyPolicyPopup(PopupsController*, const std::string& link, const std::string& terms,
                                std::function<void()> accept) override {
        note("policy popup " + link + " " + terms);
        policyAccept = std::move(accept);
    }
    void ShowAgePopup(PopupsController*, std::function<void(int)> cb) override {
        note("age popup");
        ageCallback = std::move(cb);
    }
    engine::Routine AskForAppTrackingConsent() override {
        note("tracking");
        // With trackingFrames at 0 the loop does not suspend, so the step ends in the frame it
        // began.
        for (int i = 0; i < trackingFrames; ++i) co_await engine::nextFrame();
    }
    engine::Routine FirebaseInitializeAsync() override {
        note("firebase");
        // Makes this function a coroutine; without it, the body would have to return a Routine
        // itself.
        co_return;
    }
    void AnalyticsInitialize() override { note("analytics"); }
    void InitializeAdNetworks(bool devHost, const AdsProviderConfig& c) override {
        note("ads");
        adsDevHost = devHost;
        adsConfig = c;
    }
    void EnableRemoteConfig(bool, std::function<void(bool)> cb) override {
        // The entry appears when remote configuration is enabled; the first test turns it off and
        // so expects no "remote" in its list.
        note("remote");
        remoteCallback = std::move(cb);
    }
};

struct StartupFixture : ::testing::Test {
    TestApp app{0.02};
    std::vector<std::string> calls;
    FakeServices* services = nullptr;
    StartupManager* startup = nullptr;
    std::vector<std::string> scenesLoaded;

    void SetUp() override {
        g_calls = &calls;
        auto s = std::make_unique<FakeServices>();
        // Taken before the move: Install() receives the ownership, and the fixture keeps a plain
        // pointer to set up and inspect the fake.
        services = s.get();
        StartupServices::Install(std::move(s));
        for (const char* name : {"MainMenuScene", "GameScene"})
            app.world().scenes().add(name, [this, name](engine::Node&) { scenesLoaded.push_back(name); });
    }
    // `calls` is destroyed before `app`, so the pointer is cleared first and nothing logged during
    // teardown can reach a dead vector.
    void TearDown() override { g_calls = nullptr; }

    // Builds a startup scene like the game's, with the fake managers as templates.
    void build(SceneType sceneToOpen) {
        // The fields are set right after the component is added, still inside the builder, so the
        // sequence finds its target scene and templates in place when it starts.
        app.world().scenes().add("TestStartup", [this, sceneToOpen](engine::Node& root) {
            engine::Node& n = root.addChild("StartupManager");
            startup = &n.addComponent<StartupManager>();
            startup->sceneToOpen = sceneToOpen;
            startup->managerTemplates = {
                [](engine::Node& parent) -> engine::Node& {
                    note("create Localization");
                    auto& n = parent.addChild("LocalizationManager");
                    // One frame more than game data takes, so the two waits can be told apart in
                    // the frame numbers.
                    n.addComponent<FakeLocalization>().framesToReady = 2;
                    return n;
                },
                [](engine::Node& parent) -> engine::Node& {
                    note("create GameData");
                    auto& n = parent.addChild("GameDataManager");
                    n.addComponent<FakeGameData>();
                    return n;
                },
            };
            // Created after the tracking and Firebase steps, unlike the managers above, which are
            // created at the start. The node carries no manager, so it adds no wait.
            startup->consentDependentManagerTemplates = {[](engine::Node& parent) -> engine::Node& {
                note("create dependent");
                return parent.addChild("Dependent");
            }};
        });
        app.loadScene("TestStartup");
    }
};

} // namespace

TEST_F(StartupFixture, RunsTheStepsInOrderAndWaitsForEachManager) {
    // With the policy accepted and an age stored, neither prompt is shown and the sequence runs
    // through unattended.
    services->policy.accepted = true;
    services->policy.age = 30;
    services->config.enableRemoteConfig = false;
    services->config.appodealApiKeyAndroid = "android-key";
    services->config.enableTestAds = true;
    engine::Log::Capture log;
    build(SceneType::MainMenuScene);
    app.stepUntil([&] { return startup->IsInitialized(); }, 100);
    // Frame 1 starts the sequence; the localization manager takes two frames, game data one;
    // the prompts are owed nothing and take no frame; without remote configuration the
    // sequence ends in the frame the ads provider is handed over.
    std::vector<std::string> want{"OldDataInit@1",  "create Localization@1", "create GameData@1",
                                  "init LocalizationManager@1", "init GameData@3", "tracking@4",
                                  "firebase@4",     "create dependent@4",    "analytics@4",
                                  "ads@4"};
    // The numbers add up as 1 + 2 = 3 for the start of game data and 3 + 1 = 4 for what follows.
    // Both managers are created in frame 1, but the second is initialized only when the first is
    // ready.
    EXPECT_EQ(calls, want);
    EXPECT_TRUE(log.contains("StartupManager Initialize"));
    EXPECT_TRUE(log.contains("StartupManager Initialized"));
    EXPECT_EQ(services->adsConfig.applicationKey, "android-key");
    EXPECT_TRUE(services->adsConfig.testMode);
    EXPECT_EQ(services->adsConfig.age, 30);
    EXPECT_FALSE(services->adsDevHost);
    // The end of the sequence requests the scene; one more frame is needed before its builder has
    // run.
    app.step();
    EXPECT_EQ(scenesLoaded, (std::vector<std::string>{"MainMenuScene"}));
    EXPECT_EQ(GameScenesManager::currentScene, SceneType::MainMenuScene);
}

TEST_F(StartupFixture, PromptsHoldTheSequenceUntilAnswered) {
    services->config.appPolicyLink = "https://policy";
    services->config.appTermsLink = "https://terms";
    build(SceneType::None);
    // Ten frames without an answer: the policy popup is open and the sequence stands still.
    app.step(10);
    EXPECT_FALSE(startup->IsInitialized());
    // An assertion, because calling an empty std::function throws; the same holds for the age
    // callback below.
    ASSERT_TRUE(services->policyAccept);
    EXPECT_FALSE(services->ageCallback) << "the age prompt waits for the policy";
    services->policyAccept();
    app.step(2);
    ASSERT_TRUE(services->ageCallback);
    // Traced: SetUserAge(150) stores nothing, age stays 0, and UserHasProvidedAge() stays false.
    // The popup's callback remains usable, so the later 25 completes the step.
    services->ageCallback(150);  // out of range: not stored, the wait goes on
    app.step(5);
    EXPECT_FALSE(startup->IsInitialized());
    EXPECT_TRUE(services->policy.consent) << "consent is set even for a rejected age";
    services->ageCallback(25);
    app.step(2);
    EXPECT_TRUE(startup->IsInitialized());
    EXPECT_EQ(services->policy.age, 25);
    // sceneToOpen None: initialised and still in the startup scene.
    app.step(3);
    EXPECT_TRUE(scenesLoaded.empty());
    EXPECT_EQ(app.world().sceneName(), "TestStartup");
}

TEST_F(StartupFixture, RemoteConfigurationWaitsAtMostFiveSeconds) {
    services->policy.accepted = true;
    services->policy.age = 30;
    services->config.enableRemoteConfig = true;
    build(SceneType::GameScene);
    // The clock is read only once the callback has arrived, so the frames spent on the managers do
    // not count towards the five seconds.
    app.stepUntil([&] { return services->remoteCallback != nullptr; }, 100);
    double begin = engine::time().timeAsDouble();
    app.stepUntil([&] { return startup->IsInitialized(); }, 1000);
    double waited = engine::time().timeAsDouble() - begin;
    // Five seconds are 250 frames of 0.02; the 1e-6 allows for rounding in the summed frame times.
    EXPECT_GE(waited, 5.0 - 1e-6);
    EXPECT_LE(waited, 5.0 + 0.02 + 1e-6) << "no more than one frame past the limit";
    services->remoteCallback(true);  // a late answer changes nothing
    app.step();
    // Exactly one entry: the late answer must not load the scene a second time.
    EXPECT_EQ(scenesLoaded, (std::vector<std::string>{"GameScene"}));
}

TEST_F(StartupFixture, ARemoteAnswerEndsTheWaitInTheNextFrame) {
    services->policy.accepted = true;
    services->policy.age = 30;
    services->config.enableRemoteConfig = true;
    build(SceneType::None);
    app.stepUntil([&] { return services->remoteCallback != nullptr; }, 100);
    // Ten frames are 0.2 seconds, far from the five second limit, so it is the answer that ends
    // the wait.
    app.step(10);
    // A negative answer ends the wait too. The callback does not finish the sequence itself; the
    // waiting routine notices the answer in the next frame, hence the two checks around the step.
    services->remoteCallback(false);
    EXPECT_FALSE(startup->IsInitialized());
    app.step();
    EXPECT_TRUE(startup->IsInitialized());
}

TEST_F(StartupFixture, ADuplicateSingletonDestroysItsOwnObject) {
    services->policy.accepted = true;
    services->policy.age = 30;
    build(SceneType::None);
    app.stepUntil([&] { return startup->IsInitialized(); }, 100);
    StartupManager* first = StartupManager::Instance();
    // A later scene that carries its own StartupManager.
    app.world().scenes().add("Another", [](engine::Node& root) {
        root.addChild("StartupManager").addComponent<StartupManager>();
        root.addChild("LocalizationManager").addComponent<FakeLocalization>();
    });
    app.world().loadScene("Another");
    // Gives the duplicates time to find the existing instances and remove their own nodes.
    app.step(3);
    EXPECT_EQ(StartupManager::Instance(), first);
    EXPECT_TRUE(first->IsInitialized());
    EXPECT_EQ(app.find("StartupManager"), &first->node()) << "only the first one's object is left";
    // The surviving managers sit under the persistent root, which is why loading another scene
    // does not take them away.
    EXPECT_EQ(FakeLocalization::Instance()->node().parent(), &app.world().persistentRoot());
    // FakeLocalization inherits its singleton from FakeManager, so the instance is asked for under
    // that type.
    EXPECT_TRUE(SingletonComponent<FakeManager>::InstanceCreatedAndInitialized());
}

TEST_F(StartupFixture, WaitForInitializedLogsItsShape) {
    services->policy.accepted = true;
    services->policy.age = 30;
    build(SceneType::None);
    engine::Log::Capture log;
    bool waited = false;
    // The flag is passed as a parameter and not captured: a coroutine keeps its parameters in its
    // own frame, while captures live in the lambda object. The reference stays valid because
    // `waited` outlives the routine.
    auto waiter = [](bool& w) -> engine::Routine {
        engine::Routine wait = StartupManager::Instance()->WaitForInitialized();
        co_await std::move(wait);
        w = true;
    };
    const engine::RoutineHandle waiting = engine::scheduler().start(waiter(waited));
    app.stepUntil([&] { return waited; }, 100);
    EXPECT_FALSE(engine::scheduler().running(waiting));
    EXPECT_TRUE(startup->IsInitialized());
    // One line at the start and one at the end, however many frames the wait takes.
    EXPECT_EQ(log.countContaining("WaitForInitialized StartupManager"), 1);
    EXPECT_EQ(log.countContaining("IsInitialized true"), 1);
}

TEST_F(StartupFixture, DebugLoadingListsOnlyManagersThatExist) {
    // Nothing has been built yet, so no manager exists and the text is empty.
    EXPECT_EQ(DebugLoading::BuildText(), "");
    services->policy.accepted = true;
    services->policy.age = 30;
    build(SceneType::None);
    // After one frame the localization manager still needs more time, so all three read False.
    // StartupManager comes last although it was created first, and the two managers the fake
    // services do not provide are left out.
    app.step();
    EXPECT_EQ(DebugLoading::BuildText(),
              "LocalizationManager.Instance.IsInitialized = False \n"
              "GameDataManager.Instance.IsInitialized = False \n"
              "StartupManager.Instance.IsInitialized = False \n");
}

// Runs without the fixture, so the real services and managers are used and all four content
// managers have to exist.
TEST(Startup, TheGamesOwnSequenceBringsEveryManagerUp) {
    TestApp app;
    app.answeredFirstStartPrompts();
    // Captures from before the load, so an error logged anywhere in the startup fails the last
    // check.
    engine::Log::Capture log;
    app.loadScene("StartupScene");
    // The instance is tested for null first, since the scene may not have created it when the
    // condition is first asked.
    ASSERT_TRUE(app.stepUntil([] { return StartupManager::Instance() && StartupManager::Instance()->IsInitialized(); }, 600));
    EXPECT_NE(DeviceEventsManager::Instance(), nullptr);
    for (ContentManager m : {ContentManager::Localization, ContentManager::GameData, ContentManager::Settings,
                             ContentManager::WordsDatabase}) {
        ASSERT_NE(StartupServices::Instance().Manager(m), nullptr);
        EXPECT_TRUE(StartupServices::Instance().Manager(m)->IsInitialized());
    }
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0) << (log.texts(engine::LogLevel::Error).empty() ? "" : log.texts(engine::LogLevel::Error)[0]);
}
