// Item, equipment, hero and stage icons, the shop's pack pictures and the fighters' shadow.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "Art.h"
#include "Canvas.h"
#include "Figure.h"
#include "FigureParts.h"
#include "Rig.h"

namespace art {
namespace {

constexpr float kTau = 6.2831853f;

// The four quality colours of the game's item model, for gems and trims.
Col QualityColor(int q) {
    // Quality 4 has no case of its own: the default serves it, and anything else outside 1 to 3
    // gets the same gold. MaterialOf falls back in the same way.
    switch (q) {
        case 1: return Hex(0xB2DD8B);
        case 2: return Hex(0x74B7DF);
        case 3: return Hex(0xC19DF6);
        default: return Hex(0xFAD53A);
    }
}

// `logical` is a path under `res` without its extension, so "Icons/Things/1001" becomes
// Icons/Things/1001.png. The parent folders are made first so that the write finds its place. A
// failed image write is printed and returned as false, which lets MakeIcons go on with the next
// picture.
bool Save(const Image& img, const std::string& res, const std::string& logical) {
    std::filesystem::path p = std::filesystem::path(res) / (logical + ".png");
    std::filesystem::create_directories(p.parent_path());
    if (img.Save(p.string())) return true;
    std::fprintf(stderr, "content_art: cannot write %s\n", p.string().c_str());
    return false;
}

// An icon canvas: 128 pixels, base units = pixels, origin at the centre, a soft ground shadow.
Pen IconPen(bool shadow = true) {
    // Shapes made through the pen are measured from the anchor at (64, 64), with y growing
    // downwards. The free functions Poly and Turn work in image pixels instead, so painters that
    // call them add 64 to their coordinates themselves.
    Pen p(128, 1, 3.2f, 64, 64);
    if (shadow) p.Fill(p.E(0, 44, 36, 8), Hex(0x2A1A14), 0.22f);
    return p;
}

// A four-pointed star: the tips lie at distance r along the axes, and the waist points between
// them are pulled in to 0.22 r both ways. With r = 10 the tips are 10 pixels out and the waist
// corners sit at 2.2, 2.2.
void Sparkle(Pen& p, float x, float y, float r) {
    p.Fill(p.Pg({{x, y - r}, {x + r * 0.22f, y - r * 0.22f}, {x + r, y}, {x + r * 0.22f, y + r * 0.22f},
                 {x, y + r}, {x - r * 0.22f, y + r * 0.22f}, {x - r, y}, {x - r * 0.22f, y - r * 0.22f}}),
           Hex(0xFFFFFF), 0.95f);
}

// ------------------------------------------------------------ things

Image Diamond() {
    Pen p = IconPen();
    // The facets below reuse these corners and split the gem along y = -10, three above the line
    // and three running down to the point at (0, 38). A corner moved here has to move in the
    // facets too, or the flat base colour shows through between them.
    Shape gem = p.Pg({{-34, -10}, {-18, -30}, {18, -30}, {34, -10}, {0, 38}});
    // The halo goes down before the gem, so the gem covers its middle and only the part outside
    // the outline shows. The other glowing pictures keep the same order.
    art::Glow(p.img, gem, Hex(0xB58CFF, 0.5f), 8);
    p.Flat(gem, Hex(0x7AA8FF));
    p.Fill(p.Pg({{-34, -10}, {-18, -30}, {-8, -10}}), Hex(0xB9E2FF));
    p.Fill(p.Pg({{-8, -10}, {-18, -30}, {18, -30}, {8, -10}}), Hex(0xD8F2FF));
    p.Fill(p.Pg({{8, -10}, {18, -30}, {34, -10}}), Hex(0x9CC8FF));
    p.Fill(p.Pg({{-34, -10}, {-8, -10}, {0, 38}}), Hex(0x8E7CF0));
    p.Fill(p.Pg({{-8, -10}, {8, -10}, {0, 38}}), Hex(0xB6A4FF));
    p.Fill(p.Pg({{8, -10}, {34, -10}, {0, 38}}), Hex(0x6A58D8));
    Sparkle(p, -16, -20, 9);
    return p.Done().image;
}

// A coin seen at a slant: `squash` is the ratio of height to width, so r = 24 with 0.45 gives an
// ellipse 10.8 pixels high from its centre. The darker copy 4 pixels lower is painted first and
// peeps out below the face as the coin's edge.
void Coin(Pen& p, float x, float y, float r, float squash) {
    const Col gold = Hex(0xF6C445);
    p.Flat(p.E(x, y + 4, r, r * squash), Darker(gold, 0.35f));
    p.Flat(p.E(x, y, r, r * squash), gold);
    p.Fill(p.E(x, y, r * 0.7f, r * squash * 0.7f), Lighter(gold, 0.35f));
    p.Fill(p.E(x - r * 0.25f, y - r * squash * 0.25f, r * 0.25f, r * squash * 0.2f), Hex(0xFFFFFF), 0.7f);
}

Image Gold() {
    Pen p = IconPen();
    // Each stack is painted from the bottom coin up, 10 pixels at a time, so that every coin
    // covers the back of the one beneath it.
    Coin(p, -14, 30, 24, 0.45f);
    Coin(p, -14, 20, 24, 0.45f);
    Coin(p, -14, 10, 24, 0.45f);
    Coin(p, 16, 26, 24, 0.45f);
    Coin(p, 16, 16, 24, 0.45f);
    const Col gold = Hex(0xF6C445);
    p.Ink(p.C(8, -16, 26), Darker(gold, 0.3f));
    p.Ink(p.C(6, -18, 24), gold);
    // Taking the disc of radius 15 out of the one of radius 18 leaves a raised ring 3 pixels wide
    // inside the coin's rim.
    p.Fill(Subtract(p.C(6, -18, 18), p.C(6, -18, 15)), Darker(gold, 0.35f));
    Shape star = p.Pg({{6, -30}, {9, -21}, {18, -21}, {11, -15}, {14, -6}, {6, -12}, {-2, -6}, {1, -15}, {-6, -21}, {3, -21}});
    p.Fill(star, Darker(gold, 0.3f));
    Sparkle(p, -8, -30, 8);
    return p.Done().image;
}

Image StarBadge(Col c) {
    Pen p = IconPen();
    p.Ink(p.Pg({{-20, 10}, {-30, 44}, {-16, 38}, {-10, 48}, {-4, 14}}), Hex(0xC8403A));
    p.Ink(p.Pg({{20, 10}, {30, 44}, {16, 38}, {10, 48}, {4, 14}}), Hex(0xC8403A));
    std::vector<P> pts;
    // Ten corners, 36 degrees apart, alternate between the outer radius 40 and the inner radius
    // 17. Taking off a quarter turn puts corner 0 straight up, since y grows downwards.
    for (int i = 0; i < 10; ++i) {
        float a = i * kTau / 10 - kTau / 4;
        float r = i % 2 ? 17.0f : 40.0f;
        // Poly takes image pixels, so the star's centre is given as (64, 58). That is (0, -6) for
        // the pen, where the light disc is painted further down.
        pts.push_back({64 + r * std::cos(a), 58 + r * std::sin(a)});
    }
    Shape star = Poly(pts);
    art::Glow(p.img, star, WithAlpha(c, 0.5f), 8);
    p.Ink(star, c, 1.5f);
    p.Fill(p.C(0, -6, 9), Lighter(c, 0.6f));
    Sparkle(p, -14, -22, 8);
    return p.Done().image;
}

Image Card(Col frame, int symbol) {
    Pen p = IconPen();
    // The back card is turned 8 degrees and the front one -4, so that a darker edge of the back
    // card stays visible. The paper inside shares the front card's centre and angle; change one
    // and the other has to follow.
    p.Ink(p.B(4, 4, 30, 40, 6, 8), Darker(frame, 0.25f));
    p.Ink(p.B(-2, 0, 30, 40, 6, -4), frame, 1.2f);
    p.Fill(p.B(-2, 0, 23, 33, 4, -4), Hex(0xF8EED8));
    if (symbol == 0) {  // an open book: experience
        // The two pages share the edge from (-2, -2) to (-2, 22), and their union is painted as
        // one shape, so no outline runs down the middle. The spine is laid over that edge
        // afterwards.
        Shape book = Union(p.Pg({{-22, -8}, {-2, -2}, {-2, 22}, {-22, 16}}), p.Pg({{-2, -2}, {18, -8}, {18, 16}, {-2, 22}}));
        p.Flat(book, Hex(0xFFFFFF));
        p.Fill(p.B(-2, 10, 1, 12), InkColor(), 0.6f);
        // The lines of text lean 15 degrees on the left page and -15 on the right, following the
        // slope of the pages towards the spine.
        for (int i = 0; i < 3; ++i) {
            p.Fill(p.B(-12, -2 + i * 6.0f, 6, 0.8f, 0, 15), Darker(frame, 0.4f));
            p.Fill(p.B(8, -2 + i * 6.0f, 6, 0.8f, 0, -15), Darker(frame, 0.4f));
        }
        p.Ink(p.Pg({{-2, -30}, {10, -18}, {3, -18}, {3, -10}, {-7, -10}, {-7, -18}, {-14, -18}}), Hex(0x58B04A));
    } else {  // two chevrons: evolving
        for (int i = 0; i < 2; ++i) {
            // The lower chevron comes first at y = 6, the upper one 18 pixels higher at y = -12.
            // Any symbol other than 0 ends up here.
            float y = 6 - i * 18.0f;
            p.Ink(p.Pg({{-18, y + 8}, {-2, y - 8}, {14, y + 8}, {14, y + 16}, {-2, y}, {-18, y + 16}}), i ? Hex(0x74B7DF) : Hex(0x4A8FD8));
        }
    }
    Sparkle(p, 20, -30, 8);
    return p.Done().image;
}

Image ForgeStone() {
    Pen p = IconPen();
    Shape rock = p.Pg({{-36, 20}, {-30, -8}, {-10, -22}, {16, -18}, {36, 2}, {30, 30}, {-10, 36}});
    p.Ink(rock, Hex(0x8A8A9A), 1.5f);
    // Each row is x, y, size and angle. Only the first one names its type; the list takes its
    // element type from it, and the other rows are converted to match.
    for (auto [x, y, r, a] : {std::array<float, 4>{-8, -10, 12, -15}, {12, 0, 10, 20}, {-18, 10, 8, -35}}) {
        // The crystal is built upright around (x, y) and then turned about that same point. The
        // pivot is in image pixels, hence the added 64.
        Shape crystal = Turn(p.Pg({{x - r * 0.45f, y + r}, {x - r * 0.45f, y - r * 0.6f}, {x, y - r * 1.4f}, {x + r * 0.45f, y - r * 0.6f}, {x + r * 0.45f, y + r}}),
                             64 + x, 64 + y, a);
        art::Glow(p.img, crystal, Hex(0x9BE06A, 0.5f), 5);
        p.Ink(crystal, Hex(0x8BD35A), 1.2f);
    }
    Sparkle(p, 20, -22, 8);
    return p.Done().image;
}

Image EmberCrystal() {
    Pen p = IconPen();
    const Col violet = Hex(0xA77AF0);
    art::Glow(p.img, p.C(0, 6, 22), Hex(0xFF8A3D, 0.55f), 22);
    // Each row is x, height, half width and angle. The tall middle crystal stands last so that it
    // overlaps the two leaning ones.
    for (auto [x, h, w, a] : {std::array<float, 4>{-18, 40, 11, -18}, {18, 36, 10, 20}, {0, 54, 14, 0}}) {
        // The pivot (64 + x, 100) is the middle of the crystal's foot, as 64 + 36 = 100. The side
        // crystals therefore lean away from a fixed base and don't slide off the ground.
        Shape c = Turn(p.Pg({{x - w, 36}, {x - w, 36 - h * 0.7f}, {x, 36 - h}, {x + w, 36 - h * 0.7f}, {x + w, 36}}), 64 + x, 100, a);
        p.Ink(c, violet, 1.3f);
    }
    // The ember is painted over the finished crystals, a wide orange ellipse and then a smaller
    // pale one, so that it seems to shine from within them.
    p.Fill(p.E(0, 14, 8, 14), Hex(0xFFB060), 0.85f);
    p.Fill(p.E(0, 16, 4, 8), Hex(0xFFF0C0));
    Sparkle(p, -12, -30, 9);
    return p.Done().image;
}

// ------------------------------------------------------------ equipment

struct Material {
    // MaterialOf fills these by position, so changing the order of the fields would swap colours
    // without any complaint from the compiler.
    Col base, dark, accent, trim;
};
Material MaterialOf(int q) {
    switch (q) {
        case 1: return {Hex(0xDCCBA4), Hex(0xA08660), Hex(0x7FB85A), Hex(0x8A6A44)};
        case 2: return {Hex(0xD08E4C), Hex(0x8A5A2E), Hex(0x6FAF4A), Hex(0x5AA8E0)};
        case 3: return {Hex(0xDDE3EE), Hex(0x8E98B0), Hex(0xA889F0), Hex(0xF2EEFF)};
        default: return {Hex(0x5A4646), Hex(0x3A2A2A), Hex(0xFF8A3D), Hex(0xF2B03A)};
    }
}

// The stone is a square on its tip with r as the distance from centre to corner. The white dot
// sits up and to the left, the side on which Coin has its highlight as well.
void Gem(Pen& p, float x, float y, float r, Col c) {
    p.Ink(p.Pg({{x, y - r}, {x + r, y}, {x, y + r}, {x - r, y}}), c, 0.6f);
    p.Fill(p.C(x - r * 0.3f, y - r * 0.3f, r * 0.25f), Hex(0xFFFFFF), 0.8f);
}

void EmberCracks(Pen& p, std::initializer_list<P> line) {
    std::vector<P> v(line);
    // Writing the test as i + 1 < size keeps an empty list from wrapping round, which size() - 1
    // would do with an unsigned type. A line of n points gives n - 1 segments, and a single point
    // paints nothing.
    for (size_t i = 0; i + 1 < v.size(); ++i) {
        // Each segment is a capsule with round ends of radius 1.6, so neighbouring segments join
        // at a bend without a notch.
        Shape s = p.Cap(v[i].x, v[i].y, v[i + 1].x, v[i + 1].y, 1.6f, 1.6f);
        art::Glow(p.img, s, Hex(0xFF8A3D, 0.6f), 4);
        p.Fill(s, Hex(0xFFC060));
    }
}

Image Helmet(int q) {
    Material m = MaterialOf(q);
    Pen p = IconPen();
    Col qc = QualityColor(q);
    switch (q) {
        case 1: {
            p.Ink(p.E(4, 12, 46, 12), m.dark);
            // The brim is painted first and the crown of the hat over it. The box cut out of the
            // circle starts at y = 30 - 22 = 8, which leaves only the dome above that line; the
            // band, reaching from -1 to 9, then hides the straight cut.
            p.Ink(Subtract(p.C(-2, 6, 34), p.B(0, 30, 40, 22)), m.base);
            p.Ink(p.B(-2, 4, 34, 5, 3), m.accent);
            p.Ink(p.C(-4, -28, 6), m.accent);
            break;
        }
        case 2: {
            // The cut runs at y = 36 - 22 = 14, and the dark band from 4 to 16 covers it. The
            // cheek guard is added after the band so that it hangs in front.
            Shape dome = Subtract(p.C(0, 8, 36), p.B(0, 36, 44, 22));
            p.Ink(dome, m.base, 1.4f);
            p.Ink(p.B(0, 10, 38, 6, 3), m.dark);
            p.Ink(p.B(12, 22, 6, 12, 3), m.base);
            // Three feathers turned by -30, 0 and 30 degrees. Each one pivots near its lower end,
            // at y = -22 for the pen, so they fan out from the top of the dome.
            for (int i = 0; i < 3; ++i)
                p.Ink(Turn(p.E(-6 + i * 6.0f, -34 + i * 2.0f, 6, 16), 64 - 6 + i * 6.0f, 64 - 22, -30.0f + i * 30), m.accent);
            Gem(p, 0, 10, 6, m.trim);
            break;
        }
        case 3: {
            Shape crown = p.Pg({{-36, 24}, {-38, -14}, {-22, 2}, {-12, -26}, {0, -4}, {12, -26}, {22, 2}, {38, -14}, {36, 24}});
            art::Glow(p.img, crown, WithAlpha(qc, 0.4f), 8);
            p.Ink(crown, m.base, 1.3f);
            p.Ink(p.B(0, 20, 36, 6, 2), m.dark);
            // Biting a disc of radius 8, shifted by (4, -3), out of one of radius 9 leaves a
            // crescent. The shift is 5 long, so the thickest part measures 9 + 5 - 8 = 6 pixels.
            Shape moon = Subtract(p.C(0, 4, 9), p.C(4, 1, 8));
            p.Ink(moon, m.trim);
            // The stones are laid on the dark band, which shares their y of 20, and so have to
            // come after it.
            for (float x : {-24.0f, 24.0f}) Gem(p, x, 20, 4.5f, m.accent);
            Gem(p, 0, 20, 5.5f, m.accent);
            break;
        }
        default: {
            // The dome is cut off at y = 20, while the jaw piece reaches from 14 to 34. The
            // overlap lets the union become one outline with no seam between the two.
            Shape helm = Union(Subtract(p.C(0, 6, 36), p.B(0, 40, 44, 20)), p.B(0, 24, 30, 10, 4));
            p.Ink(helm, m.base, 1.4f);
            p.Ink(p.Pg({{-30, -8}, {-46, -34}, {-20, -20}}), m.trim);
            p.Ink(p.Pg({{30, -8}, {46, -34}, {20, -20}}), m.trim);
            Shape visor = p.B(0, 14, 24, 4, 2);
            art::Glow(p.img, visor, Hex(0xFF8A3D, 0.7f), 6);
            p.Fill(visor, Hex(0xFFC060));
            EmberCracks(p, {{-20, -14}, {-10, -6}, {-14, 4}});
            break;
        }
    }
    Sparkle(p, 26, -26, 7);
    return p.Done().image;
}

Image Armour(int q) {
    Material m = MaterialOf(q);
    Pen p = IconPen();
    // Only qualities 1 and 2 wear this shirt. The others build a breastplate of their own from an
    // ellipse joined to a tapering lower part.
    Shape shirt = p.Pg({{-22, -34}, {-8, -30}, {0, -24}, {8, -30}, {22, -34}, {42, -18}, {34, -2}, {24, -8}, {24, 38}, {-24, 38}, {-24, -8}, {-34, -2}, {-42, -18}});
    switch (q) {
        case 1: {
            p.Ink(shirt, m.base, 1.2f);
            p.Fill(p.Pg({{-8, -30}, {0, -24}, {8, -30}, {0, -10}}), m.dark);
            // The laces tilt by -25, 25 and -25 degrees in turn, 6 pixels apart, which reads as a
            // zigzag down the neck opening.
            for (int i = 0; i < 3; ++i) p.Fill(p.B(0, -22 + i * 6.0f, 6, 0.9f, 0, i % 2 ? 25 : -25), m.trim);
            p.Ink(p.B(0, 30, 24, 4, 1), m.accent);
            break;
        }
        case 2: {
            p.Ink(shirt, m.base, 1.2f);
            for (int row = 0; row < 6; ++row)
                for (int col = 0; col < 5; ++col) {
                    // Odd rows move right by 4.5, half the column step of 9, so each scale hangs
                    // between two scales of the row above, like roof tiles.
                    float x = -18 + col * 9.0f + (row % 2) * 4.5f, y = -16 + row * 9.0f;
                    // The same disc trick as for the moon: the bite is 2 pixels higher and
                    // slightly smaller, so only the lower rim of the scale is left, 4.6 + 2 - 4 =
                    // 2.6 pixels at its thickest.
                    p.Fill(Subtract(p.C(x, y, 4.6f), p.C(x, y - 2, 4)), m.dark, 0.8f);
                }
            // The belt is inked after the scales and covers the part of the last rows that falls
            // between y = 23 and 33.
            p.Ink(p.B(0, 28, 24, 5, 2), m.accent);
            Gem(p, 0, -20, 5, m.trim);
            break;
        }
        case 3: {
            Shape plate = Union(p.E(0, -6, 30, 26), p.Pg({{-26, 0}, {26, 0}, {20, 38}, {-20, 38}}));
            art::Glow(p.img, plate, WithAlpha(QualityColor(q), 0.4f), 8);
            // The shoulder pieces are inked before the plate, so their inner ends vanish under its
            // edge. The horns of the last quality rely on the same order.
            p.Ink(p.E(-30, -22, 12, 10), m.base, 1.3f);
            p.Ink(p.E(30, -22, 12, 10), m.base, 1.3f);
            p.Ink(plate, m.base, 1.5f);
            Shape moon = Subtract(p.C(0, -4, 12), p.C(5, -8, 11));
            p.Ink(moon, m.accent);
            p.Fill(p.B(0, 26, 20, 2, 1), m.dark);
            break;
        }
        default: {
            Shape plate = Union(p.E(0, -6, 32, 26), p.Pg({{-28, 0}, {28, 0}, {22, 38}, {-22, 38}}));
            p.Ink(p.Pg({{-26, -26}, {-46, -30}, {-34, -10}}), m.trim);
            p.Ink(p.Pg({{26, -26}, {46, -30}, {34, -10}}), m.trim);
            p.Ink(plate, m.base, 1.5f);
            EmberCracks(p, {{-14, -20}, {-4, -6}, {-10, 8}, {2, 22}});
            EmberCracks(p, {{16, -16}, {8, 0}, {14, 14}});
            Shape core = p.C(0, -6, 7);
            // The core comes after the cracks and lies over them, with its halo brightening the
            // metal around it first.
            art::Glow(p.img, core, Hex(0xFF8A3D, 0.7f), 8);
            p.Ink(core, Hex(0xFFB050));
            break;
        }
    }
    return p.Done().image;
}

Image Belt(int q) {
    Material m = MaterialOf(q);
    Pen p = IconPen();
    // A closed loop seen from a little above, the buckle at the front and the tail hanging free.
    Col strap = q == 4 ? m.base : m.dark;
    // The hole is 2 pixels above the centre of the outer ellipse. That leaves 5 pixels of strap at
    // the far side and 9 at the near side, which makes the loop look tilted towards the viewer.
    Shape back = Subtract(p.E(0, 0, 46, 20), p.E(0, -2, 38, 13));
    // The ring is painted in two halves so that the far one can be darker. Their boxes end at y =
    // 0 and begin at y = -2; the 2 pixels of overlap keep a gap from opening at the sides.
    p.Ink(Intersect(back, p.B(0, -12, 50, 12)), Darker(strap, 0.25f));
    p.Ink(Intersect(back, p.B(0, 10, 50, 12)), strap, 1.2f);
    p.Ink(p.B(10, 30, 6, 12, 2, -8), strap);
    // Qualities 1 and 4 take the trim colour, 2 and 3 the base metal. The strap is dark for the
    // first three, so the base colour still stands out against it.
    Col buckle = q == 1 ? m.trim : q == 4 ? m.trim : m.base;
    Shape frame = p.B(0, 18, 13, 11, 3);
    p.Ink(frame, buckle, 1.3f);
    p.Fill(p.B(0, 18, 7, 5, 1.5f), Darker(strap, 0.1f));
    p.Ink(p.B(0, 18, 1.6f, 8, 0.8f), Lighter(buckle, 0.35f));
    if (q == 2) {
        for (float x : {-28.0f, 28.0f}) p.Ink(p.E(x, 12, 6, 3.5f), m.accent);
    } else if (q == 3) {
        // At x = 30 the near strap runs from about y = 6 to y = 15, so a stone at y = 10 sits in
        // the middle of it. Moving the stones sideways means working out a new height along the
        // curve.
        for (float x : {-30.0f, 30.0f}) Gem(p, x, 10, 5, m.accent);
    } else if (q == 4) {
        for (float x : {-30.0f, 30.0f}) {
            Shape stone = p.C(x, 10, 4.5f);
            art::Glow(p.img, stone, Hex(0xFF8A3D, 0.7f), 6);
            p.Ink(stone, Hex(0xFFB050));
        }
    } else {
        for (float x : {-30.0f, -20.0f, 20.0f, 30.0f}) p.Fill(p.C(x, 12, 1.6f), m.accent);
    }
    return p.Done().image;
}

Image Shoes(int q) {
    Material m = MaterialOf(q);
    Pen p = IconPen();
    // The first shoe is the far one, up and to the left and a little darker. The second is painted
    // over it, lower and further right.
    for (int i = 0; i < 2; ++i) {
        float dx = i ? 14 : -12, dy = i ? 4 : -4;
        Col c = i ? m.base : Darker(m.base, 0.2f);
        if (q == 1) {  // sandals: a sole, crossed straps, a strap round the ankle
            p.Ink(p.B(dx + 4, dy + 32, 25, 4.5f, 4), m.dark);
            p.Ink(p.B(dx + 4, dy + 27, 23, 3, 3), c);
            p.Ink(p.B(dx + 2, dy + 18, 3, 11, 1.5f, 35), m.accent);
            p.Ink(p.B(dx + 10, dy + 20, 3, 9, 1.5f, -35), m.accent);
            p.Ink(Subtract(p.E(dx - 8, dy + 8, 10, 5), p.E(dx - 8, dy + 7, 6.5f, 2.5f)), m.accent);
            p.Ink(p.B(dx - 12, dy + 18, 3, 9, 1.5f), m.accent);
            // Sandals are complete at this point; going on would paint a closed boot over the
            // straps.
            continue;
        }
        // The shaft ends at dy + 24 and the foot begins at dy + 18, so they overlap by 6 pixels
        // and get a single outline. The foot reaches 8 pixels further right than left of the
        // shaft's edges, which points the toe to the right.
        Shape boot = Union(p.B(dx - 6, dy - 2, 12, 26, 5), p.B(dx + 4, dy + 26, 22, 8, 6));
        p.Ink(boot, c, 1.3f);
        p.Ink(p.B(dx - 6, dy - 24, 14, 5, 3), q == 4 ? m.trim : m.dark);
        if (q == 2) p.Ink(p.E(dx - 6, dy - 22, 7, 3.5f), m.accent);
        if (q == 3) {
            p.Ink(p.B(dx - 6, dy + 2, 11, 14, 5), m.trim);
            Gem(p, dx - 6, dy + 2, 4.5f, m.accent);
        }
        if (q == 4) EmberCracks(p, {{dx - 10, dy - 12}, {dx - 4, dy}, {dx - 8, dy + 12}});
    }
    return p.Done().image;
}

// ------------------------------------------------------------ stages

Image Stage(int region) {
    const int W = 200, H = 200;
    Image img(W, H);
    struct Scene {
        uint32_t skyTop, skyLow, far, mid, near, accent;
    };
    // Rows stand in region order and are filled by position: two sky colours, three hill colours
    // and an accent. The 12 here and the 12s in the lookup below belong together when a region is
    // added.
    const Scene scenes[12] = {
        {0x8FD0F0, 0xFFF2C8, 0x9CC48A, 0x6FAF4A, 0x4E8F3A, 0xF7E07A},   // meadows
        {0x2E3A6A, 0xE8A070, 0x3A4A4A, 0x2E4A3A, 0x1E3326, 0xFFC860},   // lantern woods
        {0xB8C8C8, 0xE8EAD8, 0x9AAAA0, 0x7A8A7A, 0x5A6A5A, 0xD8F0E0},   // misty marsh
        {0xF0B870, 0xFFE8B8, 0xC88A5A, 0xA8683E, 0x7A4A2A, 0xF2C14E},   // copper hills
        {0x9CC8F0, 0xF2F6FF, 0xC8D8EA, 0xA8B8D8, 0xE8F0FA, 0xFFFFFF},   // frost pass
        {0x1E1A4A, 0x7A4AA0, 0x3A2A6A, 0x2A1E4E, 0x1A1236, 0xFFE58A},   // starfall citadel
        {0x6FB8F0, 0xE8F4FF, 0xF4F8FF, 0x8CC07A, 0x5E9A52, 0xFFFFFF},   // cloudhaven isles
        {0x58A8D8, 0xFFE8C0, 0x3E88B8, 0xE8D098, 0xC8A868, 0xFFF6D8},   // tideglass coast
        {0xE8A060, 0xFFE0B0, 0xB0908A, 0x9A7A70, 0x7A5A50, 0xFF8A3A},   // ashen dunes
        {0x141A30, 0x3A3A6A, 0x2A2A4E, 0x22223E, 0x181830, 0x8AE8FF},   // glimmer caves
        {0x9AB0A0, 0xE0E8D0, 0x7A8A70, 0x5E6E52, 0x3E4E36, 0xC84A5A},   // thornwall ruins
        {0x4A1410, 0xE86A3A, 0x6A2A1A, 0x4A1E14, 0x2E120C, 0xFFD45A}};  // emberheart crown
    // Region 1 takes row 0 and region 12 row 11; region 13 wraps round to row 0. Only the colours
    // wrap: the switch and the tests on `region` further down compare the number itself, so region
    // 13 gets plain hills. MakeIcons passes 1 or more, which keeps the index in range.
    const Scene& s = scenes[(region - 1 + 12) % 12];
    Shape frame = Box(W / 2.0f, H / 2.0f, W / 2.0f - 4, H / 2.0f - 4, 18);
    Image pic(W, H);
    // The sky blends down to 70 percent of the height, y = 140. The picture is painted square into
    // `pic` and cut to the rounded frame at the very end, so painters needn't care about the
    // corners.
    Fill(pic, Box(W / 2.0f, H / 2.0f, W / 2.0f, H / 2.0f), Linear(0, 0, Hex(s.skyTop), 0, H * 0.7f, Hex(s.skyLow)));
    // The seed depends on the region alone. All the random placement in the picture draws from
    // this one stream, so an extra draw near the top shifts everything that is drawn after it.
    Rng rng(static_cast<uint64_t>(region) * 31);
    if (region == 6 || region == 2)
        for (int i = 0; i < 24; ++i) Fill(pic, Circle(rng.Uniform(0, W), rng.Uniform(0, H * 0.55f), rng.Uniform(0.6f, 1.6f)), Hex(0xFFFFFF), 0.9f);
    // Three hill lines, far to near, each a wavy silhouette.
    auto hills = [&](float base, float amp, float freq, uint32_t col, uint32_t seed) {
        // The outline starts and ends at the bottom corners, which closes the wavy crest into a
        // solid area down to the lower edge. Without noise the crest stays between base and base -
        // amp: for the far hills, y = 110 and y = 80. `seed` shifts the wave as well as the noise,
        // so the three lines don't run in step.
        std::vector<P> pts{{0, static_cast<float>(H)}};
        for (int x = 0; x <= W; x += 4)
            pts.push_back({static_cast<float>(x), base - amp * (0.5f + 0.5f * std::sin(x * freq + seed)) - amp * 0.4f * Noise(x * 0.04f, 0, seed)});
        pts.push_back({static_cast<float>(W), static_cast<float>(H)});
        Shape hill = Poly(pts);
        Fill(pic, hill, Linear(0, base - amp, Lighter(Hex(col), 0.15f), 0, static_cast<float>(H), Darker(Hex(col), 0.2f)));
    };
    // Painting goes from back to front: sky, far hills, the region's landmark, middle and near
    // hills, then whatever floats in front. The later hills hide the feet of the landmarks, which
    // is why those may end in a plain straight edge.
    hills(H * 0.55f, 30, 0.03f, s.far, 1);
    switch (region) {
        case 1:  // sun and flowers
            Glow(pic, Circle(150, 50, 16), Hex(0xFFF2A0, 0.7f), 22);
            Fill(pic, Circle(150, 50, 16), Hex(0xFFF6C8));
            break;
        case 2:  // lanterns among trees
            for (int i = 0; i < 5; ++i) {
                // Only the trees are placed here. The lanterns follow after the hills so that the
                // ground can't cover them.
                float x = 20 + i * 40.0f, h = rng.Uniform(50, 80);
                Fill(pic, Poly({{x - 16, H * 0.75f}, {x, H * 0.75f - h}, {x + 16, H * 0.75f}}), Hex(0x1E3A2E));
            }
            break;
        // Nothing is painted at this stage, because the bands have to lie over all the hills and
        // are added after them.
        case 3:  // mist bands
            break;
        case 4: {  // a copper mine: a timbered mouth in the hill, rails and a loaded cart
            // The walls end at y = 112 - 14 = 98, the height of the circle's centre, and both are
            // 20 pixels wide from the middle, so they run smoothly into a round arch.
            Fill(pic, Union(Box(130, 112, 20, 14), Circle(130, 98, 20)), Hex(0x2A1A14));
            Glow(pic, Circle(130, 108, 6), Hex(0xFFC860, 0.6f), 12);
            for (float x : {108.0f, 152.0f}) Fill(pic, Box(x, 106, 3.5f, 22, 1), Hex(0x8A5A32));
            Fill(pic, Box(130, 82, 26, 4, 1.5f), Hex(0x9A6A3A));
            // Each rail starts 6 pixels from the middle at y = 126 and ends 6 * 0.6 + 6 * 4 = 27.6
            // pixels from it at y = 150. The spread makes the track come towards the viewer, and
            // the sleepers widen for the same reason.
            for (float d : {-6.0f, 6.0f}) Fill(pic, Poly({{130 + d, 126}, {130 + d * 0.6f + d * 4, 150}, {130 + d * 0.6f + d * 4 + (d > 0 ? 2.0f : -2.0f), 150}, {130 + d + (d > 0 ? 1.5f : -1.5f), 126}}), Hex(0x5A4A40));
            for (int i = 0; i < 4; ++i) Fill(pic, Box(130, 130 + i * 6.0f, 9 + i * 3.0f, 1.2f), Hex(0x6A4A2A));
            Fill(pic, Poly({{58, 124}, {90, 124}, {86, 140}, {62, 140}}), Hex(0x6A4A34));
            for (int i = 0; i < 5; ++i) Fill(pic, Circle(64 + i * 5.5f, 122 - (i % 2) * 3.0f, 4), Hex(0xD08A4A));
            for (float x : {66.0f, 82.0f}) Fill(pic, Circle(x, 142, 3.5f), Hex(0x2A1A14));
            break;
        }
        case 5:  // peaks
            Fill(pic, Poly({{20, 130}, {80, 40}, {140, 130}}), Hex(0xC8D8EA));
            // The snow has to stay on the slopes drawn just before. At y = 72 this mountain is
            // about 21.3 pixels wide from its middle line and the cap 20, so the white doesn't
            // stick out into the sky.
            Fill(pic, Poly({{60, 72}, {80, 40}, {100, 72}, {90, 66}, {80, 74}, {70, 66}}), Hex(0xFFFFFF));
            Fill(pic, Poly({{100, 130}, {150, 60}, {200, 130}}), Hex(0xB0C4DE));
            Fill(pic, Poly({{136, 80}, {150, 60}, {164, 80}, {150, 76}}), Hex(0xFFFFFF));
            break;
        case 6:  // the citadel
            for (float x : {92.0f, 100.0f, 108.0f, 116.0f, 124.0f}) Fill(pic, Box(x, 55, 2.5f, 3), Hex(0x2A1E4E));
            Fill(pic, Box(110, 96, 24, 40), Hex(0x2A1E4E));
            Fill(pic, Poly({{110, 30}, {110, 14}, {124, 18}, {110, 22}}), Hex(0xE05A5A));
            Fill(pic, Box(80, 110, 12, 26), Hex(0x2A1E4E));
            Fill(pic, Box(140, 112, 12, 24), Hex(0x2A1E4E));
            // The middle roof is lifted by 30: its foot lands on y = 56, the top of the keep, and
            // its tip on y = 30, where the flag begins. Comparing x with 110 is exact, as the
            // values come straight from the list.
            for (float x : {80.0f, 110.0f, 140.0f}) Fill(pic, Poly({{x - 14, 86 - (x == 110 ? 30 : 0.0f)}, {x, 60 - (x == 110 ? 30 : 0.0f)}, {x + 14, 86 - (x == 110 ? 30 : 0.0f)}}), Hex(0x3A2A6A));
            for (float x : {104.0f, 116.0f}) Fill(pic, Box(x, 90, 2.5f, 5, 1), Hex(0xFFE58A));
            Glow(pic, Circle(40, 40, 3), Hex(0xFFE58A, 0.8f), 14);
            Fill(pic, Poly({{40, 40}, {20, 60}, {22, 58}}), Hex(0xFFE58A), 0.5f);
            break;
        case 7:  // floating isles in a sea of clouds
            for (int i = 0; i < 3; ++i) {
                float x = 40 + i * 62.0f, y = 60 + (i % 2) * 24.0f, w = 22 - i * 3.0f;
                Fill(pic, Poly({{x - w, y}, {x + w, y}, {x + w * 0.3f, y + 22}, {x - w * 0.2f, y + 26}}), Hex(0x7A5A3A));
                Fill(pic, Box(x, y - 2, w, 5, 4), Hex(0x8CC07A));
            }
            // The puffs are 34 apart with a radius of 20, so neighbours overlap by 6 pixels and
            // form an unbroken bank under the isles.
            for (int i = 0; i < 6; ++i) Fill(pic, Circle(20 + i * 34.0f, 122, 20), Hex(0xFFFFFF), 0.9f);
            break;
        case 8:  // the sea line and a lighthouse
            Fill(pic, Box(W / 2.0f, 112, W / 2.0f, 18), Hex(0x3E88B8));
            for (int i = 0; i < 8; ++i) Fill(pic, Box(14 + i * 26.0f, 104 + (i % 3) * 8.0f, 7, 1.2f, 1), Hex(0xFFFFFF), 0.7f);
            Fill(pic, Poly({{150, 112}, {156, 62}, {166, 62}, {172, 112}}), Hex(0xF4F0E8));
            Fill(pic, Box(161, 70, 6, 3, 1), Hex(0xC84A3A));
            Glow(pic, Circle(161, 58, 4), Hex(0xFFF6D8, 0.8f), 14);
            break;
        case 9:  // a buried forge's chimney and smoke
            Fill(pic, Box(130, 104, 10, 24, 3), Hex(0x5A3A30));
            // Each puff is 12 pixels higher, 6 further right and 2 larger than the last. At half
            // opacity the overlaps turn denser, which gives the smoke some body.
            for (int i = 0; i < 4; ++i) Fill(pic, Circle(132 + i * 6.0f, 72 - i * 12.0f, 8 + i * 2.0f), Hex(0x9A8A88), 0.5f);
            Glow(pic, Circle(130, 84, 5), Hex(0xFF8A3A, 0.8f), 12);
            break;
        case 10:  // crystals in the dark
            for (int i = 0; i < 6; ++i) {
                float x = rng.Uniform(20, W - 20), y = rng.Uniform(H * 0.4f, H * 0.7f), h = rng.Uniform(14, 28);
                Glow(pic, Circle(x, y - h * 0.4f, 4), Hex(0x8AE8FF, 0.6f), 12);
                Fill(pic, Poly({{x - 6, y}, {x, y - h}, {x + 6, y}}), Hex(0x8AE8FF));
            }
            Fill(pic, Poly({{0, 0}, {W, 0}, {W, 18}, {160, 30}, {120, 14}, {70, 34}, {30, 16}, {0, 26}}), Hex(0x0C0E1E));
            break;
        case 11:  // a broken wall wrapped in thorns
            // Moving the centre up by 10 while adding 10 to the half height leaves the foot where
            // it was: 104 + 26 and 94 + 36 both give 130. Only the tops differ, at 78 and 58.
            for (int i = 0; i < 5; ++i) Fill(pic, Box(40 + i * 30.0f, 104 - (i % 2) * 10.0f, 13, 26 + (i % 2) * 10.0f), Hex(0x8A9280));
            for (int i = 0; i < 14; ++i) Fill(pic, Circle(rng.Uniform(20, 180), rng.Uniform(86, 126), 2.2f), Hex(0xC84A5A));
            break;
        case 12:  // a crown of fire on the peak
            Fill(pic, Poly({{40, 140}, {100, 56}, {160, 140}}), Hex(0x4A1E14));
            Glow(pic, Circle(100, 52, 10), Hex(0xFFD45A, 0.8f), 24);
            Fill(pic, Poly({{84, 58}, {86, 38}, {93, 48}, {100, 30}, {107, 48}, {114, 38}, {116, 58}}), Hex(0xFFD45A));
            break;
    }
    hills(H * 0.72f, 22, 0.05f, s.mid, 7);
    hills(H * 0.88f, 14, 0.07f, s.near, 13);
    if (region == 1)
        for (int i = 0; i < 30; ++i) Fill(pic, Circle(rng.Uniform(0, W), rng.Uniform(H * 0.8f, H), 2.2f), rng.Int(0, 2) ? Hex(0xFFF6A0) : Hex(0xF08AA0));
    if (region == 2)
        for (int i = 0; i < 7; ++i) {
            float x = rng.Uniform(14, W - 14), y = rng.Uniform(H * 0.45f, H * 0.8f);
            Glow(pic, Circle(x, y, 3), Hex(0xFFC860, 0.8f), 10);
            Fill(pic, Box(x, y, 3.5f, 4.5f, 1.5f), Hex(0xFFE0A0));
        }
    // The bands are 120 pixels wide from the middle of a picture that has only 100 on each side,
    // so their rounded ends fall outside and the mist runs right across.
    if (region == 3)
        for (int i = 0; i < 3; ++i) Fill(pic, Box(W / 2.0f, H * (0.6f + i * 0.12f), W * 0.6f, 6, 6), Hex(0xFFFFFF), 0.35f);
    if (region == 12)
        for (int i = 0; i < 24; ++i) Fill(pic, Circle(rng.Uniform(0, W), rng.Uniform(0, H * 0.8f), 1.3f), Hex(0xFFB060), 0.8f);
    if (region == 5)
        for (int i = 0; i < 40; ++i) Fill(pic, Circle(rng.Uniform(0, W), rng.Uniform(0, H), 1.4f), Hex(0xFFFFFF), 0.8f);
    // Keep the picture inside a rounded frame.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // frame.d is the distance to the frame's edge, negative inside, taken at the pixel's
            // centre. A pixel half a unit inside keeps all its colour, one on the edge keeps half,
            // and one half a unit outside becomes empty, which gives a smooth rim one pixel wide.
            // Colour is scaled together with alpha, the way premultiplied pixels are faded.
            float k = std::clamp(0.5f - frame.d(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
            Col c = pic.Get(x, y);
            img.px[static_cast<size_t>(y) * W + x] = {c.r * k, c.g * k, c.b * k, c.a * k};
        }
    Stroke(img, Grow(frame, -4), Hex(0xFFF6E0, 0.5f), 2);
    Stroke(img, frame, InkColor(), 3);
    return img;
}

// ------------------------------------------------------------ shop packs

Image ShopPack(int tier) {
    // The same setup as IconPen on a larger canvas: 160 pixels with the anchor in the middle.
    // Tiers 0 to 2 show loose gems, 3 a pouch, 4 a heap and 5 to 7 chests.
    Pen p(160, 1, 3.2f, 80, 80);
    p.Fill(p.E(0, 56, 56, 10), Hex(0x2A1A14), 0.22f);
    // `s` scales the whole gem about (x, y): it reaches 14 s to each side, 12 s up and 14 s down.
    // At 2.4, the size of the single gem, that makes 33.6 pixels to each side.
    auto gem = [&](float x, float y, float s) {
        Shape g = p.Pg({{x - 14 * s, y - 4 * s}, {x - 7 * s, y - 12 * s}, {x + 7 * s, y - 12 * s}, {x + 14 * s, y - 4 * s}, {x, y + 14 * s}});
        p.Flat(g, Hex(0x8EB4FF));
        p.Fill(p.Pg({{x - 14 * s, y - 4 * s}, {x + 14 * s, y - 4 * s}, {x, y + 14 * s}}), Hex(0x7A68E0), 0.9f);
        p.Fill(p.Pg({{x - 7 * s, y - 12 * s}, {x + 7 * s, y - 12 * s}, {x + 3 * s, y - 4 * s}, {x - 3 * s, y - 4 * s}}), Hex(0xE0F4FF));
    };
    // Only the chests draw from this stream, and the seed depends on the tier alone.
    Rng rng(static_cast<uint64_t>(tier) + 40);
    if (tier >= 5) {  // chests
        float s = tier == 5 ? 0.8f : tier == 6 ? 1.0f : 1.1f;
        p.Ink(p.B(0, 28 * s, 52 * s, 26 * s, 6), Hex(0x9A5A2E), 1.3f);
        p.Ink(p.B(0, 28 * s, 52 * s, 5, 2), Hex(0xF2C14E));
        p.Ink(p.B(0, 30 * s, 8 * s, 10 * s, 2), Hex(0xF2C14E));
        // The count grows with the tier: 18, 20 and 22 gems. They are painted after the chest's
        // front and spill over its upper edge.
        for (int i = 0; i < 8 + tier * 2; ++i) gem(rng.Uniform(-40, 40) * s, rng.Uniform(-4, 8) * s, rng.Uniform(0.6f, 0.9f));
        // The lid is a thin open frame and not a filled panel, so the gems painted before it can
        // still be seen inside.
        p.Ink(p.Pg({{-54 * s, 4 * s}, {-48 * s, -34 * s}, {48 * s, -34 * s}, {54 * s, 4 * s}, {44 * s, -26 * s}, {-44 * s, -26 * s}}), Hex(0xB06A36));
        if (tier == 7) {
            Shape crown = p.Pg({{-20, -40}, {-22, -62}, {-10, -50}, {0, -68}, {10, -50}, {22, -62}, {20, -40}});
            p.Ink(crown, Hex(0xF6C445), 1.3f);
            Gem(p, 0, -46, 4, Hex(0xE05A5A));
        }
    } else if (tier >= 3) {  // pouch or heap
        if (tier == 3) {
            p.Ink(p.Pg({{-34, 50}, {-40, 14}, {-18, -14}, {18, -14}, {40, 14}, {34, 50}}), Hex(0xA8744A), 1.3f);
            p.Ink(p.B(0, -14, 22, 5, 3), Hex(0xC8403A));
            for (int i = 0; i < 4; ++i) gem(-18.0f + i * 12, -26.0f - (i % 2) * 6, 0.7f);
        } else {
            // The rows hold 5, 4, 3 and 2 gems, 14 in all. Each row lies 16 pixels higher and
            // starts 8 further right, about half the step of 17, so its gems rest between those
            // below. Painting from the bottom up lets the upper rows overlap the lower.
            for (int row = 0; row < 4; ++row)
                for (int i = 0; i <= 4 - row; ++i) gem(-34.0f + row * 8 + i * 17, 40.0f - row * 16, 0.9f);
        }
    } else {
        int n = tier == 0 ? 1 : tier == 1 ? 3 : 6;
        const float spots[6][2] = {{0, 10}, {-26, 26}, {26, 26}, {-14, 38}, {14, 40}, {0, -14}};
        // The loop counts down so that the first spots are painted last and lie on top. A group
        // takes the first n spots, which is why the table begins with the single gem and goes on
        // to the pair beneath it.
        for (int i = n - 1; i >= 0; --i) gem(spots[i][0], spots[i][1] - (n == 1 ? 0 : 6), n == 1 ? 2.4f : 1.3f);
    }
    Sparkle(p, 34, -40, 10);
    Sparkle(p, -40, -14, 6);
    return p.Done().image;
}

// The shadow under every fighter: a soft warm ellipse.
Image Shadow() {
    Image img(128, 40);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            // Scales the ellipse to a unit circle, so d below is 0 in the centre and 1 at the
            // edge. With half axes of 62 and 18 in a picture of 128 by 40, 2 pixels stay empty on
            // every side.
            float dx = (x + 0.5f - 64) / 62, dy = (y + 0.5f - 20) / 18;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1 - d, 0.0f, 1.0f);
            // The square root keeps the shadow dark over most of its width and lets it fall off
            // near the edge: halfway out the opacity is 0.55 * 0.71, about 0.39, and not 0.275.
            img.Over(x, y, Hex(0x2A1A14), 0.55f * std::sqrt(a));
        }
    return img;
}

// The ground ring under a battle fighter, white so the scene tints it by side: a bright rim
// with a faint inner glow, seen from above at a slant.
Image Ring() {
    Image img(160, 56);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            float dx = (x + 0.5f - 80) / 76, dy = (y + 0.5f - 28) / 25;
            float d = std::sqrt(dx * dx + dy * dy);
            // The rim peaks at d = 0.86 and fades to nothing 0.12 to either side, at 0.74 and
            // 0.98, so it ends just inside the ellipse and isn't cut off.
            float rim = std::clamp(1 - std::abs(d - 0.86f) / 0.12f, 0.0f, 1.0f);
            // The inner glow rises from nothing in the centre to about 0.19 next to the rim and
            // stops there, which leaves the outside of the ring clear.
            float glow = d < 0.86f ? 0.22f * d : 0.0f;
            // The cubic softens both flanks of the rim. At d = 0.8 the rim value is 0.5, the cubic
            // leaves it at 0.5 and the glow adds 0.176, about 0.68 in all. Close to the peak the
            // sum passes 1, hence the clamp.
            img.Over(x, y, Hex(0xFFFFFF), std::clamp(rim * rim * (3 - 2 * rim) + glow, 0.0f, 1.0f));
        }
    return img;
}

Image Framed(const Image& portrait, const Look& look) {
    Image out(portrait.w, portrait.h);
    Shape frame = Box(out.w / 2.0f, out.h / 2.0f, out.w / 2.0f - 2, out.h / 2.0f - 2, 14);
    Col glow = look.pal.glow;
    // The backdrop takes its hue from the look's glow colour, mixed with cream in the middle and
    // brown at the rim, so each hero gets a matching card. Its centre lies slightly right of the
    // middle and above it.
    Fill(out, frame, Radial(out.w * 0.55f, out.h * 0.4f, out.h * 0.75f, Lighter(Mix(glow, Hex(0xFFF2D8), 0.55f), 0.2f), Darker(Mix(glow, Hex(0x6A4A3A), 0.55f), 0.3f)));
    // The portrait is a const reference, so a copy is cut to the frame. Without the cut, parts of
    // the figure that reach into the corners would stick out past the rounded backdrop.
    Image clipped = portrait;
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            float k = std::clamp(0.5f - frame.d(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
            Col& c = clipped.px[static_cast<size_t>(y) * out.w + x];
            c = {c.r * k, c.g * k, c.b * k, c.a * k};
        }
    out.Draw(clipped, 0, 0);
    return out;
}

// The shop's pack pictures as a UI atlas ("UI/shop_atlas"), sprites "shop0" to "shop7", for the
// package "main" to list among its atlases.
bool SaveShopAtlas(const std::string& res) {
    std::vector<Image> packs;
    std::vector<std::pair<int, int>> sizes;
    // packs, sizes and places share the index t, which also becomes the number in the sprite's
    // name. Sorting any one of them alone would give the sprites the wrong rectangles.
    for (int t = 0; t < 8; ++t) {
        packs.push_back(ShopPack(t));
        sizes.emplace_back(packs.back().w, packs.back().h);
    }
    int W = 0, H = 0;
    // Pack sets W and H, so the sheet and the JSON header can only be made after it.
    auto places = Pack(sizes, 2, W, H);
    Image sheet(W, H);
    std::string json = "{\"image\": \"UI/shop_atlas.png\", \"width\": " + std::to_string(W) +
                       ", \"height\": " + std::to_string(H) + ", \"sprites\": {\n";
    for (int t = 0; t < 8; ++t) {
        sheet.Draw(packs[t], places[t].x, places[t].y);
        // The JSON is put together by hand; the comma is left out after sprite 7 because the
        // format doesn't allow a trailing one.
        json += "  \"shop" + std::to_string(t) + "\": {\"rect\": [" + std::to_string(places[t].x) + ", " +
                std::to_string(places[t].y) + ", " + std::to_string(packs[t].w) + ", " + std::to_string(packs[t].h) + "]}" +
                (t < 7 ? ",\n" : "\n");
    }
    json += "}}\n";
    std::filesystem::create_directories(res + "/UI");
    std::ofstream(res + "/UI/shop_atlas.json") << json;
    if (sheet.Save(res + "/UI/shop_atlas.png", true)) return true;
    std::fprintf(stderr, "content_art: cannot write %s/UI/shop_atlas.png\n", res.c_str());
    return false;
}

nlohmann::ordered_json ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) return {};
    std::stringstream ss;
    ss << in.rdbuf();
    // Parsing without exceptions marks bad text as discarded. Missing and malformed files both
    // come back as null, so one is_object test at the caller covers the two.
    auto j = nlohmann::ordered_json::parse(ss.str(), nullptr, false);
    return j.is_discarded() ? nlohmann::ordered_json{} : j;
}

}  // namespace

bool MakeIcons(const std::string& res, const std::vector<HeroInfo>& heroes) {
    bool ok = true;
    // Save stands to the left of && on purpose: it runs even when an earlier picture has failed.
    // The other way round, the first failure would skip all the remaining icons. The result is
    // true only if every write worked.
    ok = Save(Diamond(), res, "Icons/Things/1001") && ok;
    ok = Save(Gold(), res, "Icons/Things/1002") && ok;
    ok = Save(StarBadge(Hex(0x74B7DF)), res, "Icons/Things/1003") && ok;
    ok = Save(Card(Hex(0x8BC86A), 0), res, "Icons/Things/1004") && ok;
    ok = Save(Card(Hex(0x74B7DF), 1), res, "Icons/Things/1005") && ok;
    ok = Save(ForgeStone(), res, "Icons/Things/1006") && ok;
    ok = Save(EmberCrystal(), res, "Icons/Things/1007") && ok;
    for (int q = 1; q <= 4; ++q) {
        // The id is 2000 plus ten times the quality plus the slot, so the armour of quality 3
        // becomes 2032. Slots 1 to 4 are helmet, armour, belt and shoes.
        auto name = [q](int slot) { return "Icons/Equips/" + std::to_string(2000 + 10 * q + slot); };
        ok = Save(Helmet(q), res, name(1)) && ok;
        ok = Save(Armour(q), res, name(2)) && ok;
        ok = Save(Belt(q), res, name(3)) && ok;
        ok = Save(Shoes(q), res, name(4)) && ok;
    }
    auto roster = RosterLooks();
    for (const auto& h : heroes) {
        Look look = LookFor(h.id, roster);
        // Each hero gets two cards from the same look: a square one and a tall one of 128 by 176.
        // The hero's id is used as the file name in both folders.
        ok = Save(Framed(Portrait(look, 128, 128, false), look), res, "Icons/HeroHeads/short/" + h.id) && ok;
        ok = Save(Framed(Portrait(look, 128, 176, true), look), res, "Icons/HeroHeads/long/" + h.id) && ok;
    }
    // One stage picture per region named by the stage table (1 to 6 when the table is absent).
    std::vector<std::string> regions;
    auto lessons = ReadJson(res + "/Configs/Lesson.json");
    if (lessons.is_object())
        for (auto& [id, row] : lessons.items())
            if (row.is_object() && row.contains("lessonid") && row["lessonid"].is_string()) {
                std::string r = row["lessonid"].get<std::string>();
                // Many stages can name the same region, so repeats are dropped and the order of
                // first appearance is kept. Rows without a text `lessonid` are passed over.
                if (std::find(regions.begin(), regions.end(), r) == regions.end()) regions.push_back(r);
            }
    if (regions.empty()) regions = {"1", "2", "3", "4", "5", "6"};
    for (const auto& r : regions) {
        // atoi gives 0 for text that doesn't start with a number, and such a region gets the
        // picture of region 1. The file still carries the region's own name, so "12" is painted as
        // region 12 and "abc" as region 1 under abc.png.
        int n = std::atoi(r.c_str());
        ok = Save(Stage(n > 0 ? n : 1), res, "Icons/Lesson/" + r) && ok;
    }
    ok = SaveShopAtlas(res) && ok;
    ok = Save(Shadow(), res, "Sprites/shadow") && ok;
    ok = Save(Ring(), res, "Sprites/ring") && ok;
    return ok;
}

}  // namespace art
