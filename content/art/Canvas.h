#pragma once
// A small painting kit for the generated art: shapes as signed distance functions (so edges,
// outlines, cel shading and glows all come from one number per pixel), paints, and an RGBA
// float image kept premultiplied. Pixel coordinates, y down, like the pictures it writes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

struct Col {
    float r = 0, g = 0, b = 0, a = 1;
};
Col Hex(uint32_t rgb, float a = 1);
Col Mix(Col a, Col b, float t);
Col Lighter(Col c, float k);  // towards a warm white
Col Darker(Col c, float k);   // towards a warm, saturated dark
Col WithAlpha(Col c, float a);

struct P {
    float x = 0, y = 0;
};

// Deterministic randomness: the same seed paints the same picture on every machine.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t Next();
    float Uniform(float lo = 0, float hi = 1);
    int Int(int lo, int hiExclusive);

private:
    uint64_t s_;
};
// Smooth value noise in 0..1.
float Noise(float x, float y, uint32_t seed);
float Fbm(float x, float y, uint32_t seed, int octaves = 4);

struct Shape {
    std::function<float(float, float)> d;  // < 0 inside, in pixels
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // bounds of the inside
};

Shape Circle(float cx, float cy, float r);
Shape Ellipse(float cx, float cy, float rx, float ry);
// A box centred at (cx, cy), half sizes hw, hh, corner radius, turned by `deg` (clockwise on
// screen, as y points down).
Shape Box(float cx, float cy, float hw, float hh, float radius = 0, float deg = 0);
// A segment with a radius at each end (a tapered limb).
Shape Capsule(float ax, float ay, float bx, float by, float ra, float rb);
Shape Poly(std::vector<P> pts);
Shape Union(Shape a, Shape b);
Shape Union(std::vector<Shape> parts);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Grow(Shape a, float r);
Shape Move(Shape a, float dx, float dy);
Shape Turn(Shape a, float cx, float cy, float deg);

using Paint = std::function<Col(float, float)>;
Paint Solid(Col c);
Paint Linear(float x0, float y0, Col c0, float x1, float y1, Col c1);
Paint Radial(float cx, float cy, float r, Col inner, Col outer);
// Cel shading: a lit rim along the top-left edge and a shadow crescent along the bottom-right,
// both found by shifting the shape's own distance field.
Paint Cel(const Shape& s, Col base, float shadow = 5, float light = 3);

class Image {
public:
    Image() = default;
    Image(int w, int h);
    int w = 0, h = 0;
    std::vector<Col> px;  // premultiplied

    Col Get(int x, int y) const;
    // Straight colour `c` over the pixel with coverage `k`.
    void Over(int x, int y, Col c, float k);
    void Draw(const Image& src, int dx, int dy, float opacity = 1);
    // Same size, flipped left to right.
    Image Mirrored() const;
    // Bounding box of pixels with alpha above `eps`; false if none.
    bool OpaqueBounds(int& x0, int& y0, int& x1, int& y1, float eps = 0.004f) const;
    Image Crop(int x0, int y0, int w, int h) const;
    Image Scaled(int nw, int nh) const;  // box filter down, bilinear up
    // Straight 8-bit RGBA; transparent pixels take the colour of their nearest opaque neighbour
    // so that texture filtering does not draw dark fringes.
    std::vector<uint8_t> Rgba8(bool bleed) const;
    bool Save(const std::string& path, bool bleed = false) const;
};

void Fill(Image& img, const Shape& s, const Paint& paint, float opacity = 1);
void Fill(Image& img, const Shape& s, Col c, float opacity = 1);
// The shape with an outline of `width` pixels around it.
void Ink(Image& img, const Shape& s, const Paint& paint, Col outline, float width);
void Ink(Image& img, const Shape& s, Col c, Col outline, float width);
// A stroke along the outside edge only (no fill).
void Stroke(Image& img, const Shape& s, Col c, float width);
// A soft halo that fades over `radius` pixels outside (and `inner` inside) the shape.
void Glow(Image& img, const Shape& s, Col c, float radius, float inner = 0);

// The outline colour of every generated picture: a warm near-black.
inline Col InkColor() { return Hex(0x2A1A14); }

}  // namespace art
