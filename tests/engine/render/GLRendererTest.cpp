// The GL renderer on a real context (SDL's offscreen video driver): the plain program drawn
// without a colour matrix and the one with it give the pixels each should, in any order.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/GLRenderer.h"
#include "support/GlContext.h"

namespace {

TEST(GLRenderer, ColourMatrixAppliesAndGoesAwayBetweenBatches) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "GL drivers are not instrumented";
#endif
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) EMBER_NO_GL(SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 30, 10, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        const std::string why = SDL_GetError();
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        EMBER_NO_GL(why);
    }
    {
        engine::GLRenderer r;
        ASSERT_TRUE(r.Ok()) << r.Error();
        const engine::Color red{1, 0, 0, 1};
        r.BeginFrame(30, 10, {0, 0, 0, 1});
        r.SetViewport(0, 0, 30, 10);
        r.SetProjection(0, 30, 10, 0);
        // Three cells: plain, grey through the matrix, plain again.
        r.DrawRect(0, {}, {0, 0, 10, 10}, {0, 0, 1, 1}, red);
        r.SetColorMatrix(engine::ColorMatrix::Grayscale());
        r.DrawRect(0, {}, {10, 0, 10, 10}, {0, 0, 1, 1}, red);
        r.SetColorMatrix(engine::ColorMatrix::Identity());
        r.DrawRect(0, {}, {20, 0, 10, 10}, {0, 0, 1, 1}, red);
        r.EndFrame();
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(r.ReadPixels(px, w, h));
        ASSERT_EQ(w, 30);
        auto at = [&](int x) { return &px[static_cast<size_t>(5 * w + x) * 4]; };
        EXPECT_EQ(at(5)[0], 255);
        EXPECT_EQ(at(5)[1], 0);
        // Grey: red, green and blue alike, well below full red.
        EXPECT_NEAR(at(15)[0], at(15)[1], 2);
        EXPECT_NEAR(at(15)[1], at(15)[2], 2);
        EXPECT_GT(at(15)[0], 40);
        EXPECT_LT(at(15)[0], 200);
        EXPECT_EQ(at(25)[0], 255);
        EXPECT_EQ(at(25)[1], 0);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

}  // namespace
