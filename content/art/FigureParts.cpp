/*
 * Turns a look into the separate painted pieces of a figure, from head and torso to cape and
 * weapon. MakeDims comes first, since the painters read their scale, outline width and measures
 * from its Dims. A painter opens a Pen on its own square canvas, lays shapes from back to front in
 * base units, x forward and y down, and ends with Done, which gives up the image with its anchor.
 * Heads go through a HeadCtx, so small helpers can share pen, look and face centre. Nothing is
 * kept between calls, so pieces can be painted in any order.
 */
#include "FigureParts.h"

#include <algorithm>
#include <cmath>

namespace art {

// Lengths are in base units, and k is the number of image pixels per unit. Widths are measured
// from the middle line, so a waistW of 14.5 gives a waist about 30 units across.
Dims MakeDims(const Look& look, float k) {
    Dims d;
    d.k = k;
    // The outline grows with the square root of the scale: at k = 4 it is 3.8, not 7.6, so big
    // pictures don't get clumsy lines and small ones don't lose theirs. The result is already in
    // pixels and must not be multiplied by k again.
    d.ow = 1.9f * std::sqrt(k);
    d.headR = 26 * look.heads;
    switch (look.build) {
        case Build::Slim:
            d.waistW = 12.5f, d.shoulderW = 15, d.armR = 4.4f, d.legR = 5.4f, d.torsoH = 35;
            break;
        case Build::Normal:
            d.waistW = 14.5f, d.shoulderW = 18.5f, d.armR = 5, d.legR = 6.2f, d.torsoH = 38;
            break;
        case Build::Heavy:
            d.waistW = 19, d.shoulderW = 24, d.armR = 6.4f, d.legR = 7.6f, d.torsoH = 41;
            break;
    }
    // A heavy build gets 2 more units in both arm bones, 20 and 18 instead of 18 and 16. The leg
    // bones depend on look.legs alone, whatever the build.
    d.armU = 18 + (look.build == Build::Heavy ? 2 : 0);
    d.armL = 16 + (look.build == Build::Heavy ? 2 : 0);
    d.legU = 21 * look.legs;
    d.legL = 20 * look.legs;
    // The 8 units beyond the two leg bones make room for the foot, as the boot in PaintShin
    // reaches 7 units below the ankle. With legs = 1 the hip height is 21 + 20 + 8 = 49.
    d.hipY = d.legU + d.legL + 8;
    return d;
}

// The canvas is a square of `size` base units, rounded up to whole pixels. A negative anchor
// coordinate means the middle of the canvas; that value comes from the image and is already in
// pixels, while a given one is scaled by k. Members are initialised in declaration order, so the
// class has to declare img before ax and ay.
Pen::Pen(float size, float k_, float ow_, float ax_, float ay_)
    : img(static_cast<int>(std::ceil(size * k_)), static_cast<int>(std::ceil(size * k_))),
      ax(ax_ < 0 ? img.w * 0.5f : ax_ * k_), ay(ay_ < 0 ? img.h * 0.5f : ay_ * k_), k(k_), ow(ow_) {}

// The shape helpers take base units relative to the anchor and return shapes in absolute image
// pixels. Functions applied to a finished shape, such as Grow or Turn, therefore need their
// distances and pivots converted by hand.
Shape Pen::C(float x, float y, float r) const { return Circle(ax + x * k, ay + y * k, r * k); }
Shape Pen::E(float x, float y, float rx, float ry) const {
    return Ellipse(ax + x * k, ay + y * k, rx * k, ry * k);
}
// hw and hh are half extents: a box at y = 12 with hh = 18 runs from -6 to 30. The angle is passed
// on unscaled.
Shape Pen::B(float x, float y, float hw, float hh, float radius, float deg) const {
    return Box(ax + x * k, ay + y * k, hw * k, hh * k, radius * k, deg);
}
Shape Pen::Cap(float x1, float y1, float x2, float y2, float r1, float r2) const {
    return Capsule(ax + x1 * k, ay + y1 * k, ax + x2 * k, ay + y2 * k, r1 * k, r2 * k);
}
Shape Pen::Pg(std::initializer_list<P> pts) const {
    std::vector<P> v;
    for (auto p : pts) v.push_back({ax + p.x * k, ay + p.y * k});
    return Poly(std::move(v));
}
// The shading bands scale with k and with `shade`, which callers raise above 1 for big round forms
// and lower for thin blades. The outline width is used as it is, because MakeDims has already
// fitted it to the scale. The art:: prefix is needed since the member hides the free function of
// the same name.
void Pen::Ink(const Shape& s, Col c, float shade) {
    art::Ink(img, s, Cel(s, c, 4.2f * k * shade, 2.4f * k * shade), InkColor(), ow);
}
// Keeps the outline but uses one solid colour without shading. Fill below drops the outline too,
// which suits marks that lie inside an inked shape.
void Pen::Flat(const Shape& s, Col c) { art::Ink(img, s, Solid(c), InkColor(), ow); }
void Pen::Fill(const Shape& s, Col c, float opacity) { art::Fill(img, s, c, opacity); }
void Pen::Glow(const Shape& s, Col c, float radius) { art::Glow(img, s, c, radius * k); }
// Moves the image out, so the pen must not paint afterwards. The anchor goes along in pixels,
// measured from the canvas corner.
Part Pen::Done() { return {std::move(img), ax, ay}; }

namespace {

Col Back(Col c) { return Darker(c, 0.22f); }  // the far limbs sit a step into the shade

// Bark is the one outfit without sleeves: its arms take the skin colour, which PaintTorso also
// uses for the body, so limbs and trunk match.
Col SleeveColor(const Look& l) {
    switch (l.outfit) {
        case Outfit::Armour: return l.pal.main;
        case Outfit::Leathers: return l.pal.main;
        case Outfit::Bark: return l.pal.skin;
        default: return l.pal.main;
    }
}
// Follows the same pattern as SleeveColor, with the second colour in place of the main one.
// PaintShin replaces the result with metal for armour.
Col TrouserColor(const Look& l) {
    switch (l.outfit) {
        case Outfit::Armour: return l.pal.second;
        case Outfit::Bark: return l.pal.skin;
        case Outfit::Leathers: return l.pal.second;
        default: return l.pal.second;
    }
}

// ------------------------------------------------------------ heads
struct HeadCtx {
    // Held by reference, so the pen and the look must outlive the context; PaintHeadPart keeps
    // both alive for the whole call.
    Pen& p;
    const Look& l;
    float R;
    float cx, cy;  // face centre relative to the anchor, base units
    Shape Face() const { return p.C(cx, cy, R); }
};

// Both eyes sit to the right of the face centre, which gives the three-quarter view. The far one
// is 0.86 times as wide but just as tall. A normal eye is built up as a dark oval, an iris set low
// in it and a white glint on top; a glowing eye has a halo and a bright core instead.
void Eyes(HeadCtx& h, Col iris, bool glowing = false) {
    Pen& p = h.p;
    float ex1 = h.cx + 7, ex2 = h.cx + 17.5f, ey = h.cy + 2;
    for (auto [ex, s] : {std::pair{ex1, 1.0f}, std::pair{ex2, 0.86f}}) {
        if (glowing) {
            p.Glow(p.E(ex, ey, 2.6f * s, 3.2f), iris, 4);
            p.Fill(p.E(ex, ey, 2.4f * s, 3.0f), Lighter(iris, 0.6f));
            continue;
        }
        p.Fill(p.E(ex, ey, 3.0f * s, 4.2f), InkColor());
        p.Fill(p.E(ex + 0.3f, ey + 1.2f, 2.0f * s, 2.4f), iris);
        p.Fill(p.C(ex - 0.9f * s, ey - 1.6f, 1.2f), Hex(0xFFFFFF));
    }
}
// A positive lift raises the brows, since y grows downwards. The default puts them 5 units above
// the face centre; KettleBeard passes -1 and gets 4, a lower and sterner line.
void Brows(HeadCtx& h, Col c, float lift = 0) {
    Pen& p = h.p;
    float y = h.cy - 5 - lift;
    p.Fill(p.Cap(h.cx + 4, y, h.cx + 10, y - 1, 1.1f, 1.0f), c);
    p.Fill(p.Cap(h.cx + 15, y - 1, h.cx + 20, y, 1.0f, 0.9f), c);
}
void Mouth(HeadCtx& h) {
    Pen& p = h.p;
    p.Fill(p.Cap(h.cx + 11, h.cy + 11, h.cx + 15, h.cy + 11.5f, 0.9f, 0.9f), Darker(h.l.pal.skin, 0.8f));
}
// Painted at about a third opacity, so the skin shading below still shows. It has to come after
// FaceBase or the face would cover it.
void Blush(HeadCtx& h) {
    Pen& p = h.p;
    p.Fill(p.E(h.cx + 4, h.cy + 8, 3.6f, 2.2f), Hex(0xF07A7A), 0.35f);
    p.Fill(p.E(h.cx + 20, h.cy + 8, 2.8f, 2.0f), Hex(0xF07A7A), 0.3f);
}
// The pointed ear runs back and up to a tip 20 units behind the face centre. The round one has a
// darker inner oval. Callers paint either after FaceBase, so that it lies on top of the head disc.
void Ear(HeadCtx& h, bool pointed = false) {
    Pen& p = h.p;
    if (pointed) {
        p.Ink(p.Pg({{h.cx - 8, h.cy - 1}, {h.cx - 20, h.cy - 11}, {h.cx - 4, h.cy + 6}}), h.l.pal.skin);
        return;
    }
    p.Ink(p.E(h.cx - 6, h.cy + 2, 4.2f, 5.6f), h.l.pal.skin);
    p.Fill(p.E(h.cx - 6, h.cy + 2.5f, 1.8f, 3.0f), Darker(h.l.pal.skin, 0.3f));
}
void FaceBase(HeadCtx& h) {
    Pen& p = h.p;
    p.Ink(h.Face(), h.l.pal.skin, 1.3f);
}
// The usual set of features, painted on a finished FaceBase. Pass `ear` as false when a helmet,
// hood or long hair covers the ear, or when the caller draws a pointed one.
void DefaultFace(HeadCtx& h, bool ear = true) {
    if (ear) Ear(h);
    Eyes(h, Hex(0x4A3426));
    Brows(h, Darker(h.l.pal.hair, 0.35f));
    Mouth(h);
    Blush(h);
}

// A hair cap over the top and the back of the head: down to `fringe` (relative to the face centre)
// over the face, to about the ear line at the back.
Shape HairCap(HeadCtx& h, float fringe) {
    // Starts from a disc slightly larger than the head and cuts two areas away: the face in front
    // of `back` and below the fringe, and everything lower than half a radius under the face
    // centre. What remains is the crown plus a strip behind the ear. A more negative fringe means
    // a higher hairline, and the edge drops 4 units towards the front.
    Pen& p = h.p;
    Shape cap = p.C(h.cx - 1.5f, h.cy - 2.5f, h.R + 2.5f);
    // `far` and `low` lie 10 units outside the head disc, so the cuts pass right through the cap
    // and leave no sliver at the front or bottom.
    const float back = h.cx - h.R * 0.42f, far = h.cx + h.R + 10, low = h.cy + h.R + 10;
    Shape face = p.Pg({{back, h.cy + fringe}, {far, h.cy + fringe + 4}, {far, low}, {back, low}});
    Shape nape = p.Pg({{h.cx - h.R - 10, h.cy + h.R * 0.5f}, {far, h.cy + h.R * 0.5f}, {far, low}, {h.cx - h.R - 10, low}});
    return Subtract(cap, Union(face, nape));
}

// Each case paints from back to front: hair behind the head, the face, its features, then whatever
// overlaps the brow. Moving a call changes what covers what. There is no default, so a new Head
// value without a case here gives an empty picture. Offsets built on R follow the head factor,
// while plain numbers stay fixed.
void PaintHead(HeadCtx& h) {
    Pen& p = h.p;
    const Palette& c = h.l.pal;
    const float R = h.R, x = h.cx, y = h.cy;
    switch (h.l.head) {
        case Head::Spiky: {
            // A disc shifted back and painted before the face, so that just a rim of hair shows
            // behind the head. Several other heads begin the same way.
            p.Ink(p.C(x - 3, y - 1, R + 1), c.hair);
            FaceBase(h);
            DefaultFace(h);
            // The cap and the spikes are joined before inking, so the outline follows the common
            // silhouette instead of crossing the hair at each join.
            Shape spikes = Union({HairCap(h, -4),
                                  p.Pg({{x - 22, y - 8}, {x - 34, y - 20}, {x - 16, y - 22}}),
                                  p.Pg({{x - 14, y - 22}, {x - 20, y - 40}, {x - 2, y - 28}}),
                                  p.Pg({{x - 2, y - 27}, {x + 2, y - 44}, {x + 12, y - 25}}),
                                  p.Pg({{x + 10, y - 24}, {x + 26, y - 32}, {x + 22, y - 12}}),
                                  p.Pg({{x + 8, y - 10}, {x + 24, y - 14}, {x + 18, y - 2}})});
            p.Ink(spikes, c.hair);
            break;
        }
        case Head::KettleBeard: {
            FaceBase(h);
            Ear(h);
            Eyes(h, Hex(0x3A2A20));
            Brows(h, Darker(c.hair, 0.2f), -1);
            // The beard goes over the lower face, which is why this case paints eyes and brows one
            // by one and leaves out the mouth.
            Shape beard = Union({p.E(x + 9, y + 14, R * 0.78f, R * 0.62f),
                                 p.Pg({{x - 8, y + 2}, {x + 26, y + 4}, {x + 20, y + 36}, {x + 4, y + 30}})});
            p.Ink(beard, c.hair);
            p.Fill(p.E(x + 15, y + 9, 6, 2.2f), Darker(c.hair, 0.35f));  // moustache line
            // Cutting a box from a disc leaves a dome. The box spans y - 6 to y + 30, so the
            // helmet ends at y - 6, and the band painted next, from about y - 10 to y - 4, hides
            // that straight edge.
            Shape cap = Subtract(p.C(x, y - 5, R + 3), p.B(x, y + 12, R + 6, 18));
            p.Ink(cap, c.metal);
            p.Ink(p.B(x, y - 7, R + 5, 3.2f, 2), Darker(c.metal, 0.15f));
            p.Ink(p.C(x, y - R - 5, 3.5f), c.trim);
            break;
        }
        case Head::Hood: {
            Shape hood = Union(p.C(x - 2, y - 2, R + 5), p.Pg({{x - 24, y - 6}, {x - 44, y + 8}, {x - 22, y + 14}}));
            p.Ink(hood, c.main);
            FaceBase(h);
            DefaultFace(h, false);
            p.Ink(p.Pg({{x - 2, y - 20}, {x + 10, y - 14}, {x + 2, y - 10}}), c.hair);
            // The hood was painted whole behind the face; this ring repeats its disc minus an
            // opening moved forward, and laps over the edge of the face. The disc here must keep
            // the same centre and radius as the hood above, or the two outlines part.
            Shape rim = Subtract(p.C(x - 2, y - 2, R + 5), p.C(x + 5, y + 3, R - 1));
            p.Ink(rim, c.main);
            p.Fill(Subtract(p.C(x - 2, y - 2, R + 2.2f), p.C(x + 5, y + 3, R + 1.5f)), Darker(c.main, 0.35f));
            break;
        }
        case Head::GnomeHat: {
            FaceBase(h);
            Ear(h);
            Eyes(h, Hex(0x2E4A2A));
            Brows(h, Hex(0xF2EDE4), 1);
            Shape beard = Union(p.E(x + 10, y + 15, R * 0.8f, R * 0.6f),
                                p.Pg({{x - 6, y + 4}, {x + 28, y + 6}, {x + 12, y + 44}}));
            p.Ink(beard, Hex(0xF2EDE4));
            p.Ink(p.E(x + 26, y + 4, 5, 4), Lighter(c.skin, 0.1f));  // nose
            p.Ink(p.E(x, y - 8, R + 16, 7), c.second);               // brim
            Shape cone = p.Pg({{x - R + 2, y - 10}, {x + R - 2, y - 10}, {x + 4, y - 46}, {x - 22, y - 62}});
            p.Ink(cone, c.second);
            // The band runs from y - 16.5 to y - 9.5 and so covers the base of the cone at y - 10,
            // where it meets the brim.
            p.Ink(p.B(x, y - 13, R - 2, 3.5f, 1.5f), c.trim);
            p.Ink(p.E(x + 10, y - 17, 6, 3), Hex(0x6FBF4A));  // a leaf in the band
            break;
        }
        case Head::Bandana: {
            p.Ink(p.C(x - 3, y, R), c.hair);
            FaceBase(h);
            Ear(h);
            Eyes(h, Hex(0x30504A));
            Brows(h, Darker(c.hair, 0.3f));
            // Clipping a box to the head disc makes the cloth follow the cheek. It begins at y + 7
            // and hides the place of the mouth, so no mouth is painted.
            Shape mask = Intersect(p.C(x, y, R + 0.5f), p.B(x + 8, y + 16, R, 9));
            p.Ink(mask, c.trim);
            Shape band = Subtract(p.C(x - 1, y - 3, R + 2.5f), p.B(x + 2, y + 10, R + 10, 16.5f));
            p.Ink(band, c.second);
            p.Ink(p.Pg({{x + 2, y - 9}, {x + 20, y - 22}, {x + 12, y - 6}}), c.hair);
            break;
        }
        // Four long-haired heads share hair, face and cap, and differ in the ear and in the
        // ornament chosen at the end. The hair hanging down the back is a separate part from
        // PaintHairTail.
        case Head::Ponytail:
        case Head::BraidCirclet:
        case Head::ElfLong:
        case Head::Crescent: {
            p.Ink(p.C(x - 4, y + 2, R + 1.5f), c.hair);
            FaceBase(h);
            bool elf = h.l.head == Head::ElfLong;
            // Ponytail and BraidCirclet get the round ear, ElfLong gets the pointed one from the
            // next line, and Crescent shows none. The ears come before the cap so that the hair
            // falls over their roots.
            DefaultFace(h, !elf && h.l.head != Head::Crescent);
            if (elf) Ear(h, true);
            Shape cap = Union({HairCap(h, -6), p.Pg({{x + 2, y - 18}, {x + 25, y - 8}, {x + 12, y - 2}}),
                               p.Pg({{x - 12, y - 12}, {x - R - 4, y + 18}, {x - 8, y + 6}})});
            p.Ink(cap, c.hair);
            if (h.l.head == Head::BraidCirclet) {
                // Two discs with one centre leave a ring 3 units wide. The polygon on the next
                // line then keeps just its upper front stretch, so the circlet seems to pass
                // behind the hair.
                Shape ring = Subtract(p.C(x - 1, y - 4, R + 1.5f), p.C(x - 1, y - 4, R - 1.5f));
                p.Ink(Intersect(ring, p.Pg({{x - 12, y - R - 10}, {x + R + 10, y - R - 10}, {x + R + 10, y - 6}, {x - 12, y - 14}})), c.trim);
                p.Ink(p.Pg({{x + 18, y - 18}, {x + 23, y - 26}, {x + 26, y - 16}}), c.trim);
                p.Ink(p.C(x + 22, y - 19, 2.6f), c.glow);
            } else if (h.l.head == Head::Crescent) {
                // A disc of radius 9 loses one of radius 8 whose centre lies 5 units up and
                // forward. That leaves a crescent at most 9 - (8 - 5) = 6 units thick, open
                // towards the upper front.
                Shape moon = Subtract(p.C(x + 8, y - 30, 9), p.C(x + 12, y - 33, 8));
                p.Ink(moon, c.trim);
                p.Ink(p.B(x + 2, y - 20, 10, 1.8f, 1.8f, -20), c.trim);
                p.Ink(p.C(x + 10, y - 21, 2.4f), c.glow);
            } else if (elf) {
                p.Ink(p.B(x, y - 16, R - 2, 2.4f, 2.4f, -12), c.trim);
            } else {
                p.Ink(p.C(x - R + 2, y - 6, 5), c.trim);  // tie of the ponytail
            }
            break;
        }
        case Head::FeatherCap: {
            p.Ink(p.C(x - 3, y + 1, R), c.hair);
            FaceBase(h);
            DefaultFace(h);
            p.Ink(HairCap(h, -4), c.hair);
            Shape cap = Union(Subtract(p.C(x - 2, y - 6, R + 2), p.B(x, y + 12, R + 8, 16)),
                              p.Pg({{x + 10, y - 8}, {x + 34, y - 6}, {x + 12, y - 2}}));
            p.Ink(cap, c.main);
            p.Ink(p.B(x - 2, y - 8, R + 2, 2.4f, 2), c.trim);
            Shape feather = Union(p.E(x - 18, y - 30, 6, 22), p.Cap(x - 12, y - 10, x - 22, y - 48, 1.2f, 0.6f));
            // Turn works on absolute pixels, so the pivot repeats the anchor and scale sum that
            // the Pen helpers do. The pivot is the lower end of the quill, which therefore stays
            // at the cap while the feather leans.
            p.Ink(Turn(feather, p.ax + (x - 12) * p.k, p.ay + (y - 10) * p.k, -35), c.second);
            break;
        }
        case Head::StarHat: {
            p.Ink(p.C(x - 4, y + 3, R + 1), c.hair);
            FaceBase(h);
            DefaultFace(h);
            p.Ink(HairCap(h, -5), c.hair);
            p.Ink(p.E(x, y - 10, R + 18, 6.5f), c.main);
            Shape cone = p.Pg({{x - R + 1, y - 12}, {x + R - 1, y - 12}, {x + 8, y - 50}, {x - 18, y - 70}, {x - 8, y - 44}});
            p.Ink(cone, c.main);
            p.Ink(p.B(x, y - 15, R - 1.5f, 3.5f, 1.5f), c.trim);
            Shape star = p.Pg({{x + 2, y - 36}, {x + 4.5f, y - 31}, {x + 10, y - 30.5f}, {x + 6, y - 27},
                               {x + 7.5f, y - 21.5f}, {x + 2, y - 24.5f}, {x - 3.5f, y - 21.5f},
                               {x - 2, y - 27}, {x - 6, y - 30.5f}, {x - 0.5f, y - 31}});
            p.Ink(star, c.glow);
            break;
        }
        case Head::FoxEars: {
            // The ears are painted before the hair disc and the face, which cover their lower
            // edges and make them seem to grow out of the hair.
            p.Ink(p.Pg({{x - 18, y - 14}, {x - 26, y - 46}, {x - 4, y - 24}}), c.hair);
            p.Ink(p.Pg({{x + 2, y - 22}, {x + 8, y - 52}, {x + 20, y - 20}}), c.hair);
            p.Fill(p.Pg({{x + 5, y - 24}, {x + 8.5f, y - 44}, {x + 15, y - 23}}), Hex(0xF6D8C0));
            p.Ink(p.C(x - 3, y, R), c.hair);
            FaceBase(h);
            // The features are called singly because DefaultFace would bring its own iris colour
            // and a human ear.
            Eyes(h, Hex(0x7A5A18));
            Brows(h, Darker(c.hair, 0.35f));
            Mouth(h);
            Blush(h);
            Shape mess = Union({HairCap(h, -3), p.Pg({{x + 4, y - 16}, {x + 28, y - 10}, {x + 14, y - 2}}),
                                p.Pg({{x - 6, y - 20}, {x + 8, y - 8}, {x - 4, y - 6}})});
            p.Ink(mess, c.hair);
            break;
        }
        case Head::HornedHelm: {
            p.Ink(p.C(x - 4, y + 2, R + 1), c.hair);
            FaceBase(h);
            DefaultFace(h, false);
            Shape helm = Subtract(p.C(x - 1, y - 3, R + 3), p.B(x, y + 16, R + 8, 17));
            p.Ink(helm, c.metal);
            p.Ink(p.B(x - 1, y - 2, R + 4, 3.2f, 2), c.trim);
            // A horn is two capsules that meet in one point with the same radius, 3, so the bend
            // has no step. The second tapers to 0.6 for the tip.
            Shape horn1 = Union(p.Cap(x - 18, y - 14, x - 30, y - 30, 5, 3), p.Cap(x - 30, y - 30, x - 26, y - 46, 3, 0.6f));
            Shape horn2 = Union(p.Cap(x + 14, y - 18, x + 26, y - 32, 5, 3), p.Cap(x + 26, y - 32, x + 24, y - 48, 3, 0.6f));
            p.Ink(horn1, Hex(0xF1E6CF));
            p.Ink(horn2, Hex(0xF1E6CF));
            p.Ink(p.B(x + 16, y - 4, 2.5f, 9, 1.5f), c.metal);  // nose guard
            break;
        }
        case Head::Tousled: {
            p.Ink(p.C(x - 3, y, R), c.hair);
            FaceBase(h);
            DefaultFace(h);
            Shape mess = Union({HairCap(h, -6), p.Pg({{x - 6, y - 24}, {x + 2, y - 38}, {x + 8, y - 24}}),
                                p.Pg({{x + 6, y - 20}, {x + 28, y - 18}, {x + 14, y - 4}}),
                                p.Pg({{x - 20, y - 16}, {x - 34, y - 10}, {x - 20, y - 4}})});
            p.Ink(mess, c.hair);
            p.Ink(p.B(x - 1, y - 12, R + 1.5f, 2.6f, 2.6f, -8), c.second);
            break;
        }
        case Head::VisorHelm: {
            // The closed helmet stands in for the whole face, so neither FaceBase nor any feature
            // is painted; the slit and the breathing lines are plain fills on the metal.
            Shape helm = Union(p.C(x, y - 1, R + 3), p.B(x + 4, y + 12, R - 2, 12, 6));
            p.Ink(helm, c.metal, 1.3f);
            p.Fill(p.B(x + 14, y + 1, 12, 2.2f, 1), InkColor());
            p.Fill(p.B(x + 14, y + 8, 9, 1.2f, 1), Darker(c.metal, 0.6f));
            p.Fill(p.B(x + 14, y + 12, 8, 1.2f, 1), Darker(c.metal, 0.6f));
            p.Ink(p.B(x + 2, y - 4, 2.5f, R + 2, 2.5f, 0), c.trim);
            Shape plume = Union(p.E(x - 8, y - R - 6, 12, 6), p.E(x - 20, y - R, 8, 10));
            p.Ink(plume, c.second);
            break;
        }
        case Head::NightHood: {
            Shape hood = Union(p.C(x - 2, y - 3, R + 5), p.Pg({{x - 20, y - 16}, {x - 44, y - 10}, {x - 24, y + 8}}));
            p.Ink(hood, c.main);
            // A dark disc takes the place of the skin, and the glowing eyes go on top of it. The
            // mask and then the hood's rim follow, so that they overlap the edges of the shadow.
            Shape face = p.C(x + 5, y + 3, R - 2);
            p.Fill(face, Darker(c.main, 0.7f));
            Eyes(h, c.glow, true);
            Shape mask = Intersect(p.C(x + 5, y + 3, R - 1.5f), p.B(x + 10, y + 16, R, 8));
            p.Ink(mask, c.second);
            p.Ink(Subtract(p.C(x - 2, y - 3, R + 5), p.C(x + 5, y + 3, R - 1)), c.main);
            break;
        }
        case Head::BunFlowers: {
            p.Ink(p.C(x - 10, y - R + 2, 11), c.hair);  // the bun
            p.Ink(p.C(x - 3, y + 1, R), c.hair);
            FaceBase(h);
            DefaultFace(h);
            p.Ink(Union(HairCap(h, -6), p.Pg({{x + 4, y - 18}, {x + 24, y - 10}, {x + 10, y - 4}})), c.hair);
            for (auto [fx, fy] : {P{x - 18, y - R + 4}, P{x - 3, y - R - 2}, P{x + 10, y - R + 1}}) {
                // Five petals at steps of a fifth of a full turn, 1.2566 radians. Their centres
                // lie 3.2 units out with a radius of 2.6, so neighbours overlap, and the heart
                // painted last covers the middle.
                for (int i = 0; i < 5; ++i) {
                    float a = i * 1.2566f;
                    p.Ink(p.C(fx + 3.2f * std::cos(a), fy + 3.2f * std::sin(a), 2.6f), c.second);
                }
                p.Fill(p.C(fx, fy, 2), c.glow);
            }
            break;
        }
        case Head::FlameHair: {
            Shape flames = Union({p.C(x - 5, y - 6, R - 1),
                                  p.Pg({{x - 26, y - 2}, {x - 46, y - 34}, {x - 12, y - 22}}),
                                  p.Pg({{x - 16, y - 20}, {x - 20, y - 60}, {x + 0, y - 26}}),
                                  p.Pg({{x - 4, y - 26}, {x + 8, y - 66}, {x + 16, y - 22}}),
                                  p.Pg({{x + 10, y - 22}, {x + 36, y - 42}, {x + 24, y - 10}})});
            // The halo comes first, so the inked flames cover its inner part and it shows just
            // around the hair.
            art::Glow(p.img, flames, WithAlpha(c.glow, 0.45f), 7 * p.k);
            p.Ink(flames, c.hair);
            // A negative Grow shrinks the shape, here by 5 and then 10 units, which nests two
            // brighter layers inside the flames. The amount is in pixels, hence the factor k.
            p.Fill(Grow(flames, -5 * p.k), Lighter(c.hair, 0.5f), 0.8f);
            p.Fill(Grow(flames, -10 * p.k), Hex(0xFFF0B0), 0.7f);
            FaceBase(h);
            Eyes(h, c.glow, true);
            Brows(h, Darker(c.hair, 0.5f));
            Mouth(h);
            p.Ink(p.Pg({{x + 2, y - 18}, {x + 8, y - 34}, {x + 12, y - 18}}), Hex(0x3A2A2A));  // horn
            p.Ink(p.Pg({{x - 6, y - R + 2}, {x + 26, y - 14}, {x + 6, y - 10}, {x - 4, y - 6}}), c.hair);  // fringe
            break;
        }
        case Head::WingedHelm: {
            p.Ink(p.C(x - 4, y + 2, R + 1), c.hair);
            FaceBase(h);
            DefaultFace(h, false);
            Shape helm = Subtract(p.C(x - 1, y - 3, R + 3), p.B(x + 3, y + 14, R + 8, 16));
            p.Ink(helm, c.metal, 1.2f);
            p.Ink(p.B(x - 1, y - 3, R + 3.5f, 3, 2), c.trim);
            // The three feathers fan out from one pivot: each sits 5 units further back and 8
            // higher than the one before, and the angles are -25, -39 and -53 degrees. Later
            // feathers lie over earlier ones.
            for (int i = 0; i < 3; ++i) {
                Shape feather = p.E(x - 14 - i * 5.0f, y - 18 - i * 8.0f, 14, 4.5f);
                p.Ink(Turn(feather, p.ax + (x - 10) * p.k, p.ay + (y - 14) * p.k, -25.0f - i * 14), Hex(0xFBF6EA));
            }
            p.Ink(p.C(x + 8, y - R + 1, 3.2f), c.glow);
            break;
        }
        case Head::AntlerCrown: {
            // s mirrors the antler for the two sides, with roots at x - 12 and x + 8. They are
            // painted before the face, which hides their lower ends.
            for (float s : {-1.0f, 1.0f}) {
                float bx = x + s * 10 - 2;
                Shape branch = Union({p.Cap(bx, y - R + 6, bx + s * 8, y - R - 18, 3.6f, 2.4f),
                                      p.Cap(bx + s * 8, y - R - 18, bx + s * 18, y - R - 30, 2.4f, 1.2f),
                                      p.Cap(bx + s * 6, y - R - 12, bx - s * 2, y - R - 26, 2, 1),
                                      p.Cap(bx + s * 12, y - R - 22, bx + s * 22, y - R - 20, 1.8f, 1)});
                p.Ink(branch, Hex(0x6B4A2E));
            }
            FaceBase(h);
            for (int i = 0; i < 4; ++i)
                p.Fill(p.Cap(x - 16 + i * 8.0f, y - 16, x - 14 + i * 8.0f, y - 4, 0.9f, 0.6f), Darker(c.skin, 0.45f));
            Eyes(h, c.glow, true);
            Shape beard = Union({p.E(x + 11, y + 24, R * 0.62f, R * 0.36f),
                                 p.Pg({{x - 2, y + 16}, {x + 26, y + 16}, {x + 13, y + 46}})});
            p.Ink(beard, c.hair);
            for (auto [lx, ly] : {P{x + 4, y + 26}, P{x + 17, y + 28}, P{x + 11, y + 36}})
                p.Fill(p.E(lx, ly, 3.4f, 2), Lighter(c.hair, 0.35f));
            // The leaves alternate between two greens, and the middle one is raised by 3 units to
            // give the crown a peak.
            for (int i = 0; i < 5; ++i)  // a ring of leaves
                p.Ink(p.E(x - 16 + i * 8.5f, y - R + 4 - (i == 2 ? 3 : 0), 5.5f, 3.2f), i % 2 ? Hex(0x8BD35A) : Hex(0x5C9A3A));
            break;
        }
    }
}

}  // namespace

Part PaintHeadPart(const Look& look, const Dims& d) {
    float R = d.headR;
    // The canvas reaches 3.6 R above the anchor. At R = 26 that is 93.6 units, and the tip of the
    // star hat, at y - 70 with y = -22.4, needs 92.4. Taller headgear calls for a larger canvas.
    Pen p(R * 5.4f, d.k, d.ow, R * 2.7f, R * 3.6f);
    // The face centre lies 0.86 R above the anchor, so the chin reaches 0.14 R below it, about 3.6
    // units at R = 26, and overlaps the neck.
    HeadCtx h{p, look, R, 3, -0.86f * R};
    PaintHead(h);
    return p.Done();
}

// Ask this before PaintHairTail, whose default case paints long hair for any head it does not
// name. A new head with a tail has to be added here as well.
bool HasHairTail(Head head) {
    switch (head) {
        case Head::Ponytail:
        case Head::BraidCirclet:
        case Head::HornedHelm:
        case Head::Crescent:
        case Head::ElfLong:
        case Head::WingedHelm:
        case Head::Bandana:
        case Head::StarHat: return true;
        default: return false;
    }
}

// Anchored at the back of the head; hangs down (+y in the picture).
Part PaintHairTail(const Look& look, const Dims& d) {
    Pen p(90, d.k, d.ow, 45, 20);
    const Col hair = look.pal.hair;
    switch (look.head) {
        case Head::Ponytail: {
            Shape tail = Union({p.E(-2, 10, 8, 12), p.E(-6, 26, 6.5f, 12), p.Cap(-6, 30, -12, 46, 5, 1)});
            p.Ink(tail, hair);
            p.Ink(p.C(0, 0, 4.5f), look.pal.trim);
            break;
        }
        case Head::BraidCirclet:
        case Head::HornedHelm: {
            // Five overlapping beads 8 units apart form the braid. They drift backwards and narrow
            // from 5.5 to 3.9 units, and the tie below marks the end.
            for (int i = 0; i < 5; ++i) p.Ink(p.E(-1 - i * 1.5f, 4 + i * 8.0f, 5.5f - i * 0.4f, 5.5f), hair);
            p.Ink(p.C(-8, 44, 3.5f), look.pal.trim);
            break;
        }
        case Head::Bandana: {
            // The two loose ends use the second colour, like the band that PaintHead draws, and
            // the knot comes last to cover the point where they meet.
            p.Ink(p.Pg({{0, -2}, {-18, 18}, {-8, 20}}), look.pal.second);
            p.Ink(p.Pg({{0, 0}, {-8, 28}, {2, 24}}), look.pal.second);
            p.Ink(p.C(0, 0, 4), look.pal.second);
            break;
        }
        default: {  // long flowing hair
            Shape mane = Union({p.E(2, 14, 13, 18), p.Pg({{-10, 6}, {14, 6}, {10, 52}, {-4, 60}, {-14, 44}})});
            p.Ink(mane, hair);
            p.Fill(p.Cap(0, 16, -4, 50, 1, 0.6f), Darker(hair, 0.3f));
            p.Fill(p.Cap(8, 18, 5, 46, 1, 0.6f), Darker(hair, 0.3f));
            break;
        }
    }
    return p.Done();
}

// ------------------------------------------------------------ body

Part PaintTorso(const Look& l, const Dims& d) {
    // The anchor is at the waist and the body rises to negative y, so -H is shoulder height. The
    // neck is painted first to let the body cover its lower end.
    const float H = d.torsoH, ww = d.waistW, sw = d.shoulderW;
    Pen p(H * 2.6f + 20, d.k, d.ow, H * 1.3f + 10, H * 1.8f + 10);
    const Palette& c = l.pal;
    p.Ink(p.Cap(2, -H + 4, 2.5f, -H - 6, 5.5f, 5), c.skin);  // neck
    // A trapezoid from waist to shoulders with an oval on top for rounded shoulders. The front
    // edge stands a little further out than the back, which turns the chest slightly to the right.
    Shape body = Union(p.Pg({{-ww, 3}, {ww + 1, 3}, {sw + 2, -H + 9}, {-sw + 1, -H + 9}}),
                       p.E(1, -H + 9, sw + 0.5f, 8));
    switch (l.outfit) {
        case Outfit::Tunic: {
            p.Ink(body, c.main);
            p.Fill(p.Pg({{-5, -H + 2}, {9, -H + 2}, {2, -H + 16}}), c.skin);
            p.Ink(p.Pg({{-6, -H + 2}, {-1, -H + 2}, {2, -H + 13}, {5, -H + 2}, {10, -H + 2}, {2, -H + 19}}), c.trim);
            break;
        }
        case Outfit::Robe: {
            p.Ink(body, c.main);
            p.Ink(p.Pg({{2, -H + 2}, {9, -H + 2}, {7, 3}, {3, 3}}), c.trim);
            p.Ink(Intersect(p.E(1, -H + 8, sw + 3, 9), p.B(1, -H + 8, sw + 4, 9)), c.second);
            break;
        }
        case Outfit::Armour: {
            p.Ink(body, c.main);
            Shape plate = Union(p.E(2, -H + 15, sw - 1, 13), p.Pg({{-ww + 2, -8}, {ww + 1, -8}, {sw - 2, -H + 14}, {-sw + 4, -H + 14}}));
            p.Ink(plate, c.metal, 1.4f);
            p.Ink(p.Pg({{0, -H + 10}, {6, -H + 10}, {3, -H + 26}}), c.trim);
            break;
        }
        case Outfit::Leathers: {
            p.Ink(body, c.main);
            // The wedge cut out of the vest leaves it open at the front, and the main colour of
            // the body painted before shows through as a shirt.
            Shape vest = Subtract(body, p.Pg({{-2, -H - 2}, {10, -H - 2}, {5, -6}}));
            p.Ink(vest, c.leather);
            p.Ink(p.B(0, -H * 0.5f, 2.6f, H * 0.62f, 2.6f, 38), Darker(c.leather, 0.3f));  // strap
            break;
        }
        case Outfit::Bark: {
            p.Ink(body, c.skin, 1.3f);
            for (int i = 0; i < 5; ++i)
                p.Fill(p.Cap(-ww + 4 + i * 7.0f, -4, -sw + 6 + i * 8.0f, -H + 10, 1.1f, 0.7f), Darker(c.skin, 0.5f));
            p.Ink(p.E(-sw + 6, -H + 10, 9, 6), c.hair);
            p.Ink(p.E(sw - 8, -H * 0.4f, 6, 4), c.hair);
            break;
        }
    }
    // The belt closes the lower end of the torso. Robes get a sash in the second colour instead,
    // and bark bodies stay without either.
    if (l.outfit != Outfit::Bark && l.outfit != Outfit::Robe) {
        p.Ink(p.B(0.5f, -2.5f, ww + 1.5f, 3.5f, 1.5f), c.leather);
        p.Ink(p.B(4, -2.5f, 3.4f, 3.2f, 1), c.metal);
    }
    if (l.outfit == Outfit::Robe) p.Ink(p.B(0.5f, -3, ww + 1, 3.2f, 1.5f), c.second);
    return p.Done();
}

Part PaintPelvis(const Look& l, const Dims& d) {
    const float ww = d.waistW;
    const float leg = d.legU + d.legL;
    // The canvas is sized by leg length because the robe's skirt hangs almost to the ankle. At 41
    // units of leg it is 122 units square, with 20 of them above the anchor.
    Pen p(leg * 2 + 40, d.k, d.ow, leg + 20, 20);
    const Palette& c = l.pal;
    switch (l.outfit) {
        case Outfit::Tunic: {
            Shape skirt = p.Pg({{-ww, -4}, {ww + 1, -4}, {ww + 4, 13}, {-ww - 3, 13}});
            p.Ink(skirt, c.main);
            p.Ink(p.Pg({{-ww - 2.5f, 10}, {ww + 3.5f, 10}, {ww + 4, 14}, {-ww - 3, 14}}), c.trim);
            break;
        }
        case Outfit::Robe: {
            // The robe's skirt ends 2 units above the ankle and spreads to both sides, so it
            // covers most of the legs; an oval rounds off the hem.
            Shape skirt = Union(p.Pg({{-ww, -4}, {ww + 1, -4}, {ww + 10, leg - 2}, {-ww - 8, leg - 2}}),
                                p.E(1, leg - 2, ww + 9, 4));
            p.Ink(skirt, c.main);
            p.Ink(p.Pg({{-ww - 8, leg - 7}, {ww + 10, leg - 7}, {ww + 10, leg - 1}, {-ww - 8, leg - 1}}), c.trim);
            p.Ink(p.Pg({{4, 0}, {8, 0}, {11, leg - 7}, {6, leg - 7}}), c.second);
            break;
        }
        case Outfit::Armour: {
            p.Ink(p.Pg({{-ww, -4}, {ww + 1, -4}, {ww + 2, 8}, {-ww - 1, 8}}), c.second);
            p.Ink(p.B(-ww * 0.45f, 8, ww * 0.5f, 7, 2, -6), c.metal, 1.3f);
            p.Ink(p.B(ww * 0.55f, 8, ww * 0.5f, 7, 2, 6), c.metal, 1.3f);
            break;
        }
        case Outfit::Leathers: {
            p.Ink(p.Pg({{-ww, -4}, {ww + 1, -4}, {ww + 2, 9}, {-ww - 1, 9}}), c.second);
            p.Ink(p.Pg({{ww - 4, -2}, {ww + 3, -2}, {ww + 5, 12}, {ww - 6, 12}}), c.leather);
            break;
        }
        case Outfit::Bark: {
            // The two root points are joined with the hips into one shape, so no outline separates
            // them from the trunk.
            Shape roots = Union({p.Pg({{-ww, -4}, {ww + 1, -4}, {ww + 3, 10}, {-ww - 2, 10}}),
                                 p.Pg({{-ww, 6}, {-ww + 6, 6}, {-ww + 1, 18}}),
                                 p.Pg({{ww - 4, 6}, {ww + 2, 6}, {ww + 1, 20}})});
            p.Ink(roots, c.skin, 1.3f);
            p.Ink(p.E(2, 4, 10, 4), c.hair);
            break;
        }
    }
    return p.Done();
}

// Anchored at the shoulder and hanging straight down; the far arm is the same drawing in shaded
// colours. The sleeve ends with radius armR, the radius with which PaintForearm starts, so the
// elbow stays smooth when it bends.
Part PaintUpperArm(const Look& l, const Dims& d, bool front) {
    Pen p(d.armU * 2 + 30, d.k, d.ow, d.armU + 15, 15);
    Col col = front ? SleeveColor(l) : Back(SleeveColor(l));
    if (l.outfit == Outfit::Robe)
        p.Ink(p.Pg({{-d.armR - 1, -3}, {d.armR + 1, -3}, {d.armR + 3, d.armU + 2}, {-d.armR - 2, d.armU + 2}}), col);
    else
        p.Ink(p.Cap(0, 0, 0, d.armU, d.armR + 0.8f, d.armR), col);
    return p.Done();
}

Part PaintForearm(const Look& l, const Dims& d, bool front) {
    Pen p(d.armL * 2 + 34, d.k, d.ow, d.armL + 17, 15);
    Col sleeve = front ? SleeveColor(l) : Back(SleeveColor(l));
    Col skin = front ? l.pal.skin : Back(l.pal.skin);
    bool gloved = l.outfit == Outfit::Armour || l.outfit == Outfit::Leathers;
    Col hand = gloved ? (front ? l.pal.leather : Back(l.pal.leather)) : skin;
    if (l.outfit == Outfit::Robe) {
        // With a robe the hand comes before the sleeve, so that the wide cuff falls over the
        // wrist. The other outfits paint it after the forearm and then cover the wrist with a
        // band.
        p.Ink(p.C(0, d.armL + 2, d.armR + 1.4f), hand);
        p.Ink(p.Pg({{-d.armR - 1, -2}, {d.armR + 1, -2}, {d.armR + 5, d.armL - 2}, {-d.armR - 4, d.armL - 2}}), sleeve);
        p.Ink(p.Pg({{-d.armR - 4, d.armL - 5}, {d.armR + 5, d.armL - 5}, {d.armR + 5, d.armL - 1}, {-d.armR - 4, d.armL - 1}}),
              front ? l.pal.trim : Back(l.pal.trim));
    } else {
        // Tunics leave the forearm bare and armour puts metal on it, while leathers and bark carry
        // on the sleeve colour. `skin` and `sleeve` are already shaded for the far arm, so just
        // the metal still needs Back.
        Col fore = l.outfit == Outfit::Tunic ? skin : l.outfit == Outfit::Armour ? (front ? l.pal.metal : Back(l.pal.metal)) : sleeve;
        p.Ink(p.Cap(0, 0, 0, d.armL, d.armR, d.armR - 0.6f), fore);
        p.Ink(p.C(0, d.armL + 2, d.armR + 1.3f), hand);
        p.Ink(p.B(0, d.armL - 3, d.armR + 0.6f, 2.2f, 1), front ? l.pal.trim : Back(l.pal.trim));
    }
    return p.Done();
}

Part PaintThigh(const Look& l, const Dims& d, bool front) {
    Pen p(d.legU * 2 + 30, d.k, d.ow, d.legU + 15, 15);
    Col col = front ? TrouserColor(l) : Back(TrouserColor(l));
    // The thigh ends at legR - 0.5, the same radius with which the shin begins, so that the knee
    // shows no step.
    p.Ink(p.Cap(0, 0, 0, d.legU, d.legR, d.legR - 0.5f), col);
    return p.Done();
}

Part PaintShin(const Look& l, const Dims& d, bool front) {
    Pen p(d.legL * 2 + 36, d.k, d.ow, d.legL + 14, 15);
    Col col = front ? TrouserColor(l) : Back(TrouserColor(l));
    Col boot = front ? l.pal.boots : Back(l.pal.boots);
    const float L = d.legL, r = d.legR;
    if (l.outfit == Outfit::Armour) col = front ? l.pal.metal : Back(l.pal.metal);  // greaves
    p.Ink(p.Cap(0, 0, 0, L - 4, r - 0.5f, r - 1.1f), col);
    // The boot joins a shaft, starting at 45 percent of the shin, with a foot box moved forward.
    // For legR = 6.2 the foot runs from about -6.3 to 13.1, which makes the toe point right. The
    // trim band painted next hides the upper edge of the boot.
    Shape b = Union(p.Cap(0, L * 0.45f, 0, L + 1, r - 0.2f, r - 0.6f), p.B(r * 0.55f, L + 3.5f, r + 3.5f, 3.5f, 3));
    p.Ink(b, boot);
    p.Ink(p.B(0, L * 0.45f, r + 0.6f, 2.4f, 1.5f), front ? l.pal.trim : Back(l.pal.trim));
    return p.Done();
}

Part PaintCape(const Look& l, const Dims& d) {
    // Hangs from the shoulders to just above the knee: 38 + 0.9 * 21 = 56.9 units for a normal
    // build. The back corner flares 10 units further out than the shoulder width, so the cloth
    // trails behind the figure.
    float len = d.torsoH + d.legU * 0.9f;
    Pen p(len * 2 + 30, d.k, d.ow, len + 15, 12);
    Shape cape = Union(p.Pg({{-d.shoulderW + 4, 0}, {d.shoulderW - 6, 0}, {d.shoulderW, len}, {-d.shoulderW - 10, len}}),
                       p.E(-5, len, d.shoulderW + 5, 4));
    p.Ink(cape, l.pal.second);
    for (int i = 0; i < 3; ++i) {
        float x = -d.shoulderW * 0.6f + i * d.shoulderW * 0.55f;
        p.Fill(p.Cap(x, 6, x - 2 - i, len - 2, 1, 1.6f), Darker(l.pal.second, 0.3f));
    }
    return p.Done();
}

Part PaintPauldron(const Look& l, const Dims& d) {
    Pen p(40, d.k, d.ow, 20, 20);
    float r = d.armR + 5;
    // The box trims the bottom of the oval for a flatter edge: with r = 10 the oval would reach y
    // = 12, and the box stops it at 11.
    Shape dome = Intersect(p.E(0, 2, r + 2, r), p.B(0, -2, r + 4, r + 3));
    // The spikes depend on the head, not on a setting of their own. They are painted before the
    // dome, which covers their bases.
    if (l.head == Head::VisorHelm) {
        for (int i = -1; i <= 1; ++i)
            p.Ink(p.Pg({{i * 5.0f - 2.5f, -r + 2}, {i * 5.0f, -r - 8}, {i * 5.0f + 2.5f, -r + 2}}), l.pal.trim);
    }
    p.Ink(dome, l.pal.metal, 1.3f);
    p.Ink(p.B(0, 2, r + 2, 2, 1.5f), l.pal.trim);
    return p.Done();
}

// ------------------------------------------------------------ weapons

namespace {
Col Steel() { return Hex(0xDCE3EA); }
Col Wood() { return Hex(0x8A5A34); }

// The top of a staff follows the hero's head style, and heads without a case get the orb. `y` is
// the height of the mount; the ornament extends mostly upwards from it. Halos come before the
// inked shapes so that they stay behind them.
void Topper(Pen& p, const Look& l, float y) {
    const Col g = l.pal.glow;
    switch (l.head) {
        case Head::StarHat: {  // crystal shard
            p.Glow(p.Pg({{0, y - 16}, {6, y - 4}, {0, y + 6}, {-6, y - 4}}), WithAlpha(g, 0.6f), 7);
            p.Ink(p.Pg({{0, y - 16}, {6, y - 4}, {0, y + 6}, {-6, y - 4}}), g);
            p.Ink(p.Pg({{-7, y + 4}, {7, y + 4}, {4, y + 9}, {-4, y + 9}}), l.pal.trim);
            break;
        }
        case Head::Crescent: {
            Shape moon = Subtract(p.C(0, y - 6, 11), p.C(5, y - 10, 10));
            p.Glow(moon, WithAlpha(g, 0.5f), 6);
            p.Ink(moon, l.pal.trim);
            p.Ink(p.C(2, y - 8, 3.6f), g);
            break;
        }
        case Head::BunFlowers: {  // sun disc
            // Eight rays at steps of 0.785 radians, an eighth of a turn. Their bases lie at radius
            // 9, the radius of the disc painted afterwards, so disc and rays join without a gap.
            for (int i = 0; i < 8; ++i) {
                float a = i * 0.785f;
                p.Ink(p.Pg({{9 * std::cos(a - 0.2f), y - 6 + 9 * std::sin(a - 0.2f)},
                            {16 * std::cos(a), y - 6 + 16 * std::sin(a)},
                            {9 * std::cos(a + 0.2f), y - 6 + 9 * std::sin(a + 0.2f)}}),
                      l.pal.trim);
            }
            p.Glow(p.C(0, y - 6, 8), WithAlpha(g, 0.5f), 6);
            p.Ink(p.C(0, y - 6, 9), g);
            break;
        }
        case Head::FlameHair: {  // a brazier with its fire
            Shape fire = Union({p.E(0, y - 12, 8, 11), p.Pg({{-7, y - 14}, {-3, y - 34}, {4, y - 16}}),
                                p.Pg({{2, y - 16}, {10, y - 30}, {8, y - 10}})});
            p.Glow(fire, WithAlpha(g, 0.6f), 9);
            p.Ink(fire, g);
            p.Fill(p.E(0, y - 8, 4, 6), Lighter(g, 0.7f));
            // The bowl is painted last, in front of the fire, and hides the foot of the flames.
            p.Ink(p.Pg({{-10, y - 4}, {10, y - 4}, {6, y + 6}, {-6, y + 6}}), Hex(0x3E2E2A));
            break;
        }
        default: {  // a living orb in roots
            p.Glow(p.C(0, y - 8, 8), WithAlpha(g, 0.6f), 7);
            p.Ink(p.C(0, y - 8, 8), g);
            p.Fill(p.C(-2.5f, y - 11, 2.6f), Lighter(g, 0.8f));
            p.Ink(p.Cap(-8, y + 2, -9, y - 12, 2.2f, 1), Wood());
            p.Ink(p.Cap(8, y + 2, 9, y - 14, 2.2f, 1), Wood());
            p.Ink(p.E(-10, y - 14, 4, 2.2f), Hex(0x6FBF4A));
            break;
        }
    }
}
}  // namespace

Part PaintWeapon(const Look& l, const Dims& d) {
    // The anchor is the grip, with the weapon pointing up. There are 110 units above it and 60
    // below, enough for the flames on a staff, which reach 94 up, and for the spear's shaft, which
    // ends 32 down.
    Pen p(170, d.k, d.ow, 85, 110);
    const Palette& c = l.pal;
    switch (l.weapon) {
        case Weapon::Sword:
        case Weapon::Longsword: {
            // L is the height of the blade's shoulders above the grip, and the point lies 9 units
            // beyond: 51 for the sword, 67 for the longsword. The longsword also carries its
            // groove in the glow colour.
            float L = l.weapon == Weapon::Longsword ? 58 : 42, w = l.weapon == Weapon::Longsword ? 5 : 4.2f;
            p.Ink(p.Pg({{-w, -8}, {w, -8}, {w * 0.8f, -L}, {0, -L - 9}, {-w * 0.8f, -L}}), Steel(), 0.8f);
            p.Fill(p.Cap(0, -12, 0, -L + 2, 1.2f, 0.8f), l.weapon == Weapon::Longsword ? c.glow : Hex(0xA9B4C0));
            p.Ink(p.B(0, -7, 10, 2.6f, 1.5f), c.trim);
            p.Ink(p.B(0, -1, 2.6f, 6, 1.5f), c.leather);
            p.Ink(p.C(0, 6.5f, 3.4f), c.trim);
            break;
        }
        case Weapon::Mace: {
            p.Ink(p.B(0, -12, 2.6f, 20, 1.5f), Wood());
            // Six flanges at steps of a sixth of a turn. Their bases at radius 5 vanish under the
            // ball of radius 8 painted after them, which leaves 5 units of each tip standing out.
            for (int i = 0; i < 6; ++i) {
                float a = i * 1.047f;
                p.Ink(p.Pg({{5 * std::cos(a - 0.35f), -36 + 5 * std::sin(a - 0.35f)},
                            {13 * std::cos(a), -36 + 13 * std::sin(a)},
                            {5 * std::cos(a + 0.35f), -36 + 5 * std::sin(a + 0.35f)}}),
                      Steel());
            }
            p.Ink(p.C(0, -36, 8), c.metal, 1.2f);
            p.Ink(p.B(0, 4, 3.2f, 4, 1.5f), c.leather);
            break;
        }
        case Weapon::Hammer: {
            p.Ink(p.B(0, -14, 2.8f, 24, 1.5f), Wood());
            p.Ink(p.B(0, -42, 14, 8.5f, 2.5f), c.metal, 1.3f);
            p.Ink(p.B(0, -42, 3.5f, 9, 1), c.trim);
            p.Ink(p.B(0, 6, 3.4f, 4, 1.5f), c.leather);
            break;
        }
        case Weapon::Axe: {
            p.Ink(p.B(0, -18, 2.8f, 32, 1.5f), Wood());
            // The box keeps the part of the disc in front of x = 4, so the round edge faces
            // forward and reaches x = 23. The collar painted last hides the joints of blade and
            // rear spike with the shaft.
            Shape blade = Intersect(p.C(6, -46, 17), p.B(16, -46, 12, 20));
            p.Ink(blade, Steel(), 0.9f);
            p.Ink(p.Pg({{-2, -50}, {-14, -44}, {-2, -40}}), Steel());
            p.Ink(p.B(0, -46, 4, 5, 1), c.trim);
            p.Ink(p.B(0, 10, 3.4f, 4, 1.5f), c.leather);
            break;
        }
        case Weapon::Club: {
            Shape club = Union(p.Cap(0, 6, 0, -44, 3.5f, 10), p.C(-6, -30, 4));
            p.Ink(club, Hex(0x7A5230), 1.3f);
            for (int i = 0; i < 3; ++i) p.Fill(p.E(-3 + i * 3.0f, -16 - i * 10.0f, 1.5f, 3), Hex(0x4E331E));
            p.Ink(p.E(8, -46, 7, 3.5f), Hex(0x6FBF4A));
            p.Ink(p.E(-6, -50, 6, 3), Hex(0x8BD35A));
            break;
        }
        case Weapon::Spear: {
            p.Ink(p.B(0, -14, 2.2f, 46, 1.5f), Wood());
            p.Ink(p.Pg({{0, -78}, {6, -64}, {2, -56}, {-2, -56}, {-6, -64}}), c.metal, 0.9f);
            p.Ink(p.B(0, -56, 5, 2, 1), c.trim);
            p.Ink(p.Pg({{2, -54}, {14, -48}, {6, -44}, {12, -36}, {2, -46}}), c.second);
            break;
        }
        case Weapon::Arrow: {
            // The arrow counts as the main weapon, while the bows are offhand items, so an
            // archer's look names one of each.
            p.Ink(p.B(0, -16, 1.3f, 20, 1), Hex(0xC89A60));
            p.Ink(p.Pg({{0, -44}, {4, -34}, {-4, -34}}), c.metal);
            p.Ink(p.Pg({{-1, 0}, {-6, 6}, {-5, -6}}), c.second);
            p.Ink(p.Pg({{1, 0}, {6, 6}, {5, -6}}), c.second);
            break;
        }
        case Weapon::Staff: {
            float top = -60;
            // The shaft stops 6 units short of the mount, and Topper paints over its end.
            p.Ink(p.Cap(0, 28, 0, top + 6, 2.4f, 2.8f), Wood());
            p.Fill(p.Cap(-1, 10, 1, -20, 0.6f, 0.6f), Hex(0x5E3B20));
            Topper(p, l, top);
            break;
        }
        case Weapon::Wand: {
            p.Ink(p.Cap(0, 4, 0, -22, 1.8f, 1.4f), Hex(0x5A3A2A));
            p.Ink(p.B(0, -4, 2.6f, 2, 1), c.trim);
            Shape tip = Union(p.E(0, -28, 4, 5.5f), p.Pg({{-3, -29}, {0, -40}, {3, -29}}));
            p.Glow(tip, WithAlpha(c.glow, 0.6f), 6);
            p.Ink(tip, c.glow);
            break;
        }
        case Weapon::Dagger: {
            p.Ink(p.Pg({{-3, -5}, {3, -5}, {2.5f, -20}, {0, -27}, {-2.5f, -20}}), Steel(), 0.8f);
            p.Ink(p.B(0, -4, 6, 1.8f, 1), c.trim);
            p.Ink(p.B(0, 0.5f, 2, 4, 1), c.leather);
            break;
        }
    }
    return p.Done();
}

Part PaintOffhand(const Look& l, const Dims& d) {
    // The hand holds the item at the canvas centre. With Offhand::None the result is still a
    // full-size but empty image.
    Pen p(130, d.k, d.ow, 65, 65);
    const Palette& c = l.pal;
    switch (l.offhand) {
        case Offhand::None: break;
        case Offhand::Buckler: {
            p.Ink(p.C(2, 0, 11), c.metal, 1.2f);
            p.Ink(p.C(2, 0, 7.5f), c.main);
            p.Ink(p.C(2, 0, 3), c.trim);
            break;
        }
        case Offhand::TowerShield: {
            p.Ink(p.B(4, -2, 14, 24, 5), c.metal, 1.3f);
            // The inset panel is 3.5 units smaller on every side, which leaves the metal below
            // visible as a rim. The buckler gets its rings in the same way.
            p.Ink(p.B(4, -2, 10.5f, 20.5f, 3), c.main);
            p.Ink(p.B(4, -2, 2.5f, 17, 1), c.trim);
            p.Ink(p.B(4, -6, 8, 2.5f, 1), c.trim);
            break;
        }
        case Offhand::RoundShield: {
            p.Ink(p.C(3, 0, 16), Wood(), 1.2f);
            for (int i = -1; i <= 1; ++i) p.Fill(p.B(3 + i * 6.5f, 0, 0.6f, 14), Hex(0x5E3B20));
            // Stroke is called on the image directly, so the line width has to be scaled by k
            // here. It comes after the plank lines, near the rim where they end.
            Stroke(p.img, p.C(3, 0, 14.5f), c.metal, 2.6f * p.k);
            p.Ink(p.C(3, 0, 4.5f), c.metal);
            break;
        }
        case Offhand::KiteShield: {
            Shape kite = Union(p.E(4, -12, 13, 9), p.Pg({{-9, -12}, {17, -12}, {4, 22}}));
            p.Ink(kite, c.trim, 1.2f);
            // Shrinking the outline itself by 3 units leaves a trim border of even width along the
            // curved and the straight edges alike. Grow works in pixels, hence k.
            p.Ink(Grow(kite, -3 * p.k), c.main);
            Shape flame = Union(p.E(4, -4, 4.5f, 6), p.Pg({{0, -6}, {4, -18}, {8, -6}}));
            p.Ink(flame, c.glow);
            break;
        }
        case Offhand::SpikedShield: {
            Shape heater = Union(p.B(4, -10, 15, 10, 2), p.Pg({{-11, -2}, {19, -2}, {4, 24}}));
            // The spikes come before the shield. Their bases at y = -19 lie 1 unit inside its top
            // edge at -20, which hides them.
            for (int i = 0; i < 3; ++i)
                p.Ink(p.Pg({{-6 + i * 10.0f, -19}, {-3 + i * 10.0f, -29}, {0 + i * 10.0f, -19}}), Steel());
            p.Ink(heater, c.metal, 1.3f);
            p.Ink(Grow(heater, -3.5f * p.k), c.main);
            p.Ink(p.B(4, -2, 2, 14, 1), c.trim);
            break;
        }
        case Offhand::Book: {
            p.Ink(p.B(3, -2, 10, 13, 2, -8), c.second);
            p.Ink(p.B(5.5f, -2, 7, 11.5f, 1, -8), Hex(0xF6ECD6), 0.4f);
            p.Ink(p.B(3, -2, 10, 13, 2, -8), c.second);
            p.Ink(p.C(3, -2, 3.6f), c.glow);
            break;
        }
        // Uses the same numbers as Weapon::Dagger, so a change to one has to be repeated in the
        // other to keep a pair of daggers alike.
        case Offhand::Dagger: {
            p.Ink(p.Pg({{-3, -5}, {3, -5}, {2.5f, -20}, {0, -27}, {-2.5f, -20}}), Steel(), 0.8f);
            p.Ink(p.B(0, -4, 6, 1.8f, 1), c.trim);
            p.Ink(p.B(0, 0.5f, 2, 4, 1), c.leather);
            break;
        }
        case Offhand::Bow:
        case Offhand::Longbow:
        case Offhand::Recurve: {
            // H is half the height of the bow, from the hand to a tip, so the longbow's string is
            // 72 units long.
            float H = l.offhand == Offhand::Bow ? 26 : l.offhand == Offhand::Longbow ? 36 : 32;
            Col wood = l.offhand == Offhand::Longbow ? c.trim : l.offhand == Offhand::Recurve ? c.second : Wood();
            // The bow's belly bulges forward (+x); the string closes it at the back.
            p.Fill(p.Cap(-5, -H, -5, H, 0.55f, 0.55f), Hex(0xF2EAD8));
            // The inner oval is narrower and sits further back, which leaves a limb that is
            // thickest at the grip, from x = 2.5 to x = 7, and thins out to the tips. The box on
            // the next line removes what lies behind x = -6.
            Shape limb = Subtract(p.E(-5, 0, 12, H + 1), p.E(-7.5f, 0, 10, H - 2));
            limb = Intersect(limb, p.B(4, 0, 10, H + 2));
            p.Ink(limb, wood);
            if (l.offhand == Offhand::Recurve) {
                // The recurve's tips run on for 5 units, backwards past the string. They start
                // where the string ends, so both must use the same H.
                p.Ink(p.Cap(-5, -H, -10, -H - 5, 2, 1.2f), wood);
                p.Ink(p.Cap(-5, H, -10, H + 5, 2, 1.2f), wood);
            }
            p.Ink(p.B(6.5f, 0, 2.6f, 5, 1.2f), c.leather);
            break;
        }
    }
    return p.Done();
}

// The Pen gets no anchor and so uses the middle of its canvas. The glow starts from a disc of a
// quarter of the radius and spreads by the other three quarters: for radius 10 that is 2.5 + 7.5,
// on a canvas reaching 20 from the centre, so there is room for it to fade. The small bright core
// goes on top.
Part PaintGlow(Col c, const Dims& d, float radius) {
    Pen p(radius * 4, d.k, d.ow);
    art::Glow(p.img, p.C(0, 0, radius * 0.25f), WithAlpha(c, 0.9f), radius * 0.75f * d.k);
    p.Fill(p.C(0, 0, radius * 0.22f), Lighter(c, 0.75f));
    return p.Done();
}

}  // namespace art
