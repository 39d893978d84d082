#include <gtest/gtest.h>

#include "engine/render/Renderer.h"


TEST(Renderer, BatchesUntilTextureMatrixOrClipChanges) {
    engine::NullRenderer r;
    auto t1 = r.CreateTexture(2, 2, nullptr), t2 = r.CreateTexture(2, 2, nullptr);
    r.BeginFrame(100, 100, {});
    engine::Affine id;
    for (int i = 0; i < 10; ++i) r.DrawRect(t1, id, {0, 0, 1, 1}, {0, 0, 1, 1}, {});
    r.DrawRect(t2, id, {0, 0, 1, 1}, {0, 0, 1, 1}, {});
    r.SetColorMatrix(engine::ColorMatrix::Grayscale());
    r.DrawRect(t2, id, {0, 0, 1, 1}, {0, 0, 1, 1}, {});
    r.SetClip(engine::Rect{0, 0, 5, 5});
    r.DrawRect(t2, id, {0, 0, 1, 1}, {0, 0, 1, 1}, {});
    r.EndFrame();
    EXPECT_EQ(r.FrameDrawCalls(), 4);
}

TEST(ColorMatrix, NeutralAdjustmentsAreTheIdentityAndGreyHasEqualChannels) {
    EXPECT_EQ(engine::ColorMatrix::Brightness(0), engine::ColorMatrix::Identity());
    auto g = engine::ColorMatrix::Grayscale();
    // A pure red pixel comes out with three equal channels.
    EXPECT_FLOAT_EQ(g.m[0], g.m[5]);
    EXPECT_FLOAT_EQ(g.m[5], g.m[10]);
    auto both = engine::ColorMatrix::Brightness(0.5f) * engine::ColorMatrix::Identity();
    EXPECT_FLOAT_EQ(both.m[4], 0.5f);
}
