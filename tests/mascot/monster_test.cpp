// The mascot button and its animation controller: which requests run, what a joy jump and a
// face leave behind, hiding, the long-time-without-a-tap event and the idle clips.
#include "engine/World.h"
#include "engine/node/Button.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "mascot/Animator.h"
#include "mascot/MascotPrefabs.h"
#include "mascot/MonsterAC.h"
#include "mascot/MonsterBtnVC.h"
#include "mascot/MascotTestScene.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using engine::Node;
using game::Animator;
using game::MascotPrefabs;
using game::MonsterAC;
using game::MonsterBtnVC;
using testing_support::TestApp;
using Type = MonsterAC::AnimationType;

// Drives the mascot button through simulated frames and checks what each request shows, reports
// and leaves behind. SetUp configures the button, caches its controller and picture, then steps
// two frames so that tests start from a settled idle state. Tests hand record() to PlayAnimation;
// it appends the finished type to ended, so the content and order of that vector tell which
// requests really completed. Frames advance only through app.step or runToEnd, so a check placed
// before the next step proves that the effect happened inside the call itself.
struct MonsterFixture : ::testing::Test {
    TestApp app;
    mascot_test::Scene scene{app};
    MonsterBtnVC* btn = nullptr;
    MonsterAC* ac = nullptr;
    Node* monster = nullptr;
    std::vector<Type> ended;

    void SetUp() override {
        btn = &scene.monster();
        // Both limits are set before Setup. A hundred seconds is far beyond the ten that runToEnd
        // may take at 60 frames a second.
        btn->minIdleAnimationInterval = 100;  // no idle clip unless a test asks
        btn->maxIdleAnimationInterval = 100;
        btn->Setup(&scene.animations());
        ac = btn->GetMonsterAC();
        monster = btn->MonsterImg();
        app.step(2);
    }
    MonsterAC::AnimationCallback record() {
        return [this](Type t) { ended.push_back(t); };
    }
    std::string faceSprite() const { return btn->MonsterPicture()->sprite; }
    bool interactable() const { return btn->MonsterButton()->interactable; }
    // Ten seconds at 60 frames a second is the limit. A failed ASSERT here leaves only this
    // helper, so the calling test still goes on to its own checks.
    void runToEnd() { ASSERT_TRUE(app.stepUntil([&] { return !ac->IsPlaying(); }, 600)); }
};

TEST_F(MonsterFixture, AJoyJumpRisesLandsAndPutsEverythingBack) {
    const engine::Vec2 rest = monster->worldPosition();
    btn->PlayAnimation(Type::Good, record());
    EXPECT_TRUE(btn->IsPlaying());
    EXPECT_FALSE(interactable()) << "no second word while the monster jumps";
    float highest = rest.y;
    std::string shownFace;
    // At most one second is sampled, and less if the callback comes first. The loop keeps the
    // highest point and the first face that is not the idle one, since both are gone once the jump
    // ends.
    for (int i = 0; i < 60 && ended.empty(); ++i) {
        app.step();
        highest = std::max(highest, monster->worldPosition().y);
        if (shownFace.empty() && faceSprite() != MascotPrefabs::kFaceIdle) shownFace = faceSprite();
    }
    EXPECT_EQ(shownFace, MascotPrefabs::kFaceJoy);
    // The height is read once a frame, so the true peak may fall between two samples. The tenth
    // allows for that: a distance of 100 needs a sample more than 90 above rest.
    EXPECT_GT(highest, rest.y + ac->moveUpDistance * 0.9f);
    runToEnd();
    ASSERT_EQ(ended, std::vector<Type>{Type::Good});
    EXPECT_EQ(monster->worldPosition(), rest);
    // Back to breathing, a few hundredths either side of the rest scale.
    EXPECT_NEAR(monster->rectValue().localScale.y, 1.0f, 0.04f);
    EXPECT_EQ(btn->ShadowImg()->rectValue().localScale, (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(faceSprite(), MascotPrefabs::kFaceIdle);
    EXPECT_TRUE(interactable());
    EXPECT_TRUE(ac->animator->enabled());
    EXPECT_EQ(ac->CurrentAnimationType(), Type::Idle);
}

// Which second request runs while a first one is running.
TEST_F(MonsterFixture, AJoyJumpCutsAFaceShortButNothingCutsAJoyJump) {
    // One row is a pair of requests. With framesBetween at 0 both are made before any frame runs.
    struct Case {
        Type first, second;
        int framesBetween;
        std::vector<Type> endedAfter;  // callbacks called, in order
        const char* why;
    };
    // Both requests of a row carry a callback, yet endedAfter holds a single type: the losing
    // request must stay silent, whether it was interrupted or dropped.
    const Case cases[] = {
        {Type::Fail, Type::Good, 10, {Type::Good}, "the jump interrupts the face; the face's callback is not called"},
        {Type::Good, Type::Fail, 10, {Type::Good}, "a face during a jump is dropped"},
        {Type::Good, Type::Good, 10, {Type::Good}, "never a second joy jump"},
        {Type::Good, Type::Fail, 0, {Type::Good}, "a face asked in the jump's own frame is dropped too"},
        {Type::Fail, Type::Fail, 10, {Type::Fail}, "a second face waits for nothing: dropped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // All rows share one fixture, so the record is emptied here, and each row has to end in
        // Idle for the next to start cleanly.
        ended.clear();
        btn->PlayAnimation(c.first, record());
        app.step(c.framesBetween);
        btn->PlayAnimation(c.second, record());
        // Only in this pairing does a running face have to give way. Three frames let the jump put
        // its own face on before it is read.
        if (c.second == Type::Good && c.first == Type::Fail) {
            app.step(3);
            EXPECT_EQ(faceSprite(), MascotPrefabs::kFaceJoy);
        }
        runToEnd();
        // Two more frames give a late callback of the losing request the chance to show up in
        // ended.
        app.step(2);
        EXPECT_EQ(ended, c.endedAfter);
        EXPECT_EQ(ac->CurrentAnimationType(), Type::Idle);
        EXPECT_TRUE(interactable());
    }
}

TEST_F(MonsterFixture, AHiddenMonsterIgnoresEveryRequest) {
    btn->SetActive(false);
    EXPECT_FALSE(monster->activeSelf());
    EXPECT_FALSE(btn->ShadowImg()->activeSelf());
    for (Type t : {Type::Good, Type::Fail, Type::Idle}) btn->PlayAnimation(t, record());
    // More than three seconds pass, so a request that was merely postponed would be noticed.
    app.step(200);
    EXPECT_TRUE(ended.empty());
    EXPECT_FALSE(btn->IsPlaying());
    btn->SetActive(true);
    app.step();
    // Only this request may be answered. Had the ones made while hidden been stored, ended would
    // hold more than the single Fail.
    btn->PlayAnimation(Type::Fail, record());
    runToEnd();
    EXPECT_EQ(ended, std::vector<Type>{Type::Fail});
}

TEST_F(MonsterFixture, HidingMidJumpStopsItAtOnceAndRestoresTheDefaults) {
    const engine::Vec2 restAnchored = monster->anchoredPosition();
    btn->PlayAnimation(Type::Good, record());
    app.step(20);  // in the air
    // Makes sure the monster has left its rest position; otherwise the comparisons after hiding
    // would pass without proving anything.
    ASSERT_NE(monster->anchoredPosition(), restAnchored);
    btn->SetActive(false);
    // No frame is stepped between hiding and these checks, so SetActive itself has to restore
    // position, scales, face and button.
    EXPECT_EQ(monster->anchoredPosition(), restAnchored);
    EXPECT_EQ(monster->rectValue().localScale, (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(btn->ShadowImg()->rectValue().localScale, (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(faceSprite(), MascotPrefabs::kFaceIdle);
    EXPECT_TRUE(interactable());
    EXPECT_FALSE(btn->IsPlaying());
    app.step(200);
    EXPECT_TRUE(ended.empty()) << "a stopped sequence does not report an end";
    EXPECT_EQ(monster->anchoredPosition(), restAnchored) << "no tween of the jump runs on";
    btn->SetActive(true);
    app.step(2);
    EXPECT_EQ(ac->animator->CurrentState(), "Idle");
}

TEST_F(MonsterFixture, TapsKeepTheLongTimeWithoutATapEventFromFiringAndSilenceFiresItEachPeriod) {
    int fired = 0;
    engine::ScopedConnection c = btn->IHaventBeenTapedForALongTime.connect([&fired] { ++fired; });
    btn->delayForInvokeEventIHaventBeenTapedForALongTime = 1.0f;
    // Restarted after the delay is changed, so that the one second wait is counted from here.
    btn->RestartWaitingForCallEventIHaventBeenTapedForALongTime();
    // Six rounds of half a second make three seconds, enough for several events if the taps did
    // not restart the wait. No silence lasts longer than 30 of the 60 frames needed.
    for (int i = 0; i < 6; ++i) {
        app.step(30);  // half a period, then a tap on the monster
        app.tap(btn->node());
        // A tap submits a word in the game; here it only restarts the wait. Let a face end so
        // the button stays tappable.
    }
    EXPECT_EQ(fired, 0);
    // Counted from the last tap, the event is due after 60 and 120 frames and next after 180.
    // Stopping at 150 keeps a frame of rounding from changing the count.
    app.step(150);  // 2.5 periods of silence
    EXPECT_EQ(fired, 2);
}

TEST_F(MonsterFixture, AnIdleClipIsAskedForEveryIntervalAndPlaysThroughTheAnimator) {
    btn->minIdleAnimationInterval = 0.5f;
    btn->maxIdleAnimationInterval = 0.5f;
    btn->Setup(&scene.animations());  // again: one timer, not two
    EXPECT_GE(btn->IdleInterval(), 0.5f);
    // With both limits at 0.5 the accepted interval still reaches 1.5, a full second above the
    // configured maximum.
    EXPECT_LE(btn->IdleInterval(), 1.5f);
    Animator& anim = *ac->animator;
    std::vector<std::string> entered;
    std::string last = anim.CurrentState();
    for (int i = 0; i < 60 * 6; ++i) {
        app.step();
        // Only changes of state count, and a return to Idle updates last without being recorded.
        // The sequence wave, Idle, wave therefore gives two entries.
        if (anim.CurrentState() != last) {
            last = anim.CurrentState();
            if (last != "Idle") entered.push_back(last);
        }
    }
    const auto triggers = MascotPrefabs::IdleTriggers();
    for (auto& s : entered) EXPECT_NE(std::find(triggers.begin(), triggers.end(), s), triggers.end()) << s;
    // 6 s with an interval of 0.5 to 1.5 s, each clip shorter than 2.3 s.
    EXPECT_GE(entered.size(), 3u);
    // Six seconds divided by the shortest interval of 0.5 s gives twelve.
    EXPECT_LE(entered.size(), 12u);
    // Setup has run twice by now. A timer already marked for destruction may still be among the
    // children, so it is not counted.
    std::vector<Node*> timers;
    for (auto& child : app.world().sceneRoot().children())
        if (child->name() == "MonsterIdleTimer" && !child->destroyRequested()) timers.push_back(child.get());
    EXPECT_EQ(timers.size(), 1u);
}

TEST_F(MonsterFixture, TheAnimatorKeepsATriggerUntilItsStateCanTakeItAndResetsFromAnyState) {
    Animator& anim = *ac->animator;
    Node* arm = anim.Part("ArmRight");
    // Taken before any trigger is set; the wave and the switching off at the end are both measured
    // against it.
    const float armRest = arm->rectValue().localRotation;
    anim.SetTrigger("wave");
    app.step(10);
    EXPECT_EQ(anim.CurrentState(), "wave");
    EXPECT_NE(arm->rectValue().localRotation, armRest);
    anim.SetTrigger("blink");  // no transition from "wave": kept
    app.step(10);
    EXPECT_EQ(anim.CurrentState(), "wave");
    EXPECT_TRUE(anim.IsTriggerSet("blink"));
    ASSERT_TRUE(app.stepUntil([&] { return anim.CurrentState() == "blink"; }, 200)) << "taken once back in Idle";
    EXPECT_FALSE(anim.IsTriggerSet("blink"));

    anim.SetTrigger("look");
    ASSERT_TRUE(app.stepUntil([&] { return anim.CurrentState() == "look"; }, 100));
    app.step(5);
    EXPECT_TRUE(anim.Part("PupilLeft")->activeSelf());
    // Unlike "blink" during "wave", this trigger is taken in the middle of a clip, and a single
    // frame is enough.
    anim.SetTrigger(MonsterAC::resetTrigger);
    app.step();
    EXPECT_EQ(anim.CurrentState(), "Idle");
    EXPECT_FALSE(anim.Part("PupilLeft")->activeSelf()) << "the rest pose is back";
    EXPECT_EQ(faceSprite(), MascotPrefabs::kFaceIdle);

    // Switched off mid-clip: the parts go back and stay.
    anim.SetTrigger("wave");
    app.step(10);
    anim.setEnabled(false);
    // Checked before any frame runs: disabling has to restore the pose itself. The 60 frames after
    // it show that the interrupted clip no longer moves the arm.
    EXPECT_EQ(arm->rectValue().localRotation, armRest);
    app.step(60);
    EXPECT_EQ(arm->rectValue().localRotation, armRest);
}

} // namespace
