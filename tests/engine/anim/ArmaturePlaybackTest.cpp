/*
 * Checks the armature's clock: which events fire, in what order, and what state is left after
 * playing, stopping, looping or resetting. The tests step time with Advance and compare the
 * EventLog lines or the playback getters with the fixture's key times, where one frame is 0.1 s.
 * Later tests let listeners act on the armature from inside Advance, by starting another animation
 * or by destroying it. Most step sizes stop between two frames, so that rounding cannot decide
 * whether an event has fired.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"

using engine::AnimationEventKind;
using engine::Armature;
using animtest::EventLog;
using animtest::MakeArmature;
using Lines = std::vector<std::string>;

// The data lists frame 8 before frame 3, so the order of firing has to come from the frame
// numbers. Time stops at 0.25, 0.35 and 0.85 s, on either side of the events at 0.3 and 0.8 s.
TEST(ArmaturePlayback, FrameEventsComeInFrameOrderWithTheirNames) {
    auto a = MakeArmature();
    EventLog log;
    log.ListenTo(*a);
    ASSERT_TRUE(a->Play("attack", 1));
    a->Advance(0.25f);
    EXPECT_TRUE(log.lines.empty());
    a->Advance(0.1f);  // passes frame 3: both events of that frame, in file order
    EXPECT_EQ(log.lines, (Lines{"frameEvent:HitEvent1@attack", "frameEvent:EffectEvent1@attack"}));
    a->Advance(0.5f);
    EXPECT_EQ(log.lines.back(), "frameEvent:HitEvent2@attack");
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST(ArmaturePlayback, PlaysTheGivenNumberOfTimesAndCompletesAfterTheLast) {
    for (int times : {1, 3}) {
        SCOPED_TRACE(times);
        auto a = MakeArmature();
        EventLog log;
        log.ListenTo(*a);
        a->Play("attack", times);
        // Stops one step short of the end: at 0.9 s for one pass, at 2.9 s for three.
        for (int i = 0; i < times * 10 - 1; ++i) a->Advance(0.1f);
        a->Advance(0.05f);  // 50 ms before the end of the last pass
        EXPECT_TRUE(a->IsPlaying());
        EXPECT_FALSE(a->IsComplete());
        EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "complete:complete@attack"), 0);

        // Goes 50 ms beyond the end. The last pass fires "complete" in place of "loopComplete",
        // hence times - 1 of the latter below.
        a->Advance(0.1f);
        EXPECT_FALSE(a->IsPlaying());
        EXPECT_TRUE(a->IsComplete());
        EXPECT_EQ(a->CompletedLoops(), times);
        EXPECT_EQ(log.lines.back(), "complete:complete@attack");
        EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "frameEvent:HitEvent2@attack"), times);
        EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "loopComplete:loopComplete@attack"),
                  times - 1);

        a->Advance(5.0f);  // a finished animation stays silent and holds its last pose
        EXPECT_EQ(log.lines.back(), "complete:complete@attack");
        EXPECT_FLOAT_EQ(a->CurrentTime(), 1.0f);
    }
}

TEST(ArmaturePlayback, ZeroTimesLoopsForEver) {
    auto a = MakeArmature();
    EventLog log;
    log.ListenTo(*a);
    a->Play("attack", 0);
    // 1000 steps of 0.1 s make 100 passes of 1 s. The last step lands on the end of pass 100,
    // which must already count as completed.
    for (int i = 0; i < 1000; ++i) a->Advance(0.1f);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "complete:complete@attack"), 0);
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "frameEvent:HitEvent1@attack"), 100);
    EXPECT_EQ(a->CompletedLoops(), 100);
}

TEST(ArmaturePlayback, OneLongStepCrossesPassesInOrder) {
    auto a = MakeArmature();
    EventLog log;
    log.ListenTo(*a);
    a->Play("skill1", Armature::kDataTimes);  // the data says twice; events on the first and last frame
    // Two passes of 2 s fit into this step, and the remaining 6 s are dropped. "End" comes before
    // its pass is reported as finished, and "Begin" fires again for the second pass.
    a->Advance(10.0f);
    EXPECT_EQ(log.lines, (Lines{"frameEvent:Begin@skill1", "frameEvent:End@skill1",
                                "loopComplete:loopComplete@skill1", "frameEvent:Begin@skill1",
                                "frameEvent:End@skill1", "complete:complete@skill1"}));
}

TEST(ArmaturePlayback, DataCountAndDefaultAnimation) {
    auto a = MakeArmature();
    EXPECT_EQ(a->AnimationNames(), (Lines{"idle", "attack", "skill1"}));
    EXPECT_EQ(a->CurrentAnimation(), "");
    ASSERT_TRUE(a->PlayDefault());
    EXPECT_EQ(a->CurrentAnimation(), "skill1");
    // Two passes of 2 s end at 4 s, so 3.9 s is still playing and 4.1 s is complete.
    a->Advance(3.9f);
    EXPECT_TRUE(a->IsPlaying());
    a->Advance(0.2f);
    EXPECT_TRUE(a->IsComplete());

    a->Play("idle");  // "playTimes": 0 in the data
    a->Advance(100.0f);
    EXPECT_TRUE(a->IsPlaying());
}

// A failed Play returns false and leaves the running animation, its time and its playing state as
// they were.
TEST(ArmaturePlayback, MissingAnimationChangesNothing) {
    auto a = MakeArmature();
    a->Play("attack", 1);
    a->Advance(0.5f);
    EXPECT_FALSE(a->Play("skill9", 1));
    EXPECT_FALSE(a->HasAnimation("skill9"));
    EXPECT_EQ(a->CurrentAnimation(), "attack");
    EXPECT_FLOAT_EQ(a->CurrentTime(), 0.5f);
    EXPECT_TRUE(a->IsPlaying());
}

TEST(ArmaturePlayback, StopHoldsAndResetReturnsToSetup) {
    auto a = MakeArmature();
    EventLog log;
    log.ListenTo(*a);
    a->Play("attack", 1);
    a->Advance(0.5f);
    // Bone 1 is "body", halfway through its move from 0 to 100.
    float x = a->BoneMatrix(1).tx;
    a->Stop();
    // Without the Stop this would pass frame 8 and the end, adding two more lines to the log.
    a->Advance(1.0f);
    EXPECT_FLOAT_EQ(a->BoneMatrix(1).tx, x);
    EXPECT_EQ(log.lines.size(), 2u);  // only the frame-3 events, no completion
    a->Reset();
    EXPECT_EQ(a->CurrentAnimation(), "");
    // The setup pose has no x for the body and y 100, so the animated offset must be gone.
    EXPECT_FLOAT_EQ(a->BoneMatrix(1).tx, 0.0f);
    EXPECT_FLOAT_EQ(a->BoneMatrix(1).ty, 100.0f);
}

// What the fighters do: on "complete" go back to "idle"; on a blow play "death" at once.
struct Chain {
    Armature* a = nullptr;
    std::vector<std::string> seen;
    // Restarts on "attack" alone; the completion of another animation is just noted.
    void OnComplete(const engine::AnimationEvent& e) {
        seen.push_back("complete " + e.animation);
        if (e.animation == "attack") a->Play("idle");
    }
    // Calls Play while Advance is still handing out the events of the old animation.
    void OnFrame(const engine::AnimationEvent& e) {
        seen.push_back(e.name);
        if (e.name == "HitEvent1") a->Play("skill1", 1);
    }
};

TEST(ArmaturePlayback, ListenersMayStartAnotherAnimation) {
    auto a = MakeArmature();
    Chain chain{a.get(), {}};
    a->AddListener(AnimationEventKind::Complete, {&chain, &Chain::OnComplete});
    a->Play("attack", 1);
    // "attack" ends at 1 s inside this step and its listener starts "idle", which loops and so is
    // still playing afterwards.
    a->Advance(2.0f);
    EXPECT_EQ(a->CurrentAnimation(), "idle");
    EXPECT_TRUE(a->IsPlaying());

    // Added only now, because in the first half HitEvent1 would have switched to skill1 before
    // "attack" could complete.
    a->AddListener(AnimationEventKind::FrameEvent, {&chain, &Chain::OnFrame});
    chain.seen.clear();
    a->Play("attack", 1);
    a->Advance(0.35f);  // frame 3 switches to skill1: the rest of attack's events never fire
    EXPECT_EQ(chain.seen, (Lines{"HitEvent1"}));
    EXPECT_EQ(a->CurrentAnimation(), "skill1");
    // "Begin" sits on frame 0 of skill1, yet it waits for the Advance after the switch.
    a->Advance(0.01f);
    EXPECT_EQ(chain.seen, (Lines{"HitEvent1", "Begin"}));
}

struct Destroyer {
    std::unique_ptr<Armature> owned;
    int calls = 0;
    // Frees the armature while its own Advance is still on the call stack.
    void On(const engine::AnimationEvent&) {
        ++calls;
        owned.reset();
    }
};

TEST(ArmaturePlayback, ListenerMayDestroyTheArmature) {
    Destroyer d{MakeArmature()};
    // A plain pointer, because the owner is emptied during Advance. It must not be used after that
    // call.
    Armature* a = d.owned.get();
    a->AddListener(AnimationEventKind::FrameEvent, {&d, &Destroyer::On});
    a->Play("attack", 1);
    a->Advance(1.0f);
    // EffectEvent1 shares frame 3 with HitEvent1, so a second call would mean that Advance went on
    // after the armature was gone.
    EXPECT_EQ(d.calls, 1);
    EXPECT_EQ(d.owned, nullptr);
}

// A listener is identified by its object and method together: the repeated pair counts once, while
// the same method on another object is a listener of its own.
TEST(ArmaturePlayback, ListenersAreKeptOnceAndRemovedByIdentity) {
    auto a = MakeArmature();
    EventLog log, other;
    a->AddListener(AnimationEventKind::Complete, {&log, &EventLog::On});
    a->AddListener(AnimationEventKind::Complete, {&log, &EventLog::On});
    a->AddListener(AnimationEventKind::Complete, {&other, &EventLog::On});
    a->Play("attack", 1);
    a->Advance(2.0f);
    EXPECT_EQ(log.lines.size(), 1u);
    // A newly built pair is enough to remove the listener, since it is compared by value.
    a->RemoveListener(AnimationEventKind::Complete, {&log, &EventLog::On});
    a->Play("attack", 1);
    a->Advance(2.0f);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(other.lines.size(), 2u);
}
