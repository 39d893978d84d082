/*
 * Turns a shape into triangles for the DrawList. Outline produces the border points at a given
 * inset; Draw calls it for the fill and then for the two edges of the stroke, and gathers both in
 * verts_ so that one call sends them, the stroke over the fill. The point and vertex buffers are
 * members that are cleared and refilled, which saves allocating on each draw.
 */
#include "engine/ui/GGraph.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/DrawList.h"
#include "engine/ui/UIJson.h"

namespace engine::ui {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

// Unlike SetFill, also reports the change to the colour gear.
void GGraph::SetColor(Color c) {
    fill_ = c;
    GearPropertyChanged(GearKind::Color);
}

namespace {
// A segment count from a size, clamped while still a float: a huge, infinite or NaN size has
// no int to become.
int Segments(float v, int lo, int hi) {
    // Both tests are negated because NaN fails every comparison: it takes this first return, where
    // v <= lo would let it through to the cast.
    if (!(v > static_cast<float>(lo))) return lo;
    if (!(v < static_cast<float>(hi))) return hi;
    return static_cast<int>(v);
}
}  // namespace

// The shape's outline, inset by `inset`, clockwise from the top-left.
void GGraph::Outline(float inset, std::vector<Vec2>& out) const {
    out.clear();
    float w = Width() - 2 * inset, h = Height() - 2 * inset;
    // An inset that uses up the shape, such as 5 on a width of 10, leaves the outline empty, so
    // Draw checks the point count.
    if (w <= 0 || h <= 0) return;
    float x0 = inset, y0 = inset;
    if (shape_ == ShapeType::Ellipse) {
        float rx = w / 2, ry = h / 2;
        const int n = Segments(std::max(rx, ry) / 2, 16, 64);
        for (int i = 0; i < n; ++i) {
            float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
            out.push_back({x0 + rx + rx * std::cos(a), y0 + ry + ry * std::sin(a)});
        }
        return;
    }
    // The radius shrinks by the inset, so inner and outer corners share a centre: radius 8 with
    // inset 2 gives 6. The cap at half the shorter side keeps arcs from overlapping.
    float r = shape_ == ShapeType::RoundRect ? std::clamp(radius_ - inset, 0.0f, std::min(w, h) / 2) : 0.0f;
    if (shape_ == ShapeType::Rect || radius_ <= 0.5f) {
        out = {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}};
        return;
    }
    // The segment count follows the outer radius, so inner and outer outlines pair up.
    const int seg = Segments(radius_ / 2, 3, 12);
    const Vec2 centres[4] = {{x0 + w - r, y0 + r}, {x0 + w - r, y0 + h - r}, {x0 + r, y0 + h - r}, {x0 + r, y0 + r}};
    for (int c = 0; c < 4; ++c) {
        // The first arc starts at -90 degrees, the top of the top-right corner; with y growing
        // downwards, rising angles go clockwise. Each arc keeps both its ends, and the straight
        // sides join one arc to the next: radius 8 has 4 segments, so 4 * 5 = 20 points.
        float start = -kPi / 2 + static_cast<float>(c) * kPi / 2;
        for (int i = 0; i <= seg; ++i) {
            float a = start + (kPi / 2) * static_cast<float>(i) / static_cast<float>(seg);
            out.push_back({centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)});
        }
    }
}

void GGraph::Draw(DrawList& dl, const Affine& world, float alpha) {
    // At least 1, so a shape without height does not divide by zero in colourAt.
    float h = std::max(1.0f, Height());
    auto colourAt = [&](float y) {
        Color c = gradient_ ? Lerp(fill_, *gradient_, std::clamp(y / h, 0.0f, 1.0f)) : fill_;
        c.a *= alpha;
        return c;
    };
    auto vert = [&](Vec2 p, Color c) {
        Vec2 g = world.Apply(p);
        return Vertex{g.x, g.y, 0.5f, 0.5f, c.r, c.g, c.b, c.a};
    };
    verts_.clear();
    float stroke = std::max(0.0f, lineWidth_);
    bool filled = fill_.a > 0 || (gradient_ && gradient_->a > 0);
    // A solid box hides what was drawn before it (inside a see-through outline).
    if (shape_ == ShapeType::Rect && alpha >= 0.999f && fill_.a >= 0.999f && (!gradient_ || gradient_->a >= 0.999f))
        dl.Opaque(world, {0, 0, Width(), Height()}, stroke > 0 && lineColor_.a * alpha < 0.999f ? stroke : 0);
    if (filled) {
        // The fill ends under the middle of the stroke: a stroke of 4 insets it by 2, so no gap
        // shows between them.
        Outline(stroke > 0 ? stroke * 0.5f : 0, outer_);
        if (outer_.size() == 4 && shape_ == ShapeType::Rect) {
            // A plain box as one quad (its shading runs top to bottom, so two triangles draw it
            // as the fan would), which what covers it later can cut.
            const Vertex q[4] = {vert(outer_[0], colourAt(outer_[0].y)), vert(outer_[1], colourAt(outer_[1].y)),
                                 vert(outer_[2], colourAt(outer_[2].y)), vert(outer_[3], colourAt(outer_[3].y))};
            for (int k : {0, 1, 2, 0, 2, 3}) verts_.push_back(q[k]);
        } else if (outer_.size() >= 3) {
            // A fan around the centre works because these outlines are convex.
            Vec2 centre{Width() / 2, Height() / 2};
            for (size_t i = 0; i < outer_.size(); ++i) {
                const Vec2& a = outer_[i];
                const Vec2& b = outer_[(i + 1) % outer_.size()];
                verts_.push_back(vert(centre, colourAt(centre.y)));
                verts_.push_back(vert(a, colourAt(a.y)));
                verts_.push_back(vert(b, colourAt(b.y)));
            }
        }
    }
    if (stroke > 0 && lineColor_.a > 0) {
        Outline(0, outer_);
        Outline(stroke, inner_);
        Color lc = lineColor_;
        lc.a *= alpha;
        if (outer_.size() == inner_.size() && outer_.size() >= 3) {
            for (size_t i = 0; i < outer_.size(); ++i) {
                size_t j = (i + 1) % outer_.size();
                verts_.push_back(vert(outer_[i], lc));
                verts_.push_back(vert(outer_[j], lc));
                verts_.push_back(vert(inner_[j], lc));
                verts_.push_back(vert(outer_[i], lc));
                verts_.push_back(vert(inner_[j], lc));
                verts_.push_back(vert(inner_[i], lc));
            }
        }
    }
    dl.AddTriangles(0, verts_.data(), static_cast<int>(verts_.size()));
}

bool GGraph::HitLocal(Vec2 l) const {
    if (shape_ != ShapeType::Ellipse) return GObject::HitLocal(l);
    float rx = Width() / 2, ry = Height() / 2;
    if (rx <= 0 || ry <= 0) return false;
    // Scales the ellipse to a unit circle: in a 100 by 50 box, (10, 5) gives -0.8 and -0.8, whose
    // squares sum to 1.28, a miss.
    float dx = (l.x - rx) / rx, dy = (l.y - ry) / ry;
    return dx * dx + dy * dy <= 1;
}

void GGraph::Setup(const Json& e, const BuildContext& ctx) {
    GObject::Setup(e, ctx);
    std::string s = js::Str(e, "shape", "rect");
    // A missing or unknown shape means a rectangle, while the other values keep their current
    // setting when absent.
    shape_ = s == "roundRect" ? ShapeType::RoundRect : s == "ellipse" ? ShapeType::Ellipse : ShapeType::Rect;
    fill_ = js::Col(e, "fill", fill_);
    if (const Json* g = js::Get(e, "gradient"); g && g->is_string()) gradient_ = js::ParseColor(g->get<std::string>());
    lineWidth_ = js::Num(e, "lineWidth", lineWidth_);
    lineColor_ = js::Col(e, "lineColor", lineColor_);
    radius_ = js::Num(e, "radius", radius_);
}

}  // namespace engine::ui
