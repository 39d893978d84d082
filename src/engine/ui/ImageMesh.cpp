/*
 * Turns one picture into textured triangles for a DrawList. Draw puts flips into the matrix, then
 * sends radial fills to a triangle fan of their own; the other fills become a clip rectangle in
 * local space. The picture is then one quad or nine slices, and ClippedQuad cuts each against that
 * rectangle, so a partly filled nine-slice keeps its corners undistorted. A solid, unfilled
 * picture also reports its opaque area before its quads are added.
 */
#include "engine/ui/ImageMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/ui/DrawList.h"

namespace engine::ui {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// A local rectangle with its texture rectangle; clipped to `clip` with the uvs following.
void ClippedQuad(DrawList& dl, const Affine& m, TextureId tex, Rect r, Rect uv, const Rect& clip, Color c) {
    float x0 = std::max(r.x, clip.x), y0 = std::max(r.y, clip.y);
    float x1 = std::min(r.x + r.w, clip.x + clip.w), y1 = std::min(r.y + r.h, clip.y + clip.h);
    if (x1 <= x0 || y1 <= y0 || r.w <= 0 || r.h <= 0) return;
    // The uvs shrink in proportion to the cut: a quad 100 wide clipped to its right quarter starts
    // at u 0.75 and spans 0.25, for a uv of 0 to 1.
    Rect t{uv.x + (x0 - r.x) / r.w * uv.w, uv.y + (y0 - r.y) / r.h * uv.h, (x1 - x0) / r.w * uv.w,
           (y1 - y0) / r.h * uv.h};
    dl.AddQuad(tex, m, {x0, y0, x1 - x0, y1 - y0}, t, c);
}

// Follows the ray from c at angle a to the nearest side it heads for; from (50, 50) at angle 0 in
// a box 100 wide, t is 50 and the result (100, 50). Tiny components are ignored: cos of 90 degrees
// is not exactly 0 in floats, and from a centre on the left side it could give t = 0 and collapse
// the ray. The clamp removes rounding overshoot.
Vec2 RayToBox(Vec2 c, float a, float w, float h) {
    float dx = std::cos(a), dy = std::sin(a);
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (w - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -c.x / dx);
    if (dy > 1e-6f) t = std::min(t, (h - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -c.y / dy);
    if (t > 1e8f) t = 0;
    return {std::clamp(c.x + dx * t, 0.0f, w), std::clamp(c.y + dy * t, 0.0f, h)};
}

void Radial(DrawList& dl, const Affine& m, Vec2 size, const ImageDraw& d) {
    float w = size.x, h = size.y;
    Vec2 c;
    float start = 0, total = 0;  // degrees, y down: 0 right, 90 down
    switch (d.fill) {
        case FillMethod::Radial90: {
            total = 90;
            // Each start angle makes the clockwise quarter cover the box from its corner: origin 1
            // sits top-right and sweeps from 90 (down) to 180 (left).
            static constexpr float kStart[4] = {0, 90, 270, 180};
            int o = std::clamp(d.origin, 0, 3);
            c = {o == 1 || o == 3 ? w : 0.0f, o >= 2 ? h : 0.0f};
            start = kStart[o];
            break;
        }
        case FillMethod::Radial180: {
            total = 180;
            int o = std::clamp(d.origin, 0, 3);
            static constexpr float kStart[4] = {0, 180, 270, 90};
            const Vec2 kC[4] = {{w / 2, 0}, {w / 2, h}, {0, h / 2}, {w, h / 2}};
            c = kC[o];
            start = kStart[o];
            break;
        }
        default: {
            total = 360;
            int o = std::clamp(d.origin, 0, 3);
            static constexpr float kStart[4] = {270, 90, 180, 0};
            c = {w / 2, h / 2};
            start = kStart[o];
            break;
        }
    }
    float sweep = std::clamp(d.amount, 0.0f, 1.0f) * total;
    if (sweep <= 0) return;
    float a0 = start * kPi / 180, dir = 1;
    // Counter-clockwise begins at the far end and runs back, so Radial90 at origin 0 goes from 90
    // towards 0.
    if (!d.clockwise) {
        a0 = (start + total) * kPi / 180;
        dir = -1;
    }
    float sw = sweep * kPi / 180;
    // The fan is the centre, the first edge point, the corners passed in sweep order and the last
    // edge point. A square filled a quarter from the top gives centre, top middle, top-right
    // corner and right middle: two triangles.
    std::vector<Vec2> poly{c, RayToBox(c, a0, w, h)};
    struct Corner {
        float along;
        Vec2 p;
    };
    std::vector<Corner> corners;
    for (Vec2 k : {Vec2{0, 0}, Vec2{w, 0}, Vec2{w, h}, Vec2{0, h}}) {
        float dx = k.x - c.x, dy = k.y - c.y;
        // A corner that is the centre itself has no direction.
        if (dx * dx + dy * dy < 1e-4f) continue;
        float a = std::atan2(dy, dx);
        // Angle travelled from the start to this corner, with 8 pi added so that fmod sees a
        // positive number. From the top (270), a square's top-right corner at -45 gives -315 +
        // 1440 = 1125, which wraps to 45 degrees.
        float along = std::fmod(dir * (a - a0) + 8 * kPi, 2 * kPi);
        if (along > 1e-4f && along < sw - 1e-4f) corners.push_back({along, k});
    }
    std::sort(corners.begin(), corners.end(), [](const Corner& x, const Corner& y) { return x.along < y.along; });
    for (auto& k : corners) poly.push_back(k.p);
    poly.push_back(RayToBox(c, a0 + dir * sw, w, h));

    std::vector<Vertex> v;
    v.reserve((poly.size() - 2) * 3);
    auto vert = [&](Vec2 p) {
        Vec2 g = m.Apply(p);
        float u = d.uv.x + (w > 0 ? p.x / w : 0) * d.uv.w, vv = d.uv.y + (h > 0 ? p.y / h : 0) * d.uv.h;
        return Vertex{g.x, g.y, u, vv, d.color.r, d.color.g, d.color.b, d.color.a};
    };
    for (size_t i = 1; i + 1 < poly.size(); ++i) {
        v.push_back(vert(poly[0]));
        v.push_back(vert(poly[i]));
        v.push_back(vert(poly[i + 1]));
    }
    dl.AddTriangles(d.tex, v.data(), static_cast<int>(v.size()));
}
}  // namespace

void ImageMesh::Draw(DrawList& dl, const Affine& world, Vec2 size, const ImageDraw& d) {
    if (size.x <= 0 || size.y <= 0 || d.color.a <= 0) return;
    Affine m = world;
    // Mirrors x to size.x - x inside the box. The fill is laid out in the same local space, so it
    // is mirrored along with the picture.
    if (d.flipX) m = m * Affine::Translate(size.x, 0) * Affine::Scale(-1, 1);
    if (d.flipY) m = m * Affine::Translate(0, size.y) * Affine::Scale(1, -1);
    if (d.fill == FillMethod::Radial90 || d.fill == FillMethod::Radial180 || d.fill == FillMethod::Radial360) {
        Radial(dl, m, size, d);
        return;
    }
    Rect clip{0, 0, size.x, size.y};
    float a = std::clamp(d.amount, 0.0f, 1.0f);
    if (d.fill == FillMethod::Horizontal) {
        if (a <= 0) return;
        clip = d.origin == 1 ? Rect{size.x * (1 - a), 0, size.x * a, size.y} : Rect{0, 0, size.x * a, size.y};
    } else if (d.fill == FillMethod::Vertical) {
        if (a <= 0) return;
        clip = d.origin == 1 ? Rect{0, size.y * (1 - a), size.x, size.y * a} : Rect{0, 0, size.x, size.y * a};
    }
    // At its natural size the slices would line up with a plain quad, so one quad is enough.
    const bool sliced = d.grid && !(size.x == d.source.x && size.y == d.source.y);
    float xs[4] = {0, 0, size.x, size.x}, ys[4] = {0, 0, size.y, size.y};
    float sx[4] = {0, 0, d.source.x, d.source.x}, sy[4] = {0, 0, d.source.y, d.source.y};
    if (sliced) {
        // Nine-slice: corners keep their size (shrunk evenly when the box is smaller than them).
        const Rect& g = *d.grid;
        float l = g.x, t = g.y, r = g.w, b = g.h;
        // Insets of 20 and 20 in a box 30 wide are scaled by 0.75 to 15 each, which leaves an
        // empty middle column that the loop below skips.
        if (l + r > size.x && l + r > 0) {
            float k = size.x / (l + r);
            l *= k, r *= k;
        }
        if (t + b > size.y && t + b > 0) {
            float k = size.y / (t + b);
            t *= k, b *= k;
        }
        const float x4[4] = {0, l, size.x - r, size.x}, y4[4] = {0, t, size.y - b, size.y};
        // The source cuts use the unshrunk insets, so a squeezed corner still shows its whole
        // texture.
        const float s4x[4] = {0, g.x, d.source.x - g.w, d.source.x}, s4y[4] = {0, g.y, d.source.y - g.h, d.source.y};
        std::copy(x4, x4 + 4, xs), std::copy(y4, y4 + 4, ys), std::copy(s4x, s4x + 4, sx), std::copy(s4y, s4y + 4, sy);
    }
    // A partial fill or a translucent colour would let what lies beneath show through, so neither
    // may claim an opaque area.
    if (d.opaque && d.fill == FillMethod::None && d.color.a >= 0.999f && d.source.x > 0 && d.source.y > 0) {
        // Where the sprite's opaque part lands in the box: through the slices, or scaled.
        auto map = [](float p, const float (&src)[4], const float (&dst)[4]) {
            for (int i = 0; i < 3; ++i)
                if (p <= src[i + 1] || i == 2) {
                    const float span = src[i + 1] - src[i];
                    return span > 0 ? dst[i] + (p - src[i]) / span * (dst[i + 1] - dst[i]) : dst[i];
                }
            return p;
        };
        // A texel in from its edge, and a little more: filtering blends the edge texels with
        // their neighbours, so the pixels drawn there are not wholly opaque.
        const Rect o{d.opaque->x + 1, d.opaque->y + 1, d.opaque->w - 2, d.opaque->h - 2};
        const float x0 = map(o.x, sx, xs), x1 = map(o.x + o.w, sx, xs);
        const float y0 = map(o.y, sy, ys), y1 = map(o.y + o.h, sy, ys);
        // An opaque part two texels wide or less is used up by the inset and reports nothing.
        if (x1 > x0 && y1 > y0) dl.Opaque(m, {x0, y0, x1 - x0, y1 - y0}, 2);
    }
    if (!sliced) {
        ClippedQuad(dl, m, d.tex, {0, 0, size.x, size.y}, d.uv, clip, d.color);
        return;
    }
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            Rect dst{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            if (dst.w <= 0 || dst.h <= 0) continue;
            Rect uv{d.uv.x + sx[i] / d.source.x * d.uv.w, d.uv.y + sy[j] / d.source.y * d.uv.h,
                    (sx[i + 1] - sx[i]) / d.source.x * d.uv.w, (sy[j + 1] - sy[j]) / d.source.y * d.uv.h};
            ClippedQuad(dl, m, d.tex, dst, uv, clip, d.color);
        }
}

}  // namespace engine::ui
