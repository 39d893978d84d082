/*
 * Collects textured quads and triangles into batches and tracks viewport, projection, colour
 * matrix and clip, leaving the GPU work to subclasses. Draw calls drop shapes out of view, cut
 * upright quads around the rectangles in occluders_, and append the rest to batch_. A batch has
 * one texture and one state: a new texture, a full batch or a state change calls Flush first, and
 * the setters then store the value and call ApplyState. In dry mode Flush hashes the batch and its
 * state into hash_ instead of submitting it. Colour matrix arithmetic and a renderer that only
 * records texture sizes are here too.
 */
#include "engine/render/Renderer.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace engine {
namespace {
Renderer* g_main = nullptr;
// 24576 vertices, a multiple of both 6 and 3, so a batch fills up without splitting a quad or a
// triangle.
constexpr size_t kMaxBatchVertices = 6 * 4096;
}  // namespace

// The product applies o first and this matrix second, so the order of the operands matters.
ColorMatrix ColorMatrix::operator*(const ColorMatrix& o) const {
    // Treat both as 5x5 with the implicit last row (0 0 0 0 1).
    ColorMatrix out;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += m[r * 5 + k] * o.m[k * 5 + c];
            // The implicit last row adds this matrix's own offset once. If this one scales by 2
            // and adds 0.1, and o adds 0.2, the result adds 2 * 0.2 + 0.1 = 0.5.
            if (c == 4) v += m[r * 5 + 4];
            out.m[r * 5 + c] = v;
        }
    }
    return out;
}

ColorMatrix ColorMatrix::Brightness(float v) {
    ColorMatrix c;
    // The three offsets are those of red, green and blue; alpha's, at index 19, is left alone.
    c.m[4] = c.m[9] = c.m[14] = v;
    return c;
}

ColorMatrix ColorMatrix::Contrast(float v) {
    float s = v + 1.0f;
    // The offset keeps 128/255 fixed while other values move away from it or towards it. With v =
    // 1, s is 2 and o about -0.502, so 0.75 becomes about 0.998; with v = -1 every colour turns
    // into that mid grey.
    float o = 128.0f / 255.0f * (1.0f - s);
    ColorMatrix c;
    c.m[0] = c.m[6] = c.m[12] = s;
    c.m[4] = c.m[9] = c.m[14] = o;
    return c;
}

ColorMatrix ColorMatrix::Saturation(float v) {
    float s = v + 1.0f;
    // The weights add up to 1, so greys keep their value at any v. At v = 0 the weights vanish and
    // the matrix is the identity; at -1 all three rows are equal, which gives grey.
    float ir = (1 - s) * 0.3086f, ig = (1 - s) * 0.6094f, ib = (1 - s) * 0.0820f;
    ColorMatrix c;
    c.m = {ir + s, ig,     ib,     0, 0,  //
           ir,     ig + s, ib,     0, 0,  //
           ir,     ig,     ib + s, 0, 0,  //
           0,      0,      0,      1, 0};
    return c;
}

ColorMatrix ColorMatrix::Hue(float v) {
    // v counts half turns: 1 is 180 degrees, and 0 gives the identity. Each colour row sums to 1
    // at every angle, so greys do not shift.
    float a = v * std::numbers::pi_v<float>;
    float cs = std::cos(a), sn = std::sin(a);
    const float lr = 0.213f, lg = 0.715f, lb = 0.072f;
    ColorMatrix c;
    c.m = {lr + cs * (1 - lr) + sn * (-lr), lg + cs * (-lg) + sn * (-lg), lb + cs * (-lb) + sn * (1 - lb), 0, 0,
           lr + cs * (-lr) + sn * 0.143f,   lg + cs * (1 - lg) + sn * 0.140f, lb + cs * (-lb) + sn * -0.283f, 0, 0,
           lr + cs * (-lr) + sn * (-(1 - lr)), lg + cs * (-lg) + sn * lg, lb + cs * (1 - lb) + sn * lb, 0, 0,
           0, 0, 0, 1, 0};
    return c;
}

ColorMatrix ColorMatrix::Grayscale() { return Saturation(-1.0f); }

// Replaces every piece that h overlaps with up to four rectangles around it. If the pieces did not
// overlap before, they do not afterwards, so drawing them blends no pixel twice.
void SubtractRect(std::vector<Rect>& pieces, const Rect& h) {
    // The count is fixed up front: pieces added in the loop already lie outside h and need no
    // second look.
    const size_t n = pieces.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy, because push_back below may move the vector's storage.
        const Rect q = pieces[i];
        const float qx1 = q.x + q.w, qy1 = q.y + q.h, hx1 = h.x + h.w, hy1 = h.y + h.h;
        if (h.x >= qx1 || hx1 <= q.x || h.y >= qy1 || hy1 <= q.y) continue;  // apart: kept whole
        pieces[i].w = -1;                                                   // cut: replaced
        const float y0 = std::max(q.y, h.y), y1 = std::min(qy1, hy1);
        // The strips above and below take the full width, and the side strips only the height
        // between them. Cutting a 2x2 hole at (4, 4) from a 10x10 square leaves two 10x4 and two
        // 4x2 pieces, area 96.
        if (h.y > q.y) pieces.push_back({q.x, q.y, q.w, h.y - q.y});
        if (hy1 < qy1) pieces.push_back({q.x, hy1, q.w, qy1 - hy1});
        if (h.x > q.x) pieces.push_back({q.x, y0, h.x - q.x, y1 - y0});
        if (hx1 < qx1) pieces.push_back({hx1, y0, qx1 - hx1, y1 - y0});
    }
    std::erase_if(pieces, [](const Rect& r) { return r.w <= 0 || r.h <= 0; });
}

// Accepts only quads that QuadPiece can cut exactly: axis-aligned, with u varying only across and
// v only down. The comparisons are exact, so a slight rotation is enough to refuse.
bool UprightQuad(const Vertex& tl, const Vertex& tr, const Vertex& br, const Vertex& bl, Rect& box) {
    if (tl.y != tr.y || bl.y != br.y || tl.x != bl.x || tr.x != br.x) return false;
    if (tl.v != tr.v || bl.v != br.v || tl.u != bl.u || tr.u != br.u) return false;
    // One colour across, or a gradient down (a shaded box).
    auto same = [](const Vertex& a, const Vertex& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    // Colour may differ between top and bottom but not between left and right, since QuadPiece
    // blends it by y alone.
    if (!same(tl, tr) || !same(bl, br)) return false;
    box = {std::min(tl.x, tr.x), std::min(tl.y, bl.y), std::abs(tr.x - tl.x), std::abs(bl.y - tl.y)};
    // Refusing an empty box also keeps QuadPiece from dividing by zero.
    return box.w > 0 && box.h > 0;
}

// Works out texture coordinates and colour for p by linear interpolation over the whole quad. If x
// runs from 0 to 10 and u from 0 to 1, a piece starting at x = 4 starts at u = 0.4.
void QuadPiece(const Vertex& tl, const Vertex& tr, const Vertex& bl, const Rect& p, Vertex out[6]) {
    auto u = [&](float x) { return tl.u + (x - tl.x) / (tr.x - tl.x) * (tr.u - tl.u); };
    auto v = [&](float y) { return tl.v + (y - tl.y) / (bl.y - tl.y) * (bl.v - tl.v); };
    auto at = [&](float x, float y) {
        const float k = (y - tl.y) / (bl.y - tl.y);
        return Vertex{x, y, u(x), v(y), tl.r + k * (bl.r - tl.r), tl.g + k * (bl.g - tl.g), tl.b + k * (bl.b - tl.b),
                      tl.a + k * (bl.a - tl.a)};
    };
    const Vertex a = at(p.x, p.y), b = at(p.x + p.w, p.y), c = at(p.x + p.w, p.y + p.h), d = at(p.x, p.y + p.h);
    out[0] = a, out[1] = b, out[2] = c, out[3] = a, out[4] = c, out[5] = d;
}

// Expresses a rectangle as fractions of the projection, measured from left and top: between 0 and
// 800, x = 200 with w = 400 becomes 0.25 and 0.5. The min and abs keep sizes positive under a
// flipped projection.
Rect Renderer::ToShare(const Rect& r) const {
    const float x0 = (r.x - left_) / (right_ - left_), x1 = (r.x + r.w - left_) / (right_ - left_);
    const float y0 = (r.y - top_) / (bottom_ - top_), y1 = (r.y + r.h - top_) / (bottom_ - top_);
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

// The reverse of ToShare, under the current projection. DrawQuad uses it to bring occluders into
// the coordinates of the quad being drawn.
Rect Renderer::FromShare(const Rect& s) const {
    const float x0 = left_ + s.x * (right_ - left_), x1 = left_ + (s.x + s.w) * (right_ - left_);
    const float y0 = top_ + s.y * (bottom_ - top_), y1 = top_ + (s.y + s.h) * (bottom_ - top_);
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

TextureInfo Renderer::Info(TextureId id) const {
    if (id == 0 || id > textures_.size()) return {};
    return textures_[id - 1].info;
}

TextureId Renderer::Allocate(int w, int h, uint32_t handle) {
    // Freed slots are used before the table grows. An id is its index plus one, which leaves 0 to
    // mean no texture.
    if (!freeIds_.empty()) {
        TextureId id = freeIds_.back();
        freeIds_.pop_back();
        textures_[id - 1] = {{w, h}, handle};
        return id;
    }
    textures_.push_back({{w, h}, handle});
    return static_cast<TextureId>(textures_.size());
}

TextureId Renderer::CreateTarget(int w, int h) { return CreateTexture(w, h, nullptr, true); }

void Renderer::BeginTarget(TextureId target, Color clear) {
    // Targets do not nest: a second call before EndTarget is ignored.
    if (target == 0 || target_ != 0) return;
    // What is batched so far belongs to the window, so it goes out before the binding changes.
    Flush();
    target_ = target;
    // Only the viewport's origin is saved and moved to 0; its width and height carry over into the
    // target.
    savedViewX_ = viewX_;
    savedViewY_ = viewY_;
    viewX_ = viewY_ = 0;
    if (dry_) {
        HashIn(&target, sizeof target);
        HashIn(&clear, sizeof clear);
    } else {
        BindTarget(target, &clear);
    }
    ApplyState();
}

void Renderer::EndTarget() {
    if (target_ == 0) return;
    // Must come before the window is bound again, or the target's last batch would land there.
    Flush();
    target_ = 0;
    viewX_ = savedViewX_;
    viewY_ = savedViewY_;
    if (!dry_) BindTarget(0, nullptr);
    ApplyState();
}

void Renderer::HashIn(const void* data, size_t n) {
    // FNV-1a: quick, and a changed frame that hashes like the last one is vanishingly rare.
    const auto* p = static_cast<const uint8_t*>(data);
    size_t i = 0;
    // Mixes in eight bytes per step and the remainder singly, so 12 bytes take one word and four
    // single steps. The same data passed in different portions can therefore hash differently.
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        // memcpy reads the word without needing aligned data.
        std::memcpy(&w, p + i, 8);
        hash_ = (hash_ ^ w) * 1099511628211ull;
    }
    for (; i < n; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
}

void Renderer::BeginFrame(int windowW, int windowH, Color clear) {
    windowW_ = windowW;
    windowH_ = windowH;
    hash_ = 14695981039346656037ull;
    if (dry_) {
        const int size[2] = {windowW, windowH};
        // Size and clear colour go into the hash because a change in either alters the frame even
        // when the draws are equal.
        HashIn(size, sizeof size);
        HashIn(&clear, sizeof clear);
    }
    drawCalls_ = 0;
    covered_ = 0;
    // Anything left unflushed from before is dropped, not drawn. With the batch empty, clip and
    // matrix can be reset without a Flush.
    batch_.clear();
    clip_.reset();
    matrix_ = {};
    if (!dry_) Clear(clear, windowW, windowH);
}

void Renderer::EndFrame() {
    // Flushing first lets the last batch count in drawCalls_. The totals are then copied, as
    // BeginFrame zeroes the running ones.
    Flush();
    lastFrameCalls_ = drawCalls_;
    lastFrameCovered_ = covered_;
    if (!dry_) Present();
}

void Renderer::SetViewport(int x, int y, int w, int h) {
    Flush();
    viewX_ = x;
    viewY_ = y;
    viewW_ = w;
    viewH_ = h;
    ApplyState();
}

void Renderer::SetProjection(float left, float right, float bottom, float top) {
    // Setting an unchanged projection returns early so that it does not split the batch; the
    // colour matrix and clip setters do the same.
    if (left == left_ && right == right_ && bottom == bottom_ && top == top_) return;
    Flush();
    projected_ = true;
    left_ = left;
    right_ = right;
    bottom_ = bottom;
    top_ = top;
    ApplyState();
}

void Renderer::SetColorMatrix(const ColorMatrix& m) {
    if (m == matrix_) return;
    Flush();
    matrix_ = m;
    ApplyState();
}

void Renderer::SetClip(std::optional<Rect> clip) {
    if (clip == clip_) return;
    Flush();
    clip_ = clip;
    ApplyState();
}

// Tests a bounding box, so a rotated shape may pass although none of it shows. Boxes that merely
// touch the edge count as outside.
bool Renderer::Visible(float x0, float y0, float x1, float y1) const {
    if (!projected_) return true;  // no projection given yet: nothing to measure against
    // The projection's box, narrowed by the clip: what lies wholly outside is never seen.
    float vx0 = std::min(left_, right_), vx1 = std::max(left_, right_);
    float vy0 = std::min(bottom_, top_), vy1 = std::max(bottom_, top_);
    if (clip_) {
        vx0 = std::max(vx0, clip_->x), vx1 = std::min(vx1, clip_->x + clip_->w);
        vy0 = std::max(vy0, clip_->y), vy1 = std::min(vy1, clip_->y + clip_->h);
    }
    return x1 > vx0 && x0 < vx1 && y1 > vy0 && y0 < vy1;
}

void Renderer::DrawQuad(TextureId tex, const std::array<Vec2, 4>& p, const std::array<Vec2, 4>& uv,
                        Color t) {
    if (!Visible(std::min({p[0].x, p[1].x, p[2].x, p[3].x}), std::min({p[0].y, p[1].y, p[2].y, p[3].y}),
                 std::max({p[0].x, p[1].x, p[2].x, p[3].x}), std::max({p[0].y, p[1].y, p[2].y, p[3].y})))
        return;
    // Corners are expected as top left, top right, bottom right, bottom left, with uv in the same
    // order.
    auto v = [&](int i) { return Vertex{p[i].x, p[i].y, uv[i].x, uv[i].y, t.r, t.g, t.b, t.a}; };
    const Vertex tl = v(0), tr = v(1), br = v(2), bl = v(3);
    Rect box;
    // Occluders are held as shares of the projection, so they mean nothing before one is set.
    // Quads that are not upright are drawn whole.
    if (!occluders_.empty() && projected_ && UprightQuad(tl, tr, br, bl, box)) {
        // Only what no opaque rectangle in front hides.
        pieces_.assign(1, box);
        for (const Rect& o : occluders_) SubtractRect(pieces_, FromShare(o));
        // A single piece equal to the box means nothing was hidden, and the original corners are
        // used below. If no pieces are left the loop draws nothing.
        if (pieces_.size() != 1 || !(pieces_[0] == box)) {
            Vertex q[6];
            for (const Rect& piece : pieces_) {
                QuadPiece(tl, tr, bl, piece, q);
                PutQuad(tex, q);
            }
            return;
        }
    }
    const Vertex q[6] = {tl, tr, br, tl, br, bl};
    PutQuad(tex, q);
}

void Renderer::PutQuad(TextureId tex, const Vertex (&q)[6]) {
    if (tex != batchTex_ || batch_.size() + 6 > kMaxBatchVertices) {
        Flush();
        batchTex_ = tex;
    }
    // An index, not a pointer, because the insert may move the batch's storage.
    const size_t from = batch_.size();
    batch_.insert(batch_.end(), q, q + 6);
    Count(batch_.data() + from, 6);
}

void Renderer::Count(const Vertex* v, int count) {
    // Each triangle's area in window pixels, the share of its bounding box that is in view
    // (the projection's box and the clip) only.
    const double sx = viewW_ / std::max(1e-6, static_cast<double>(std::abs(right_ - left_)));
    // The lower bound of 1e-6 avoids dividing by zero when a projection has no extent.
    const double sy = viewH_ / std::max(1e-6, static_cast<double>(std::abs(top_ - bottom_)));
    float vx0 = std::min(left_, right_), vx1 = std::max(left_, right_);
    float vy0 = std::min(bottom_, top_), vy1 = std::max(bottom_, top_);
    if (clip_) {
        vx0 = std::max(vx0, clip_->x), vx1 = std::min(vx1, clip_->x + clip_->w);
        vy0 = std::max(vy0, clip_->y), vy1 = std::min(vy1, clip_->y + clip_->h);
    }
    for (int i = 0; i + 2 < count; i += 3) {
        const Vertex &a = v[i], &b = v[i + 1], &c = v[i + 2];
        // Half the cross product of two edges is the triangle's area, whichever way it winds.
        double area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
        if (area <= 0) continue;
        const float x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
        const float y0 = std::min({a.y, b.y, c.y}), y1 = std::max({a.y, b.y, c.y});
        const double box = static_cast<double>(x1 - x0) * (y1 - y0);
        const double iw = std::min(x1, vx1) - std::max(x0, vx0), ih = std::min(y1, vy1) - std::max(y0, vy0);
        // An estimate: the area shrinks by the visible share of the bounding box. A triangle of
        // area 5000 whose box is half in view counts as 2500, wherever its own surface lies.
        area *= iw <= 0 || ih <= 0 ? 0.0 : std::min(1.0, iw * ih / std::max(1e-9, box));
        covered_ += area * sx * sy;
    }
}

void Renderer::DrawRect(TextureId tex, const Affine& m, Rect r, Rect uv, Color tint) {
    // The corners go through the transform in the same order as the uv corners below, so each
    // keeps its texture point. A rotating transform makes DrawQuad skip the occluder cutting.
    std::array<Vec2, 4> p{m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}),
                          m.Apply({r.x + r.w, r.y + r.h}), m.Apply({r.x, r.y + r.h})};
    std::array<Vec2, 4> t{Vec2{uv.x, uv.y}, Vec2{uv.x + uv.w, uv.y}, Vec2{uv.x + uv.w, uv.y + uv.h},
                          Vec2{uv.x, uv.y + uv.h}};
    DrawQuad(tex, p, t, tint);
}

void Renderer::DrawTriangles(TextureId tex, const Vertex* v, int count, Color tint) {
    if (count <= 0) return;
    // Triangle by triangle, so that the part of a long run out of view is left out.
    for (int i = 0; i + 2 < count; i += 3) {
        const Vertex &a = v[i], &b = v[i + 1], &c = v[i + 2];
        if (!Visible(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
                     std::max({a.y, b.y, c.y})))
            continue;
        // Checked per triangle, so a long run may spread over several batches, but only between
        // whole triangles.
        if (tex != batchTex_ || batch_.size() + 3 > kMaxBatchVertices) {
            Flush();
            batchTex_ = tex;
        }
        for (int k = 0; k < 3; ++k) {
            // Tinted on a copy; the caller's vertices stay as they were.
            Vertex x = v[i + k];
            x.r *= tint.r;
            x.g *= tint.g;
            x.b *= tint.b;
            x.a *= tint.a;
            batch_.push_back(x);
        }
        // Count reads positions only, so the untinted source gives the same result.
        Count(v + i, 3);
    }
}

void Renderer::Flush() {
    // An empty batch costs nothing and is not counted as a draw call, so callers may flush freely.
    if (batch_.empty()) return;
    if (dry_) {
        // State is hashed together with the vertices it applies to, so a state change that nothing
        // is drawn under does not alter the frame's hash.
        const int view[4] = {viewX_, viewY_, viewW_, viewH_};
        const float proj[4] = {left_, right_, bottom_, top_};
        HashIn(view, sizeof view);
        HashIn(proj, sizeof proj);
        HashIn(matrix_.m.data(), sizeof(float) * matrix_.m.size());
        if (clip_) HashIn(&*clip_, sizeof(Rect));
        HashIn(&batchTex_, sizeof batchTex_);
        HashIn(batch_.data(), batch_.size() * sizeof(Vertex));
    } else {
        SubmitBatch(batchTex_, batch_);
    }
    // Counted in dry mode too, so both modes report the same number of calls for the same drawing.
    ++drawCalls_;
    batch_.clear();
}

// The pixels are ignored and the handle is 0; only the size is kept, so Info still answers as
// usual.
TextureId NullRenderer::CreateTexture(int w, int h, const uint8_t*, bool) { return Allocate(w, h, 0); }

void NullRenderer::UpdateTexture(TextureId id, int w, int h, const uint8_t*) {
    if (id == 0 || id > textures_.size()) return;
    textures_[id - 1].info = {w, h};
}

void NullRenderer::DestroyTexture(TextureId id) {
    if (id == 0 || id > textures_.size()) return;
    textures_[id - 1] = {};
    freeIds_.push_back(id);
}

Renderer* MainRenderer() { return g_main; }
// Stores the pointer without taking ownership: nothing here deletes it, so it must be reset before
// the renderer goes away.
void SetMainRenderer(Renderer* r) { g_main = r; }

}  // namespace engine
