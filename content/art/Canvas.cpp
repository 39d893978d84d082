/*
 * Paints shapes into a float image. A shape is a closure giving the signed distance to its
 * outline, plus a box around its inside; the combining functions wrap the closures of their inputs
 * and work out a new box. Fill walks that box, turns the distance at a pixel centre into coverage,
 * asks the paint for a straight colour there and blends it through Image::Over into premultiplied
 * pixels. Ink and Stroke are layered on Fill, while Glow has its own falloff. Rgba8 divides the
 * alpha back out when the picture is saved.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/render/Textures.h"

namespace art {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Smoothstep: 0 up to e0, 1 from e1 on, with a flat slope at both ends. e0 and e1 must differ, as
// their difference is the divisor. With -0.7 and 0.7, x = 0 gives 0.5.
float Smooth(float e0, float e1, float x) {
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
float Len(float x, float y) { return std::sqrt(x * x + y * y); }
}  // namespace

// Red sits in the top byte of the 24 bits, so 0xFFD45A becomes 1.0, 0.831, 0.353. The alpha is
// carried beside the colour, not multiplied in.
Col Hex(uint32_t rgb, float a) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}
// t is not clamped here, so callers keep it within 0..1. Alpha is interpolated too, which lets a
// gradient fade to clear.
Col Mix(Col a, Col b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
Col Lighter(Col c, float k) {
    // Taking c's own alpha for the target means Mix changes the colour but leaves the opacity
    // alone.
    Col w = Hex(0xFFF6E0, c.a);
    return Mix(c, w, k);
}
Col Darker(Col c, float k) {
    // Shadows lean towards a deep plum rather than grey, which keeps them warm and lively.
    Col d{c.r * 0.35f + 0.06f, c.g * 0.28f + 0.02f, c.b * 0.38f + 0.08f, c.a};
    return Mix(c, d, k);
}
Col WithAlpha(Col c, float a) { return {c.r, c.g, c.b, a}; }

// The state moves by a fixed odd step and the output is a scramble of it, so a seed and the number
// of calls made so far fix the result. Adding a call in the middle of a sequence changes what the
// later calls return.
uint64_t Rng::Next() {
    // splitmix64
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
float Rng::Uniform(float lo, float hi) {
    // The top 24 bits divided by 2^24 give a value from 0 up to just below 1 that a float holds
    // exactly. Rounding in the final sum can still land on hi.
    return lo + (hi - lo) * static_cast<float>((Next() >> 40) / double(1ull << 24));
}
int Rng::Int(int lo, int hi) {
    // An empty or reversed range returns lo without drawing a number, so it does not advance the
    // generator.
    return hi <= lo ? lo : lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo));
}

namespace {
// Gives a lattice point a repeatable value in 0..1, both ends included. The arithmetic is unsigned
// so that negative coordinates and overflow wrap in a defined way.
float Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / float(0xFFFFFF);
}
}  // namespace

float Noise(float x, float y, uint32_t seed) {
    // floor, not a plain cast, keeps the cells regular below zero: -0.25 belongs to cell -1 with
    // fraction 0.75, where a cast would give cell 0 and a negative fraction.
    int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    float fx = x - xi, fy = y - yi;
    // Easing the fractions flattens the slope at the cell borders, so the lattice does not show as
    // creases.
    float u = fx * fx * (3 - 2 * fx), v = fy * fy * (3 - 2 * fy);
    float a = Hash(xi, yi, seed), b = Hash(xi + 1, yi, seed);
    float c = Hash(xi, yi + 1, seed), d = Hash(xi + 1, yi + 1, seed);
    // Bilinear blend of the four corners, multiplied out. At u = v = 1 the terms cancel down to d.
    return a + (b - a) * u + (c - a) * v + (a - b - c + d) * u * v;
}
// Adds layers of noise, each with half the strength of the one before and about twice the detail.
// Four octaves weigh 0.5 + 0.25 + 0.125 + 0.0625 = 0.9375, and dividing by that sum keeps the
// result in 0..1. octaves must be at least 1, or the sum is zero.
float Fbm(float x, float y, uint32_t seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * Noise(x, y, seed + i * 101);
        norm += amp;
        x *= 2.03f;
        y *= 2.03f;
        amp *= 0.5f;
    }
    return sum / norm;
}

// ---------------------------------------------------------------- shapes

Shape Circle(float cx, float cy, float r) {
    return {[=](float x, float y) { return Len(x - cx, y - cy) - r; }, cx - r, cy - r, cx + r, cy + r};
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
    // An estimate of the distance, exact on the outline and along the axes. With rx = 20 and ry =
    // 10, a point 30 to the right of the centre has k0 = 1.5 and k1 = 0.075, which gives 1.5 * 0.5
    // / 0.075 = 10.
    return {[=](float x, float y) {
                float px = (x - cx) / rx, py = (y - cy) / ry;
                float k0 = Len(px, py);
                float k1 = Len(px / rx, py / ry);
                // At the centre k0 and k1 both reach zero, so the depth is given directly instead
                // of dividing.
                if (k1 < 1e-6f) return -std::min(rx, ry);
                return k0 * (k0 - 1) / k1;
            },
            cx - rx, cy - ry, cx + rx, cy + ry};
}

Shape Box(float cx, float cy, float hw, float hh, float radius, float deg) {
    float a = deg * kPi / 180, cs = std::cos(a), sn = std::sin(a);
    // A corner radius above the shorter half size would turn the inner box inside out.
    radius = std::min(radius, std::min(hw, hh));
    Shape s{[=](float x, float y) {
                float dx = x - cx, dy = y - cy;
                // The point is turned back into the box's own frame and folded into one quadrant,
                // then measured against a box shrunk by the radius. Subtracting the radius at the
                // end grows it back with round corners. For hw = 10, hh = 5, radius 2 and a point
                // 13 to the right, lx = 5 and ly = -3, so the result is 5 - 2 = 3.
                float lx = std::abs(dx * cs + dy * sn) - hw + radius;
                float ly = std::abs(-dx * sn + dy * cs) - hh + radius;
                return Len(std::max(lx, 0.0f), std::max(ly, 0.0f)) + std::min(std::max(lx, ly), 0.0f) -
                       radius;
            },
            0, 0, 0, 0};
    // Half extents of the turned rectangle. Rounded corners are ignored, so the bounds may be a
    // little loose but never too tight.
    float ex = std::abs(hw * cs) + std::abs(hh * sn), ey = std::abs(hw * sn) + std::abs(hh * cs);
    s.x0 = cx - ex;
    s.x1 = cx + ex;
    s.y0 = cy - ey;
    s.y1 = cy + ey;
    return s;
}

Shape Capsule(float ax, float ay, float bx, float by, float ra, float rb) {
    return {[=](float x, float y) {
                float pax = x - ax, pay = y - ay, bax = bx - ax, bay = by - ay;
                float l2 = bax * bax + bay * bay;
                // h is the nearest place along the segment, 0 at a and 1 at b, and also picks the
                // radius there. Coinciding ends would divide by zero, so they count as h = 0, a
                // circle of radius ra.
                float h = l2 > 0 ? Clamp01((pax * bax + pay * bay) / l2) : 0;
                return Len(pax - bax * h, pay - bay * h) - (ra + (rb - ra) * h);
            },
            std::min(ax - ra, bx - rb), std::min(ay - ra, by - rb), std::max(ax + ra, bx + rb),
            std::max(ay + ra, by + rb)};
}

Shape Poly(std::vector<P> v) {
    Shape s;
    s.x0 = s.y0 = std::numeric_limits<float>::max();
    s.x1 = s.y1 = std::numeric_limits<float>::lowest();
    // The bounds have to be gathered before v is moved into the closure below.
    for (auto p : v) {
        s.x0 = std::min(s.x0, p.x);
        s.y0 = std::min(s.y0, p.y);
        s.x1 = std::max(s.x1, p.x);
        s.y1 = std::max(s.y1, p.y);
    }
    s.d = [v = std::move(v)](float x, float y) {
        float d = std::numeric_limits<float>::max();
        float sign = 1;
        const size_t n = v.size();
        // j trails i by one and starts at the last point, so the outline closes without repeating
        // the first point.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
            float wx = x - v[i].x, wy = y - v[i].y;
            float l2 = ex * ex + ey * ey;
            float h = l2 > 0 ? Clamp01((wx * ex + wy * ey) / l2) : 0;
            float bx = wx - ex * h, by = wy - ey * h;
            // Squared distances are enough for comparing, which leaves a single square root for
            // the end.
            d = std::min(d, bx * bx + by * by);
            // Counts the edges that cross the point's row to its right, flipping the sign at each:
            // an odd count means inside. Pairing >= with < makes a vertex lying exactly on the row
            // count once. In a square from 0 to 10, the point (5, 5) crosses just the right edge
            // and comes out negative.
            bool c1 = y >= v[i].y, c2 = y < v[j].y, c3 = ex * wy > ey * wx;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(d);
    };
    return s;
}

Shape Union(Shape a, Shape b) {
    // The smaller distance wins. Where the inputs overlap, the value may understate the true
    // depth, which shading and inner glows will see.
    Shape s{[da = a.d, db = b.d](float x, float y) { return std::min(da(x, y), db(x, y)); },
            std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
    return s;
}

Shape Union(std::vector<Shape> parts) {
    // An empty list still yields a callable shape. Filled as it is, it marks nothing: the nearest
    // pixel centre is 0.707 away and coverage ends at 0.5.
    if (parts.empty()) return Circle(0, 0, 0);
    Shape s = parts[0];
    // Every step wraps the previous result in a new closure, so one distance query runs through
    // all the parts.
    for (size_t i = 1; i < parts.size(); ++i) s = Union(s, parts[i]);
    return s;
}

// A point must be inside both, hence the larger distance. Inputs that lie far apart give bounds
// with x0 above x1, and the loops in Fill then do not run.
Shape Intersect(Shape a, Shape b) {
    return {[da = a.d, db = b.d](float x, float y) { return std::max(da(x, y), db(x, y)); },
            std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Negating b's distance turns it inside out. For a circle of radius 40 minus one of 36, a point at
// 38 gives max(-2, -2) = -2, inside the band. Cutting cannot enlarge a, so its bounds are kept.
Shape Subtract(Shape a, Shape b) {
    return {[da = a.d, db = b.d](float x, float y) { return std::max(da(x, y), -db(x, y)); }, a.x0,
            a.y0, a.x1, a.y1};
}

Shape Grow(Shape a, float r) {
    // Taking r off the distance moves the zero line outwards by r, and the bounds must follow or
    // Fill would clip the new rim.
    return {[da = a.d, r](float x, float y) { return da(x, y) - r; }, a.x0 - r, a.y0 - r, a.x1 + r,
            a.y1 + r};
}

Shape Move(Shape a, float dx, float dy) {
    return {[da = a.d, dx, dy](float x, float y) { return da(x - dx, y - dy); }, a.x0 + dx, a.y0 + dy,
            a.x1 + dx, a.y1 + dy};
}

Shape Turn(Shape a, float cx, float cy, float deg) {
    float r = deg * kPi / 180, cs = std::cos(r), sn = std::sin(r);
    Shape s;
    s.d = [da = a.d, cx, cy, cs, sn](float x, float y) {
        float dx = x - cx, dy = y - cy;
        // The query point is turned backwards, while the corners of the bounds below are turned
        // forwards. At 90 degrees a corner 10 to the right of the centre goes to 10 below it, and
        // a query there looks up the original point on the right.
        return da(cx + dx * cs + dy * sn, cy - dx * sn + dy * cs);
    };
    s.x0 = s.y0 = std::numeric_limits<float>::max();
    s.x1 = s.y1 = std::numeric_limits<float>::lowest();
    for (auto [px, py] : {P{a.x0, a.y0}, P{a.x1, a.y0}, P{a.x1, a.y1}, P{a.x0, a.y1}}) {
        float dx = px - cx, dy = py - cy;
        float qx = cx + dx * cs - dy * sn, qy = cy + dx * sn + dy * cs;
        s.x0 = std::min(s.x0, qx);
        s.y0 = std::min(s.y0, qy);
        s.x1 = std::max(s.x1, qx);
        s.y1 = std::max(s.y1, qy);
    }
    return s;
}

// ---------------------------------------------------------------- paints

Paint Solid(Col c) {
    return [c](float, float) { return c; };
}

Paint Linear(float x0, float y0, Col c0, float x1, float y1, Col c1) {
    float dx = x1 - x0, dy = y1 - y0, l2 = dx * dx + dy * dy;
    return [=](float x, float y) {
        // Position along the line from the first point to the second, held at the end colours
        // beyond them. Coinciding points give c0.
        float t = l2 > 0 ? Clamp01(((x - x0) * dx + (y - y0) * dy) / l2) : 0;
        return Mix(c0, c1, t);
    };
}

Paint Radial(float cx, float cy, float r, Col inner, Col outer) {
    return [=](float x, float y) { return Mix(inner, outer, Clamp01(Len(x - cx, y - cy) / r)); };
}

Paint Cel(const Shape& s, Col base, float shadow, float light) {
    Col lo = Darker(base, 0.42f), hi = Lighter(base, 0.38f);
    // The distance function is copied into the paint, so the paint can outlive the shape. With
    // shadow = 5, a point 3 pixels above a long flat bottom edge is probed 2 pixels outside it and
    // gets the full shadow colour.
    return [d = s.d, base, lo, hi, shadow, light](float x, float y) {
        // A point whose neighbour towards the light lies outside is on the lit rim; one whose
        // neighbour away from the light lies outside is in the shadow crescent.
        float sh = Smooth(-0.7f, 0.7f, d(x + shadow * 0.8f, y + shadow));
        float li = light > 0 ? Smooth(-0.7f, 0.7f, d(x - light * 0.8f, y - light)) : 0;
        Col c = Mix(base, lo, sh);
        // The shadow mutes the rim, so on thin parts where both apply the dark side wins.
        return Mix(c, hi, li * (1 - sh) * 0.85f);
    };
}

// ---------------------------------------------------------------- image

Image::Image(int w_, int h_) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_, Col{0, 0, 0, 0}) {}

// Reads beyond the edge come back clear, which Crop relies on to pad.
Col Image::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return {0, 0, 0, 0};
    return px[static_cast<size_t>(y) * w + x];
}

void Image::Over(int x, int y, Col c, float k) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    float a = Clamp01(c.a * k);
    if (a <= 0) return;
    Col& d = px[static_cast<size_t>(y) * w + x];
    // c is straight and gets multiplied by its coverage here, while d is already premultiplied.
    // Half-covered white over a clear pixel stores 0.5 in all four channels.
    d.r = c.r * a + d.r * (1 - a);
    d.g = c.g * a + d.g * (1 - a);
    d.b = c.b * a + d.b * (1 - a);
    d.a = a + d.a * (1 - a);
}

void Image::Draw(const Image& src, int dx, int dy, float opacity) {
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            int tx = x + dx, ty = y + dy;
            if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
            Col s = src.px[static_cast<size_t>(y) * src.w + x];
            float a = s.a * opacity;
            if (a <= 0) continue;
            Col& d = px[static_cast<size_t>(ty) * w + tx];
            // The source is premultiplied, so its colour is scaled by opacity alone; multiplying
            // by a would apply its alpha twice and darken soft edges.
            d.r = s.r * opacity + d.r * (1 - a);
            d.g = s.g * opacity + d.g * (1 - a);
            d.b = s.b * opacity + d.b * (1 - a);
            d.a = a + d.a * (1 - a);
        }
}

Image Image::Mirrored() const {
    Image m(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) m.px[static_cast<size_t>(y) * w + x] = Get(w - 1 - x, y);
    return m;
}

bool Image::OpaqueBounds(int& x0, int& y0, int& x1, int& y1, float eps) const {
    // Starts as an inverted box that the first hit replaces. The results are inclusive, so the
    // width is x1 - x0 + 1; if nothing is found they keep these values and the call returns false.
    x0 = w;
    y0 = h;
    x1 = -1;
    y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px[static_cast<size_t>(y) * w + x].a > eps) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    return x1 >= x0;
}

Image Image::Crop(int cx, int cy, int cw, int ch) const {
    Image c(cw, ch);
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) c.px[static_cast<size_t>(y) * cw + x] = Get(cx + x, cy + y);
    return c;
}

Image Image::Scaled(int nw, int nh) const {
    Image out(nw, nh);
    const float sx = static_cast<float>(w) / nw, sy = static_cast<float>(h) / nh;
    for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x) {
            Col acc{0, 0, 0, 0};
            // Averaging is used when neither axis grows; if either does, both go through the
            // bilinear branch.
            if (sx >= 1 && sy >= 1) {
                // Going from 10 columns to 4, sx is 2.5 and the spans are 0-2, 2-5, 5-7 and 7-10,
                // with no gap or overlap. The max keeps at least one source column in a span.
                int x0 = static_cast<int>(x * sx), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
                int y0 = static_cast<int>(y * sy), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
                float n = 0;
                for (int yy = y0; yy < y1; ++yy)
                    for (int xx = x0; xx < x1; ++xx) {
                        // Averaging premultiplied values keeps clear pixels from tinting the
                        // result.
                        Col c = Get(xx, yy);
                        acc.r += c.r;
                        acc.g += c.g;
                        acc.b += c.b;
                        acc.a += c.a;
                        ++n;
                    }
                acc = {acc.r / n, acc.g / n, acc.b / n, acc.a / n};
            } else {
                // Lines up pixel centres, not corners. When doubling, x = 0 maps to -0.25, so ix
                // is -1.
                float fx = (x + 0.5f) * sx - 0.5f, fy = (y + 0.5f) * sy - 0.5f;
                int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
                float tx = fx - ix, ty = fy - iy;
                auto at = [&](int xx, int yy) {
                    // Repeats the border pixel, as the clear colour Get returns outside would fade
                    // the edges.
                    return Get(std::clamp(xx, 0, w - 1), std::clamp(yy, 0, h - 1));
                };
                acc = Mix(Mix(at(ix, iy), at(ix + 1, iy), tx), Mix(at(ix, iy + 1), at(ix + 1, iy + 1), tx),
                          ty);
            }
            out.px[static_cast<size_t>(y) * nw + x] = acc;
        }
    return out;
}

std::vector<uint8_t> Image::Rgba8(bool bleed) const {
    std::vector<Col> straight(px.size());
    for (size_t i = 0; i < px.size(); ++i) {
        Col c = px[i];
        // Undoes the premultiplication; nearly clear pixels become zero, since dividing by a tiny
        // alpha is meaningless.
        straight[i] = c.a > 1e-5f ? Col{c.r / c.a, c.g / c.a, c.b / c.a, c.a} : Col{0, 0, 0, 0};
    }
    if (bleed) {
        // Spread colour outwards a few rings into the clear area.
        std::vector<bool> known(px.size());
        for (size_t i = 0; i < px.size(); ++i) known[i] = px[i].a > 1.0f / 255;
        for (int pass = 0; pass < 4; ++pass) {
            // A pass reads the old arrays and writes the copies. Writing in place would let colour
            // run along the scan direction in a single pass instead of advancing one pixel.
            std::vector<bool> next = known;
            std::vector<Col> out = straight;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    size_t i = static_cast<size_t>(y) * w + x;
                    if (known[i]) continue;
                    float r = 0, g = 0, b = 0, n = 0;
                    for (int oy = -1; oy <= 1; ++oy)
                        for (int ox = -1; ox <= 1; ++ox) {
                            int nx = x + ox, ny = y + oy;
                            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                            size_t j = static_cast<size_t>(ny) * w + nx;
                            if (!known[j]) continue;
                            r += straight[j].r;
                            g += straight[j].g;
                            b += straight[j].b;
                            ++n;
                        }
                    if (n > 0) {
                        // The colour is borrowed but the alpha stays as it was, so the visible
                        // picture does not change.
                        out[i] = {r / n, g / n, b / n, straight[i].a};
                        next[i] = true;
                    }
                }
            known.swap(next);
            straight.swap(out);
        }
    }
    std::vector<uint8_t> bytes(px.size() * 4);
    auto q = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255)); };
    for (size_t i = 0; i < px.size(); ++i) {
        bytes[i * 4 + 0] = q(straight[i].r);
        bytes[i * 4 + 1] = q(straight[i].g);
        bytes[i * 4 + 2] = q(straight[i].b);
        bytes[i * 4 + 3] = q(straight[i].a);
    }
    return bytes;
}

bool Image::Save(const std::string& path, bool bleed) const {
    return engine::WritePng(path, Rgba8(bleed), w, h);
}

// ---------------------------------------------------------------- filling

void Fill(Image& img, const Shape& s, const Paint& paint, float opacity) {
    // The box covers the inside of the shape; the margin takes in the soft edge beyond it, and
    // clamping lets shapes hang off the image.
    int x0 = std::max(0, static_cast<int>(std::floor(s.x0)) - 2);
    int y0 = std::max(0, static_cast<int>(std::floor(s.y0)) - 2);
    int x1 = std::min(img.w - 1, static_cast<int>(std::ceil(s.x1)) + 2);
    int y1 = std::min(img.h - 1, static_cast<int>(std::ceil(s.y1)) + 2);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            // Makes a one-pixel ramp across the outline: full at half a pixel inside, 0.5 on the
            // line, none at half a pixel outside.
            float k = Clamp01(0.5f - s.d(fx, fy));
            if (k <= 0) continue;
            img.Over(x, y, paint(fx, fy), k * opacity);
        }
}

void Fill(Image& img, const Shape& s, Col c, float opacity) { Fill(img, s, Solid(c), opacity); }

void Ink(Image& img, const Shape& s, const Paint& paint, Col outline, float width) {
    // The outline is laid down as a larger solid shape and then covered, so no gap can open
    // between the two soft edges. A translucent paint will show the outline colour through it.
    Fill(img, Grow(s, width), outline);
    Fill(img, s, paint);
}

void Ink(Image& img, const Shape& s, Col c, Col outline, float width) {
    Ink(img, s, Cel(s, c), outline, width);
}

void Stroke(Image& img, const Shape& s, Col c, float width) {
    // Unlike Ink, this cuts the shape itself out, so what is already painted inside stays visible.
    Fill(img, Subtract(Grow(s, width), s), c);
}

void Glow(Image& img, const Shape& s, Col c, float radius, float inner) {
    int x0 = std::max(0, static_cast<int>(std::floor(s.x0 - radius)) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor(s.y0 - radius)) - 1);
    int x1 = std::min(img.w - 1, static_cast<int>(std::ceil(s.x1 + radius)) + 1);
    int y1 = std::min(img.h - 1, static_cast<int>(std::ceil(s.y1 + radius)) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float d = s.d(x + 0.5f, y + 0.5f);
            float k;
            if (d >= 0) {
                // Squaring makes the halo drop quickly: halfway out it is down to 0.25. radius
                // must be above zero.
                k = 1 - Clamp01(d / radius);
                k = k * k;
            } else {
                // With inner at 0 the inside is covered in full, so a glow has to be painted
                // before the shape it surrounds. Otherwise coverage falls to 0.65 at a depth of
                // inner.
                k = inner > 0 ? 1 - 0.35f * Clamp01(-d / inner) : 1;  // a little clearer at the heart
            }
            if (k > 0) img.Over(x, y, c, k);
        }
}

}  // namespace art
