// The shared effects: the hit burst, the vanishing puff of a defeated fighter, the two
// projectiles and the hero panel's level-up column.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Art.h"
#include "Canvas.h"
#include "Rig.h"

namespace art {
namespace {

constexpr float kTau = 6.2831853f;

// Draws a star whose outline alternates between tips at r and notches at r * inset. The canvas of
// 3r leaves half of r around the tips, enough for the glow of 0.35r. For r = 34 with 8 points,
// that is a 102 pixel square and 16 corners 22.5 degrees apart, the notches at about 14.3.
Part Star(float r, int points, Col inner, Col outer, float inset = 0.42f) {
    Image img(static_cast<int>(r * 3), static_cast<int>(r * 3));
    float c = img.w / 2.0f;
    std::vector<P> pts;
    for (int i = 0; i < points * 2; ++i) {
        // The quarter turn taken off puts the first tip straight up, as y points down.
        float a = i * kTau / (points * 2) - kTau / 4;
        float rr = i % 2 ? r * inset : r;
        pts.push_back({c + rr * std::cos(a), c + rr * std::sin(a)});
    }
    Shape s = Poly(pts);
    // The glow also covers the inside of the star, so it has to come before the fill.
    Glow(img, s, WithAlpha(outer, 0.55f), r * 0.35f);
    Fill(img, s, Radial(c, c, r, inner, outer));
    Fill(img, Circle(c, c, r * 0.28f), Hex(0xFFFFFF));
    return {std::move(img), c, c};
}

Part Ring(float r, float width, Col col) {
    Image img(static_cast<int>(r * 2.6f), static_cast<int>(r * 2.6f));
    float c = img.w / 2.0f;
    // The hole counts as outside the band, so the halo spreads inwards as well as outwards. Its
    // reach equals the band's width and must stay under the 0.3r margin of the canvas: 4 against
    // 12 for a radius of 40.
    Glow(img, Subtract(Circle(c, c, r), Circle(c, c, r - width)), WithAlpha(col, 0.5f), width);
    Fill(img, Subtract(Circle(c, c, r), Circle(c, c, r - width)), col);
    return {std::move(img), c, c};
}

Part Blob(float r, Col inner, Col outer, float softness = 0.5f) {
    Image img(static_cast<int>(r * 2.8f), static_cast<int>(r * 2.8f));
    float c = img.w / 2.0f;
    // softness splits r between a core and its halo. At r = 16 and softness 0.55 the core is 7.2
    // and the halo reaches 11.4 further, 18.6 in total, within the 22 from centre to canvas edge.
    Glow(img, Circle(c, c, r * (1 - softness)), outer, r * softness * 1.3f);
    // Radial mixes alpha along with colour, so an outer colour with low alpha makes the core
    // itself fade towards its rim.
    Fill(img, Circle(c, c, r * (1 - softness)), Radial(c, c, r * (1 - softness), inner, outer));
    return {std::move(img), c, c};
}

// Builds a cloud from six circles set around the centre. The seed fixes its outline, and the draws
// alternate between angle and size, so an extra draw would reshape the lobes after it.
Part Puff(float r, Col col, uint32_t seed) {
    Image img(static_cast<int>(r * 3), static_cast<int>(r * 3));
    float c = img.w / 2.0f;
    Rng rng(seed);
    std::vector<Shape> lobes;
    for (int i = 0; i < 6; ++i) {
        // Lobes sit 60 degrees apart, give or take about 17, so they stay in order around the
        // centre.
        float a = i * kTau / 6 + rng.Uniform(-0.3f, 0.3f);
        lobes.push_back(Circle(c + r * 0.45f * std::cos(a), c + r * 0.45f * std::sin(a), r * rng.Uniform(0.45f, 0.6f)));
    }
    // Fills the middle, which the outer lobes might not quite cover.
    lobes.push_back(Circle(c, c, r * 0.6f));
    // Joining the lobes first gives one outline and one shadow around the whole cloud instead of
    // one for each circle.
    Shape cloud = Union(lobes);
    Ink(img, cloud, Cel(cloud, col, r * 0.25f, r * 0.12f), Darker(col, 0.5f), 2);
    return {std::move(img), c, c};
}

// A streak lying along +x, its head at the anchor.
Part Streak(float length, float width, Col head, Col tail) {
    Image img(static_cast<int>(length + width * 3), static_cast<int>(width * 3));
    // The tail end starts 1.2 widths from the left edge, which leaves 1.8 widths beyond hx for the
    // round head and its glow. For length 90 and width 26 the canvas is 168 by 78 and hx is 121.2.
    float hx = length + width * 1.2f, cy = img.h / 2.0f;
    // The radius grows from a tenth of the width at the tail to half of it at the head, here 2.6
    // to 13 for a width of 26.
    Shape s = Capsule(hx - length, cy, hx, cy, width * 0.1f, width * 0.5f);
    Glow(img, s, WithAlpha(head, 0.45f), width * 0.6f);
    // The gradient follows the capsule's axis, from a nearly clear tail to the head colour.
    Fill(img, s, Linear(hx - length, cy, WithAlpha(tail, 0.1f), hx, cy, head));
    return {std::move(img), hx, cy};
}

Part Bolt(float length, float amp, Col col, uint32_t seed) {
    Image img(static_cast<int>(length + 40), static_cast<int>(amp * 4 + 40));
    float cy = img.h / 2.0f, x0 = 20;
    Rng rng(seed);
    std::vector<P> pts{{x0, cy}};
    const int n = 7;
    // Inner points are evenly spaced along x and move just up or down. The two ends stay on the
    // centre line, so bolts of the same length meet the same points whatever their seed.
    for (int i = 1; i < n; ++i) pts.push_back({x0 + length * i / n, cy + rng.Uniform(-amp, amp)});
    pts.push_back({x0 + length, cy});
    std::vector<Shape> segs;
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        segs.push_back(Capsule(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, 3.5f, 3.5f));
    // The round ends of neighbouring capsules overlap at the joints. As one shape they are blended
    // once, so the translucent glow does not build up into bright knots there.
    Shape bolt = Union(segs);
    Glow(img, bolt, WithAlpha(col, 0.6f), 10);
    Fill(img, bolt, col);
    // A thinner white line over the same points, radius 1.4 inside 3.5, leaves a coloured border
    // on both sides.
    std::vector<Shape> cores;
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        cores.push_back(Capsule(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, 1.4f, 1.4f));
    Fill(img, Union(cores), Hex(0xFFFFFF));
    return {std::move(img), x0 + length / 2, cy};
}

Part Chevron(float w, Col col) {
    Image img(static_cast<int>(w * 1.6f), static_cast<int>(w * 1.4f));
    float cx = img.w / 2.0f, cy = img.h / 2.0f;
    // Tip first at the top, then the right arm, the notch at the centre and the left arm. The arms
    // are 0.25w thick at their ends and 0.3w in the middle.
    Shape s = Poly({{cx - w / 2, cy + w * 0.2f}, {cx, cy - w * 0.3f}, {cx + w / 2, cy + w * 0.2f},
                    {cx + w / 2, cy + w * 0.45f}, {cx, cy}, {cx - w / 2, cy + w * 0.45f}});
    Glow(img, s, WithAlpha(col, 0.5f), w * 0.18f);
    // Passing a Solid paint picks the flat version of Ink; passing the colour itself would add cel
    // shading.
    Ink(img, s, Solid(col), Darker(col, 0.45f), 1.8f);
    return {std::move(img), cx, cy};
}

Part Pillar(float w, float h, Col col) {
    Image img(static_cast<int>(w * 1.8f), static_cast<int>(h + 20));
    float cx = img.w / 2.0f;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            // 0 on the axis and 1 at half the width. Further out the first factor of the alpha is
            // zero and Over skips the pixel, so the sides fade without a shape.
            float dx = std::abs(x + 0.5f - cx) / (w / 2);
            float fy = static_cast<float>(y) / img.h;
            // Three factors multiply: a falloff to the sides, a fade over the bottom fifth, and a
            // rise from 0.25 at the top. On the axis this gives 0.25 at the top, 0.85 at four
            // fifths down, its peak, and 0.46 at nine tenths, before the 0.8 applied below.
            float a = std::max(0.0f, 1 - dx * dx) * std::min(1.0f, (1 - fy) * 5) * (0.25f + 0.75f * fy);
            img.Over(x, y, Mix(Hex(0xFFFFFF), col, std::min(1.0f, dx * 1.2f)), a * 0.8f);
        }
    // The anchor is at the middle of the bottom edge, whereas the round parts have theirs at the
    // centre.
    return {std::move(img), cx, static_cast<float>(img.h)};
}

// Saves a rig under the Armatures folder. name may hold subfolders: its last piece becomes the
// file prefix and the rest joins the folder. A failed rig write is reported on stderr and returned
// as false, while create_directories signals a failure by throwing.
bool Write(const Rig& rig, const std::string& res, const std::string& name) {
    std::string path = res + "/Armatures/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string folder = std::filesystem::path(path).parent_path().string();
    std::string prefix = std::filesystem::path(path).filename().string();
    if (rig.Write(folder, prefix)) return true;
    std::fprintf(stderr, "content_art: cannot write the effect %s\n", name.c_str());
    return false;
}

// "putonggongjimingzhong": a white-gold burst with a ring and four sparks, 14 frames.
Rig HitEffect() {
    Rig rig("putonggongjimingzhong");
    rig.Bone("root", "", 0, 0);
    rig.Bone("ring", "root", 0, 0);
    rig.Bone("burst", "root", 0, 0);
    rig.AddPart("burst", Star(34, 8, Hex(0xFFFBE8), Hex(0xFFB43A)));
    rig.AddPart("ring", Ring(40, 4, Hex(0xFFE6A0)));
    rig.AddPart("spark", Star(9, 4, Hex(0xFFFFFF), Hex(0xFFC860), 0.3f));
    rig.Slot("ring", "ring", {"ring"});
    rig.Slot("burst", "burst", {"burst"});
    // The effects that loop pass 0 as the last argument, the ones that play through pass 1.
    RigAnimation& a = rig.Animation("hit", 14, 1);
    a.Size("burst", 0, 0.3f, 0.3f).Size("burst", 4, 1.15f, 1.15f, "backOut").Size("burst", 14, 0.7f, 0.7f);
    a.Rot("burst", 0, 0).Rot("burst", 14, -30);
    // The burst stays opaque through frame 6 and fades out by the last frame, while it is still
    // shrinking.
    a.Tint("burst", 0, {1, 1, 1, 1}).Tint("burst", 6, {1, 1, 1, 1}).Tint("burst", 14, {1, 1, 1, 0});
    a.Size("ring", 0, 0.2f, 0.2f, "quadOut").Size("ring", 12, 1.5f, 1.5f);
    a.Tint("ring", 0, {1, 1, 1, 1}).Tint("ring", 12, {1, 1, 1, 0});
    for (int i = 0; i < 4; ++i) {
        std::string b = "spark" + std::to_string(i + 1);
        // The half step puts the sparks on the diagonals. The first goes out at 45 degrees and
        // ends about 36.8 along both axes.
        float ang = kTau * (i + 0.5f) / 4;
        rig.Bone(b, "root", 0, 0);
        rig.Slot(b, b, {"spark"});
        a.Move(b, 0, 0, 0, "quadOut").Move(b, 12, 52 * std::cos(ang), 52 * std::sin(ang));
        // Sparks are clear by frame 12, when their movement ends, two frames before the burst.
        a.Tint(b, 0, {1, 1, 1, 1}).Tint(b, 8, {1, 1, 1, 1}).Tint(b, 12, {1, 1, 1, 0});
        a.Size(b, 0, 1.2f, 1.2f).Size(b, 12, 0.5f, 0.5f);
    }
    rig.SetDefault("hit");
    return rig;
}

// "siwangxiaoshitexiao": lilac puffs bloom and fade while a pale wisp rises, 28 frames.
Rig DeathEffect() {
    Rig rig("siwangxiaoshitexiao");
    rig.Bone("root", "", 0, 0);
    rig.AddPart("puff", Puff(26, Hex(0xC9B8D8), 7));
    rig.AddPart("puff2", Puff(20, Hex(0xE2D6EA), 11));
    rig.AddPart("wisp", Blob(16, Hex(0xFFFFFF), Hex(0x9FE8FF, 0.0f), 0.55f));
    rig.AddPart("mote", Star(7, 4, Hex(0xFFFFFF), Hex(0xB8F0FF), 0.35f));
    RigAnimation& a = rig.Animation("vanish", 28, 1);
    // Used twice for a puff: 0.4 of x places the bone and 0.6 of x is the drift, which add up to
    // the listed value. For the first puff, -13.6 and -20.4 make -34.
    const float spots[5][2] = {{-34, 10}, {30, 14}, {0, 30}, {-16, 56}, {20, 60}};
    for (int i = 0; i < 5; ++i) {
        std::string b = "puff" + std::to_string(i + 1);
        rig.Bone(b, "root", spots[i][0] * 0.4f, spots[i][1] * 0.5f);
        rig.Slot(b, b, {i % 2 ? "puff2" : "puff"});
        // Puffs open two frames apart, the last at frame 8. Its size key at start + 12 is then
        // frame 20; a start above 16 would push that key past the closing one at 28. For the first
        // puff start is 0, so both opening keys share a frame and hold equal values.
        float start = i * 2.0f;
        a.Size(b, 0, 0.2f, 0.2f).Size(b, start, 0.2f, 0.2f, "quadOut").Size(b, start + 12, 1.2f, 1.2f).Size(b, 28, 1.4f, 1.4f);
        a.Move(b, 0, 0, 0).Move(b, 28, spots[i][0] * 0.6f, spots[i][1] * 0.6f + 20);
        a.Tint(b, 0, {1, 1, 1, 0}).Tint(b, start, {1, 1, 1, 0}).Tint(b, start + 3, {1, 1, 1, 0.95f}).Tint(b, 28, {1, 1, 1, 0});
    }
    rig.Bone("wisp", "root", 0, 30);
    rig.Slot("wisp", "wisp", {"wisp"});
    a.Move("wisp", 0, 0, 0, "quadIn").Move("wisp", 28, 6, 130);
    // The wisp swells until the middle, then gets thin and tall as it fades.
    a.Size("wisp", 0, 0.6f, 0.6f).Size("wisp", 14, 1.1f, 1.3f).Size("wisp", 28, 0.6f, 1.4f);
    a.Tint("wisp", 0, {1, 1, 1, 0}).Tint("wisp", 6, {1, 1, 1, 1}).Tint("wisp", 28, {1, 1, 1, 0});
    for (int i = 0; i < 3; ++i) {
        std::string b = "mote" + std::to_string(i + 1);
        rig.Bone(b, "root", -20.0f + i * 20, 40);
        rig.Slot(b, b, {"mote"});
        // The outer motes drift apart by 18 to either side while the middle one goes straight up,
        // and the climbs differ: 80, 94 and 108.
        a.Move(b, 0, 0, 0).Move(b, 28, (i - 1) * 18.0f, 80.0f + i * 14);
        a.Tint(b, 0, {1, 1, 1, 0}).Tint(b, 8.0f + i * 2, {1, 1, 1, 1}).Tint(b, 28, {1, 1, 1, 0});
    }
    rig.SetDefault("vanish");
    return rig;
}

// "bkfx": a crackling violet lance, flickering between two shapes, looping.
Rig LinkProjectile() {
    Rig rig("bkfx");
    rig.Bone("root", "", 0, 0);
    rig.Bone("core", "root", 10, 0);
    rig.AddPart("bolt1", Bolt(110, 9, Hex(0xB98CFF), 3));
    // Same size and colour as bolt1 with another seed. Canvas, ends and anchor match, so swapping
    // the two changes the zigzag without a jump.
    rig.AddPart("bolt2", Bolt(110, 9, Hex(0xB98CFF), 8));
    rig.AddPart("core", Blob(16, Hex(0xFFFFFF), Hex(0xC6A0FF, 0), 0.6f));
    rig.Slot("bolt", "root", {"bolt1", "bolt2"});
    rig.Slot("core", "core", {"core"});
    RigAnimation& a = rig.Animation("fly", 6, 0);
    // The last number picks from the slot's list of parts: bolt1 for the first three frames, bolt2
    // for the other three.
    a.Show("bolt", 0, 0).Show("bolt", 3, 1);
    // Frame 6 repeats the values of frame 0 for both the core and the root, so the loop joins
    // without a visible step. Keep them equal when changing the pulse.
    a.Size("core", 0, 1, 1, "sineInOut").Size("core", 3, 1.3f, 1.3f, "sineInOut").Size("core", 6, 1, 1);
    a.Size("root", 0, 1, 1).Size("root", 3, 1.04f, 0.85f).Size("root", 6, 1, 1);
    rig.SetDefault("fly");
    return rig;
}

// "bt_fx": a fireball with a tail of flame, looping.
Rig MissileProjectile() {
    Rig rig("bt_fx");
    rig.Bone("root", "", 0, 0);
    rig.Bone("tail", "root", 8, 0);
    // The ball's bone is 12 ahead of the tail's, so the ball covers the rounded head of the
    // streak.
    rig.Bone("ball", "root", 20, 0);
    rig.AddPart("tail", Streak(90, 26, Hex(0xFFB040), Hex(0xFF4A1A)));
    rig.AddPart("ball", Blob(18, Hex(0xFFFBE0), Hex(0xFF7A2A, 0.2f), 0.45f));
    rig.AddPart("ember", Star(6, 4, Hex(0xFFF0C0), Hex(0xFF8A3D), 0.35f));
    rig.Slot("tail", "tail", {"tail"});
    rig.Slot("ball", "ball", {"ball"});
    RigAnimation& a = rig.Animation("fly", 8, 0);
    a.Size("tail", 0, 1, 1, "sineInOut").Size("tail", 4, 0.85f, 1.15f, "sineInOut").Size("tail", 8, 1, 1);
    // The ball stretches lengthwise at frame 4 while the tail shortens and thickens, and both are
    // back at 1 on frame 8 to close the loop.
    a.Size("ball", 0, 1, 1, "sineInOut").Size("ball", 4, 1.12f, 0.94f, "sineInOut").Size("ball", 8, 1, 1);
    for (int i = 0; i < 2; ++i) {
        std::string b = "ember" + std::to_string(i + 1);
        rig.Bone(b, "root", -10, i ? 8.0f : -8.0f);
        rig.Slot(b, b, {"ember"});
        // Half a loop of offset: the first ember sets off at frame 0, the second waits until frame
        // 4.
        float off = i * 4.0f;
        a.Move(b, 0, 0, 0).Move(b, off, 0, 0).Move(b, off + 4, -40, i ? 6.0f : -6.0f).Move(b, 8, -40, 0);
        a.Tint(b, 0, {1, 1, 1, 1}).Tint(b, off + 4, {1, 1, 1, 0}).Tint(b, 8, {1, 1, 1, i ? 0.0f : 1.0f});
    }
    rig.SetDefault("fly");
    return rig;
}

// The hero panel's level-up: a golden column rises from a ring, with chevrons and sparks.
Rig LevelUpEffect() {
    Rig rig("uiEffect_powerupRole");
    const Col gold = Hex(0xFFD45A);
    rig.Bone("root", "", 0, 0);
    rig.Bone("ring", "root", 0, 0);
    rig.Bone("pillar", "root", 0, 0);
    Part ring = Ring(110, 7, gold);
    // The ring is painted round and then squashed to a third of its height, which makes it look as
    // if it lies flat. The width is unchanged and the height shrinks, so Scaled takes its
    // averaging branch.
    ring.image = ring.image.Scaled(ring.image.w, ring.image.h / 3);
    // The anchor has to shrink with the image: 143 would lie outside a picture now 95 pixels high,
    // while about 47.7 is its middle.
    ring.ay /= 3;
    rig.AddPart("ring", std::move(ring));
    rig.AddPart("pillar", Pillar(170, 420, gold));
    rig.AddPart("arrow", Chevron(56, Hex(0xFFE27A)));
    rig.AddPart("spark", Star(9, 4, Hex(0xFFFFFF), gold, 0.3f));
    rig.Slot("ring", "ring", {"ring"});
    rig.Slot("pillar", "pillar", {"pillar"});
    RigAnimation& a = rig.Animation("newAnimation", 40, 1);
    a.Size("ring", 0, 0.2f, 0.2f, "quadOut").Size("ring", 14, 1.2f, 1.2f).Size("ring", 40, 1.35f, 1.35f);
    a.Tint("ring", 0, {1, 1, 1, 0}).Tint("ring", 4, {1, 1, 1, 1}).Tint("ring", 40, {1, 1, 1, 0});
    // Opens from zero height to full size by frame 12, then narrows to 0.4 while stretching
    // slightly.
    a.Size("pillar", 0, 0.6f, 0.0f, "quadOut").Size("pillar", 12, 1, 1).Size("pillar", 40, 0.4f, 1.1f);
    a.Tint("pillar", 0, {1, 1, 1, 0}).Tint("pillar", 6, {1, 1, 1, 0.9f}).Tint("pillar", 26, {1, 1, 1, 0.8f}).Tint("pillar", 40, {1, 1, 1, 0});
    for (int i = 0; i < 3; ++i) {
        std::string b = "arrow" + std::to_string(i + 1);
        rig.Bone(b, "root", 0, 60);
        rig.Slot(b, b, {"arrow"});
        // Arrows leave at frames 4, 10 and 16. A trip takes 22 frames, so the last ends at 38,
        // inside the 40 of the animation.
        float s = 4.0f + i * 6;
        a.Move(b, 0, 0, 0).Move(b, s, 0, 0, "quadOut").Move(b, s + 22, 0, 260);
        a.Tint(b, 0, {1, 1, 1, 0}).Tint(b, s, {1, 1, 1, 0}).Tint(b, s + 4, {1, 1, 1, 1}).Tint(b, s + 22, {1, 1, 1, 0});
    }
    // A fixed seed keeps the sparks in the same places on every run. A spark takes four draws: x,
    // height of the bone, start and climb. Changing their order or number rearranges the sparks
    // that follow.
    Rng rng(5);
    for (int i = 0; i < 6; ++i) {
        std::string b = "spark" + std::to_string(i + 1);
        float x = rng.Uniform(-90, 90);
        rig.Bone(b, "root", x, rng.Uniform(10, 60));
        rig.Slot(b, b, {"spark"});
        // A start below about 14 plus 24 frames of flight ends by frame 38, before the animation
        // does.
        float s = rng.Uniform(2, 14);
        a.Move(b, 0, 0, 0).Move(b, s, 0, 0).Move(b, s + 24, x * 0.2f, rng.Uniform(200, 320));
        a.Tint(b, 0, {1, 1, 1, 0}).Tint(b, s, {1, 1, 1, 1}).Tint(b, s + 24, {1, 1, 1, 0});
    }
    rig.SetDefault("newAnimation");
    return rig;
}

}  // namespace

// Builds and writes the five effects, returning true if all were written. Write stands to the left
// of && so that it still runs after an earlier one returned false; with ok first, one failure
// would skip the rest.
bool MakeEffects(const std::string& res) {
    bool ok = Write(HitEffect(), res, "putonggongjimingzhong");
    ok = Write(DeathEffect(), res, "siwangxiaoshitexiao") && ok;
    ok = Write(LinkProjectile(), res, "bkfx") && ok;
    ok = Write(MissileProjectile(), res, "bt_fx") && ok;
    // The slashes in this name put the effect in its own subfolder, which Write creates.
    ok = Write(LevelUpEffect(), res, "UIEffect/uiEffect_powerupRole/uiEffect_powerupRole") && ok;
    return ok;
}

}  // namespace art
