#include "engine/World.h"
#include "engine/node/Node.h"
#include "engine/routine/Routine.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Routine;
using testing_support::TestApp;

namespace {

struct Recorder {
    std::vector<std::string> events;
    // Stamps each event with the current frame, so one string comparison checks both order and
    // timing, as in "inner-end@3".
    void add(const std::string& s) { events.push_back(s + "@" + std::to_string(engine::time().frameCount())); }
};

// The recorder is held by reference across suspensions, so it must outlive the routine. With
// waitFrames 0 the loop suspends nowhere.
Routine inner(Recorder& r, int waitFrames) {
    r.add("inner-begin");
    for (int i = 0; i < waitFrames; ++i) co_await engine::nextFrame();
    r.add("inner-end");
}

Routine outer(Recorder& r, int waitFrames) {
    r.add("outer-begin");
    Routine child = inner(r, waitFrames);
    co_await std::move(child);
    r.add("outer-after");
    co_await engine::nextFrame();
    r.add("outer-end");
}

// Adds nothing to Behaviour; it gives the ownership test a concrete component to start routines
// on.
class Owner : public engine::Behaviour {};

} // namespace

TEST(Routine, ResumeOrderAndChildCompletionFrame) {
    TestApp app;
    Recorder r;
    app.step();  // frame 1
    auto h = engine::scheduler().start(outer(r, 2));
    EXPECT_TRUE(h);
    // Runs frames 2 to 5, one more than the last expected event needs, so the routine has surely
    // ended when the handle is checked.
    app.step(4);
    // Started outside a frame at frame 1; the inner one waits two frames and the outer one
    // resumes in the very frame the inner one completes.
    std::vector<std::string> want{"outer-begin@1", "inner-begin@1", "inner-end@3", "outer-after@3", "outer-end@4"};
    EXPECT_EQ(r.events, want);
    EXPECT_FALSE(engine::scheduler().running(h));
    EXPECT_EQ(engine::detail::RoutinePromise::liveCount(), 0u);
}

TEST(Routine, StepsThatCompleteAtOnceTakeNoFrame) {
    TestApp app;
    Recorder r;
    app.step();
    // The recorder comes in as a parameter, not a capture: captures live in the lambda object, not
    // in the coroutine frame, and would dangle if the lambda died first.
    auto body = [](Recorder& rec) -> Routine {
        Routine none = inner(rec, 0);
        co_await std::move(none);               // never waits
        auto already = engine::until([] { return true; });
        co_await already;                       // holds at once
        co_await engine::seconds(0.0f);         // no time to wait
        Routine empty = engine::completed();
        co_await std::move(empty);
        rec.add("done");
    };
    auto h = engine::scheduler().start(body(r));
    EXPECT_FALSE(h) << "a routine that never waits completes inside start()";
    ASSERT_FALSE(r.events.empty());
    EXPECT_EQ(r.events.back(), "done@1");
}

TEST(Routine, SecondsFollowScaledTime) {
    // Table: time scale -> frames needed for 0.5 s at 0.02 s per frame.
    struct Case { float scale; int frames; };
    for (Case c : {Case{1.0f, 25}, Case{0.5f, 50}, Case{2.0f, 13}}) {
        TestApp app(0.02);
        app.step();
        engine::time().setTimeScale(c.scale);
        bool done = false;
        auto body = [](bool& d) -> Routine {
            co_await engine::seconds(0.5f);
            d = true;
        };
        EXPECT_TRUE(engine::scheduler().start(body(done)));
        int frames = 0;
        while (!done && frames < 500) {
            app.step();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << "time scale " << c.scale;
    }
}

TEST(Routine, RealtimeSecondsIgnoreTimeScale) {
    TestApp app(0.02);
    app.step();
    engine::time().setTimeScale(0.0f);
    bool done = false;
    auto body = [](bool& d) -> Routine {
        co_await engine::realtimeSeconds(0.1f);
        d = true;
    };
    EXPECT_TRUE(engine::scheduler().start(body(done)));
    app.step(5);
    EXPECT_TRUE(done);
}

TEST(Routine, StoppingAParentDestroysTheChildAndNeverResumes) {
    TestApp app;
    Recorder r;
    app.step();
    auto h = engine::scheduler().start(outer(r, 100));
    app.step(2);
    EXPECT_EQ(engine::detail::RoutinePromise::liveCount(), 2u);
    engine::scheduler().stop(h);
    // Checked before any further step: stopping from outside destroys parent and child at once.
    EXPECT_EQ(engine::detail::RoutinePromise::liveCount(), 0u);
    app.step(200);
    EXPECT_EQ(r.events.size(), 2u);  // only the two beginnings
}

TEST(Routine, AStopFromInsideTheRoutineTakesEffectWhenItSuspends) {
    TestApp app;
    app.step();
    int steps = 0;
    engine::RoutineHandle self;
    auto body = [](int& s, engine::RoutineHandle& me) -> Routine {
        for (;;) {
            ++s;
            if (s == 3) engine::scheduler().stop(me);
            co_await engine::nextFrame();
        }
    };
    // The body takes self by reference because its first pass runs inside start(), before the
    // handle is assigned. By the third pass, two frames later, self is set.
    self = engine::scheduler().start(body(steps, self));
    app.step(10);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(engine::detail::RoutinePromise::liveCount(), 0u);
}

TEST(Routine, OwnedRoutinesDieWithTheirOwnerAndWhenItGoesInactive) {
    TestApp app;
    app.step();
    engine::Node& n = app.world().sceneRoot().addChild("owner");
    auto& owner = n.addComponent<Owner>();
    int ticks = 0;
    auto body = [](int& t) -> Routine {
        for (;;) {
            ++t;
            co_await engine::nextFrame();
        }
    };
    owner.startRoutine(body(ticks));
    app.step(3);
    // One tick inside startRoutine plus one in each of three frames.
    EXPECT_EQ(ticks, 4);
    n.setActive(false);  // the engine stops an object's routines when it goes inactive
    app.step(3);
    EXPECT_EQ(ticks, 4);
    n.setActive(true);
    owner.startRoutine(body(ticks));
    n.destroy();  // removed at the end of the frame: the routine still runs in this one
    app.step(3);
    // One tick at the start and one in the last frame of the node. A first routine revived by
    // setActive(true) would have made it 7.
    EXPECT_EQ(ticks, 6);
    EXPECT_EQ(engine::detail::RoutinePromise::liveCount(), 0u);
    EXPECT_EQ(app.world().scheduler().activeCount(), 0u);
}

TEST(Routine, EndOfFrameRunsAfterLateUpdateInTheSameFrame) {
    TestApp app;
    app.step();
    std::vector<std::int64_t> frames;
    auto body = [](std::vector<std::int64_t>& f) -> Routine {
        co_await engine::endOfFrame();
        f.push_back(engine::time().frameCount());
        co_await engine::endOfFrame();
        f.push_back(engine::time().frameCount());
    };
    EXPECT_TRUE(engine::scheduler().start(body(frames)));
    app.step(3);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{2, 3}));
}

namespace {
// Starts a routine from its destructor, as a frame's locals may when the frame is destroyed.
struct StartsOnDestruction {
    int* started;
    std::vector<engine::RoutineHandle>* handles;
    ~StartsOnDestruction() {
        auto body = [](int& s) -> Routine {
            ++s;
            co_await engine::nextFrame();
            ++s;
        };
        if (engine::World::exists()) handles->push_back(engine::scheduler().start(body(*started)));
    }
};

Routine holdsGuard(int& started, std::vector<engine::RoutineHandle>& handles) {
    StartsOnDestruction guard{&started, &handles};
    for (;;) co_await engine::nextFrame();
}
} // namespace

// Stopping or destroying routines runs their frames' destructors, which may start routines:
// the scheduler's lists grow under the stop.
TEST(Routine, RoutinesStartedWhileOthersAreDestroyedAreSound) {
    int started = 0;
    std::vector<engine::RoutineHandle> handles;
    {
        TestApp app;
        app.step();
        engine::Node& n = app.world().sceneRoot().addChild("owner");
        auto& owner = n.addComponent<Owner>();
        for (int i = 0; i < 40; ++i) owner.startRoutine(holdsGuard(started, handles));
        app.step();
        n.destroy();  // stops the owner's routines at the end of the frame, outside any pass
        app.step();
        EXPECT_EQ(started, 40);
        app.step();
        EXPECT_EQ(started, 80) << "routines started from a dying frame run as any other";

        auto h = engine::scheduler().start(holdsGuard(started, handles));
        engine::scheduler().stop(h);
        EXPECT_EQ(started, 81);
        app.step();
        EXPECT_EQ(started, 82);
        // Left running at the world's end: their destructors' starts are refused.
        for (int i = 0; i < 10; ++i) handles.push_back(engine::scheduler().start(holdsGuard(started, handles)));
    }
    EXPECT_EQ(started, 82);
    EXPECT_EQ(engine::detail::RoutinePromise::liveCount(), 0u);
}
