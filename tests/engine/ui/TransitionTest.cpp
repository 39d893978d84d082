/*
 * Plays a panel's transition and a movie clip in fixed steps of the root and checks values, hooks
 * and completions at chosen times. The fixture shows a fresh panel for each test and looks up its
 * transition and its star, whose alpha shows how far the playback has come. Play applies the first
 * keyframe at once unless there is a delay; after that, progress comes from the root's updates.
 */
#include "UiTestSupport.h"
#include "engine/ui/GMovieClip.h"
#include "engine/ui/Transition.h"

namespace uitest {
namespace {

class Transitions : public UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_NE(TestPackage(), nullptr);
        panel = &Show("t", "Panel");
        t0 = panel->GetTransition("t0");
        ASSERT_NE(t0, nullptr);
        star = panel->GetChild("star");
    }
    void Run(float seconds) {
        // Taking 1e-4 off the limit keeps float rounding from adding a step: 0.25 s is exactly
        // five updates.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) root.Update(0.05f);
    }
    GComponent* panel = nullptr;
    Transition* t0 = nullptr;
    GObject* star = nullptr;
};

TEST_F(Transitions, LabelsCallTheirHooksAndRoundsEndWithTheCompletion) {
    int mids = 0, ends = 0, done = 0;
    t0->SetHook("mid", [&] { ++mids; });
    t0->SetHook("end", [&] { ++ends; });
    t0->Play(2, 0, [&] { ++done; });
    EXPECT_FLOAT_EQ(star->Alpha(), 0);  // the first keyframe applies at once
    Run(0.25f);
    EXPECT_NEAR(star->Alpha(), 0.5f, 0.01f);
    EXPECT_EQ(mids, 0);
    Run(0.1f);
    EXPECT_EQ(mids, 1);
    Run(0.7f);  // 1.05 s: the second round has begun
    // The end label fires once a round, but the completion waits for the last round. The runs add
    // up to 2.05 s, just past two rounds of about 1 s.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(t0->Playing());
    Run(1.0f);
    EXPECT_EQ(mids, 2);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t0->Playing());
    EXPECT_FLOAT_EQ(star->Alpha(), 1);
}

// A delayed transition would otherwise show the object as it was until its delay ran out.
TEST_F(Transitions, SetToStartShowsTheFirstKeyframesBeforeADelayedStart) {
    star->SetAlpha(1);
    t0->SetToStart();
    t0->Play(1, 0.5f);
    EXPECT_FLOAT_EQ(star->Alpha(), 0);
    Run(0.45f);
    EXPECT_FLOAT_EQ(star->Alpha(), 0);
    Run(0.3f);
    // 0.75 s have passed, 0.5 of them delay, so the transition is 0.25 s in and alpha is half way,
    // as without a delay.
    EXPECT_NEAR(star->Alpha(), 0.5f, 0.01f);
}

TEST_F(Transitions, StopSetsTheEndValuesAndRunsTheCompletionOnlyWhenAsked) {
    int done = 0;
    t0->Play([&] { ++done; });
    Run(0.1f);
    t0->Stop();
    EXPECT_FALSE(t0->Playing());
    EXPECT_FLOAT_EQ(star->Alpha(), 1);
    EXPECT_EQ(done, 0);
    t0->Play([&] { ++done; });
    t0->Stop(false, true);
    // Without the jump to the end, alpha keeps the 0 that Play had just set from the first
    // keyframe.
    EXPECT_FLOAT_EQ(star->Alpha(), 0);
    EXPECT_EQ(done, 1);
    // Playing for ever never completes.
    t0->Play(0, 0, [&] { ++done; });
    // Long enough for three full rounds; done still holds the 1 from the Stop above.
    Run(3.5f);
    EXPECT_TRUE(t0->Playing());
    EXPECT_EQ(done, 1);
}

TEST_F(Transitions, AHookMayDisposeTheComponentThatPlaysIt) {
    WeakRef alive(panel);
    t0->SetHook("mid", [this] { panel->Dispose(); });
    t0->Play();
    // The mid label passes within this time, so the panel goes away during an update. From then on
    // panel, t0 and star must not be used; the weak reference tells what became of it.
    Run(0.5f);
    EXPECT_FALSE(alive);
    EXPECT_EQ(root.Stage().NumChildren(), 0);
}

TEST_F(Transitions, DelayWaitsBeforeTheFirstKeyframe) {
    t0->Play(1, 0.5f);
    star->SetAlpha(0.7f);
    Run(0.45f);
    EXPECT_FLOAT_EQ(star->Alpha(), 0.7f);
    // Now 0.05 s past the delay: alpha has dropped from 0.7 to near the first keyframe's 0.
    Run(0.1f);
    EXPECT_LT(star->Alpha(), 0.2f);
}

TEST_F(Transitions, MovieClipPlaysOnceToItsLastFrameAndCallsBack) {
    auto mc = UIPackage::CreateObject("t", "blink");
    auto* clip = dynamic_cast<GMovieClip*>(mc.get());
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->FrameCount(), 3);
    // The root takes ownership here; clip was taken from mc before the move and stays usable while
    // the root holds the object.
    root.AddChild(std::move(mc));
    int ends = 0;
    clip->PlayOnce([&] { ++ends; });
    Run(0.15f);
    EXPECT_EQ(clip->Frame(), 1);
    EXPECT_EQ(ends, 0);
    Run(0.1f);
    EXPECT_EQ(clip->Frame(), 2);
    EXPECT_EQ(ends, 1);
    Run(1.0f);
    EXPECT_EQ(clip->Frame(), 2);  // it stays on the last frame
    EXPECT_FALSE(clip->Playing());
    EXPECT_EQ(ends, 1);
    clip->Play();  // looping again
    Run(0.35f);
    EXPECT_TRUE(clip->Playing());
}

}  // namespace
}  // namespace uitest
