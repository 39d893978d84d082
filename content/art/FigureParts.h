#pragma once
// The painted parts of a figure. Every painter draws in base units (a figure of about 160
// pixels) times `k`, around the anchor that will sit on the part's bone.
#include <initializer_list>

#include "Canvas.h"
#include "Figure.h"
#include "Rig.h"

namespace art {

struct Dims {
    float k = 1, ow = 2;                  // pixels per base unit, outline width in pixels
    float headR = 26;                     // head radius
    float torsoH = 38, waistW = 16, shoulderW = 19;  // half widths
    float armU = 19, armL = 17, armR = 5;
    float legU = 22, legL = 21, legR = 6.2f;
    float hipY = 50;
};
Dims MakeDims(const Look& look, float k);

// A canvas with its anchor and scale: shapes are given in base units relative to the anchor.
struct Pen {
    Pen(float size, float k, float ow, float ax = -1, float ay = -1);
    Image img;
    float ax, ay, k, ow;

    Shape C(float x, float y, float r) const;
    Shape E(float x, float y, float rx, float ry) const;
    Shape B(float x, float y, float hw, float hh, float radius = 0, float deg = 0) const;
    Shape Cap(float x1, float y1, float x2, float y2, float r1, float r2) const;
    Shape Pg(std::initializer_list<P> pts) const;
    // Outlined, cel-shaded; outlined flat; plain fill without outline.
    void Ink(const Shape& s, Col c, float shade = 1) ;
    void Flat(const Shape& s, Col c);
    void Fill(const Shape& s, Col c, float opacity = 1);
    void Glow(const Shape& s, Col c, float radius);
    Part Done();
};

Part PaintHeadPart(const Look& look, const Dims& d);
bool HasHairTail(Head head);
Part PaintHairTail(const Look& look, const Dims& d);
Part PaintTorso(const Look& look, const Dims& d);
Part PaintPelvis(const Look& look, const Dims& d);
Part PaintUpperArm(const Look& look, const Dims& d, bool front);
Part PaintForearm(const Look& look, const Dims& d, bool front);
Part PaintThigh(const Look& look, const Dims& d, bool front);
Part PaintShin(const Look& look, const Dims& d, bool front);
Part PaintCape(const Look& look, const Dims& d);
Part PaintPauldron(const Look& look, const Dims& d);
// Weapons and off-hand things are painted upright, grip on the anchor.
Part PaintWeapon(const Look& look, const Dims& d);
Part PaintOffhand(const Look& look, const Dims& d);
Part PaintGlow(Col c, const Dims& d, float radius);

}  // namespace art
