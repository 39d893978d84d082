/*
 * Checks which object the root finds at a point and whether a click reaches it, under visibility,
 * touchability, greying, clipping, transforms and the modal layer. The fixture builds one small
 * scene for all the tests, and each test changes it through the kept pointers before asking the
 * root.
 */
#include <functional>

#include "UiTestSupport.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GGraph.h"

namespace uitest {
namespace {

// A covers 0 to 200 on both axes and clips; its child G covers 150 to 250, so part of G sticks out
// of the clip; B stands apart at x 300 to 400. The stage owns all three, and the pointers here
// only borrow them.
class HitTest : public UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        auto a = std::make_unique<GComponent>();
        a->SetName("A");
        a->SetSize(200, 200);
        a->SetOverflow(Overflow::Hidden);
        auto g = std::make_unique<GGraph>();
        g->SetName("G");
        g->SetPosition(150, 150);
        g->SetSize(100, 100);
        G = &a->Add(std::move(g));
        A = &static_cast<GComponent&>(root.AddChild(std::move(a)));
        auto b = std::make_unique<GGraph>();
        b->SetName("B");
        b->SetPosition(300, 0);
        b->SetSize(100, 100);
        B = &root.AddChild(std::move(b));
    }
    GComponent* A = nullptr;
    GObject* G = nullptr;
    GObject* B = nullptr;
};

TEST_F(HitTest, HonoursVisibilityTouchabilityGreyingClippingAndTheModalLayer) {
    struct Case {
        const char* what;
        Vec2 at;
        // Changes the scene for one case; null leaves it as the loop has reset it.
        std::function<void(HitTest&)> setup;
        const char* expect;  // nullptr: nothing
    };
    const Case cases[] = {
        {"plain", {350, 50}, nullptr, "B"},
        {"hidden", {350, 50}, [](HitTest& t) { t.B->SetVisible(false); }, nullptr},
        {"untouchable", {350, 50}, [](HitTest& t) { t.B->SetTouchable(false); }, nullptr},
        {"greyed", {350, 50}, [](HitTest& t) { t.B->SetGrayed(true); }, nullptr},
        {"inside the clip", {175, 175}, nullptr, "G"},
        {"child outside the clip", {220, 220}, nullptr, nullptr},
        {"opaque component", {50, 50}, nullptr, "A"},
        {"transparent component", {50, 50}, [](HitTest& t) { t.A->SetOpaque(false); }, nullptr},
        {"untouchable parent hides children", {175, 175}, [](HitTest& t) { t.A->SetTouchable(false); }, nullptr},
        {"modal covers what lies below it", {50, 50}, [](HitTest& t) { t.root.ShowModalBelow(*t.B); }, "ModalLayer"},
        {"modal leaves the layer above it", {350, 50}, [](HitTest& t) { t.root.ShowModalBelow(*t.B); }, "B"},
        {"modal hidden again", {50, 50},
         [](HitTest& t) {
             t.root.ShowModalBelow(*t.B);
             t.root.HideModal();
         },
         "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one scene, so everything a setup may alter is put back first. HideModal
        // also runs when no modal is shown. A new case that alters something else needs its own
        // reset here.
        B->SetVisible(true);
        B->SetTouchable(true);
        B->SetGrayed(false);
        A->SetOpaque(true);
        A->SetTouchable(true);
        root.HideModal();
        if (c.setup) c.setup(*this);
        GObject* hit = root.HitTest(c.at);
        if (c.expect) {
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->Name(), c.expect);
        } else {
            // The streamed name is evaluated only when the check fails, which means hit is not
            // null, so a passing case does not dereference null.
            EXPECT_EQ(hit, nullptr) << hit->Name();
        }
    }
}

TEST_F(HitTest, ModalMovesDirectlyBeneathTheGivenLayer) {
    auto c = std::make_unique<GGraph>();
    c->SetName("C");
    GObject& C = root.AddChild(std::move(c));
    root.ShowModalBelow(C);  // A B [modal] C
    EXPECT_EQ(root.Stage().GetChildIndex(root.ModalLayer()), 2);
    root.ShowModalBelow(*B);  // A [modal] B C
    EXPECT_EQ(root.Stage().GetChildIndex(root.ModalLayer()), 1);
    EXPECT_EQ(root.Stage().GetChildAt(2), B);
    // Moving up needs care with indices: taking the modal out of place 1 shifts C from 3 to 2, so
    // the modal goes in at 2 and C ends at 3 again.
    root.ShowModalBelow(C);
    EXPECT_EQ(root.Stage().GetChildIndex(root.ModalLayer()), 2);
    EXPECT_EQ(root.Stage().GetChildAt(3), &C);
    root.HideModal();
    EXPECT_FALSE(root.ModalShown());
    EXPECT_EQ(root.Stage().NumChildren(), 3);
}

TEST_F(HitTest, ClickFindsObjectsInsideScaledAndRotatedParents) {
    // G's centre, (200, 200) in A's own space, lies right on the corner of A's box, so the clip
    // has to go for all of G to be reachable.
    A->SetOverflow(Overflow::Visible);
    A->SetPosition(100, 100);
    A->SetPivot(0.5f, 0.5f);
    A->SetScale(2, 2);
    A->SetRotation(90);
    Rect r = G->GlobalRect();
    // The side of 100 is doubled by the scale, and the quarter turn only swaps two equal sides.
    // The tolerance absorbs rounding in the rotation.
    EXPECT_NEAR(r.w, 200, 0.01);
    int clicks = 0;
    G->onClick.Add([&] { ++clicks; });
    EXPECT_TRUE(root.Click(*G));
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, GreyedButtonIsNotClickable) {
    auto b = std::make_unique<GButton>();
    b->SetSize(100, 50);
    b->SetPosition(0, 400);
    GButton& btn = static_cast<GButton&>(root.AddChild(std::move(b)));
    int clicks = 0;
    btn.onClick.Add([&] { ++clicks; });
    btn.SetGrayed(true);
    EXPECT_FALSE(root.Click(btn));
    EXPECT_EQ(clicks, 0);
    // The same button is clicked again without greying, which shows that greying alone made the
    // first click fail.
    btn.SetGrayed(false);
    EXPECT_TRUE(root.Click(btn));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace uitest
