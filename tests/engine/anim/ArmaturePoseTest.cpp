/*
 * Checks what an armature looks like at a given time and how it is built from content. The first
 * tests advance the fixture's armature and compare bone matrices, or the quads caught by
 * RecordingRenderer, with positions worked out by hand. Then come texts with wrong names, types
 * and numbers, which must give defaults or null. The ArmatureResources tests write real files into
 * a temporary root and go through Armature::Create, the caches and ArmatureComponent. Drawn
 * vertices can be read only after Flush.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AnimFixture.h"
#include "engine/anim/ArmatureComponent.h"
#include "engine/core/Resources.h"
#include "engine/render/Textures.h"

using animtest::MakeArmature;
using animtest::RecordingRenderer;
using engine::Armature;
namespace fs = std::filesystem;

TEST(ArmaturePose, KeysInterpolateWithTheirEaseThroughTheHierarchy) {
    auto a = MakeArmature();
    a->Play("attack", 1);
    a->Advance(0.25f);
    // body: linear 0 -> 100 over 1 s; arm: setup 90 degrees, stepped to -90 offset at frame 5.
    EXPECT_NEAR(a->BoneMatrix(1).tx, 25.0f, 1e-4);
    // Bone 2 is "arm", a child of "body" with a setup offset of 50 and a setup rotation of 90
    // degrees. Its b entry is the sine of the angle, its a entry the cosine.
    engine::Affine arm = a->BoneMatrix(2);
    EXPECT_NEAR(arm.tx, 75.0f, 1e-4);  // body x + 50 along the unrotated body
    EXPECT_NEAR(arm.ty, 100.0f, 1e-4);
    EXPECT_NEAR(arm.b, 1.0f, 1e-5);  // still rotated 90 degrees: the step has not come
    // At 0.55 s the key at frame 5 has been passed, so the angle is 90 - 90 = 0.
    a->Advance(0.3f);
    EXPECT_NEAR(a->BoneMatrix(2).b, 0.0f, 1e-5);
    EXPECT_NEAR(a->BoneMatrix(2).a, 1.0f, 1e-5);
}

// The middle values follow from the curves: QuadIn gives 0.5 * 0.5 = 0.25, and QuadOut mirrors it
// as 1 - 0.25 = 0.75. Step holds the earlier key, so its middle is still 0.
TEST(ArmaturePose, EasesMapTheEndsAndShapeTheMiddle) {
    struct Case {
        engine::Ease ease;
        float mid;
    } cases[] = {{engine::Ease::Linear, 0.5f}, {engine::Ease::Step, 0.0f},
                 {engine::Ease::QuadIn, 0.25f}, {engine::Ease::QuadOut, 0.75f},
                 {engine::Ease::QuadInOut, 0.5f}, {engine::Ease::SineInOut, 0.5f}};
    for (auto c : cases) {
        EXPECT_FLOAT_EQ(engine::ApplyEase(c.ease, 0.5f), c.mid);
        EXPECT_FLOAT_EQ(engine::ApplyEase(c.ease, 0.0f), 0.0f);
        // Step is left out here because it does not glide towards its end value.
        if (c.ease != engine::Ease::Step) {
            EXPECT_NEAR(engine::ApplyEase(c.ease, 1.0f), 1.0f, 1e-6);
        }
    }
    EXPECT_GT(engine::ApplyEase(engine::Ease::BackOut, 0.7f), 1.0f);  // overshoots, then settles
    EXPECT_EQ(engine::EaseFromName("quadOut"), engine::Ease::QuadOut);
    // An unknown ease name falls back to Linear, so a misspelt key still moves.
    EXPECT_EQ(engine::EaseFromName("wobble"), engine::Ease::Linear);
}

// Corners of each quad drawn, in draw order.
std::vector<std::array<engine::Vertex, 6>> Quads(RecordingRenderer& r) {
    // A quad is six vertices, two triangles, and vertices 0 and 2 are opposite corners. Batches
    // are joined in submission order, so the result does not depend on how the quads were split
    // between them.
    std::vector<std::array<engine::Vertex, 6>> out;
    for (auto& [tex, v] : r.batches)
        for (size_t i = 0; i + 6 <= v.size(); i += 6) {
            std::array<engine::Vertex, 6> q;
            std::copy(v.begin() + i, v.begin() + i + 6, q.begin());
            out.push_back(q);
        }
    return out;
}

TEST(ArmaturePose, DrawsSlotsInOrderFromOneAtlasInOneCall) {
    auto a = MakeArmature();
    RecordingRenderer r;
    a->Play("attack", 1);
    // At 0.6 s the body has moved to x 60, the arm switched to the dot at 0.5 s, and the fx alpha
    // is 0.6. Drawing at 1000 puts the body at 1060.
    a->Advance(0.6f);  // the arm shows its second display; fx fades in
    a->Draw(r, engine::Affine::Translate(1000, 0));
    // Draw just collects quads; Flush hands them to SubmitBatch. The three quads share one
    // texture, so they must arrive as a single batch.
    r.Flush();
    ASSERT_EQ(r.DrawCalls(), 1);
    EXPECT_EQ(r.batches[0].first, 7u);
    auto q = Quads(r);
    ASSERT_EQ(q.size(), 3u);
    // body: the 20x10 box centred on (1060, 100), uv of its region.
    EXPECT_FLOAT_EQ(q[0][0].x, 1050.0f);
    // Vertex 0 is the higher corner at y 105 and vertex 2 the lower one at y 95, where v has
    // reached 10/32: y grows upwards while v grows downwards.
    EXPECT_FLOAT_EQ(q[0][0].y, 105.0f);
    EXPECT_FLOAT_EQ(q[0][2].x, 1070.0f);
    EXPECT_FLOAT_EQ(q[0][2].y, 95.0f);
    EXPECT_FLOAT_EQ(q[0][0].u, 0.0f);
    EXPECT_FLOAT_EQ(q[0][2].u, 20.0f / 64);
    EXPECT_FLOAT_EQ(q[0][2].v, 10.0f / 32);
    // arm: the 4x4 dot, from the second display.
    EXPECT_FLOAT_EQ(q[1][0].u, 32.0f / 64);
    // fx: its colour keys go from transparent to opaque.
    EXPECT_NEAR(q[2][0].a, 0.6f, 1e-5);

    // The playback state stays as it was, so an empty record here is due to visibility alone.
    a->SetVisible(false);
    r.batches.clear();
    a->Draw(r, {});
    r.Flush();
    EXPECT_TRUE(r.batches.empty());
}

// Draws the same pose twice, plain and flipped, and compares the two vertex by vertex. Every x
// changes sign while y and u stay, so the picture is mirrored along with its position.
TEST(ArmaturePose, FlipMirrorsAboutTheOrigin) {
    auto a = MakeArmature();
    a->Play("attack", 1);
    a->Advance(0.2f);
    engine::Rect plain = a->Bounds();
    RecordingRenderer r1, r2;
    a->Draw(r1, {});
    a->SetFlipX(true);
    a->Draw(r2, {});
    // Both renderers are flushed after the flip, yet r1 must hold the plain pose, so the vertices
    // have to be fixed at the time of Draw.
    r1.Flush();
    r2.Flush();
    auto q1 = Quads(r1), q2 = Quads(r2);
    ASSERT_EQ(q1.size(), q2.size());
    for (size_t i = 0; i < q1.size(); ++i)
        for (int k = 0; k < 6; ++k) {
            EXPECT_FLOAT_EQ(q2[i][k].x, -q1[i][k].x);
            EXPECT_FLOAT_EQ(q2[i][k].y, q1[i][k].y);
            EXPECT_FLOAT_EQ(q2[i][k].u, q1[i][k].u);
        }
    engine::Rect flipped = a->Bounds();
    // The old right edge becomes the new left edge: bounds from 10 to 30 would turn into -30 to
    // -10, with the width unchanged.
    EXPECT_FLOAT_EQ(flipped.x, -(plain.x + plain.w));
    EXPECT_FLOAT_EQ(flipped.w, plain.w);
    // The bone matrix includes the flip too: the body is at 20 after 0.2 s and reads as -20.
    EXPECT_NEAR(a->BoneMatrix(1).tx, -20.0f, 1e-4);
}

TEST(ArmaturePose, BadContentGivesDefaults) {
    // Only a text whose top level is a JSON object can give data.
    EXPECT_EQ(engine::ArmatureData::Parse("not json", 1), nullptr);
    EXPECT_EQ(engine::ArmatureData::Parse("[1, 2]", 1), nullptr);
    // Unknown names are skipped, wrong types read as defaults; the figure still plays.
    auto data = engine::ArmatureData::Parse(R"({
        "bones": [{"name": "b", "parent": "nobody", "x": "left"}],
        "slots": [{"name": "s", "bone": "ghost", "display": 5, "color": "#12",
                   "displays": [{"image": "none"}]}],
        "animations": [{"name": "a", "duration": 5,
                        "bones": [{"bone": "ghost", "translate": [{"frame": 0, "x": 1}]}],
                        "events": [{"frame": 99, "name": "late"}]}]})",
                                            1);
    ASSERT_NE(data, nullptr);
    // The bone is kept although its parent does not exist, and its x, which is a string, reads as
    // 0.
    ASSERT_EQ(data->Bones().size(), 1u);
    EXPECT_FLOAT_EQ(data->Bones()[0].setup.x, 0.0f);
    // Index 5 is outside a list of one display, so the slot shows nothing, which is -1.
    EXPECT_EQ(data->Slots()[0].display, -1);
    EXPECT_EQ(data->Slots()[0].color, engine::Color{});
    // A track for an unknown bone is dropped as a whole.
    EXPECT_TRUE(data->Animations()[0].bones.empty());
    // Frame 99 lies beyond the five frames of the animation, so the event is pulled back to its
    // end, where it can still fire.
    EXPECT_FLOAT_EQ(data->Animations()[0].events[0].time, data->Animations()[0].duration);
    // An armature without an atlas must still play to its end and draw nothing.
    Armature a(data, nullptr);
    EXPECT_TRUE(a.PlayDefault(1));
    a.Advance(1);
    EXPECT_TRUE(a.IsComplete());
    RecordingRenderer r;
    a.Draw(r, {});
    r.Flush();
    EXPECT_EQ(r.DrawCalls(), 0);
}

// Numbers no int holds (found by fuzzing) are clamped before they become pixels, and an atlas
// that declares a picture above the largest side is refused.
TEST(ArmaturePose, AtlasNumbersBeyondIntAreClampedAndHugePicturesRefused) {
    auto atlas = engine::TextureAtlas::Parse(
        R"({"width": 64, "height": 32, "scale": 1e300, "regions": [
            {"name": "far", "x": 1e30, "y": -1e30, "w": 2147483647, "h": 3.9}]})", 7, 0, 0);
    ASSERT_NE(atlas, nullptr);
    const engine::AtlasRegion& far = atlas->Regions()[0];
    // 1 << 24 is 16777216, the bound on either side of zero; the largest int, given as w, is cut
    // to it as well. A fraction within the range is cut off, so 3.9 gives 3.
    EXPECT_EQ(far.x, 1 << 24);
    EXPECT_EQ(far.y, -(1 << 24));
    EXPECT_EQ(far.w, 1 << 24);
    EXPECT_EQ(far.h, 3);
    // 1e300 does not fit a float and would become infinity, so the scale falls back to 1.
    EXPECT_FLOAT_EQ(atlas->Scale(), 1.0f) << "an infinite scale is no scale";
    // The limit itself is still allowed: 8192 passes and 8193 does not.
    EXPECT_EQ(engine::TextureAtlas::Parse(R"({"width": 8193, "height": 8, "regions": []})", 7, 0, 0), nullptr);
    EXPECT_NE(engine::TextureAtlas::Parse(R"({"width": 8192, "height": 8192, "regions": []})", 7, 0, 0), nullptr);
}

class ArmatureResources : public ::testing::Test {
protected:
    // Builds a resource root holding one complete figure and one skeleton without an atlas. The
    // folder name contains the test's name, so these tests do not write into each other's files.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("anim_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "Figures");
        Write("Figures/tester_ske.json", animtest::kSkeleton);
        Write("Figures/tester_tex.json", animtest::kAtlas);
        std::vector<uint8_t> px(64 * 32 * 4, 255);
        ASSERT_TRUE(engine::WritePng((dir / "Figures/tester_tex.png").string(), px, 64, 32));
        Write("Figures/blind_ske.json", animtest::kSkeleton);  // its atlas is missing
        saved = engine::MainResources().Roots();
        engine::MainResources().SetRoots({dir});
        engine::SetMainRenderer(&renderer);
        // The tests reuse the same paths, so entries cached by an earlier one must not answer for
        // the new files.
        engine::ArmatureData::ClearCache();
        engine::TextureAtlas::ClearCache();
        engine::Textures::Clear();
    }
    // The caches are emptied while the renderer is still set. The global pointer is then cleared,
    // because the renderer is a member and dies with the fixture.
    void TearDown() override {
        engine::ArmatureData::ClearCache();
        engine::TextureAtlas::ClearCache();
        engine::Textures::Clear();
        engine::SetMainRenderer(nullptr);
        engine::MainResources().SetRoots(saved);
        fs::remove_all(dir);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before anything loads it.
    void Write(const std::string& rel, const char* text) { std::ofstream(dir / rel) << text; }

    fs::path dir;
    std::vector<fs::path> saved;
    engine::NullRenderer renderer;
};

TEST_F(ArmatureResources, LoadsAtTheGivenScaleAndSharesTheData) {
    auto world = Armature::Create("Figures/tester_ske", "Figures/tester_tex", 0.01f);
    auto panel = Armature::Create("Figures/tester_ske", "Figures/tester_tex", 0.02f);
    auto again = Armature::Create("Figures/tester_ske", "Figures/tester_tex", 0.01f);
    ASSERT_TRUE(world && panel && again);
    // Skeleton data is shared between armatures with the same path and scale. The atlas does not
    // depend on the figure's scale, so world and panel share it.
    EXPECT_EQ(&world->Data(), &again->Data());
    EXPECT_EQ(&world->Atlas(), &panel->Atlas());
    EXPECT_NE(world->Atlas().Texture(), 0u);
    EXPECT_EQ(world->Name(), "tester");
    // The body's setup y of 100 is scaled on loading: 100 * 0.01 = 1, and 100 * 0.02 = 2 for the
    // panel.
    EXPECT_NEAR(world->BoneMatrix(1).ty, 1.0f, 1e-6);
    EXPECT_NEAR(panel->BoneMatrix(1).ty, 2.0f, 1e-6);
    EXPECT_NEAR(world->Bounds().h, panel->Bounds().h / 2, 1e-5);
}

TEST_F(ArmatureResources, AtlasScaleKeepsTheFigureItsSize) {
    // The same regions painted twice as fine: the figure must not grow.
    Write("Figures/fine_tex.json", R"({"scale": 2, "regions": [
        {"name": "box", "x": 0, "y": 0, "w": 40, "h": 20}, {"name": "dot", "x": 64, "y": 0, "w": 8, "h": 8}]})");
    std::vector<uint8_t> px(128 * 64 * 4, 255);
    ASSERT_TRUE(engine::WritePng((dir / "Figures/fine_tex.png").string(), px, 128, 64));
    auto plain = Armature::Create("Figures/tester_ske", "Figures/tester_tex", 1.0f);
    auto fine = Armature::Create("Figures/tester_ske", "Figures/fine_tex", 1.0f);
    ASSERT_TRUE(plain && fine);
    // The box is 40 pixels wide at scale 2, which draws as 40 / 2 = 20, the width in the plain
    // atlas.
    EXPECT_NEAR(plain->Bounds().w, fine->Bounds().w, 1e-4);
    EXPECT_NEAR(plain->Bounds().h, fine->Bounds().h, 1e-4);
    // 64 of the 128 pixels of the picture, the same place as 32 of 64 before.
    EXPECT_FLOAT_EQ(fine->Atlas().Find("dot")->uv0.x, 0.5f);
}

TEST_F(ArmatureResources, MissingResourcesBuildNothing) {
    // In turn: no skeleton, a skeleton without its atlas, and a path that climbs out of the root.
    // None may leave a half-built armature.
    EXPECT_EQ(Armature::Create("Figures/nobody_ske", "Figures/tester_tex", 0.01f), nullptr);
    EXPECT_EQ(Armature::Create("Figures/blind_ske", "Figures/blind_tex", 0.01f), nullptr);
    EXPECT_EQ(Armature::Create("../outside_ske", "Figures/tester_tex", 0.01f), nullptr);
    EXPECT_EQ(engine::ArmatureComponent::CreateObject("x", "Figures/nobody_ske", "Figures/tester_tex",
                                                      0.01f),
              nullptr);
    // Content that appears later is found then.
    Write("Figures/late_ske.json", animtest::kSkeleton);
    EXPECT_NE(Armature::Create("Figures/late_ske", "Figures/tester_tex", 0.01f), nullptr);
}

TEST_F(ArmatureResources, ComponentAdvancesAndDrawsAtItsObject) {
    auto object = engine::ArmatureComponent::CreateObject("tester", "Figures/tester_ske",
                                                          "Figures/tester_tex", 0.01f);
    ASSERT_NE(object, nullptr);
    auto* c = object->GetComponent<engine::ArmatureComponent>();
    ASSERT_NE(c, nullptr);
    object->position = {3, 0};
    c->Get().SetSortingOrder(42);
    c->Get().Play("attack", 1);
    // Ticking the object is what advances the armature; the test never calls Advance itself.
    object->Tick(0.5f);
    EXPECT_FLOAT_EQ(c->Get().CurrentTime(), 0.5f);
    EXPECT_TRUE(c->Drawable());
    EXPECT_EQ(c->SortingOrder(), 42);

    RecordingRenderer r;
    c->Draw(r);
    r.Flush();
    ASSERT_FALSE(r.batches.empty());
    // The body box centred at x = 3 + 50 px of translation at 0.01 units a pixel.
    const auto& v = r.batches[0].second;
    // Vertices 0 and 1 are on opposite sides of the box, so their mean x is its centre: 3 + 50 *
    // 0.01 = 3.5.
    EXPECT_NEAR((v[0].x + v[1].x) / 2, 3.5f, 1e-5);
    c->Get().SetVisible(false);
    EXPECT_FALSE(c->Drawable());
}
