#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/Renderer.h"
#include "engine/render/Textures.h"
#include <string>
#include <vector>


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

// A picture larger than 8192 pixels on a side is refused from its header, before its pixels
// are decoded; the largest allowed side still decodes.
TEST(Textures, PicturesAboveTheLargestSideAreRefusedUnread) {
    const auto path = std::filesystem::temp_directory_path() / ("emberline-wide-" + std::to_string(::getpid()) + ".png");
    for (int side : {8192, 8193}) {
        std::vector<uint8_t> px(static_cast<std::size_t>(side) * 4, 255);
        ASSERT_TRUE(engine::WritePng(path.string(), px, side, 1));
        std::ifstream in(path, std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        std::string why;
        const bool decoded = engine::DecodeImage(bytes, rgba, w, h, &why);
        EXPECT_EQ(decoded, side == 8192) << side;
        EXPECT_EQ(why.empty(), side == 8192) << why;
        if (side == 8193) {
            EXPECT_NE(why.find("8193 x 1 pixels, more than 8192 on a side"), std::string::npos) << why;
            EXPECT_TRUE(rgba.empty());
        }
    }
    std::filesystem::remove(path);
}

// Headless runs take a picture's size from its header: it must agree with the decoder, and
// anything that is not a whole PNG header gives no size (the decoder then decides).
TEST(PngSize, AgreesWithTheDecoderAndRefusesWhatIsNoPngHeader) {
    namespace fs = std::filesystem;
    const fs::path file = fs::temp_directory_path() / ("emberline-pngsize-" + std::to_string(::getpid()) + ".png");
    std::vector<uint8_t> px(37 * 5 * 4, 128);
    ASSERT_TRUE(engine::WritePng(file.string(), px, 37, 5));
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(file);
    int w = 0, h = 0;
    ASSERT_TRUE(engine::PngSize(bytes, w, h));
    EXPECT_EQ(w, 37);
    EXPECT_EQ(h, 5);
    auto with = [&](size_t at, unsigned char v) {
        auto b = bytes;
        b[at] = v;
        return b;
    };
    const std::vector<std::vector<unsigned char>> refused{
        std::vector<unsigned char>(bytes.begin(), bytes.begin() + 20),  // cut inside the header
        with(1, 'J'),                                                   // not the signature
        with(12, 'X'),                                                  // no IHDR first
        with(16, 0x80),                                                 // absurdly wide
        {0xff, 0xd8, 0xff, 0xe0},                                       // a JPEG
    };
    for (const auto& b : refused) EXPECT_FALSE(engine::PngSize(b, w, h));
    auto zero = bytes;
    zero[16] = zero[17] = zero[18] = zero[19] = 0;
    EXPECT_FALSE(engine::PngSize(zero, w, h));
}

// A picture opaque throughout is written without alpha, and its header alone then says it hides
// what lies beneath; one see-through pixel keeps the alpha channel. Both decode to what was written.
TEST(PngOpaque, TheHeaderTellsAPictureWithoutTransparency) {
    namespace fs = std::filesystem;
    const fs::path file = fs::temp_directory_path() / ("emberline-pngopaque-" + std::to_string(::getpid()) + ".png");
    std::vector<uint8_t> px(6 * 4 * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = i % 4 == 3 ? 255 : static_cast<uint8_t>(i * 7);
    for (const bool seeThrough : {false, true}) {
        SCOPED_TRACE(seeThrough);
        auto pic = px;
        if (seeThrough) pic[4 * 5 + 3] = 254;
        ASSERT_TRUE(engine::WritePng(file.string(), pic, 6, 4));
        std::ifstream in(file, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(engine::PngOpaque(bytes), !seeThrough);
        std::vector<uint8_t> back;
        int w = 0, h = 0;
        ASSERT_TRUE(engine::DecodeImage(bytes, back, w, h));
        EXPECT_EQ(back, pic);
        auto keyed = bytes;  // an RGB picture with a colour key is not opaque
        if (!seeThrough) {
            const unsigned char trns[] = {0, 0, 0, 6, 't', 'R', 'N', 'S', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
            keyed.insert(keyed.begin() + 33, std::begin(trns), std::end(trns));
            EXPECT_FALSE(engine::PngOpaque(keyed));
        }
    }
    fs::remove(file);
}

TEST(Textures, APrefetchedDecodeGivesThePicturesOwnPixels) {
    namespace fs = std::filesystem;
    // Two pictures of one size, one encoded length apart at most: neither is taken for the other.
    auto encode = [](uint8_t shade) {
        const fs::path file = fs::temp_directory_path() / ("emberline-prefetch-" + std::to_string(::getpid()) + ".png");
        std::vector<uint8_t> px(64 * 64 * 4);
        for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 : shade + i / 256);
        EXPECT_TRUE(engine::WritePng(file.string(), px, 64, 64));
        std::ifstream in(file, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        fs::remove(file);
        return std::make_pair(bytes, px);
    };
    const auto [a, aPx] = encode(10);
    const auto [b, bPx] = encode(90);
    engine::PrefetchDecode(a);
    engine::PrefetchDecode(a);  // once is enough
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(engine::DecodeImage(b, rgba, w, h));
    EXPECT_EQ(rgba, bPx);
    ASSERT_TRUE(engine::DecodeImage(a, rgba, w, h));
    EXPECT_EQ(w, 64);
    EXPECT_EQ(rgba, aPx);
    // Taken once: the next decode of the same bytes is a decode of its own, with the same pixels.
    rgba.clear();
    ASSERT_TRUE(engine::DecodeImage(a, rgba, w, h));
    EXPECT_EQ(rgba, aPx);
    engine::PrefetchDecode(b);
    engine::DropPrefetched();
    ASSERT_TRUE(engine::DecodeImage(b, rgba, w, h));
    EXPECT_EQ(rgba, bPx);
}

// A window draws a frame only when its dry run hashes otherwise than the one on screen, so
// whatever changes in the last thing drawn (the batch the frame's end flushes) must change the
// hash; the same frame again must not.
TEST(Renderer, ADryFrameHashesEveryVertexOfTheLastThingDrawn) {
    using engine::Vec2;
    using engine::Vertex;
    struct Last {
        Vec2 move{};            // the whole last quad
        Vec2 lastCorner{};      // its bottom-left corner only: the last vertex of the frame
        float lastAlpha = 1;    // the alpha of the last vertex of a triangle drawn after it
    };
    engine::NullRenderer r;
    const auto t1 = r.CreateTexture(2, 2, nullptr), t2 = r.CreateTexture(2, 2, nullptr);
    auto hash = [&](const Last& last, bool triangle) {
        r.SetDry(true);
        r.BeginFrame(100, 100, {});
        r.SetViewport(0, 0, 100, 100);
        r.SetProjection(0, 100, 100, 0);
        r.DrawRect(t1, {}, {10, 10, 20, 20}, {0, 0, 1, 1}, {1, 1, 1, 1});
        const Vec2 o{40 + last.move.x, 40 + last.move.y};
        r.DrawQuad(t2, {Vec2{o.x, o.y}, {o.x + 20, o.y}, {o.x + 20, o.y + 20},
                        {o.x + last.lastCorner.x, o.y + 20 + last.lastCorner.y}},
                   {Vec2{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {1, 1, 1, 1});
        if (triangle) {
            const Vertex v[3] = {{70, 70, 0, 0, 1, 1, 1, 1}, {90, 70, 1, 0, 1, 1, 1, 1},
                                 {80, 90, 0, 1, 1, 1, 1, last.lastAlpha}};
            r.DrawTriangles(t2, v, 3, {1, 1, 1, 1});
        }
        r.EndFrame();
        r.SetDry(false);
        return r.FrameHash();
    };
    for (bool triangle : {false, true}) {
        SCOPED_TRACE(triangle ? "a triangle drawn last" : "the quad drawn last");
        const uint64_t shown = hash({}, triangle);
        EXPECT_EQ(hash({}, triangle), shown) << "the same frame again";
        EXPECT_NE(hash({.move = {1, 0}}, triangle), shown) << "the last quad moved";
        EXPECT_NE(hash({.lastCorner = {1, 0}}, triangle), shown) << "the last quad's last corner moved";
    }
    EXPECT_NE(hash({.lastAlpha = 0.5f}, true), hash({}, true)) << "the last vertex's alpha changed";
}
