/*
 * Builds sequences of tweens, intervals and callbacks, ticks them by hand and checks when each
 * item plays and in what order callbacks fire. Values show up in value and other, callbacks in the
 * calls log, which tests clear between ticks or cases to see one step at a time. Later tests cover
 * loops, nesting, early completion, kills from inside a tick, and targets destroyed while the
 * sequence runs.
 */
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenService.h"

#include "TweenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;
using tweentest::Tolerance;
using Strings = std::vector<std::string>;

// Adds a second float, so that two children of one sequence can be told apart, and callbacks that
// log a name.
struct SequenceFixture : tweentest::TweenFixture {
    float other = 0;
    Tween OtherTo(float end, float duration) {
        return tweens.To<float>([this] { return other; }, [this](float v) { other = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    std::function<void()> Mark(const std::string& name) {
        // The name is copied into the callback, which runs long after Mark has returned.
        return [this, name] { calls.push_back(name); };
    }
    /// A 2 s interval with callbacks f0, f1 and f2 at 0, 1 and 2 s.
    Sequence TwoSecondsMarkedEachSecond() {
        return tweens.CreateSequence()
            .AppendInterval(2)
            .InsertCallback(0, Mark("f0"))
            .InsertCallback(1, Mark("f1"))
            .InsertCallback(2, Mark("f2"));
    }
};

TEST_F(SequenceFixture, ItemsLandWhereTheBuildOperationsPutThem) {
    // Each child records the playhead time it starts at, by its OnStart.
    float clock = 0;
    std::vector<std::pair<std::string, float>> starts;
    auto child = [&](const std::string& name, float duration) {
        // The setter discards its value, as only the start time matters. The name is copied
        // because the callback outlives this call, while clock is read by reference when the child
        // starts.
        return tweens.To<float>([] { return 0.0f; }, [](float) {}, 1, duration).OnStart([&, name] {
            starts.emplace_back(name, clock);
        });
    };
    float fired = -1;
    Sequence seq = tweens.CreateSequence();
    // Before the prepend: A at 0, B at 1, C joined to B at 1, then the interval up to 2.5, where
    // the callback lands. D goes in at 0.25, and prepending E moves the whole lot by 0.5, giving a
    // callback at 3 and a length of 3.
    seq.Append(child("A", 1)).Append(child("B", 1)).Join(child("C", 0.5f)).AppendInterval(0.5f);
    seq.AppendCallback([&] { fired = clock; }).Insert(0.25f, child("D", 1)).Prepend(child("E", 0.5f));
    EXPECT_NEAR(seq.Duration(), 3, Tolerance);
    // Quarter-second ticks land exactly on every start; a child starts on the tick that reaches it.
    for (int i = 0; i < 12; ++i) {
        // Advanced before the tick, so a callback reads the time at the tick's end. That is why E,
        // placed at 0, is recorded at 0.25.
        clock += 0.25f;
        Tick(0.25f);
    }
    const std::vector<std::pair<std::string, float>> expected{
        {"E", 0.25f}, {"A", 0.5f}, {"D", 0.75f}, {"B", 1.5f}, {"C", 1.5f}};
    ASSERT_EQ(starts.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(starts[i].first, expected[i].first);
        EXPECT_NEAR(starts[i].second, expected[i].second, 1e-3f) << expected[i].first;
    }
    EXPECT_NEAR(fired, 3, 1e-3f);
    EXPECT_FALSE(seq.isActive());
}

TEST_F(SequenceFixture, PrependingShiftsEverythingButACallback) {
    float clock = 0;
    float startedAt = -1;
    Tween later = FloatTo(10, 1).OnStart([&] { startedAt = clock; });
    // The interval moves the tween to 0.5 and the length to 1.5. The callback prepended after it
    // takes no time, so it moves nothing.
    Sequence seq = tweens.CreateSequence().Append(later).PrependInterval(0.5f).PrependCallback(Mark("first"));
    EXPECT_NEAR(seq.Duration(), 1.5f, Tolerance);
    clock = 0.25f;
    Tick(0.25f);
    EXPECT_EQ(calls, (Strings{"first"})) << "a prepended callback sits at 0";
    EXPECT_EQ(value, 0);
    clock = 1;
    Tick(0.75f);
    EXPECT_NEAR(startedAt, 1, Tolerance);
    EXPECT_NEAR(value, 5, Tolerance) << "the tween was shifted by the interval";
}

TEST_F(SequenceFixture, ChildrenKeepTheirOwnEaseUnderALinearSequence) {
    // Made without FloatTo, which would set a linear ease. The default ease gives 0.75 half way,
    // hence 75.
    Tween child = tweens.To<float>([this] { return value; }, [this](float v) { value = v; }, 100, 1);
    tweens.CreateSequence().Append(child);
    Tick(0.5f);
    EXPECT_NEAR(value, 75, Tolerance);
}

TEST_F(SequenceFixture, CallbacksFireOnceOnTheTickReachingThem) {
    Sequence seq = TwoSecondsMarkedEachSecond();
    seq.OnComplete(Mark("complete"));
    std::vector<Strings> perTick;
    for (int i = 0; i < 4; ++i) {
        // Clearing before each tick leaves in calls just what that tick fired.
        calls.clear();
        Tick(0.5f);
        perTick.push_back(calls);
    }
    EXPECT_EQ(perTick, (std::vector<Strings>{{"f0"}, {"f1"}, {}, {"f2", "complete"}}));
}

TEST_F(SequenceFixture, RestartLoopsFireEveryCallbackEachLoop) {
    Sequence seq = TwoSecondsMarkedEachSecond();
    seq.SetLoops(2).OnStepComplete(Mark("step")).OnComplete(Mark("complete"));
    std::vector<Strings> perTick;
    // 14 ticks of 0.3 s reach 4.2 s, enough for two loops of 2 s, and the limit ends the test even
    // if the sequence never does.
    for (int i = 0; i < 14 && seq.isActive(); ++i) {
        calls.clear();
        Tick(0.3f);
        perTick.push_back(calls);
    }
    int f0 = 0, f1 = 0, f2 = 0;
    for (const Strings& tick : perTick)
        for (const std::string& call : tick)
            f0 += call == "f0", f1 += call == "f1", f2 += call == "f2";
    EXPECT_EQ(f0, 2);
    EXPECT_EQ(f1, 2);
    EXPECT_EQ(f2, 2);
    // 0.3 s ticks: the seventh tick crosses 2.0 and wraps into the second loop.
    EXPECT_EQ(perTick[6], (Strings{"f2", "f0", "step"}));
    // The step callback follows the callbacks inside the cycle and comes before complete.
    EXPECT_EQ(perTick.back(), (Strings{"f2", "step", "complete"}));
}

TEST_F(SequenceFixture, ChildrenStartLazilyAndLoopsDoNotRecapture) {
    GameObject& object = world.CreateGameObject("mover");
    Transform& t = object.transform();
    Sequence seq = tweens.CreateSequence()
                       .Append(TweenMoveX(t, 5, 1).SetEase(Ease::Linear))
                       .Append(TweenMoveX(t, 10, 1).SetEase(Ease::Linear));
    seq.SetLoops(2);
    // Moved after the sequence is built, so a start captured while building would be 0. Starting
    // from 3, half way to 5 is 4.
    t.SetPosition({3, 0, 0});
    std::vector<float> xs;
    for (int i = 0; i < 8; ++i) {
        Tick(0.5f);
        xs.push_back(t.position().x);
    }
    // The same four values are expected in both loops. If the first child read its start again at
    // the second loop, it would run from 10 to 5 and show 7.5 instead of 4.
    const std::vector<float> loop{4, 5, 7.5f, 10};
    for (std::size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i], loop[i % 4], Tolerance) << "tick " << i;
}

TEST_F(SequenceFixture, AChildJumpedOverInOneTickStillCompletes) {
    Tween child = FloatTo(10, 0.5f);
    Record(child, "child ");
    Sequence seq = tweens.CreateSequence().Append(child).AppendInterval(1);
    seq.OnComplete(Mark("complete"));
    // One tick covers the child's 0.5 s and half of the interval, yet the child still starts,
    // updates and completes. Its kill is not logged until the sequence itself ends.
    Tick(1);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(calls, (Strings{"child start", "child update", "child step", "child complete"}));
    calls.clear();
    Tick(1);
    EXPECT_EQ(calls, (Strings{"complete", "child kill"})) << "children die with their sequence";
}

TEST_F(SequenceFixture, YoyoPlaysChildrenBackwards) {
    Sequence seq = tweens.CreateSequence().Append(FloatTo(10, 1)).Append(OtherTo(10, 1));
    seq.InsertCallback(0.5f, Mark("half")).SetLoops(2, LoopType::Yoyo);
    // One cycle is 2 s. After that the playhead runs back: a total of 2.5 reads the children at 4
    // - 2.5 = 1.5, and 3.5 reads them at 0.5, the callback's own time.
    Tick(1.5f);
    EXPECT_NEAR(value, 10, Tolerance);
    EXPECT_NEAR(other, 5, Tolerance);
    EXPECT_EQ(Count("half"), 1);
    Tick(1);
    EXPECT_NEAR(other, 5, Tolerance) << "at 2.5: 1.5 into the backward cycle";
    EXPECT_NEAR(value, 10, Tolerance);
    Tick(1);
    EXPECT_NEAR(other, 0, Tolerance);
    EXPECT_NEAR(value, 5, Tolerance);
    EXPECT_EQ(Count("half"), 2) << "a callback fires when crossed backwards too";
    Tick(1);
    EXPECT_NEAR(value, 0, Tolerance);
    EXPECT_EQ(Count("half"), 2);
    EXPECT_FALSE(seq.isActive());
}

TEST_F(SequenceFixture, NestedSequencesFireTheirCallbacksBeforeTheOuterCompletes) {
    Sequence inner = tweens.CreateSequence().Append(FloatTo(10, 1)).AppendCallback(Mark("inner end"));
    inner.OnComplete(Mark("inner complete"));
    Sequence outer = tweens.CreateSequence().AppendCallback(Mark("outer start")).Append(inner);
    outer.OnComplete(Mark("outer complete"));
    Tick(0.5f);
    EXPECT_NEAR(value, 5, Tolerance);
    Tick(0.5f);
    // The inner callback sits at the very end of the inner sequence and both sequences end on this
    // tick, so this order shows the inner one finishing fully before the outer reports completion.
    EXPECT_EQ(calls, (Strings{"outer start", "inner end", "inner complete", "outer complete"}));
    EXPECT_FALSE(inner.isActive());
}

TEST_F(SequenceFixture, ANestedSequenceOfCallbacksAlonePlaysWhenReached) {
    // Has no length, so it starts and ends at the same point, 0.5 into the outer sequence. The
    // second tick passes that point on its way from 0.25 to 0.75.
    Sequence inner = tweens.CreateSequence().AppendCallback(Mark("inner callback"));
    inner.OnComplete(Mark("inner complete"));
    Sequence outer = tweens.CreateSequence().AppendInterval(0.5f).Append(inner).AppendInterval(0.5f);
    outer.OnComplete(Mark("outer complete"));
    Tick(0.25f);
    EXPECT_TRUE(calls.empty());
    Tick(0.5f);
    EXPECT_EQ(calls, (Strings{"inner callback", "inner complete"}));
    Tick(0.25f);
    EXPECT_EQ(calls.back(), "outer complete");
    EXPECT_EQ(Count("inner callback"), 1);
}

TEST_F(SequenceFixture, CompleteSkipsInsertedCallbacksUnlessAsked) {
    for (bool withCallbacks : {false, true}) {
        calls.clear();
        value = 0;
        Tween child = FloatTo(10, 1).OnComplete(Mark("child complete"));
        Sequence seq = tweens.CreateSequence().Append(child).AppendCallback(Mark("callback"));
        seq.OnStart(Mark("start")).OnComplete(Mark("complete"));
        // Called before any tick, so the sequence has not started. Without callbacks, its start
        // and the inserted callback are skipped, but the child and the sequence still report
        // completion.
        seq.Complete(withCallbacks);
        EXPECT_EQ(value, 10);
        const Strings expected = withCallbacks ? Strings{"start", "child complete", "callback", "complete"}
                                               : Strings{"child complete", "complete"};
        EXPECT_EQ(calls, expected);
    }
}

TEST_F(SequenceFixture, KillingTheSequenceFromAChildStopsItAtOnce) {
    Sequence seq = tweens.CreateSequence();
    // Kills the sequence from inside its own tick, as its first child starts; the joined child
    // comes after it and must not be touched.
    Tween first = FloatTo(10, 1).OnStart([&] { seq.Kill(); });
    seq.Append(first).Join(OtherTo(10, 1)).OnKill(Mark("kill"));
    Tick(0.5f);
    EXPECT_EQ(other, 0) << "the second child is never reached";
    EXPECT_EQ(calls, (Strings{"kill"}));
}

TEST_F(SequenceFixture, ADestroyedChildTargetIsDroppedAndTheSequenceGoesOn) {
    GameObject& doomed = world.CreateGameObject("doomed");
    GameObject& kept = world.CreateGameObject("kept");
    Tween lost = TweenMoveX(doomed.transform(), 10, 1);
    lost.OnComplete(Mark("lost complete")).OnKill(Mark("lost kill"));
    // Two children run side by side, so losing one leaves something to play. The lost child never
    // reports completion, only its kill.
    Sequence seq = tweens.CreateSequence().Append(lost).Join(TweenMoveX(kept.transform(), 10, 1));
    seq.OnComplete(Mark("complete"));
    Tick(0.5f);
    world.DestroyImmediate(doomed);
    Tick(0.5f);
    EXPECT_NEAR(kept.transform().position().x, 10, Tolerance);
    EXPECT_EQ(calls, (Strings{"complete", "lost kill"})) << "a kill inside a tick reports at its end";

    calls.clear();
    GameObject& sole = world.CreateGameObject("sole");
    // Here the destroyed target belonged to the only child, so the sequence is killed and does not
    // report completion.
    Sequence alone = tweens.CreateSequence().Append(TweenMoveX(sole.transform(), 10, 1));
    alone.OnComplete(Mark("complete")).OnKill(Mark("kill"));
    Tick(0.5f);
    world.DestroyImmediate(sole);
    Tick(0.1f);
    EXPECT_FALSE(alone.isActive()) << "nothing left to play once its only child is gone";
    EXPECT_EQ(calls, (Strings{"kill"}));

    calls.clear();
    GameObject& looped = world.CreateGameObject("looped");
    Sequence again = tweens.CreateSequence().Append(TweenMoveX(looped.transform(), 10, 1));
    again.SetLoops(2).OnComplete(Mark("complete")).OnKill(Mark("kill"));
    // Ends exactly on the first cycle, so the target is destroyed between the two loops, with the
    // rewind still to come.
    Tick(1);
    world.DestroyImmediate(looped);
    Tick(0.5f);
    EXPECT_FALSE(again.isActive()) << "the rewind of the next loop finds the target gone";
    EXPECT_EQ(calls, (Strings{"kill"}));
}

TEST_F(SequenceFixture, ItsDelayIsWaitedOnceBeforeTheFirstCycle) {
    Sequence seq = tweens.CreateSequence().Append(FloatTo(10, 1));
    seq.SetDelay(0.5f).SetLoops(2);
    Tick(0.5f);
    EXPECT_EQ(value, 0);
    Tick(0.5f);
    EXPECT_NEAR(value, 5, Tolerance);
    // Total time is now 2 s: 0.5 of delay, one cycle of 1 s and half of the second.
    Tick(1);
    EXPECT_NEAR(value, 5, Tolerance) << "half way through the second cycle, no second delay";
    Tick(0.5f);
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(seq.isActive());
}

TEST_F(SequenceFixture, AnEmptySequenceDiesAtStartup) {
    // An interval alone gives a length but nothing to play, so the sequence ends on its first
    // tick, well before the second is up.
    Sequence seq = tweens.CreateSequence().AppendInterval(1);
    Tick(0.1f);
    EXPECT_FALSE(seq.isActive());
}

} // namespace
