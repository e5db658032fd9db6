/*
 * Drives tweens with hand-fed time steps and checks both the numbers they write and the order in
 * which their callbacks fire. The TweenCore tests share the fixture's value, which the tweens read
 * and write, and its calls log, which Record fills. A test that reuses them must first reset them
 * and end the tweens still writing. Start values are read when a tween starts, not when it is
 * made, so value is set before the tick. The TweenClock tests run a world at 60 frames per second
 * instead, to check game, real and physics time.
 */
#include "engine/tween/TweenService.h"

#include "TweenFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace engine;
using tweentest::Tolerance;
using Strings = std::vector<std::string>;

struct TweenCore : tweentest::TweenFixture {};

TEST_F(TweenCore, RunsToItsEndWithCallbacksInOrderAndDies) {
    Tween tween = FloatTo(10, 1);
    Record(tween);
    EXPECT_EQ(value, 0) << "creation writes nothing";
    Tick(0.5f);
    EXPECT_NEAR(value, 5, Tolerance);
    EXPECT_TRUE(tween.isPlaying());
    // The second half lands on the end of the second, so the next check asks for exactly 10,
    // without a tolerance. The log then shows one update per tick, and the step and complete after
    // the last write.
    Tick(0.5f);
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(tween.isActive());
    EXPECT_EQ(calls, (Strings{"start", "update", "update", "step", "complete", "kill"}));
}

TEST_F(TweenCore, TheServiceDefaultEaseIsOutQuad) {
    Tween byDefault = tweens.To<float>([this] { return value; }, [this](float v) { value = v; }, 100, 1);
    Tick(0.5f);
    // Out-quad is 1 - (1 - t)^2, so halfway it gives 1 - 0.25 = 0.75 of the way to 100.
    EXPECT_NEAR(value, 75, Tolerance);
    // Without this kill the first tween would still be writing to value beside the second one
    // below.
    byDefault.Kill();

    tweens.defaultEase = Ease::Linear;
    value = 0;
    tweens.To<float>([this] { return value; }, [this](float v) { value = v; }, 100, 1);
    Tick(0.5f);
    EXPECT_NEAR(value, 50, Tolerance);
}

TEST_F(TweenCore, StartValueIsReadWhenTheDelayEnds) {
    Tween tween = FloatTo(10, 1).SetDelay(0.5f);
    Record(tween);
    Tick(0.25f);
    // Changed while the delay still runs, to tell the two possible start values apart: a start
    // read at creation would give 2.5 at the end of this test, not 5.5.
    value = 4;
    Tick(0.25f);
    EXPECT_TRUE(calls.empty()) << "no write and no start while the delay runs, and 0.5 is not past 0.5";
    EXPECT_EQ(value, 4);
    Tick(0.25f);
    EXPECT_EQ(calls, (Strings{"start", "update"}));
    EXPECT_NEAR(value, 5.5f, Tolerance) << "the excess of the delay is played: 4 + 6 * .25";
}

TEST_F(TweenCore, ADelayEndingMidTickPlaysOnlyTheRestOfTheTick) {
    struct Case {
        const char* name;
        float delay, timeScale, duration;
        int loops;
        std::vector<float> ticks, values;
        int steps;
    };
    // Expected values are 10 times the played share after the delay. Plain: 0.5 - 0.3 = 0.2 s
    // gives 2. At scale 2 each 0.1 tick counts 0.2, so the second leaves 0.4 - 0.3 = 0.1 and gives
    // 1. Across the loop: 1.0 - 0.3 = 0.7 s is one cycle of 0.5 plus 0.2, and 0.2 / 0.5 gives 4
    // with one step fired.
    const Case cases[] = {
        {"plain", 0.3f, 1, 1, 1, {0.25f, 0.25f, 0.25f}, {0, 2, 4.5f}, 0},
        {"on the tween's clock", 0.3f, 2, 1, 1, {0.1f, 0.1f, 0.1f}, {0, 1, 3}, 0},
        {"across a loop boundary", 0.3f, 1, 0.5f, 2, {0.25f, 0.75f, 0.1f}, {0, 4, 6}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0;
        calls.clear();
        Tween tween = FloatTo(10, c.duration).SetDelay(c.delay).SetTimeScale(c.timeScale).SetLoops(c.loops);
        Record(tween);
        for (std::size_t i = 0; i < c.ticks.size(); ++i) {
            Tick(c.ticks[i]);
            EXPECT_NEAR(value, c.values[i], Tolerance) << "after tick " << i + 1;
        }
        EXPECT_EQ(Count("start"), 1);
        EXPECT_EQ(Count("step"), c.steps);
        // No case plays to its end, so its tween has to go before the next one uses value.
        tween.Kill();
    }
}

// One row of the loop table. Entry i of values is expected after tick i, while steps and completes
// are totals over the whole run. The ease comes last so that linear rows can leave it out.
struct LoopCase {
    int loops;
    LoopType type;
    std::vector<float> ticks;
    std::vector<float> values;
    int steps;
    int completes;
    Ease ease = Ease::Linear;
};

TEST_F(TweenCore, LoopsRestartAndYoyo) {
    // A tick that lands exactly on a boundary shows the end of the finished cycle, not the start
    // of the next: the endless row reads 10 at 1.0 s and 2.5 at 1.25 s. In the yoyo of three, 1.5
    // s is halfway back (5), 2.25 s is a quarter into the third, forward cycle (2.5), and 3.25 s
    // is past the end (10).
    const LoopCase cases[] = {
        {3, LoopType::Restart, {1.25f}, {2.5f}, 1, 0},
        {3, LoopType::Restart, {1.25f, 2}, {2.5f, 10}, 3, 1},
        {3, LoopType::Yoyo, {1.5f, 0.75f, 1}, {5, 2.5f, 10}, 3, 1},
        {2, LoopType::Yoyo, {2}, {0}, 2, 1},
        {-1, LoopType::Restart, {0.5f, 0.5f, 0.25f}, {5, 10, 2.5f}, 1, 0},
        {2, LoopType::Restart, {2.5f}, {10}, 2, 1},
        // A backward cycle reverses the eased curve in time: out-quad at .75, not 10 - out-quad(.25).
        {2, LoopType::Yoyo, {1.25f}, {9.375f}, 1, 0, Ease::OutQuad},
        // 0 loops play once; anything below -1 loops forever.
        {0, LoopType::Restart, {1}, {10}, 1, 1},
        {-5, LoopType::Restart, {1, 1, 0.5f}, {10, 10, 5}, 2, 0},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loops << " loops, type " << static_cast<int>(c.type));
        value = 0;
        calls.clear();
        Tween tween = FloatTo(10, 1).SetLoops(c.loops, c.type).SetEase(c.ease);
        Record(tween);
        for (std::size_t i = 0; i < c.ticks.size(); ++i) {
            Tick(c.ticks[i]);
            EXPECT_NEAR(value, c.values[i], Tolerance) << "after tick " << i;
        }
        EXPECT_EQ(Count("step"), c.steps);
        EXPECT_EQ(Count("complete"), c.completes);
        tween.Kill();
    }
}

TEST_F(TweenCore, ATickOverSeveralCyclesFiresEveryStepInOrder) {
    Tween tween = FloatTo(10, 1).SetLoops(2);
    Record(tween);
    // The tick overshoots the 2 s total. The value is written once for the whole tick, hence a
    // single update, but each finished cycle still gets its own step.
    Tick(2.5f);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(calls, (Strings{"start", "update", "step", "step", "complete", "kill"}));
}

TEST_F(TweenCore, ZeroDurationCompletesOnItsFirstTickWithEveryCallback) {
    // Even with no length to play, the tween waits for a tick before it writes, and both loops
    // report their step.
    Tween tween = FloatTo(10, 0).SetLoops(2);
    Record(tween);
    EXPECT_EQ(value, 0);
    Tick(0.1f);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(calls, (Strings{"start", "update", "step", "step", "complete", "kill"}));
}

TEST_F(TweenCore, SpeedBasedDurationFollowsTheChangeAtStartup) {
    value = 2;
    // With SetSpeedBased the second argument is a speed in units per second. The length depends on
    // the start value, so it is known only at startup: 8 units at 4 per second take 2 s, and 1 s
    // moves value from 2 to 6.
    Tween tween = FloatTo(10, 4).SetSpeedBased();
    Tick(1);
    EXPECT_NEAR(value, 6, Tolerance);
    EXPECT_NEAR(tween.Duration(), 2, Tolerance) << "|10 - 2| / 4";

    // A negative speed gives no usable duration, so the tween ends on its first tick and leaves a
    // log entry.
    Tween rejected = FloatTo(0, -1).SetSpeedBased();
    Tick(0.1f);
    EXPECT_FALSE(rejected.isActive());
    EXPECT_TRUE(world.log.Mentions("Speed-based"));
}

TEST_F(TweenCore, PerTweenTimeScaleCanItselfBeTweened) {
    Tween slow = FloatTo(10, 10);
    // The lambdas hold copies of the handle, and a copy steers the same tween. The second is
    // mutable because captured copies are otherwise const.
    tweens
        .To<float>([slow] { return slow.timeScale(); }, [slow](float s) mutable { slow.SetTimeScale(s); }, 0,
                   1)
        .SetEase(Ease::Linear);
    for (int i = 0; i < 100; ++i)
        Tick(0.01f);
    // At scale 1 the slow tween moves 1 unit per second, so value equals the area. A hundred steps
    // only approximate the ramp: the sum is 0.505 or 0.495 depending on which tween advances
    // first, hence the wider tolerance.
    EXPECT_NEAR(value, 0.5f, 0.01f) << "the area under a 1 -> 0 ramp over 1 s";
    const float frozen = value;
    for (int i = 0; i < 50; ++i)
        Tick(0.01f);
    EXPECT_EQ(value, frozen);
    EXPECT_TRUE(slow.isPlaying()) << "a time scale of 0 freezes without pausing";
}

TEST_F(TweenCore, TimeScalesMultiplyTheDeltaDelayIncluded) {
    Tween fast = FloatTo(10, 1).SetDelay(0.5f).SetTimeScale(2);
    // 0.25 at scale 2 is 0.5, which uses up the delay exactly and leaves nothing to play. The next
    // two ticks then add 0.5 s of play each.
    Tick(0.25f);
    EXPECT_EQ(value, 0) << "the delay runs on the tween's own clock";
    Tick(0.25f);
    EXPECT_NEAR(value, 5, Tolerance);
    Tick(0.25f);
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(fast.isActive());

    value = 0;
    tweens.timeScale = 0.5f;
    FloatTo(10, 1).SetTimeScale(4);
    // 0.25 * 0.5 * 4 = 0.5 s of play, half of the tween.
    Tick(0.25f);
    EXPECT_NEAR(value, 5, Tolerance) << "the service's scale and the tween's multiply";
}

TEST_F(TweenCore, SnappingRoundsTiesToEven) {
    Tween half = FloatTo(3, 1).SetSnapping();
    Tick(0.5f);
    EXPECT_EQ(value, 2) << "1.5 rounds to 2";
    half.Kill();
    value = 0;
    FloatTo(3, 1).SetSnapping();
    // 0.4 * 3 = 1.2, which is no tie and rounds to the nearest whole number.
    Tick(0.4f);
    EXPECT_EQ(value, 1);
}

TEST_F(TweenCore, IntegerTweensRoundAndEndExactly) {
    int count = 0;
    auto counter = [&](Ease ease) {
        return tweens.To<int>([&] { return count; }, [&](int v) { count = v; }, 10, 1).SetEase(ease);
    };
    counter(Ease::Linear);
    // 2.5 tells ties-to-even from rounding halves up, which would give 3. The next tick makes it
    // 2.6, which does round to 3.
    Tick(0.25f);
    EXPECT_EQ(count, 2) << "2.5 ties to even";
    Tick(0.01f);
    EXPECT_EQ(count, 3);
    // Runs the linear tween past its end, so it no longer writes to count when the second one
    // starts.
    Tick(1);
    EXPECT_EQ(count, 10);

    count = 0;
    counter(Ease::OutBack);
    // Out-back peaks near t = 0.58 at about 1.10, so 10 becomes 11. The result must not be clamped
    // to the end value.
    Tick(0.58f);
    EXPECT_EQ(count, 11) << "an overshooting ease passes the end";
}

TEST_F(TweenCore, VectorsColoursAndRotationsTweenComponentWise) {
    Vector2 flat{0, 10};
    Vector3 space{0};
    Color color{1, 1, 1, 1};
    Quaternion turn = math::Euler({0, 350, 0});
    tweens.To<Vector2>([&] { return flat; }, [&](Vector2 v) { flat = v; }, {4, 0}, 1).SetEase(Ease::Linear);
    tweens.To<Vector3>([&] { return space; }, [&](Vector3 v) { space = v; }, {2, 4, 6}, 1)
        .SetEase(Ease::Linear);
    tweens.To<Color>([&] { return color; }, [&](Color v) { color = v; }, {0, 0, 0, 0}, 1)
        .SetEase(Ease::Linear);
    tweens.ToRotation([&] { return turn; }, [&](Quaternion q) { turn = q; }, {0, 10, 0}, 1)
        .SetEase(Ease::Linear);
    Tick(0.5f);
    EXPECT_NEAR(flat.x, 2, Tolerance);
    EXPECT_NEAR(flat.y, 5, Tolerance);
    EXPECT_NEAR(space.z, 3, Tolerance);
    EXPECT_NEAR(color.w, 0.5f, Tolerance);
    // The short way from 350 to 10 is 20 degrees, and half of it ends at 0; the long way would
    // pass 180. SameRotation is used because a quaternion and its negation are the same rotation.
    EXPECT_TRUE(math::SameRotation(turn, Quaternion(1, 0, 0, 0))) << "350 -> 10 the short way passes 0";
}

TEST_F(TweenCore, RelativeAndFrom) {
    value = 3;
    // Relative takes the given number as an offset from the start value: 3 + 2 = 5.
    FloatTo(2, 1).SetRelative();
    Tick(1);
    EXPECT_EQ(value, 5);

    value = 10;
    // From swaps the ends: the given 0 becomes the start and the current 10 the goal, so value
    // drops to 5 halfway and then climbs back to 10.
    FloatTo(0, 1).From();
    EXPECT_EQ(value, 10) << "creation writes nothing, even for From";
    Tick(0.5f);
    EXPECT_NEAR(value, 5, Tolerance);
    Tick(0.5f);
    EXPECT_EQ(value, 10);

    value = 10;
    FloatTo(0, 1).From(4.0f);
    Tick(0.5f);
    EXPECT_NEAR(value, 7, Tolerance) << "from 4 to the current 10";
}

// One way of ending a tween from outside. The act runs when the tween is halfway through its first
// cycle, at 5, and value is what it must leave behind. It is a plain function pointer, so the
// lambdas in the table can't capture anything.
struct ControlCase {
    const char* name;
    int loops;
    LoopType type;
    void (*act)(Tween&);
    float value;
    /// Callbacks fired by the act, in order.
    Strings fired;
};

TEST_F(TweenCore, KillAndCompleteFromTheHandle) {
    // Completing jumps to where the last cycle ends, so a yoyo of two lands on 0. The skipped
    // steps fire only for Complete(true). An endless tween has no end to jump to: Complete leaves
    // it alone, which is why that row needs a Kill, and Kill(true) acts as a plain kill that keeps
    // 5.
    const ControlCase cases[] = {
        {"kill", 1, LoopType::Restart, [](Tween& t) { t.Kill(); }, 5, {"kill"}},
        {"kill completing",
         1,
         LoopType::Restart,
         [](Tween& t) { t.Kill(true); },
         10,
         {"update", "complete", "kill"}},
        {"kill completing an infinite tween",
         -1,
         LoopType::Restart,
         [](Tween& t) { t.Kill(true); },
         5,
         {"kill"}},
        {"complete a yoyo of two",
         2,
         LoopType::Yoyo,
         [](Tween& t) { t.Complete(); },
         0,
         {"update", "complete", "kill"}},
        {"complete with callbacks",
         3,
         LoopType::Restart,
         [](Tween& t) { t.Complete(true); },
         10,
         {"update", "step", "step", "step", "complete", "kill"}},
        {"complete an infinite tween",
         -1,
         LoopType::Restart,
         [](Tween& t) {
             t.Complete();
             t.Kill();
         },
         5,
         {"kill"}},
        {"kill twice",
         1,
         LoopType::Restart,
         [](Tween& t) {
             t.Kill();
             t.Kill();
         },
         5,
         {"kill"}},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0;
        Tween tween = FloatTo(10, 1).SetLoops(c.loops, c.type);
        Record(tween);
        Tick(0.5f);
        // Drops the start and update of the first half second, leaving only what the act fires.
        calls.clear();
        c.act(tween);
        EXPECT_NEAR(value, c.value, Tolerance);
        EXPECT_EQ(calls, c.fired) << "OnKill fires at once outside a tick";
        EXPECT_FALSE(tween.isActive());
        Tick(0.5f);
        EXPECT_NEAR(value, c.value, Tolerance) << "a dead tween is never advanced";
    }
}

TEST_F(TweenCore, CompleteSkipsTheDelayAndFiresUpdateThenComplete) {
    value = 1;
    Tween tween = FloatTo(10, 1).SetDelay(5);
    Record(tween);
    // No tick has run, so the tween is still in its delay and has never started. The log therefore
    // has no start entry.
    tween.Complete();
    EXPECT_EQ(value, 10);
    EXPECT_EQ(calls, (Strings{"update", "complete", "kill"}));
}

TEST_F(TweenCore, PauseFreezesEverythingAndPlayResumes) {
    Tween tween = FloatTo(10, 1);
    Tick(0.5f);
    tween.Pause();
    Tick(1);
    EXPECT_NEAR(value, 5, Tolerance);
    EXPECT_NEAR(tween.Elapsed(), 0.5f, Tolerance);
    EXPECT_FALSE(tween.isPlaying());
    // Pausing keeps the tween alive: only isPlaying turns false. The half second left is still
    // there after Play.
    EXPECT_TRUE(tween.isActive());
    tween.Play();
    Tick(0.5f);
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(tween.isActive());
}

TEST_F(TweenCore, KillingItselfInsideCallbacks) {
    int writes = 0;
    Tween tween =
        tweens.To<float>([] { return 0.0f; }, [&](float) { ++writes; }, 10, 1).SetEase(Ease::Linear);
    Record(tween);
    // Setting a callback replaces the one Record installed, so this one logs its own update.
    tween.OnUpdate([&] {
        calls.push_back("update");
        tween.Kill();
    });
    Tick(0.1f);
    EXPECT_EQ(Count("kill"), 1) << "the kill fires at the end of the tick";
    // These ticks add 1.5 s, more than the tween had left. A tween that was still advancing would
    // write again and complete.
    for (int i = 0; i < 3; ++i)
        Tick(0.5f);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(Count("complete"), 0);
    EXPECT_EQ(Count("kill"), 1);

    calls.clear();
    Tween finishing = FloatTo(10, 1);
    Record(finishing).OnUpdate([&] {
        calls.push_back("update");
        finishing.Kill();
    });
    // This tick reaches the end of the tween, but the update comes before the step and complete,
    // so a kill there cancels both.
    Tick(1);
    EXPECT_EQ(calls, (Strings{"start", "update", "kill"})) << "killed on its last tick: no step, no complete";

    writes = 0;
    calls.clear();
    Tween early = tweens.To<float>([] { return 0.0f; }, [&](float) { ++writes; }, 10, 1);
    // OnStart runs before the first write, so a kill inside it leaves the target untouched.
    early.OnStart([&] { early.Kill(); }).OnKill([&] { calls.push_back("kill"); });
    Tick(0.1f);
    EXPECT_EQ(writes, 0) << "killed in OnStart: nothing written";
    EXPECT_EQ(calls, (Strings{"kill"}));

    calls.clear();
    Tween last = FloatTo(10, 1);
    Record(last).OnComplete([&] {
        calls.push_back("complete");
        last.Kill();
    });
    // Here the tween is already finishing when it is killed; the two endings must still add up to
    // one kill callback.
    Tick(1);
    EXPECT_EQ(Count("kill"), 1);
}

TEST_F(TweenCore, ACallbackMayReplaceItselfWhileItRuns) {
    Tween tween = FloatTo(10, 1).SetLoops(3);
    const std::string name = "a name long enough to live on the heap";
    // Replacing the callback must not destroy the running one before it returns: name is read from
    // its captures after the replacement is set. The replacement is first used for the second
    // cycle's step.
    tween.OnStepComplete([this, tween, name]() mutable {
        tween.OnStepComplete([this] { calls.push_back("replacement"); });
        calls.push_back(name);
    });
    Tick(1);
    Tick(1);
    EXPECT_EQ(calls, (Strings{name, "replacement"}));
}

TEST_F(TweenCore, ATweenMadeInACallbackFirstMovesOnTheNextTick) {
    float other = 0;
    Tween made;
    FloatTo(10, 1).OnComplete([&] {
        made =
            tweens.To<float>([&] { return other; }, [&](float v) { other = v; }, 10, 1).SetEase(Ease::Linear);
    });
    // The new tween is created in the middle of this tick and gets no share of it, so the half
    // second below is the first time it plays.
    Tick(1);
    EXPECT_TRUE(made.isActive());
    EXPECT_EQ(other, 0);
    Tick(0.5f);
    EXPECT_NEAR(other, 5, Tolerance);
}

TEST_F(TweenCore, ATweenKilledByAnEarlierOneIsNotAdvancedThatTick) {
    Tween victim;
    // Tweens advance in the order they were made, so this one runs first and kills the victim
    // before its turn. The handle is captured by reference because it is filled in only on the
    // next line.
    tweens.To<float>([] { return 0.0f; }, [](float) {}, 1, 1).OnUpdate([&] { victim.Kill(); });
    victim = FloatTo(10, 1).OnKill([&] { calls.push_back("victim kill"); });
    Tick(0.5f);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(Count("victim kill"), 1);
}

TEST_F(TweenCore, ACallbackThatThrowsIsLoggedAndTheTweenGoesOn) {
    Tween tween = FloatTo(10, 1);
    // This replaces the recorded update callback and throws on both ticks. The exception stays
    // inside the callback's call, so the value is still written and the tween completes.
    Record(tween).OnUpdate([] { throw std::runtime_error("boom"); });
    Tick(0.5f);
    Tick(0.5f);
    EXPECT_EQ(value, 10);
    EXPECT_TRUE(world.log.Mentions("boom"));
    EXPECT_EQ(Count("complete"), 1);
}

TEST_F(TweenCore, AThrowingGetterIsTreatedLikeATargetThatIsGone) {
    // Both ways of losing the value at startup end the tween the same way: no write, no start, one kill.
    GameObject& doomed = world.CreateGameObject("doomed");
    int writes = 0;
    Tween throwing = tweens
                         .To<float>([]() -> float { throw std::runtime_error("no value"); },
                                    [&](float) { ++writes; }, 10, 1)
                         .SetDelay(0.1f);
    Tween gone = tweens.To<float>([] { return 0.0f; }, [&](float) { ++writes; }, 10, 1)
                     .SetDelay(0.1f)
                     .SetTarget(doomed);
    Record(throwing, "throwing ");
    Record(gone, "gone ");
    // Destroyed while both delays still run, so neither tween has read its start value yet. The
    // first tick below passes the 0.1 s delay and forces both to try.
    world.DestroyImmediate(doomed);
    Tick(0.25f);
    Tick(1);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(calls, (Strings{"throwing kill", "gone kill"}));
    EXPECT_FALSE(throwing.isActive());
    EXPECT_TRUE(world.log.Mentions("no value"));

    // In a sequence the failing child is dropped and the rest plays on.
    Sequence seq = tweens.CreateSequence();
    seq.Append(tweens.To<float>([]() -> float { throw std::runtime_error("no value"); },
                                [&](float) { ++writes; }, 10, 1))
        .Append(FloatTo(10, 1));
    Record(seq, "seq ");
    // The three ticks add up to 2 s, enough for both one-second children, so the sequence can
    // complete although its first child never wrote.
    Tick(0.5f);
    Tick(1);
    Tick(0.5f);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(Count("seq complete"), 1);
}

TEST_F(TweenCore, AStaleHandleIsInertAfterItsSlotIsReused) {
    Tween old = FloatTo(10, 1);
    old.Kill();
    float other = 0;
    Tween fresh = tweens.To<float>([&] { return other; }, [&](float v) { other = v; }, 10, 1);
    // The old and the new handle share an index, yet only the new one reads active, so a handle
    // has to be told apart by more than its slot.
    EXPECT_EQ(fresh.index(), old.index()) << "the pool reuses the slot";
    old.Kill();
    old.Pause();
    EXPECT_TRUE(fresh.isPlaying());
    EXPECT_FALSE(old.isActive());
}

// Uses plain TEST because the world has to die before the handles do; the inner block ends its
// life while both handles are still in scope. Every call made on them afterwards must do nothing.
TEST(TweenHandle, OutlivingItsWorldReadsInactive) {
    Tween kept;
    Sequence sequence;
    {
        World world;
        kept = Tweens(world).To<float>([] { return 0.0f; }, [](float) {}, 1, 1);
        sequence = Tweens(world).CreateSequence();
        // A callback holding a handle to its own tween dies with the world too.
        kept.OnComplete([kept] { (void)kept.isActive(); });
    }
    EXPECT_FALSE(kept.isActive());
    EXPECT_EQ(kept.service(), nullptr);
    kept.Kill();
    kept.Pause();
    sequence.AppendInterval(1).Append(kept);
    EXPECT_FALSE(sequence.isActive());
}

TEST_F(TweenCore, KillTargetKillsOnlyTopLevelTweensTaggedWithIt) {
    GameObject& a = world.CreateGameObject("a");
    GameObject& b = world.CreateGameObject("b");
    Tween onA1 = FloatTo(10, 1).SetTarget(a);
    Tween onA2 = FloatTo(10, 1).SetTarget(a.transform());
    Tween onB = FloatTo(10, 1).SetTarget(b);
    // Tagged with a as well, but owned by a sequence from the next line on, so KillTarget must
    // neither count nor kill it. Tagging by object or by its transform counts as the same target.
    Tween child = FloatTo(10, 1).SetTarget(a);
    Sequence untagged = tweens.CreateSequence().Append(child);
    EXPECT_EQ(tweens.KillTarget(a), 2);
    EXPECT_FALSE(onA1.isActive());
    EXPECT_FALSE(onA2.isActive());
    EXPECT_TRUE(onB.isActive());
    EXPECT_TRUE(untagged.isActive());
    EXPECT_TRUE(child.isActive());

    value = 0;
    FloatTo(10, 1).SetTarget(b);
    // Counts two: the tween just made and onB, which the first KillTarget left alive.
    EXPECT_EQ(tweens.KillTarget(b, true), 2);
    EXPECT_EQ(value, 10) << "completing first";
}

TEST_F(TweenCore, PauseTargetHoldsOnlyTheTweensTaggedWithItUntilPlayTarget) {
    GameObject& a = world.CreateGameObject("a");
    GameObject& b = world.CreateGameObject("b");
    float other = 0;
    FloatTo(10, 1).SetTarget(a.transform());
    tweens.To<float>([&] { return other; }, [&](float v) { other = v; }, 10, 1)
        .SetEase(Ease::Linear)
        .SetTarget(b.transform());
    Tick(0.25f);
    EXPECT_EQ(tweens.PauseTarget(a.transform()), 1);
    Tick(0.25f);
    // Held at 2.5 during the second tick while the other tween moved on to 5. After PlayTarget it
    // continues from there rather than jumping ahead.
    EXPECT_NEAR(value, 2.5f, Tolerance);
    EXPECT_NEAR(other, 5, Tolerance);
    EXPECT_EQ(tweens.PlayTarget(a.transform()), 1);
    Tick(0.25f);
    EXPECT_NEAR(value, 5, Tolerance);
}

TEST_F(TweenCore, KillTargetLeavesTweensMadeByItsCompletionCallbacks) {
    GameObject& a = world.CreateGameObject("a");
    Tween again;
    Tween first = FloatTo(10, 1).SetTarget(a);
    // The callback adds a tween with the same tag while KillTarget is still at work. Only the
    // tweens present when the call began may be counted or killed.
    first.OnComplete([&] { again = FloatTo(20, 1).SetTarget(a); });
    EXPECT_EQ(tweens.KillTarget(a, true), 1);
    EXPECT_FALSE(first.isActive());
    EXPECT_TRUE(again.isActive()) << "made during the kill, so not killed by it";
}

TEST_F(TweenCore, ATweenOfADestroyedTargetDiesWithoutTouchingIt) {
    GameObject& object = world.CreateGameObject("doomed");
    int writes = 0;
    Tween tween = tweens.To<float>([] { return 0.0f; }, [&](float) { ++writes; }, 10, 1).SetTarget(object);
    Record(tween);
    Tick(0.5f);
    world.DestroyImmediate(object);
    Tick(0.1f);
    // The single write is from the half-second tick before the object went; the tick after it only
    // ends the tween.
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(Count("kill"), 1);
    EXPECT_EQ(Count("complete"), 0);
    EXPECT_FALSE(tween.isActive());
}

// ---- through the real frame loop ----

struct TweenClock : ::testing::Test {
    // Declared before tweens, since members are initialised in declaration order and the service
    // is looked up from this world.
    World world{std::make_unique<HeadlessClock>(1.0 / 60.0)};
    TweenService& tweens = Tweens(world);

    // The lambdas refer to the caller's float itself, so it must outlive every tick of the tween.
    Tween Ramp(float& target, float duration) {
        return tweens.To<float>([&] { return target; }, [&](float v) { target = v; }, 10, duration)
            .SetEase(Ease::Linear);
    }
};

TEST_F(TweenClock, RealTimeTweensKeepTheirSpeedInSlowMotion) {
    world.time.SetTimeScale(0.1f);
    float game = 0, real = 0;
    Ramp(game, 1);
    Ramp(real, 1).SetUpdate(true);
    // Half a real second is 0.05 s of game time at scale 0.1, which moves the game tween to 0.5
    // and the real-time one to 5.
    world.RunRealSeconds(0.5);
    EXPECT_NEAR(real, 5, 1e-3f);
    EXPECT_NEAR(game, 0.5f, 1e-3f);
}

TEST_F(TweenClock, AFrozenGameHoldsGameTimeTweensBeforeTheyStart) {
    world.time.SetTimeScale(0);
    float game = 0, real = 0;
    bool started = false;
    // With no game time passing, the tween must not even start. The other one shows that Late
    // updates still run on real time.
    Ramp(game, 1).OnStart([&] { started = true; });
    Ramp(real, 1).SetUpdate(UpdateType::Late, true);
    world.RunRealSeconds(0.5);
    EXPECT_EQ(game, 0);
    EXPECT_FALSE(started);
    EXPECT_NEAR(real, 5, 1e-3f);
}

TEST_F(TweenClock, FixedStepTweensMoveOnlyInPhysicsSteps) {
    float stepped = 0;
    int updates = 0;
    Ramp(stepped, 1).SetUpdate(UpdateType::Fixed).OnUpdate([&] { ++updates; });
    tweens.Tick(UpdateType::Normal, 0.5f, 0.5f);
    tweens.Tick(UpdateType::Late, 0.5f, 0.5f);
    EXPECT_EQ(stepped, 0) << "frame ticks leave it alone";

    world.Frames(30);
    // One update per physics step, compared with the world's own count because steps don't line up
    // with frames. At 0.02 s a step, each adds 0.2 to the value.
    EXPECT_EQ(static_cast<uint64_t>(updates), world.time.fixedStepCount());
    EXPECT_NEAR(stepped, 10 * 0.02f * static_cast<float>(world.time.fixedStepCount()), 1e-3f);

    world.time.SetTimeScale(0);
    const float frozen = stepped;
    world.Frames(10);
    EXPECT_EQ(stepped, frozen);
}

TEST_F(TweenClock, FixedStepTweensCountStepsAndRealTimeOnesUndoTheTimeScale) {
    float game = 0, real = 0;
    Tween physics = Ramp(game, 1).SetUpdate(UpdateType::Fixed);
    Ramp(real, 1).SetUpdate(UpdateType::Fixed, true);
    world.time.SetTimeScale(0.5f);
    // The step is already game time, so the game tween moves by the full 0.125 s whatever the
    // scale. The real-time one moves by 0.125 / 0.5 = 0.25 s.
    tweens.FixedStep(world, 0.125f);
    EXPECT_NEAR(game, 1.25f, Tolerance);
    EXPECT_NEAR(real, 2.5f, Tolerance) << "a real-time physics tween moves by the step over the time scale";

    world.time.SetTimeScale(0);
    tweens.FixedStep(world, 0.125f);
    EXPECT_NEAR(real, 2.5f, Tolerance) << "no physics steps in a frozen game, for either clock";

    world.time.SetTimeScale(1);
    // Six more steps make seven, so 0.875 s gives 8.75. 0.125 is exact in binary, so the eighth
    // brings the sum to exactly 1.
    for (int i = 0; i < 6; ++i)
        tweens.FixedStep(world, 0.125f);
    EXPECT_TRUE(physics.isActive());
    EXPECT_NEAR(game, 8.75f, Tolerance);
    tweens.FixedStep(world, 0.125f);
    EXPECT_FALSE(physics.isActive()) << "complete on the eighth step";
    EXPECT_EQ(game, 10);
}

TEST_F(TweenClock, ServiceIsOnePerWorld) {
    EXPECT_EQ(&Tweens(world), &tweens);
    World other;
    EXPECT_NE(&Tweens(other), &tweens);
}

} // namespace
