// The scenes' backgrounds: the idle scene's four scrolling layers (and their offsets), the
// battle ground and the home screen.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "Art.h"
#include "Canvas.h"

namespace art {
namespace {

bool Save(const Image& img, const std::string& res, const std::string& logical) {
    std::filesystem::path p = std::filesystem::path(res) / (logical + ".png");
    std::filesystem::create_directories(p.parent_path());
    if (img.Save(p.string())) return true;
    std::fprintf(stderr, "content_art: cannot write %s\n", p.string().c_str());
    return false;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// A silhouette line across the picture: y of the ridge at x, from a few octaves of noise.
// Periodic over the picture's width, so the strip also repeats when it is not mirrored.
float Ridge(float x, float width, float base, float amp, float freq, uint32_t seed) {
    float t = x / width * 6.2831853f;
    float v = 0.55f * std::sin(t * freq + seed) + 0.3f * std::sin(t * freq * 2.3f + seed * 1.7f) +
              0.15f * std::sin(t * freq * 5.1f + seed * 0.3f);
    return base - amp * v;
}

void FillBelow(Image& img, const std::function<float(float)>& ridge, const std::function<Col(float, float, float)>& paint) {
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            float r = ridge(x + 0.5f);
            float k = Clamp01(y + 0.5f - r + 0.5f);
            if (k <= 0) continue;
            img.Over(x, y, paint(x + 0.5f, y + 0.5f, y + 0.5f - r), k);
        }
}

void Tree(Image& img, float x, float ground, float h, Col leaf, Col trunk, uint32_t seed, bool ink) {
    Rng r(seed);
    Shape stem = Box(x, ground - h * 0.2f, h * 0.05f, h * 0.22f, h * 0.03f);
    std::vector<Shape> blobs;
    for (int i = 0; i < 5; ++i)
        blobs.push_back(Circle(x + r.Uniform(-0.22f, 0.22f) * h, ground - h * (0.55f + r.Uniform(0, 0.3f)), h * r.Uniform(0.2f, 0.28f)));
    Shape crown = Union(blobs);
    if (ink) {
        Ink(img, stem, Cel(stem, trunk, 3, 0), InkColor(), 2);
        Ink(img, crown, Cel(crown, leaf, h * 0.08f, h * 0.05f), InkColor(), 2.2f);
    } else {
        Fill(img, stem, trunk);
        Fill(img, crown, Cel(crown, leaf, h * 0.08f, h * 0.04f));
    }
}

// Layer 4, the back: a sunset sky with clouds and far blue mountains.
Image Sky() {
    const int W = 720, H = 480;
    Image img(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float t = static_cast<float>(y) / H;
            Col c = t < 0.55f ? Mix(Hex(0x7FB6E6), Hex(0xF8D9A8), t / 0.55f) : Mix(Hex(0xF8D9A8), Hex(0xF4B27A), (t - 0.55f) / 0.45f);
            img.Over(x, y, c, 1);
        }
    // Sun low on the horizon, in the middle so that both mirrored copies keep it whole.
    Glow(img, Circle(W * 0.5f, H * 0.68f, 34), Hex(0xFFF0C0, 0.7f), 90);
    Fill(img, Circle(W * 0.5f, H * 0.68f, 34), Hex(0xFFF6DA));
    Rng r(4);
    for (int i = 0; i < 7; ++i) {
        float cx = r.Uniform(40, W - 40), cy = r.Uniform(H * 0.12f, H * 0.5f), s = r.Uniform(22, 40);
        std::vector<Shape> puffs;
        for (int j = 0; j < 5; ++j) puffs.push_back(Circle(cx + (j - 2) * s * 0.7f, cy - (j % 2) * s * 0.35f, s * (j == 2 ? 0.9f : 0.65f)));
        Shape cloud = Union(puffs);
        Fill(img, cloud, Cel(cloud, Hex(0xFFF2E6), s * 0.25f, 0), 0.9f);
    }
    FillBelow(img, [&](float x) { return Ridge(x, W, H * 0.74f, 40, 3, 2); },
              [&](float, float, float) { return Hex(0x9AA8D0); });
    FillBelow(img, [&](float x) { return Ridge(x, W, H * 0.84f, 26, 5, 9); },
              [&](float, float, float) { return Hex(0x8D9CC0); });
    return img;
}

// Layer 3: rolling far hills with a hilltop keep.
Image FarHills() {
    const int W = 720, H = 300;
    Image img(W, H);
    auto hill = [&](float x) { return Ridge(x, W, H * 0.42f, 30, 2, 5); };
    FillBelow(img, hill, [&](float x, float y, float d) {
        float n = Fbm(x * 0.02f, y * 0.02f, 11);
        Col base = Mix(Hex(0x8DB87A), Hex(0x7CA86C), n);
        return d < 6 ? Lighter(base, 0.25f) : Mix(base, Hex(0x6E9A66), Clamp01(d / H));
    });
    // The keep stands on the crest at a quarter of the width.
    float kx = W * 0.25f, ky = hill(kx) + 6;
    Fill(img, Box(kx, ky - 38, 16, 38), Hex(0xB9A8A0));
    Fill(img, Box(kx - 22, ky - 24, 9, 24), Hex(0xAE9C94));
    Fill(img, Box(kx + 22, ky - 22, 9, 22), Hex(0xAE9C94));
    for (float dx : {-22.0f, 0.0f, 22.0f}) {
        float top = dx == 0 ? ky - 76 : ky - 46 - (dx > 0 ? -2 : 0);
        Fill(img, Poly({{kx + dx - 12, top + 16}, {kx + dx, top}, {kx + dx + 12, top + 16}}), Hex(0xC06A5A));
    }
    Fill(img, Box(kx, ky - 30, 3, 6, 2), Hex(0xFFE8A0));
    Rng r(8);
    for (int i = 0; i < 26; ++i) {
        float x = r.Uniform(0, W);
        if (std::abs(x - kx) < 40) continue;
        float g = hill(x) + r.Uniform(8, 60);
        Tree(img, x, g, r.Uniform(20, 34), Hex(0x6E9A5E), Hex(0x7A6A5A), i + 100, false);
    }
    FillBelow(img, [&](float x) { return Ridge(x, W, H * 0.72f, 18, 4, 12); },
              [&](float, float, float) { return Hex(0x79A66A); });
    return img;
}

// Layer 2: the near wood edge, bushes and a fence, on clear sky.
Image Woods() {
    const int W = 720, H = 360;
    Image img(W, H);
    Rng r(21);
    for (int i = 0; i < 9; ++i) {
        float x = (i + r.Uniform(0.1f, 0.9f)) * W / 9.0f;
        Tree(img, x, H * 0.86f, r.Uniform(80, 130), Hex(i % 3 ? 0x5E9A4A : 0x4E8A44), Hex(0x7A5234), i + 7, true);
    }
    FillBelow(img, [&](float x) { return Ridge(x, W, H * 0.8f, 14, 6, 3); },
              [&](float x, float y, float) { return Mix(Hex(0x5FA24A), Hex(0x4E8F3E), Fbm(x * 0.03f, y * 0.03f, 2)); });
    for (int i = 0; i < 20; ++i) {
        float x = r.Uniform(0, W), y = H * 0.86f + r.Uniform(-4, 6), s = r.Uniform(16, 26);
        Shape bush = Union(Circle(x - s * 0.6f, y, s * 0.7f), Union(Circle(x, y - s * 0.3f, s), Circle(x + s * 0.6f, y, s * 0.7f)));
        Ink(img, bush, Cel(bush, Hex(0x6BB052), s * 0.3f, s * 0.15f), InkColor(), 2);
    }
    // A split-rail fence along the whole strip.
    for (int x = 8; x < W; x += 56) {
        Shape post = Box(static_cast<float>(x), H * 0.84f, 4, 22, 2);
        Ink(img, post, Cel(post, Hex(0x9A6A40), 2, 0), InkColor(), 2);
    }
    for (float y : {H * 0.80f, H * 0.88f}) {
        Shape rail = Box(W / 2.0f, y, W / 2.0f + 4, 3.2f, 1.5f);
        Ink(img, rail, Cel(rail, Hex(0xB07A48), 2, 1), InkColor(), 2);
    }
    FillBelow(img, [&](float) { return H * 0.92f; }, [&](float, float, float) { return Hex(0x4E8F3E); });
    return img;
}

// Layer 1, the front: the grass verge and the road the figures stand on.
Image Road() {
    const int W = 720, H = 540;
    Image img(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            float n = Fbm(fx * 0.025f, fy * 0.025f, 31);
            Col c;
            if (fy < 18) {
                c = Mix(Hex(0x7CC25A), Hex(0x68B04C), n);
            } else if (fy < 170) {
                c = Mix(Hex(0xE2C28E), Hex(0xD4AE78), n);  // the road
                if (fy < 24) c = Darker(c, 0.25f);
            } else {
                c = Mix(Hex(0x6FB652), Hex(0x5DA246), n);
                if (fy < 178) c = Darker(Hex(0xD4AE78), 0.2f);
                c = Mix(c, Hex(0x4E8A3E), Clamp01((fy - 170) / 400));
            }
            img.Over(x, y, c, 1);
        }
    Rng r(55);
    // Grass tufts along the verge and pebbles on the road.
    for (int i = 0; i < 90; ++i) {
        float x = r.Uniform(0, W), y = r.Uniform(4, 18);
        Fill(img, Poly({{x - 5, y + 4}, {x - 1, y - 10}, {x + 1, y + 4}}), Hex(0x58A040));
        Fill(img, Poly({{x, y + 4}, {x + 5, y - 7}, {x + 5, y + 4}}), Hex(0x8CD268));
    }
    for (int i = 0; i < 40; ++i) {
        float x = r.Uniform(0, W), y = r.Uniform(60, 165), s = r.Uniform(2, 5);
        Shape stone = Ellipse(x, y, s * 1.4f, s);
        Ink(img, stone, Cel(stone, Hex(0xB8A088), s * 0.5f, s * 0.3f), Hex(0x8A7058), 1);
    }
    for (int i = 0; i < 70; ++i) {
        float x = r.Uniform(0, W), y = r.Uniform(190, H - 10);
        Col petal = r.Int(0, 3) == 0 ? Hex(0xF5E07A) : r.Int(0, 2) ? Hex(0xF4A0B8) : Hex(0xFFFFFF);
        for (auto [dx, dy] : {P{2.6f, 0}, P{-2.6f, 0}, P{0, 2.6f}, P{0, -2.6f}}) Fill(img, Circle(x + dx, y + dy, 2.2f), petal);
        Fill(img, Circle(x, y, 1.4f), Hex(0xF2A23A));
    }
    return img;
}

// The battle ground: sky and a distant keep at the top, a wide meadow with worn earth where the
// two lines stand, lighter towards the horizon so the fighters read against it.
// The colours of a region's battle ground; the first is the meadows, the default ground.
struct Land {
    uint32_t skyTop, skyLow, fieldFar, fieldNear, worn, ridgeFar, ridgeNear, leaf, trunk, blade, stone, stoneInk;
    bool tower;
    uint32_t seed;
};

const Land kLands[12] = {
    {0x86BDE8, 0xF6DEB2, 0xA4D27E, 0x6FAE52, 0xD9BD8A, 0x9FB4D6, 0xA9C79A, 0x6FA85E, 0x7A5A40, 0x5E9E46, 0xC2B4A0, 0x7A6A58, true, 77},
    {0x2E3A6A, 0xE8A070, 0x5E8A4E, 0x3E6A3A, 0xB89A6A, 0x3A4A5A, 0x3E5A44, 0x2E5A3A, 0x5A4030, 0x2E5A2E, 0x9A9080, 0x5A4A3A, false, 81},
    {0xB8C8C8, 0xE8EAD8, 0x8AA88A, 0x5E7E62, 0xA8A888, 0x9AAAA8, 0x8A9C8A, 0x5A7A5E, 0x5A4A3A, 0x4A6A4E, 0xA8B0A8, 0x5A625A, false, 83},
    {0xF0B870, 0xFFE8B8, 0xC8A070, 0xA8784A, 0xE0C090, 0xC88A5A, 0xB8845A, 0x8A7A3A, 0x6A4A2A, 0x9A7A3E, 0xC8A080, 0x7A5A3A, true, 85},
    {0x9CC8F0, 0xF2F6FF, 0xE8F0FA, 0xC8D8EA, 0xFFFFFF, 0xB0C4DE, 0xD8E4F2, 0x4E7A6A, 0x5A4A3A, 0xA8BCD0, 0xD0D8E4, 0x6A7A8A, false, 87},
    {0x1E1A4A, 0x7A4AA0, 0x5A4A7A, 0x3A2E5A, 0x8A7AA8, 0x3A2A6A, 0x4A3A6E, 0x3A5A5E, 0x4A3A4A, 0x4A3E6A, 0x8A80A0, 0x3A3050, true, 89},
    {0x6FB8F0, 0xE8F4FF, 0xB8E0A0, 0x86C07A, 0xF4F0E0, 0xE0ECFA, 0xC8E4B8, 0x6AA85E, 0x7A5A40, 0x6AAE5A, 0xE4E4E0, 0x7A7A80, false, 91},
    {0x58A8D8, 0xFFE8C0, 0xEAD8A8, 0xD0B880, 0xF6ECD0, 0x3E88B8, 0xDCC898, 0x5A9A6A, 0x7A5A40, 0xB8A070, 0xE8E0D0, 0x8A7A6A, true, 93},
    {0xE8A060, 0xFFE0B0, 0xB8A09A, 0x9A8078, 0xD8C0A8, 0xA08A8A, 0xB09A92, 0x6A5A4A, 0x5A3A2A, 0x8A7060, 0xA89088, 0x5A4A44, false, 95},
    {0x141A30, 0x3A3A6A, 0x4A4A6A, 0x30304E, 0x6A6A90, 0x2A2A4E, 0x3A3A5E, 0x3A6A7A, 0x3A3040, 0x5A8AA0, 0x7A8AA8, 0x2A3048, false, 97},
    {0x9AB0A0, 0xE0E8D0, 0x8A9A78, 0x66765A, 0xB8B098, 0x7A8A70, 0x8A9A80, 0x4E6A42, 0x5A4A3A, 0x5A6E48, 0xA8AC9C, 0x5A5E50, true, 99},
    {0x4A1410, 0xE86A3A, 0x8A4A30, 0x6A3020, 0xC88A50, 0x6A2A1A, 0x7A3A24, 0x6A4A2A, 0x4A2A1A, 0x8A4A2A, 0x9A7060, 0x4A2A20, true, 101},
};

Image BattleGround(const Land& l = kLands[0]) {
    const int W = 720, H = 1280;
    Image img(W, H);
    const float horizon = 380;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            Col c;
            if (fy < horizon) {
                c = Mix(Hex(l.skyTop), Hex(l.skyLow), fy / horizon);
            } else {
                float t = (fy - horizon) / (H - horizon);
                float n = Fbm(fx * 0.012f, fy * 0.02f, 3);
                c = Mix(Hex(l.fieldFar), Hex(l.fieldNear), Clamp01(t * 1.2f));
                c = Mix(c, Darker(c, 0.2f), n * 0.6f);
                // Two worn patches where the lines fight.
                float dL = std::hypot((fx - W * 0.28f) / 170, (fy - 840) / 380);
                float dR = std::hypot((fx - W * 0.72f) / 170, (fy - 840) / 380);
                float worn = Clamp01(1.3f - std::min(dL, dR)) * (0.6f + 0.4f * n);
                c = Mix(c, Hex(l.worn), Clamp01(worn * 1.4f));
            }
            img.Over(x, y, c, 1);
        }
    FillBelow(img, [&](float x) { return Ridge(x, W, horizon - 20, 30, 2, 4); },
              [&](float, float, float d) { return Mix(Hex(l.ridgeFar), Hex(l.ridgeNear), Clamp01(d / 40)); });
    if (l.tower) {
        Fill(img, Box(W * 0.66f, horizon - 64, 14, 30), Hex(0xB4A6A8));
        Fill(img, Poly({{W * 0.66f - 18, horizon - 90}, {W * 0.66f, horizon - 118}, {W * 0.66f + 18, horizon - 90}}), Hex(0xC07A6A));
    }
    Rng r(l.seed);
    for (int i = 0; i < 12; ++i) {
        float x = (i + r.Uniform(0, 1)) * W / 12.0f;
        Tree(img, x, horizon + r.Uniform(6, 26), r.Uniform(40, 60), Hex(l.leaf), Hex(l.trunk), i + 300, false);
    }
    for (int i = 0; i < 5; ++i) {
        float cx = r.Uniform(60, W - 60), cy = r.Uniform(60, 240), s = r.Uniform(24, 40);
        Shape cloud = Union(Circle(cx - s, cy, s * 0.7f), Union(Circle(cx, cy - s * 0.3f, s), Circle(cx + s, cy, s * 0.7f)));
        Fill(img, cloud, Cel(cloud, Hex(0xFFF6EA), s * 0.25f, 0), 0.9f);
    }
    for (int i = 0; i < 160; ++i) {
        float x = r.Uniform(0, W), y = r.Uniform(horizon + 40, H);
        float s = 1 + (y - horizon) / (H - horizon) * 2.5f;
        Fill(img, Poly({{x - s, y}, {x, y - s * 3.5f}, {x + s, y}}), Hex(l.blade), 0.8f);
    }
    for (int i = 0; i < 18; ++i) {
        float x = r.Uniform(0, W), y = r.Uniform(horizon + 80, H - 20), s = 3 + (y - horizon) / H * 10;
        Shape stone = Ellipse(x, y, s * 1.5f, s);
        Ink(img, stone, Cel(stone, Hex(l.stone), s * 0.5f, s * 0.3f), Hex(l.stoneInk), 1.5f);
    }
    return img;
}

// The home screen: dusk over a lantern-lit town on a hill, embers drifting up; the top third is
// kept calm for the title.
Image Home() {
    const int W = 720, H = 1280;
    Image img(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float t = static_cast<float>(y) / H;
            Col c = t < 0.5f ? Mix(Hex(0x2C2A5A), Hex(0xC8607A), t / 0.5f) : Mix(Hex(0xC8607A), Hex(0xF6A860), (t - 0.5f) / 0.5f);
            img.Over(x, y, c, 1);
        }
    Rng r(99);
    for (int i = 0; i < 90; ++i)
        Fill(img, Circle(r.Uniform(0, W), r.Uniform(0, H * 0.45f), r.Uniform(0.6f, 1.8f)), Hex(0xFFF6E0), r.Uniform(0.4f, 1));
    Glow(img, Circle(W * 0.74f, H * 0.18f, 30), Hex(0xFFF2D0, 0.6f), 60);
    Fill(img, Circle(W * 0.74f, H * 0.18f, 30), Hex(0xFFF4DC));
    Fill(img, Circle(W * 0.74f + 12, H * 0.18f - 8, 27), Mix(Hex(0x2C2A5A), Hex(0xC8607A), 0.35f));
    FillBelow(img, [&](float x) { return Ridge(x, W, H * 0.62f, 50, 1.5f, 3); },
              [&](float, float, float) { return Hex(0x6A3E6A); });
    FillBelow(img, [&](float x) { return Ridge(x, W, H * 0.72f, 70, 1, 8) + 40 * std::abs(x / W - 0.5f); },
              [&](float, float, float d) { return Mix(Hex(0x4A2E52), Hex(0x3A2444), Clamp01(d / 300)); });
    // The town climbing the hill: houses with lit windows and a keep at the crest.
    const float crest = H * 0.66f;
    for (int i = 0; i < 16; ++i) {
        float x = W * 0.2f + r.Uniform(0, W * 0.6f);
        float y = crest + 30 + std::abs(x - W * 0.5f) * 0.35f + r.Uniform(0, 60);
        float w = r.Uniform(22, 34), h = r.Uniform(24, 36);
        Fill(img, Box(x, y - h / 2, w / 2, h / 2), Hex(0x2E1C34));
        Fill(img, Poly({{x - w / 2 - 4, y - h}, {x, y - h - w * 0.6f}, {x + w / 2 + 4, y - h}}), Hex(0x26162C));
        Glow(img, Box(x, y - h * 0.55f, 3.5f, 4.5f, 1), Hex(0xFFC060, 0.7f), 10);
        Fill(img, Box(x, y - h * 0.55f, 3.5f, 4.5f, 1), Hex(0xFFE0A0));
    }
    Fill(img, Box(W * 0.5f, crest - 40, 26, 60), Hex(0x2E1C34));
    Fill(img, Poly({{W * 0.5f - 34, crest - 96}, {W * 0.5f, crest - 150}, {W * 0.5f + 34, crest - 96}}), Hex(0x26162C));
    Glow(img, Box(W * 0.5f, crest - 60, 5, 8, 2), Hex(0xFFC060, 0.8f), 16);
    Fill(img, Box(W * 0.5f, crest - 60, 5, 8, 2), Hex(0xFFE8B0));
    FillBelow(img, [&](float x) { return Ridge(x, W, H * 0.86f, 30, 2, 14); },
              [&](float, float, float) { return Hex(0x24142A); });
    for (int i = 0; i < 60; ++i) {
        float x = r.Uniform(0, W), y = r.Uniform(H * 0.45f, H), s = r.Uniform(1.5f, 3.5f);
        Glow(img, Circle(x, y, s), Hex(0xFF9A40, 0.7f), s * 3);
        Fill(img, Circle(x, y, s * 0.7f), Hex(0xFFE0A0));
    }
    return img;
}

}  // namespace

// A region's grade of the idle scene's layers: colour multiplied by `tint`, pulled towards
// grey by `desat`, then scaled by `light`.
struct Grade {
    float r, g, b, desat, light;
};
const Grade kGrades[12] = {
    {1, 1, 1, 0, 1},  // the meadows: the layers as drawn
    {0.78f, 0.84f, 1.05f, 0.1f, 0.72f},  {0.92f, 1.0f, 0.96f, 0.5f, 0.95f}, {1.15f, 0.95f, 0.74f, 0.1f, 1.0f},
    {0.92f, 1.0f, 1.2f, 0.6f, 1.12f},    {0.72f, 0.62f, 1.0f, 0.2f, 0.62f}, {0.95f, 1.04f, 1.14f, 0.1f, 1.1f},
    {1.05f, 1.0f, 0.86f, 0.15f, 1.05f},  {1.1f, 0.95f, 0.84f, 0.45f, 0.95f}, {0.6f, 0.66f, 1.0f, 0.3f, 0.5f},
    {0.95f, 1.0f, 0.9f, 0.35f, 0.88f},   {1.25f, 0.72f, 0.52f, 0.1f, 0.8f},
};

Image Graded(Image img, const Grade& g) {
    for (Col& c : img.px) {
        const float lum = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        auto one = [&](float v, float t) { return std::min(c.a, ((v + (lum - v) * g.desat) * t) * g.light); };
        c = {one(c.r, g.r), one(c.g, g.g), one(c.b, g.b), c.a};
    }
    return img;
}

bool MakeBackdrops(const std::string& res) {
    bool ok = Save(Road(), res, "HangSceneBg/1");
    ok = Save(Woods(), res, "HangSceneBg/2") && ok;
    ok = Save(FarHills(), res, "HangSceneBg/3") && ok;
    ok = Save(Sky(), res, "HangSceneBg/4") && ok;
    // Each layer's top edge sits 6.4 units above the layer's origin less one hundredth of a unit
    // per step of its offset: the road's verge at the figures' feet, the woods and hills behind
    // it, the sky from the top of the view.
    std::ofstream(res + "/HangSceneBg/offset.txt") << "535,220,140,0";
    // Regions 2 to 12 walk the same landscape in their own light; the meadows use the layers above.
    const Image layers[4] = {Road(), Woods(), FarHills(), Sky()};
    for (int n = 2; n <= 12; ++n)
        for (int i = 0; i < 4; ++i)
            ok = Save(Graded(layers[i], kGrades[n - 1]), res, "HangSceneBg/" + std::to_string(n) + "/" + std::to_string(i + 1)) && ok;
    ok = Save(BattleGround(), res, "SceneBg/bg") && ok;
    // One battle ground per region of stages, named by the stage table's picture name.
    for (int n = 1; n <= 12; ++n) ok = Save(BattleGround(kLands[n - 1]), res, "SceneBg/" + std::to_string(n)) && ok;
    ok = Save(Home(), res, "HomeBg/bg") && ok;
    return ok;
}

}  // namespace art
