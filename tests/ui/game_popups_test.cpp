// The game popups as a player uses them: taps on their buttons through the event system, the
// background and the back key, and what each reports to its caller.
#include "app/DeviceEventsManager.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/node/Button.h"
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/Graphic.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/render/Addressables.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/tween/Tween.h"
#include "settings/LocalizationManager.h"
#include "settings/LocalizedText.h"
#include "settings/SoundConfig.h"
#include "settings/SoundsManager.h"
#include "support/TestApp.h"
#include "ui/GamePopupTemplates.h"
#include "ui/InfoPopupVC.h"
#include "ui/LanguageCellVC.h"
#include "ui/LanguagePopupVC.h"
#include "ui/LevelCompletePopupVC.h"
#include "ui/MessagePopupVC.h"
#include "ui/PackCompletePopupVC.h"
#include "ui/PausePopupVC.h"
#include "ui/PopupsController.h"
#include "ui/SignInPopupVC.h"
#include "ui/SparkleEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::LogLevel;
using engine::Node;
using game::BasePopupVC;
using testing_support::TestApp;

namespace {

// Opens the game popups from templates registered on one controller and presses their buttons, the
// background and the back key through simulated input. Callbacks write what they receive into
// local lists or counters, which the tests compare with the taps made. The usual order is Create,
// Setup, Show, then settle before the first tap, and gone once the popup should have closed.
// Popups are destroyed after hiding, so both waits watch a weak reference. The sparkle tests at
// the end run the effect alone, without this fixture.
struct GamePopups : ::testing::Test {
    TestApp app;
    game::PopupsController* controller = nullptr;

    void SetUp() override {
        app.world().sceneRoot().addChild("DeviceEvents").addComponent<game::DeviceEventsManager>();
        Node& canvas = app.world().sceneRoot().addChild("Canvas");
        canvas.addComponent<engine::Canvas>();
        canvas.addComponent<engine::CanvasScaler>();
        Node& layer = canvas.addChild("Popups");
        layer.rect().stretchToFill();
        controller = &canvas.addComponent<game::PopupsController>();
        controller->popupsParent = &layer;
        game::GamePopupTemplates::AddTo(*controller);
        app.step();
    }
    // Waits for the show (or hide) animation to end.
    bool settle(BasePopupVC* p) {
        // The popup may be destroyed during the wait, and that also counts as settled. The limit
        // of 120 frames is about two seconds, since 20 frames are 0.33 s.
        engine::WeakRef<BasePopupVC> ref(p);
        return app.stepUntil([&] { return !ref || !ref->IsAnimating(); }, 120);
    }
    // Waits for the popup's destruction, not just for the start of its hiding. The pointer must
    // still be valid on entry and must not be used after a true result.
    bool gone(BasePopupVC* p) {
        engine::WeakRef<BasePopupVC> ref(p);
        return app.stepUntil([&] { return !ref; }, 120);
    }
    // The path starts at the popup's own node, so the same helper serves every popup whatever its
    // node is called. A wrong path fails with the path in the message instead of dereferencing
    // null.
    void tap(BasePopupVC* p, const std::string& pathBelowPopup) {
        Node* n = p->node().find(pathBelowPopup);
        ASSERT_NE(n, nullptr) << pathBelowPopup;
        app.tap(*n);
    }
    // A tap on the dimmed background, away from the body in the middle.
    void tapBackground() {
        // Press and release each get a frame of their own, so the event system sees them one after
        // the other.
        app.backend().pointerDown({20, 20});
        app.step();
        app.backend().pointerUp({20, 20});
        app.step();
    }
    // A missing node or label gives a marker text with the path, so the comparison fails with a
    // readable message and the test does not crash.
    static std::string text(BasePopupVC* p, const std::string& path) {
        Node* n = p->node().find(path);
        auto* l = n ? n->getComponent<engine::Label>() : nullptr;
        return l ? l->text() : "<no label at " + path + ">";
    }
    // Being active itself is not enough: a hidden parent hides the node too, and a node already
    // asked to be destroyed may still be in the tree. A missing node counts as not shown.
    static bool shown(BasePopupVC* p, const std::string& path) {
        Node* n = p->node().find(path);
        return n && n->activeInHierarchy() && !n->destroyRequested();
    }
    // Sprites by address from the build's atlases (for the pictures the popups load).
    static void loadSpriteCatalogue() {
        engine::SpriteRegistry::shared().loadCatalog(
            engine::Files::join(engine::Files::packagedDataDir(), "atlases"));
    }
};

using LevelType = game::LevelCompletePopupVC::ButtonType;

// From the reward badge's lower edge down to the top of the first button shown: the same with
// or without the offer, so no gap is left where it was.
static float gapBelowReward(game::LevelCompletePopupVC* p) {
    // A rect's y is its lower edge and y grows upwards. With the badge at y 500 and a button at y
    // 380 that is 100 high, the gap is 500 - (380 + 100) = 20.
    const float reward = p->node().find("Body/Reward")->worldRect().y;
    // The offer stands above the other button, so the first active one in this order is the
    // topmost. When neither is active the result is -1.
    for (const char* b : {"DoubleHints", "ReviewWords"})
        if (Node* n = p->node().find(std::string("Body/Buttons/") + b); n && n->activeInHierarchy()) {
            const engine::Rect r = n->worldRect();
            return reward - (r.y + r.height);
        }
    return -1;
}

TEST_F(GamePopups, LevelCompleteShowsTheRewardAndTheOfferOnlyWhenAVideoIsReady) {
    std::vector<float> gaps;
    for (bool ready : {true, false}) {
        // Each pass needs a popup of its own, and the one before is waited out at the end of the
        // loop so the two never overlap.
        auto* p = controller->Create<game::LevelCompletePopupVC>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Setup(3, ready, {}), p) << "for chaining Show";
        p->Show();
        ASSERT_TRUE(settle(p));
        EXPECT_EQ(text(p, "Body/Reward/Count"), "+3");
        EXPECT_EQ(shown(p, "Body/Buttons/DoubleHints"), ready);
        EXPECT_TRUE(shown(p, "Body/Buttons/Further"));
        gaps.push_back(gapBelowReward(p));
        controller->HideAllPopups();
        ASSERT_TRUE(gone(p));
    }
    // The first gap was measured with the offer and the second without it; one unit is allowed for
    // rounding.
    EXPECT_NEAR(gaps[0], gaps[1], 1.0f);
}

TEST_F(GamePopups, LevelCompleteReportsEachButtonOnceAndStaysOpen) {
    std::vector<LevelType> reported;
    auto* p = controller->Create<game::LevelCompletePopupVC>();
    // The lambda sees p by reference, which works because p is assigned before Setup is called.
    p->Setup(2, true, [&](game::LevelCompletePopupVC* popup, LevelType type) {
        EXPECT_EQ(popup, p);
        reported.push_back(type);
    })->Show();
    ASSERT_TRUE(settle(p));

    tap(p, "Body/Buttons/DoubleHints");
    tap(p, "Body/Buttons/DoubleHints");  // a second video must not start
    EXPECT_EQ(reported, std::vector<LevelType>{LevelType::ShowRewardedAd});
    EXPECT_FALSE(p->IsHiding()) << "the caller decides when it goes";

    // What the caller does once the video has been watched.
    p->UpdateHintsCountView(4);
    // Asking to take Further away has no effect; without that rule the player could be left with
    // no way on.
    p->DeactiveBtn(LevelType::Further);
    EXPECT_TRUE(shown(p, "Body/Buttons/DoubleHints")) << "only the offer can be taken away";
    // The layout gets a frame before the gap is measured, so that the value compared later is a
    // settled one.
    app.step();
    const float gapWithOffer = gapBelowReward(p);
    p->DeactiveBtn(LevelType::ShowRewardedAd);
    EXPECT_FALSE(shown(p, "Body/Buttons/DoubleHints"));
    EXPECT_EQ(text(p, "Body/Reward/Count"), "+4");

    app.step();  // the column closes up: Further moves to where the player sees it
    EXPECT_NEAR(gapBelowReward(p), gapWithOffer, 1.0f) << "the panel closes over the offer's place";
    tap(p, "Body/Buttons/Further");
    tap(p, "Body/Buttons/Further");  // passing the level twice would skip one
    // Four taps in all, two on each button, leave two reports in the order of the first taps.
    EXPECT_EQ(reported, (std::vector<LevelType>{LevelType::ShowRewardedAd, LevelType::Further}));
    EXPECT_FALSE(p->IsHiding());
}

TEST_F(GamePopups, RewardPopupsStartTheirSparklesAfterTheDelay) {
    auto* level = controller->Create<game::LevelCompletePopupVC>();
    // Set before Show, so that the countdown already uses this value.
    level->delayBeforeSparkleAnimation = 0.5f;
    level->Setup(1, false, {})->Show();
    auto* pack = controller->Create<game::PackCompletePopupVC>();
    pack->delayBeforeSparkleAnimation = 0.5f;
    pack->Setup("", "", 1, 5, {})->Show();
    for (auto* s : {level->sparklesAnimation.get(), pack->sparklesAnimation.get()}) ASSERT_NE(s, nullptr);

    // Half a second lies between the two checks: 20 frames are 0.33 s, with nothing playing yet,
    // and 40 frames are 0.67 s, when both effects must be emitting.
    app.step(20);  // 0.33 s
    EXPECT_FALSE(level->sparklesAnimation->IsPlaying());
    EXPECT_FALSE(pack->sparklesAnimation->IsPlaying());
    app.step(20);
    EXPECT_TRUE(level->sparklesAnimation->IsEmitting());
    EXPECT_TRUE(pack->sparklesAnimation->IsEmitting());
    EXPECT_GT(level->sparklesAnimation->AliveCount(), 0);
    EXPECT_GT(level->confettiAnimation->AliveCount(), 0);
}

TEST_F(GamePopups, RewardCountsReadPlusAndANegativeCountIsReported) {
    engine::Log::Capture log;
    auto* p = controller->Create<game::PackCompletePopupVC>();
    p->Setup("", "", 0, 12, {});
    // Zero is a valid reward: it reads +0 and logs no error.
    EXPECT_EQ(text(p, "Body/ForLevel/Count"), "+0");
    EXPECT_EQ(text(p, "Body/ForPack/Count"), "+12");
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    // A negative count is shown as +0 and logged, so the player never reads something like +-3.
    p->UpdatePackHintsCountView(-3);
    EXPECT_EQ(text(p, "Body/ForPack/Count"), "+0");
    EXPECT_TRUE(log.contains("negative"));
}

TEST_F(GamePopups, PackCompleteShowsThePicturesThatArriveAndReleasesThemWithThePopup) {
    loadSpriteCatalogue();
    engine::Log::Capture log;
    // Counted before the popup exists, so the equality at the end covers every handle the popup
    // took.
    std::size_t handlesBefore = engine::Addressables::shared().liveHandles();
    int further = 0;
    auto* p = controller->Create<game::PackCompletePopupVC>();
    // Copied before Setup, because this is the picture that must still be there after the load
    // fails.
    std::string templatePicture = p->nextPackImg->sprite;
    // One address exists and the other does not, so a single popup covers both a load that
    // succeeds and one that fails. The failed one is logged with its address.
    p->Setup("ui/star_filled", "packs/no_such_icon", 1, 5,
             [&](game::PackCompletePopupVC*, game::PackCompletePopupVC::ButtonType) { ++further; })
        ->Show();
    ASSERT_TRUE(settle(p));
    app.step(5);
    EXPECT_EQ(p->completedPackImg->sprite, "ui/star_filled");
    EXPECT_EQ(p->nextPackImg->sprite, templatePicture) << "a picture that never comes leaves the template's";
    EXPECT_TRUE(log.contains("packs/no_such_icon"));

    tap(p, "Body/Further");
    tap(p, "Body/Further");
    EXPECT_EQ(further, 1);
    EXPECT_FALSE(p->IsHiding());
    controller->HideAllPopups();
    ASSERT_TRUE(gone(p));
    // Gives the released handles a moment to be dropped before they are counted.
    app.step(2);
    EXPECT_EQ(engine::Addressables::shared().liveHandles(), handlesBefore) << "nothing of the popup stays loaded";
}

TEST_F(GamePopups, PauseReportsTheTappedButtonsAndClosesOnlyWhenItsCallerSaysSo) {
    using Type = game::PausePopupVC::ButtonType;
    struct Case {
        const char* button;
        Type type;
    };
    const Case cases[] = {{"Game", Type::Game}, {"Levels", Type::Levels}, {"Home", Type::Home},
                          {"Shop", Type::Shop}, {"Help", Type::Help}};
    std::vector<Type> reported;
    auto* p = controller->Create<game::PausePopupVC>();
    p->Setup([&](Type t) { reported.push_back(t); })->Show();
    ASSERT_TRUE(settle(p));
    // Neither way of closing may work yet. The one switch set further down governs the back key as
    // well as the background.
    tapBackground();
    app.pressBack();
    app.step();
    EXPECT_FALSE(p->IsHiding()) << "closable only once its caller allows it";

    // Grows along with the taps, and the whole list is compared after each one. A missing, doubled
    // or wrong report therefore fails at the button that caused it.
    std::vector<Type> expected;
    for (const Case& c : cases) {
        tap(p, std::string("Body/Buttons/") + c.button);
        expected.push_back(c.type);
        EXPECT_EQ(reported, expected) << c.button;
    }
    EXPECT_FALSE(p->IsHiding()) << "no button hides it by itself";

    p->SetHideOnBgTapEnabled(true);
    app.pressBack();
    app.step();
    EXPECT_TRUE(p->IsHiding());
    // The popup is hiding but not yet destroyed, so its button can still be found and tapped; the
    // tap must add no report.
    tap(p, "Body/Buttons/Home");
    EXPECT_EQ(reported.size(), expected.size()) << "a hiding popup answers no more taps";
}

TEST_F(GamePopups, MessageWithTwoMessagesAndTwoButtonsBuildsThemInOrderAndEachAnswersOnce) {
    // A button closes the popup, so choosing the first and choosing the second each need a new
    // one. The counters are declared inside the loop and start at zero again.
    for (std::size_t chosen : {0u, 1u}) {
        int calls[2] = {0, 0};
        auto* p = controller->Create<game::MessagePopupVC>();
        std::vector<game::ButtonConfig> buttons;
        // The third argument asks for the video mark. The second button uses the constructor
        // without it and gets none.
        buttons.emplace_back("Next level", game::ButtonColor::Brown, true, [&] { ++calls[0]; });
        buttons.emplace_back("Keep guessing", game::ButtonColor::Orange, [&] { ++calls[1]; });
        p->Setup("", {"First", "Second"}, std::move(buttons), "", engine::TextAlign::Center)->Show();
        ASSERT_TRUE(settle(p));

        EXPECT_FALSE(shown(p, "Body/Title")) << "no title";
        EXPECT_FALSE(shown(p, "Body/Picture")) << "no picture";
        std::vector<engine::Label*> messages;
        // Labels come in the order of the tree, so this also checks that the messages stand in the
        // order given.
        p->messagesContainer->getComponentsInChildren(messages);
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0]->text(), "First");
        EXPECT_EQ(messages[1]->text(), "Second");
        for (auto* m : messages) EXPECT_EQ(m->align, engine::TextAlign::Center);

        std::vector<engine::Button*> shownButtons;
        p->buttonsContainer->getComponentsInChildren(shownButtons);
        // The lookup passes over inactive nodes, so a template button left visible would make this
        // three.
        ASSERT_EQ(shownButtons.size(), 2u) << "the template stays hidden";
        EXPECT_EQ(text(p, "Body/Buttons/Button0/Label"), "Next level");
        EXPECT_EQ(text(p, "Body/Buttons/Button1/Label"), "Keep guessing");
        // The background and the label colour are checked as a pair: white on brown, and brown on
        // orange.
        auto face = [&](int i) { return shownButtons[i]->node().getComponent<engine::Image>()->color; };
        auto ink = [&](int i) { return shownButtons[i]->node().find("Label")->getComponent<engine::Label>()->color; };
        EXPECT_EQ(face(0), p->brownColor);
        EXPECT_EQ(ink(0), engine::Color(1, 1, 1, 1));
        EXPECT_EQ(face(1), p->orangeColor);
        EXPECT_EQ(ink(1), p->brownColor);
        EXPECT_TRUE(shown(p, "Body/Buttons/Button0/AdImage")) << "the video mark";
        EXPECT_FALSE(shown(p, "Body/Buttons/Button1/AdImage"));

        std::string path = "Body/Buttons/Button" + std::to_string(chosen);
        tap(p, path);
        EXPECT_TRUE(p->IsHiding());
        // The second tap lands while the popup hides, so the counter below must still be 1. Unlike
        // the pause and level popups, this one closes itself after a button.
        tap(p, path);
        ASSERT_TRUE(gone(p));
        EXPECT_EQ(calls[chosen], 1);
        // With two buttons, 1 - chosen is the index of the other: 0 gives 1 and 1 gives 0.
        EXPECT_EQ(calls[1 - chosen], 0);
    }
}

TEST_F(GamePopups, MessageWithoutButtonsClosesByTheBackgroundOrTheBackKey) {
    for (bool byBackKey : {false, true}) {
        auto* p = controller->Create<game::MessagePopupVC>();
        // Without buttons there would be no other way out, so the popup can be closed at once,
        // with no call to SetHideOnBgTapEnabled.
        p->Setup("Title", {"Only message"}, {}, "", engine::TextAlign::Left)->Show();
        p->SetDarkBG();
        ASSERT_TRUE(settle(p));
        EXPECT_EQ(text(p, "Body/Title"), "Title");
        EXPECT_FALSE(shown(p, "Body/Buttons"));
        EXPECT_EQ(p->popupBg->color, engine::Color(0, 0, 0, 0.6666667f));
        if (byBackKey) {
            app.pressBack();
            app.step();
        } else {
            tapBackground();
        }
        EXPECT_TRUE(gone(p)) << (byBackKey ? "back key" : "background tap");
    }
}

TEST_F(GamePopups, MessagePictureComesAtItsNativeSize) {
    loadSpriteCatalogue();
    auto* p = controller->Create<game::MessagePopupVC>();
    p->Setup("", {"With a picture"}, {}, "ui/star_filled", engine::TextAlign::Center)->Show();
    ASSERT_TRUE(settle(p));
    // The picture is loaded by address and may come after the show animation, so a few more frames
    // are allowed.
    app.step(3);
    ASSERT_TRUE(shown(p, "Body/Picture"));
    EXPECT_EQ(p->messageImage->sprite, "ui/star_filled");
    // The node takes its size from the picture, 128 by 128, not from the template.
    EXPECT_EQ(p->messageImage->node().rectValue().sizeDelta, (engine::Vec2{128, 128}));
}

TEST_F(GamePopups, InfoPopupAndTheNoInternetNotice) {
    // Real strings are needed here: without them a key is returned as its own text, and the notice
    // could not be told from an unresolved key.
    auto* m = game::LocalizationManager::CreateObject(app.world().sceneRoot()).getComponent<game::LocalizationManager>();
    m->SwitchLanguage(game::SystemLanguage::English, nullptr);
    ASSERT_TRUE(app.stepUntil([m] { return m->IsInitialized(); }, 10));

    auto* info = controller->Create<game::InfoPopupVC>();
    EXPECT_EQ(info->Setup("Tap a word", {0, 120}), info);
    EXPECT_EQ(text(info, "Body/Message"), "Tap a word");
    EXPECT_EQ(info->bubbleOffset, (engine::Vec2{0, 120}));
    // The text can be changed before the popup is shown as well.
    info->UpdateMessage("Now a letter");
    EXPECT_EQ(text(info, "Body/Message"), "Now a letter");
    info->Show();
    ASSERT_TRUE(settle(info));
    tapBackground();
    EXPECT_FALSE(info->IsHiding()) << "closable only when its caller says so";
    controller->HideAllPopups();
    ASSERT_TRUE(gone(info));

    // This call sets the text, shows the popup and makes it closable, so there is no Show here and
    // the back key works straight away.
    auto* notice = game::InfoPopupVC::SetupNoInternetPopup(controller->Create<game::InfoPopupVC>());
    ASSERT_NE(notice, nullptr);
    std::string shownText = text(notice, "Body/Message");
    EXPECT_EQ(shownText, game::LocalizedText::T("kNoInternetMessage"));
    // The equality above would also hold if both sides returned the bare key; this line rules that
    // out.
    EXPECT_NE(shownText, "kNoInternetMessage");
    ASSERT_TRUE(settle(notice)) << "shown by the call";
    app.pressBack();
    app.step();
    EXPECT_TRUE(gone(notice));

    engine::Log::Capture log;
    // A null popup is passed back as null with one error logged, so a failed Create does not crash
    // the caller.
    EXPECT_EQ(game::InfoPopupVC::SetupNoInternetPopup(nullptr), nullptr);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
}

TEST_F(GamePopups, LanguageChooserMarksTheCurrentOneAndReportsEachNewChoiceOnce) {
    using game::SystemLanguage;
    std::vector<SystemLanguage> reported;
    // The cells follow this order, so Russian is cell 2 and Turkish is cell 3 in the checks below.
    const std::vector<SystemLanguage> languages{SystemLanguage::English, SystemLanguage::Spanish,
                                                SystemLanguage::Russian, SystemLanguage::Turkish};
    auto* p = controller->Create<game::LanguagePopupVC>();
    p->Setup(SystemLanguage::Russian, languages, [&](SystemLanguage l) { reported.push_back(l); })->Show();
    ASSERT_TRUE(settle(p));

    auto cells = p->Cells();
    ASSERT_EQ(cells.size(), 4u);
    // Reads the cells afresh at each call, giving one flag per cell; exactly one should be set.
    auto marked = [&] {
        std::vector<bool> out;
        for (auto* c : p->Cells()) out.push_back(c->Selected());
        return out;
    };
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(cells[3]->langImage->sprite, "flag_tr");
    // A language is named in its own words, whatever language the game is in, so that its speakers
    // can find it.
    EXPECT_EQ(cells[3]->languageLabel->text(), "Türkçe");
    EXPECT_EQ(cells[2]->bgImage->color, cells[2]->selectedColor);
    EXPECT_EQ(cells[0]->languageLabel->color, cells[0]->deselectedColorLabel);

    app.tap(cells[2]->node());
    EXPECT_TRUE(reported.empty()) << "the marked cell changes nothing";
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, true, false}));

    // The popup moves the mark by itself as it reports: Spanish gains it and Russian goes back to
    // the unselected colour, with no help from the caller.
    app.tap(cells[1]->node());
    EXPECT_EQ(reported, std::vector<SystemLanguage>{SystemLanguage::Spanish});
    EXPECT_EQ(marked(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(cells[2]->bgImage->color, cells[2]->deselectedColor);
    EXPECT_FALSE(p->IsHiding()) << "stays open after a choice";

    tap(p, "Body/Close");
    EXPECT_TRUE(p->IsHiding());
    // The cells still exist during the hide animation, and a tap on them must not change the
    // language any more.
    app.tap(cells[0]->node());
    EXPECT_EQ(reported.size(), 1u) << "no choice while it hides";
    EXPECT_TRUE(gone(p));
}

TEST_F(GamePopups, LanguageChooserWithoutLanguagesShowsNoList) {
    engine::Log::Capture log;
    auto* p = controller->Create<game::LanguagePopupVC>();
    // An empty list and an empty callback are both accepted: the popup opens, hides its list, logs
    // no error and closes by the background.
    p->Setup(game::SystemLanguage::English, {}, {})->Show();
    ASSERT_TRUE(settle(p));
    EXPECT_TRUE(p->Cells().empty());
    EXPECT_FALSE(shown(p, "Body/List"));
    tapBackground();
    EXPECT_TRUE(gone(p));
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(GamePopups, SignInReportsItsButtonsAndShowsTheStatesItsCallerAsksFor) {
    using Btn = game::SignInPopupVC::BtnType;
    using State = game::SignInPopupVC::State;
    std::vector<Btn> reported;
    auto* p = controller->Create<game::SignInPopupVC>();
    // Without strings the key is its own text: every placeholder in it gets the service's name.
    p->idleMessageKey = "Use %s, then %s.";
    p->Setup([&](Btn b) { reported.push_back(b); })->Show();
    ASSERT_TRUE(settle(p));
    EXPECT_EQ(p->CurrentState(), State::Idle);
    EXPECT_EQ(text(p, "Body/Message"), "Use Letterbloom, then Letterbloom.");
    tapBackground();
    app.pressBack();
    app.step();
    EXPECT_FALSE(p->IsHiding()) << "neither the background nor the back key closes it";

    tap(p, "Body/SignIn");
    EXPECT_EQ(reported, std::vector<Btn>{Btn::SignIn});
    EXPECT_FALSE(p->IsHiding());

    p->ShowSignInState(State::SigningIn);
    EXPECT_FALSE(p->signInBtn->interactable);
    EXPECT_TRUE(shown(p, "Body/Spinner"));
    EXPECT_FALSE(shown(p, "Body/Message"));
    EXPECT_FLOAT_EQ(p->spinnerImage->rectValue().localRotation, 0);
    // 15 frames are 0.25 s, and at 180 degrees a second that makes about 45, the middle of the
    // range allowed below.
    app.step(15);
    float turned = p->spinnerImage->rectValue().localRotation;
    EXPECT_GT(turned, 30) << "half a turn a second";
    EXPECT_LT(turned, 60);
    // The button is not interactable in this state, so the tap never reaches the callback.
    tap(p, "Body/SignIn");
    EXPECT_EQ(reported.size(), 1u) << "no second sign-in while one runs";

    p->ShowSignInState(State::NetworkError);
    // Leaving the signing-in state must end the rotation tween, or it would go on turning a hidden
    // picture.
    EXPECT_FALSE(engine::tweens().isTweening(*p->spinnerImage.get()));
    EXPECT_TRUE(p->signInBtn->interactable);
    EXPECT_FALSE(shown(p, "Body/Spinner"));
    // No strings are loaded in this test, so the key itself appears and shows which message was
    // chosen.
    EXPECT_EQ(text(p, "Body/Message"), "kSignInError");

    tap(p, "Body/Cancel");
    EXPECT_EQ(reported, (std::vector<Btn>{Btn::SignIn, Btn::Cancel}));
    EXPECT_TRUE(p->IsHiding()) << "cancel closes it";
    EXPECT_TRUE(gone(p));
}

TEST_F(GamePopups, PopupsPlayTheirSoundsThroughTheSoundManager) {
    game::SoundsManager::Create(app.world().persistentRoot());
    app.step();
    // Looks for an audio source that is playing the first clip of the named sound. A missing
    // config or one without clips gives false, which also keeps front() off an empty list.
    auto playing = [](const char* sound) {
        auto config = game::SoundConfig::Load(sound);
        if (!config || config->audioClips.empty()) return false;
        for (engine::AudioSource* s : game::SoundsManager::Instance()->AudioSources())
            if (s->isPlaying() && s->clip() == config->audioClips.front()) return true;
        return false;
    };
    auto* p = controller->Create<game::LevelCompletePopupVC>();
    p->Setup(1, false, {})->Show();
    // Checked right after Show, without stepping, because a short sound could be over once the
    // popup has settled.
    EXPECT_TRUE(playing(game::SoundNames::kPopupOpen));
    ASSERT_TRUE(settle(p));
    tap(p, "Body/Buttons/Further");
    EXPECT_TRUE(playing(game::SoundNames::kButtonClick));
}

TEST(SparkleEffect, EmitsUpToItsLimitAndEveryParticleFinishes) {
    TestApp app;
    Node& n = app.world().sceneRoot().addChild("Effect");
    auto& e = n.addComponent<game::SparkleEffect>();
    e.maxParticles = 6;
    // The burst asks for 10 with a limit of 6, so 6 are alive at once and 4 are left out.
    e.burst = 10;
    e.rate = 30;
    e.duration = 0.5f;
    e.lifetime = {0.2f, 0.3f};
    e.Play();
    EXPECT_EQ(e.AliveCount(), 6) << "never more than its limit";
    EXPECT_EQ(n.childCount(), 6u);
    // Particles fly over the buttons; as raycast targets they would catch the player's taps.
    for (auto& c : n.children()) EXPECT_FALSE(c->getComponent<engine::Image>()->raycastTarget);
    app.step(60);  // emission over at 0.5 s, the last particles out by 0.8 s
    EXPECT_FALSE(e.IsPlaying());
    EXPECT_EQ(n.childCount(), 6u) << "particles are reused, not made anew";

    e.looping = true;
    e.Play();
    // 120 frames are two seconds, four times the duration, so only looping can keep it emitting.
    app.step(120);
    EXPECT_TRUE(e.IsEmitting()) << "a looping effect emits until stopped";
    EXPECT_GT(e.AliveCount(), 0);
    e.Stop();
    // Stop ends the emission and the flying particles live out their time. 30 frames are 0.5 s,
    // longer than the longest lifetime of 0.3 s.
    app.step(30);
    EXPECT_FALSE(e.IsPlaying());
}

TEST(SparkleEffect, LeavesTheGamesSharedRandomSequenceAlone) {
    TestApp app;
    engine::Random::shared().seed(42);
    const float first = engine::Random::shared().value();
    // Seeding again puts the sequence back to its start, so the next shared draw must equal the
    // value just taken. A single draw by the effect in between would shift it and fail the check.
    engine::Random::shared().seed(42);
    auto& e = app.world().sceneRoot().addChild("Effect").addComponent<game::SparkleEffect>();
    game::SparkleEffect::Confetti(e);
    e.Play();
    app.step(10);
    EXPECT_EQ(engine::Random::shared().value(), first) << "shuffles must not depend on how many sparkles flew";
}

} // namespace
