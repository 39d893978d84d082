/*
 * Hosts a skeleton in a UI loader, records what is drawn, and checks its place on screen, its
 * progress with UI updates and its removal.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimFixture.h"
#include "engine/ui/ArmatureHost.h"
#include "engine/ui/Root.h"

namespace {
// The highest and lowest y of everything drawn.
std::pair<float, float> YRange(const animtest::RecordingRenderer& r) {
    // With nothing drawn the range stays inverted and hi would pass the test below, which is why
    // the batches are checked first.
    float lo = 1e9f, hi = -1e9f;
    for (auto& [tex, verts] : r.batches)
        for (auto& v : verts) lo = std::min(lo, v.y), hi = std::max(hi, v.y);
    return {lo, hi};
}
}  // namespace

TEST(ArmatureHost, DrawsTheArmatureStandingUpAtTheLoaderAndAdvancesItWithTheUi) {
    engine::ui::Root root;
    auto& loader = static_cast<engine::ui::GLoader3D&>(root.AddChild(std::make_unique<engine::ui::GLoader3D>()));
    loader.SetPosition(100, 600);
    std::shared_ptr<engine::Armature> armature = animtest::MakeArmature();
    ASSERT_TRUE(armature->Play("attack", 1));
    engine::ui::HostArmature(loader, armature, 1.0f);

    animtest::RecordingRenderer r;
    r.BeginFrame(720, 1280, {});
    root.Draw(r);
    r.EndFrame();
    ASSERT_FALSE(r.batches.empty());
    auto [lo, hi] = YRange(r);
    // The body bone stands 100 units up: above the loader's origin on screen, not below it.
    EXPECT_LT(lo, 600.0f);
    // Screen y grows downwards, so even the lowest vertex must lie above the loader's 600.
    EXPECT_LT(hi, 600.0f);

    root.Update(0.5f);
    EXPECT_FALSE(armature->IsComplete());
    // Brings the total to 1.1 s, past the single play of "attack".
    root.Update(0.6f);
    EXPECT_TRUE(armature->IsComplete());

    engine::ui::ClearArmature(loader);
    EXPECT_FALSE(loader.HasDrawable());
}
