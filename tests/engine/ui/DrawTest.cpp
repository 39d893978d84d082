#include <cmath>
#include <limits>

#include "UiTestSupport.h"
#include "engine/ui/ColorFilter.h"
#include "engine/ui/FontManager.h"
#include "engine/ui/GGraph.h"
#include "engine/ui/GImage.h"
#include "engine/ui/GLoader.h"
#include "engine/ui/GTextField.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextureCache.h"

namespace uitest {
namespace {

class Drawing : public UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_NE(TestPackage(), nullptr);
    }
    void TearDown() override {
        TextureCache::Main().Forget(rec);
        GlyphAtlas::Main().Forget(rec);
        UiTest::TearDown();
    }
    std::unique_ptr<GImage> Sprite(const char* name, Rect r, const char* sprite = "white") {
        auto img = UIPackage::CreateObject("t", sprite);
        auto* raw = dynamic_cast<GImage*>(img.release());
        std::unique_ptr<GImage> out(raw);
        out->SetName(name);
        out->SetPosition(r.x, r.y);
        out->SetSize(r.w, r.h);
        return out;
    }
    void Frame() {
        rec.batches.clear();
        rec.BeginFrame(720, 1280, {});
        root.Draw(rec);
        rec.EndFrame();
    }
    static float Area(const std::vector<Vertex>& v) {
        float a = 0;
        for (size_t i = 0; i + 2 < v.size(); i += 3)
            a += std::abs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) - (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) / 2;
        return a;
    }
    RecordingRenderer rec;
};

TEST_F(Drawing, ColourFiltersAndGreyingReachTheRenderer) {
    ColorFilter f;
    f.AdjustBrightness(0.2f).AdjustContrast(-0.1f).AdjustSaturation(0.3f).AdjustHue(0.5f);
    ColorMatrix m = f.Matrix();
    ColorMatrix expect = ColorMatrix::Hue(0.5f) *
                         (ColorMatrix::Saturation(0.3f) * (ColorMatrix::Contrast(-0.1f) * ColorMatrix::Brightness(0.2f)));
    for (size_t i = 0; i < 20; ++i) EXPECT_NEAR(m.m[i], expect.m[i], 1e-5f) << i;

    auto panel = std::make_unique<GComponent>();
    panel->SetSize(720, 1280);
    GImage& img = panel->Add(Sprite("img", {0, 0, 50, 50}));
    auto loader = std::make_unique<GLoader>();
    loader->SetSize(50, 50);
    loader->SetPosition(100, 0);
    loader->SetURL("ui://t/white");
    GLoader& ld = panel->Add(std::move(loader));
    GImage& grey = panel->Add(Sprite("grey", {200, 0, 50, 50}));
    GComponent& p = static_cast<GComponent&>(root.AddChild(std::move(panel)));
    img.SetColorFilter(m);
    ld.SetColorFilter(m);
    grey.SetGrayed(true);
    Frame();
    ASSERT_EQ(rec.batches.size(), 2u);  // the two filtered pictures batch together
    EXPECT_EQ(rec.batches[0].matrix, m);
    EXPECT_EQ(rec.batches[0].verts.size(), 12u);
    EXPECT_EQ(rec.batches[1].matrix, ColorMatrix::Grayscale());
    EXPECT_EQ(rec.CurrentColorMatrix(), ColorMatrix::Identity());

    // A filter on a component covers what is inside it, greying applying first.
    img.SetColorFilter(std::nullopt);
    ld.SetColorFilter(std::nullopt);
    p.SetColorFilter(m);
    Frame();
    ASSERT_EQ(rec.batches.size(), 2u);
    EXPECT_EQ(rec.batches[0].matrix, m);
    EXPECT_EQ(rec.batches[1].matrix, m * ColorMatrix::Grayscale());
}

TEST_F(Drawing, TextDrawsFromTheGlyphAtlasWithItsFilter) {
    if (!FontManager::Main().HasFonts()) GTEST_SKIP() << "no fonts on this machine";
    auto a = std::make_unique<GTextField>();
    a->SetText("英雄 Hero");
    auto b = std::make_unique<GTextField>();
    b->SetText("Größe");
    b->SetPosition(0, 100);
    GTextField& ta = static_cast<GTextField&>(root.AddChild(std::move(a)));
    root.AddChild(std::move(b));
    ta.SetColorFilter(ColorMatrix::Brightness(0.5f));
    Frame();
    ASSERT_EQ(rec.batches.size(), 2u);
    TextureId atlas = GlyphAtlas::Main().Texture(rec);
    EXPECT_EQ(rec.batches[0].tex, atlas);
    EXPECT_EQ(rec.batches[0].matrix, ColorMatrix::Brightness(0.5f));
    EXPECT_EQ(rec.batches[0].verts.size(), 6u * 6);  // six glyphs, the space draws nothing
    EXPECT_EQ(rec.batches[1].tex, atlas);
    EXPECT_EQ(rec.batches[1].verts.size(), 6u * 5);
}

TEST_F(Drawing, BatchesJoinAcrossItemsOnlyWhenNothingBetweenOverlaps) {
    for (int i = 0; i < 3; ++i) {
        auto item = std::make_unique<GComponent>();
        item->SetPosition(0, static_cast<float>(i) * 100);
        item->SetSize(100, 80);
        item->Add(Sprite("frame", {0, 0, 100, 80}));
        auto g = std::make_unique<GGraph>();
        g->SetSize(50, 50);
        g->SetFill({1, 1, 1, 0.5f});  // see-through: it hides nothing
        item->Add(std::move(g));
        root.AddChild(std::move(item));
    }
    Frame();
    EXPECT_EQ(rec.batches.size(), 2u);  // all sprites, then all shapes
    EXPECT_EQ(rec.FrameDrawCalls(), 2);
    for (int i = 0; i < 3; ++i) root.Stage().GetChildAt(i)->SetPosition(0, 0);  // now they overlap
    Frame();
    EXPECT_EQ(rec.batches.size(), 6u);  // drawing order is kept
    EXPECT_NE(rec.batches[0].tex, rec.batches[1].tex);
    EXPECT_EQ(rec.batches[0].tex, rec.batches[2].tex);
}

// Icons of different pictures share a page, so a grid of items costs one batch per layer; the
// reordering must keep, at every point, the order in which things cover it.
TEST_F(Drawing, SmallPicturesShareAPageAndReorderingKeepsWhatCoversWhat) {
    fs::create_directories(dir_ / "Icons");
    for (int k = 0; k < 3; ++k) {
        std::vector<uint8_t> px(32 * 32 * 4, static_cast<uint8_t>(60 + 60 * k));
        WritePng((dir_ / "Icons" / ("i" + std::to_string(k) + ".png")).string(), px, 32, 32);
    }
    std::vector<uint8_t> big(300 * 300 * 4, 90);
    WritePng((dir_ / "Icons" / "big.png").string(), big, 300, 300);
    std::vector<GLoader*> icons;
    for (int i = 0; i < 6; ++i) {
        auto item = std::make_unique<GComponent>();
        item->SetPosition(static_cast<float>(i % 3) * 110, static_cast<float>(i / 3) * 110);
        item->SetSize(100, 100);
        item->Add(Sprite("bg", {0, 0, 100, 100}));
        auto l = std::make_unique<GLoader>();
        l->SetPosition(10, 10);
        l->SetSize(80, 80);
        l->SetFit(FitMode::Scale);
        l->SetURL(i == 0 ? "Icons/big" : "Icons/i" + std::to_string(i % 3));
        icons.push_back(l.get());
        item->Add(std::move(l));
        item->Add(Sprite("frame", {0, 0, 100, 100}, "frame"));
        root.AddChild(std::move(item));
    }
    Frame();
    EXPECT_LE(rec.FrameDrawCalls(), 5);  // backgrounds, the large picture, icons, frames
    // What covers each item's centre, in the order drawn: its background, its icon, its frame.
    auto covering = [&](Vec2 p) {
        std::vector<std::pair<TextureId, Vec2>> out;
        for (const auto& b : rec.batches)
            for (size_t i = 0; i + 2 < b.verts.size(); i += 3) {
                const Vertex &a = b.verts[i], &c = b.verts[i + 1], &d = b.verts[i + 2];
                auto side = [&](const Vertex& u, const Vertex& v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
                const float s0 = side(a, c), s1 = side(c, d), s2 = side(d, a);
                if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0))
                    out.push_back({b.tex, {(a.u + c.u + d.u) / 3, (a.v + c.v + d.v) / 3}});
            }
        return out;
    };
    std::vector<TextureId> iconTex;
    std::vector<Vec2> iconUv;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const auto at = covering({static_cast<float>(i % 3) * 110 + 50.3f, static_cast<float>(i / 3) * 110 + 50.7f});
        ASSERT_EQ(at.size(), 3u);
        static const TextureId bg = at[0].first, frame = at[2].first;
        EXPECT_EQ(at[0].first, bg);
        EXPECT_EQ(at[2].first, frame);
        EXPECT_NE(at[1].first, bg);
        EXPECT_NE(at[1].first, frame);
        iconTex.push_back(at[1].first);
        iconUv.push_back(at[1].second);
    }
    // The small pictures on one page, each in its own cell; the large one on its own texture.
    EXPECT_NE(iconTex[0], iconTex[1]);
    for (int i = 2; i < 6; ++i) EXPECT_EQ(iconTex[static_cast<size_t>(i)], iconTex[1]);
    EXPECT_EQ(rec.Info(iconTex[1]).width, TextureCache::kPageSide);
    EXPECT_NE(iconUv[1], iconUv[2]);
    EXPECT_EQ(iconUv[1], iconUv[4]);  // the same picture twice: the same cell
    EXPECT_LT(iconUv[1].x, 64.0f / TextureCache::kPageSide);
}

// Under a window the frame beneath and the world are kept in a texture: one quad a frame while
// what they show stays, taken again when it changes, never while nothing is dimmed.
TEST_F(Drawing, AWindowsBackdropIsKeptUntilWhatItShowsChanges) {
    auto layer = std::make_unique<GComponent>();
    layer->SetSize(720, 1280);
    layer->Add(Sprite("bg", {0, 0, 720, 1280}));
    GImage* bar = static_cast<GImage*>(&layer->Add(Sprite("bar", {20, 20, 300, 40})));
    root.AddChild(std::move(layer));
    GObject& window = root.AddChild(Sprite("window", {200, 400, 320, 480}, "solid"));
    int worldDrawn = 0;
    auto world = [&] { ++worldDrawn; };
    auto frame = [&] {
        rec.batches.clear();
        rec.BeginFrame(720, 1280, {});
        rec.SetViewport(0, 0, 720, 1280);
        root.Draw(rec, world);
        rec.EndFrame();
    };
    frame();
    EXPECT_EQ(root.Drawing().BackdropsTaken(), 0);
    EXPECT_EQ(worldDrawn, 1);
    root.ShowModalBelow(window);
    frame();
    EXPECT_EQ(root.Drawing().BackdropsTaken(), 1);
    EXPECT_EQ(worldDrawn, 2);
    const TextureId kept = rec.batches.back().tex;  // drawn last into it: the dimming layer
    frame();
    EXPECT_EQ(root.Drawing().BackdropsTaken(), 1);
    EXPECT_EQ(worldDrawn, 2);  // the world is held too
    ASSERT_EQ(rec.batches.size(), 2u);
    EXPECT_NE(rec.batches[0].tex, kept);
    EXPECT_EQ(rec.batches[0].verts.size(), 4 * 6u);  // the kept quad, around the window
    // The kept quad less what the opaque window hides of it, and the window.
    const double share = 320.0 * 480 / (720 * 1280);
    EXPECT_LT(rec.FrameScreens(), 1 + share - 0.8 * share);
    EXPECT_GT(rec.FrameScreens(), 1);
    bar->SetPosition(40, 20);  // moved only: held
    window.SetPosition(210, 400);  // what is over it does not take it again
    frame();
    EXPECT_EQ(root.Drawing().BackdropsTaken(), 1);
    bar->SetFill(FillMethod::Horizontal, 0, true);  // what it shows changed
    bar->SetFillAmount(0.5f);
    frame();
    EXPECT_EQ(root.Drawing().BackdropsTaken(), 2);
    EXPECT_EQ(worldDrawn, 3);
    // A dry pass tells the frame changed but leaves the taking to the real one.
    bar->SetFillAmount(0.25f);
    rec.SetDry(true);
    frame();
    rec.SetDry(false);
    EXPECT_EQ(root.Drawing().BackdropsTaken(), 2);
    frame();
    EXPECT_EQ(root.Drawing().BackdropsTaken(), 3);
    root.HideModal();
    frame();
    frame();
    EXPECT_EQ(worldDrawn, 7);
    EXPECT_EQ(root.Drawing().BackdropsTaken(), 3);
}

// What an opaque sprite hides is cut out of the quads beneath it and out of the world, so the
// covered pixels count it once; the picture keeps what covers each point.
TEST_F(Drawing, OpaqueSpritesCutWhatTheyHideOutOfWhatLiesBeneath) {
    root.AddChild(Sprite("under", {0, 0, 400, 400}));
    GObject& panel = root.AddChild(Sprite("panel", {100, 100, 200, 200}, "solid"));
    bool worldDrawn = false;
    auto frame = [&] {
        rec.batches.clear();
        rec.BeginFrame(720, 1280, {});
        rec.SetViewport(0, 0, 720, 1280);
        root.Draw(rec, [&] {
            // A world quad over the whole screen, in a projection of its own (y up).
            rec.SetProjection(-3.6f, 3.6f, -6.4f, 6.4f);
            rec.DrawRect(0, Affine{}, {-3.6f, -6.4f, 7.2f, 12.8f}, {0, 0, 1, 1}, {1, 1, 1, 1});
            worldDrawn = true;
        });
        rec.EndFrame();
    };
    auto layers = [&](Vec2 p) {
        int n = 0;
        for (const auto& b : rec.batches)
            for (size_t i = 0; i + 2 < b.verts.size(); i += 3) {
                const Vertex &a = b.verts[i], &c = b.verts[i + 1], &d = b.verts[i + 2];
                if (b.matrix != ColorMatrix::Identity()) continue;
                // The UI triangles only: the world is in its own units.
                if (std::max({a.x, c.x, d.x}) < 10) continue;
                auto side = [&](const Vertex& u, const Vertex& v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
                const float s0 = side(a, c), s1 = side(c, d), s2 = side(d, a);
                if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) ++n;
            }
        return n;
    };
    frame();
    ASSERT_TRUE(worldDrawn);
    const double screen = 720.0 * 1280;
    // The panel's opaque middle is about 186 x 186 (its opaque part through the slices, a texel
    // and the filter's margin in): the sprite under it and the world lose that much each.
    const double full = screen + 400.0 * 400 + 200.0 * 200;
    EXPECT_LT(rec.FrameCoveredPixels(), full - 2 * 180.0 * 180);
    EXPECT_GT(rec.FrameCoveredPixels(), full - 2 * 190.0 * 190);
    EXPECT_EQ(layers({230, 170}), 1);  // the panel alone
    EXPECT_EQ(layers({103, 140}), 2);  // its edge lets the sprite beneath show
    EXPECT_EQ(layers({50, 60}), 1);
    // Faded, it hides nothing.
    panel.SetAlpha(0.5f);
    frame();
    EXPECT_NEAR(rec.FrameCoveredPixels(), full, 1);
    EXPECT_EQ(layers({230, 170}), 2);
}

TEST_F(Drawing, FillsCoverTheirShareOfTheBox) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        float share;
        float minX;  // leftmost vertex, where it tells the origin apart
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.3f, 0.3f, 0},   {FillMethod::Horizontal, 1, 0.3f, 0.3f, 70},
        {FillMethod::Vertical, 1, 0.6f, 0.6f, 0},     {FillMethod::Radial90, 0, 0.5f, 0.5f, 0},
        {FillMethod::Radial180, 0, 0.5f, 0.5f, 50},   {FillMethod::Radial360, 0, 0.125f, 0.125f, 50},
        {FillMethod::Radial360, 2, 0.25f, 0.25f, 0},  {FillMethod::Radial360, 0, 0.5f, 0.5f, 50},
        {FillMethod::Radial360, 0, 1, 1, 0},          {FillMethod::Horizontal, 0, 0, 0, 0},
    };
    GImage& img = static_cast<GImage&>(root.AddChild(Sprite("img", {0, 0, 100, 100})));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method) * 100 + c.origin * 10 + static_cast<int>(c.amount * 8));
        img.SetFill(c.method, c.origin, true);
        img.SetFillAmount(c.amount);
        Frame();
        if (c.share == 0) {
            EXPECT_TRUE(rec.batches.empty());
            continue;
        }
        ASSERT_EQ(rec.batches.size(), 1u);
        EXPECT_NEAR(Area(rec.batches[0].verts) / 10000, c.share, 0.002f);
        float minX = 1e9f;
        for (auto& v : rec.batches[0].verts) minX = std::min(minX, v.x);
        EXPECT_NEAR(minX, c.minX, 0.01f);
    }
}

TEST_F(Drawing, NineSliceKeepsCornersAndClipsFollowComponents) {
    auto box = std::make_unique<GComponent>();
    box->SetPosition(10, 20);
    box->SetSize(100, 55);  // the frame sticks out below: the clip is needed
    box->SetOverflow(Overflow::Hidden);
    box->Add(Sprite("frame", {0, 0, 100, 60}, "frame"));
    GObject& boxRef = root.AddChild(std::move(box));
    Frame();
    ASSERT_EQ(rec.batches.size(), 1u);
    const auto& v = rec.batches[0].verts;
    ASSERT_EQ(v.size(), 9u * 6);
    // The top-left cell is the 8x8 corner of the 32x32 sprite, at the box's corner.
    EXPECT_FLOAT_EQ(v[2].x - v[0].x, 8);
    EXPECT_FLOAT_EQ(v[2].y - v[0].y, 8);
    EXPECT_FLOAT_EQ(v[0].x, 10);
    ASSERT_TRUE(rec.batches[0].clip.has_value());
    EXPECT_EQ(*rec.batches[0].clip, (Rect{10, 20, 100, 55}));
    // Wholly inside its clip, the same frame needs none (and batches with unclipped neighbours).
    boxRef.SetSize(100, 60);
    Frame();
    ASSERT_EQ(rec.batches.size(), 1u);
    EXPECT_FALSE(rec.batches[0].clip.has_value());
    EXPECT_FALSE(rec.CurrentClip().has_value());
}

// A solid box over the whole screen hides what was drawn before it, the world beneath
// included; a see-through one hides nothing, and one short of the screen only what it covers
// (but for its rounded corners). Covered pixels count only what is in view.
TEST_F(Drawing, ASolidScreenHidesWhatLiesBeneathAndPixelsCountWhatShows) {
    root.AddChild(Sprite("under", {0, 0, 720, 640}));
    root.AddChild(Sprite("offscreen", {800, 0, 100, 100}));
    auto cover = std::make_unique<GGraph>();
    cover->SetSize(720, 1280);
    GGraph& g = static_cast<GGraph&>(root.AddChild(std::move(cover)));
    struct Case {
        float alpha, height;
        bool hides;
        double under;  // screens of the sprite beneath that still show
        int calls;
    } cases[] = {{1, 1280, true, 0, 1}, {0.5f, 1280, false, 0.5, 2}, {1, 1200, false, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha * 10000 + c.height);
        g.SetFill({0.2f, 0.1f, 0.1f, c.alpha});
        g.SetSize(720, c.height);
        bool beneath = false;
        rec.batches.clear();
        rec.BeginFrame(720, 1280, {});
        rec.SetViewport(0, 0, 720, 1280);
        root.Draw(rec, [&] { beneath = true; });
        rec.EndFrame();
        EXPECT_EQ(beneath, !c.hides);
        // The box itself, and what shows of the half screen under it; never the picture off screen.
        EXPECT_NEAR(rec.FrameScreens(), c.height / 1280 + c.under, 0.01);
        EXPECT_EQ(rec.FrameDrawCalls(), c.calls);
    }
}

TEST_F(Drawing, LoadersFitPicturesFromTheResourcesIntoTheirBox) {
    std::vector<uint8_t> px(40 * 20 * 4, 200);
    fs::create_directories(dir_ / "Icons");
    WritePng((dir_ / "Icons" / "wide.png").string(), px, 40, 20);
    struct Case {
        FitMode fit;
        Rect content;
    };
    const Case cases[] = {
        {FitMode::None, {30, 40, 40, 20}},         {FitMode::Scale, {0, 25, 100, 50}},
        {FitMode::ScaleFree, {0, 0, 100, 100}},    {FitMode::ScaleNoBorder, {-50, 0, 200, 100}},
        {FitMode::ScaleMatchWidth, {0, 25, 100, 50}}, {FitMode::ScaleMatchHeight, {-50, 0, 200, 100}},
    };
    auto l = std::make_unique<GLoader>();
    l->SetSize(100, 100);
    l->SetAlign(AlignH::Center, AlignV::Middle);
    l->SetURL("Icons/wide");
    GLoader& loader = static_cast<GLoader&>(root.AddChild(std::move(l)));
    ASSERT_TRUE(loader.Loaded());
    EXPECT_EQ(loader.ContentSize(), (Vec2{40, 20}));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fit));
        loader.SetFit(c.fit);
        EXPECT_EQ(loader.ContentRect(), c.content);
    }
    loader.SetFit(FitMode::None);
    loader.SetAutoSize(true);
    EXPECT_EQ(loader.Size(), (Vec2{40, 20}));
    loader.SetURL("Icons/missing");  // nothing shown, nothing thrown
    EXPECT_FALSE(loader.Loaded());
    loader.SetURL("ui://t/Item");  // a component is hosted, and found by paths through the loader
    ASSERT_NE(loader.Component(), nullptr);
    EXPECT_TRUE(loader.Component()->OnStage());
    EXPECT_EQ(root.Stage().GetChildByPath("0/title"), loader.Component()->GetChild("title"));
    EXPECT_TRUE(root.Click(*loader.Component()));
}

// Sizes no int holds (found by fuzzing): the segment count of a rounded shape is clamped while
// it is still a float.
TEST_F(Drawing, ShapesOfInfiniteOrHugeSizeDrawWithoutOverflow) {
    const float inf = std::numeric_limits<float>::infinity();
    for (ShapeType shape : {ShapeType::Ellipse, ShapeType::RoundRect}) {
        for (float size : {inf, 3e38f, 1e12f}) {
            auto g = std::make_unique<GGraph>();
            g->SetShape(shape);
            g->SetCornerRadius(size);
            g->SetStroke(2, {1, 1, 1, 1});
            g->SetSize(size, 40);
            root.AddChild(std::move(g));
            Frame();
            root.Stage().RemoveChildren();
        }
    }
}

}  // namespace
}  // namespace uitest
