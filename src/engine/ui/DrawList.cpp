/*
 * Records a frame's triangles and callbacks as commands, then draws them with few state changes.
 * Between Begin and End, each command keeps indices into the frame's matrices and clips, so state
 * compares as plain integers. End cuts away what opaque boxes hide, gathers commands of equal
 * state into batches without changing the visible order, and submits them. When a backdrop is
 * marked, the commands before it are drawn into a texture that is reused while its hash stays the
 * same, and the rest go on top.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/ui/GlyphAtlas.h"

namespace engine::ui {
namespace {
// How many of the latest batches End searches for one a command can join; it bounds the search per
// command in a long frame.
constexpr int kLookBack = 64;

// Strict comparisons: boxes that only share an edge do not overlap, so neighbouring tiles do not
// block each other's batching.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
Rect Union(const Rect& a, const Rect& b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
bool Inside(const Rect& in, const Rect& out) {
    return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w && in.y + in.h <= out.y + out.h;
}
// Boxes that do not meet give a width or height of 0, never a negative one.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

// Resets the recording but not the backdrop's texture and hash, which live across frames. Matrix 0
// is the identity and clip -1 means no clip; they form the bottom of the two stacks, so back() is
// valid from here on.
void DrawList::Begin(Renderer& r, Rect screen) {
    r_ = &r;
    screen_ = screen;
    covered_ = false;
    split_ = false;
    backdropCmd_ = -1;
    occluders_.clear();
    verts_.clear();
    cmds_.clear();
    matrices_.clear();
    matrices_.push_back(ColorMatrix::Identity());
    matrixStack_.assign(1, 0);
    clips_.clear();
    clipStack_.assign(1, -1);
    callbacks_.clear();
}

// A nested clip can only narrow the current one: 50..150 pushed inside 0..100 gives 50..100.
// Rectangles are appended and stay after the pop, because recorded commands refer to them by
// index.
void DrawList::PushClip(Rect r) {
    int cur = clipStack_.back();
    if (cur >= 0) r = Intersect(r, clips_[static_cast<size_t>(cur)]);
    clips_.push_back(r);
    clipStack_.push_back(static_cast<int>(clips_.size()) - 1);
}

void DrawList::PopClip() {
    // The bottom entry stays, so one pop too many does no harm.
    if (clipStack_.size() > 1) clipStack_.pop_back();
}

std::optional<Rect> DrawList::CurrentClip() const {
    int cur = clipStack_.back();
    if (cur < 0) return std::nullopt;
    return clips_[static_cast<size_t>(cur)];
}

// Equal matrices share one index. Commands under separately pushed but equal matrices therefore
// still compare as the same state and can be batched.
int DrawList::MatrixIndex(const ColorMatrix& m) {
    for (size_t i = 0; i < matrices_.size(); ++i)
        if (matrices_[i] == m) return static_cast<int>(i);
    matrices_.push_back(m);
    return static_cast<int>(matrices_.size()) - 1;
}

void DrawList::PushColorMatrix(const ColorMatrix& m) {
    ColorMatrix cur = matrices_[static_cast<size_t>(matrixStack_.back())];
    // The new matrix works on the colour first and the enclosing ones after it.
    matrixStack_.push_back(MatrixIndex(cur * m));
}

void DrawList::PopColorMatrix() {
    if (matrixStack_.size() > 1) matrixStack_.pop_back();
}

// Makes room for count vertices, in the last command when its state matches and in a new one
// otherwise; split_ forces a new one once. The caller fills the vertices and then calls Close,
// which brings the command's count and bounds up to date. The pointer holds only until the
// vertices grow again.
Vertex* DrawList::Grow(TextureId tex, int count) {
    int matrix = matrixStack_.back(), clip = clipStack_.back();
    uint32_t first = static_cast<uint32_t>(verts_.size());
    if (split_ || cmds_.empty() || cmds_.back().callback >= 0 || cmds_.back().tex != tex ||
        cmds_.back().matrix != matrix || cmds_.back().clip != clip) {
        Cmd c;
        c.tex = tex;
        c.matrix = matrix;
        c.clip = clip;
        c.first = first;
        // A negative width marks bounds not yet set, so Close takes the first box as it is instead
        // of joining it with a point at the origin.
        c.bounds = {0, 0, -1, -1};
        cmds_.push_back(c);
        split_ = false;
    }
    verts_.resize(verts_.size() + static_cast<size_t>(count));
    return verts_.data() + first;
}

// Reads verts_[from] straight away, so at least one vertex must have been added since from.
void DrawList::Close(Cmd& c, uint32_t from) {
    float x0 = verts_[from].x, x1 = x0, y0 = verts_[from].y, y1 = y0;
    for (size_t i = from; i < verts_.size(); ++i) {
        x0 = std::min(x0, verts_[i].x);
        x1 = std::max(x1, verts_[i].x);
        y0 = std::min(y0, verts_[i].y);
        y1 = std::max(y1, verts_[i].y);
    }
    Rect b{x0, y0, x1 - x0, y1 - y0};
    c.bounds = c.bounds.w < 0 ? b : Union(c.bounds, b);
    c.count = static_cast<uint32_t>(verts_.size()) - c.first;
}

void DrawList::AddQuad(TextureId tex, const Vec2 (&p)[4], const Vec2 (&uv)[4], Color c) {
    uint32_t from = static_cast<uint32_t>(verts_.size());
    Vertex* v = Grow(tex, 6);
    // Two triangles that share the diagonal from corner 0 to corner 2. Occlude recognises quads by
    // this order, so the two must change together.
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) {
        int k = kOrder[i];
        v[i] = {p[k].x, p[k].y, uv[k].x, uv[k].y, c.r, c.g, c.b, c.a};
    }
    Close(cmds_.back(), from);
}

void DrawList::AddQuad(TextureId tex, const Affine& m, Rect r, Rect uv, Color c) {
    Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x + r.w, r.y + r.h}),
                 m.Apply({r.x, r.y + r.h})};
    Vec2 t[4] = {{uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
    AddQuad(tex, p, t, c);
}

void DrawList::AddTriangles(TextureId tex, const Vertex* src, int count) {
    if (count <= 0) return;
    uint32_t from = static_cast<uint32_t>(verts_.size());
    Vertex* v = Grow(tex, count);
    std::copy(src, src + count, v);
    Close(cmds_.back(), from);
}

void DrawList::AddCallback(std::function<void(Renderer&)> fn) {
    if (!fn) return;
    Cmd c;
    c.matrix = matrixStack_.back();
    c.clip = clipStack_.back();
    c.callback = static_cast<int>(callbacks_.size());
    c.first = static_cast<uint32_t>(verts_.size());
    // What a callback draws is unknown here, so it counts as covering the whole screen. End also
    // lets no later command join a batch from before it.
    c.bounds = screen_;
    callbacks_.push_back(std::move(fn));
    cmds_.push_back(c);
}

// Notes that a box is drawn fully opaque, so that what was recorded beneath it can be dropped or
// cut. Boxes that are turned, or drawn under a matrix that changes alpha, are ignored, which costs
// only drawing time.
void DrawList::Opaque(const Affine& m, Rect r, float inset) {
    const Vec2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.w, r.y}), c = m.Apply({r.x + r.w, r.y + r.h});
    constexpr float e = 0.01f;
    if (std::abs(a.y - b.y) > e || std::abs(b.x - c.x) > e) return;  // turned: not an upright box
    Rect box{std::min(a.x, b.x), std::min(a.y, c.y), std::abs(b.x - a.x), std::abs(c.y - a.y)};
    const ColorMatrix& cm = matrices_[static_cast<size_t>(matrixStack_.back())];
    // The alpha row must be 0 0 0 1 0, which makes the resulting alpha equal to the incoming one.
    if (cm.m[15] != 0 || cm.m[16] != 0 || cm.m[17] != 0 || cm.m[18] != 1 || cm.m[19] != 0) return;  // alpha changed
    auto holds = [&](const Rect& o) {
        return o.x <= screen_.x + e && o.y <= screen_.y + e && o.x + o.w >= screen_.x + screen_.w - e &&
               o.y + o.h >= screen_.y + screen_.h - e;
    };
    const auto clip = CurrentClip();
    // A box that fills the screen, with no clip cutting it short, hides everything so far. The
    // recording starts over, and covered_ makes End leave out the drawing beneath the UI as well.
    if (holds(box) && (!clip || holds(*clip))) {
        // Clips and colour matrices stay: the commands still to come refer to them.
        cmds_.clear();
        verts_.clear();
        callbacks_.clear();
        occluders_.clear();
        covered_ = true;
        backdropCmd_ = -1;  // a backdrop wholly hidden needs no keeping
        return;
    }
    // Only the part inside the inset hides what is below; the margin may let it show through.
    if (inset > 0) {
        const Vec2 a2 = m.Apply({r.x + inset, r.y + inset}), c2 = m.Apply({r.x + r.w - inset, r.y + r.h - inset});
        box = {std::min(a2.x, c2.x), std::min(a2.y, c2.y), std::abs(c2.x - a2.x), std::abs(c2.y - a2.y)};
    }
    if (clip) box = Intersect(box, *clip);
    box = Intersect(box, screen_);
    // Small ones hide too little to be worth the cutting.
    constexpr float kMinSide = 24;
    if (box.w < kMinSide || box.h < kMinSide || cmds_.empty()) return;
    occluders_.push_back({box, static_cast<int>(cmds_.size())});
}

// Rebuilds the vertices without the parts that opaque boxes hide. Commands keep their places even
// when nothing is left of them, because backdropCmd_ and the occluders count by command index.
void DrawList::Occlude() {
    // Under a window's backdrop, only what is beneath it hides: the backdrop must be whole.
    auto hides = [&](const Occluder& o, int cmd) {
        return o.before > cmd && (backdropCmd_ < 0 || cmd >= backdropCmd_ || o.before < backdropCmd_);
    };
    cut_.clear();
    Vertex q[6];
    for (size_t ci = 0; ci < cmds_.size(); ++ci) {
        Cmd& c = cmds_[ci];
        const uint32_t first = static_cast<uint32_t>(cut_.size());
        const int idx = static_cast<int>(ci);
        bool any = false;
        if (c.callback < 0)
            for (const Occluder& o : occluders_)
                if (hides(o, idx) && Overlaps(o.box, c.bounds)) any = true;
        if (!any) {
            cut_.insert(cut_.end(), verts_.begin() + c.first, verts_.begin() + c.first + c.count);
            c.first = first;
            continue;
        }
        const Vertex* v = verts_.data() + c.first;
        uint32_t i = 0;
        while (i < c.count) {
            Rect box;
            // Quads as AddQuad lays them: 0 1 2, 0 2 3.
            const bool quad = i + 6 <= c.count && v[i + 3].x == v[i].x && v[i + 3].y == v[i].y &&
                              v[i + 4].x == v[i + 2].x && v[i + 4].y == v[i + 2].y &&
                              UprightQuad(v[i], v[i + 1], v[i + 2], v[i + 5], box);
            if (!quad) {
                // Anything else is copied uncut, one triangle at a time, and the search for a quad
                // goes on at the next triangle.
                const uint32_t n = std::min<uint32_t>(3, c.count - i);
                cut_.insert(cut_.end(), v + i, v + i + n);
                i += n;
                continue;
            }
            // Each occluder cuts what the earlier ones left. When no piece remains, the quad
            // writes no vertices.
            pieces_.assign(1, box);
            for (const Occluder& o : occluders_)
                if (hides(o, idx)) SubtractRect(pieces_, o.box);
            for (const Rect& p : pieces_) {
                QuadPiece(v[i], v[i + 1], v[i + 5], p, q);
                cut_.insert(cut_.end(), q, q + 6);
            }
            i += 6;
        }
        c.first = first;
        c.count = static_cast<uint32_t>(cut_.size()) - first;
        // An empty box makes End skip the command, and leaving here avoids reading a first vertex
        // that does not exist.
        if (c.count == 0) {
            c.bounds = {0, 0, 0, 0};
            continue;
        }
        // The bounds shrink to what is left, so fewer overlaps stand in the way of batching.
        float x0 = cut_[first].x, x1 = x0, y0 = cut_[first].y, y1 = y0;
        for (size_t k = first; k < cut_.size(); ++k) {
            x0 = std::min(x0, cut_[k].x), x1 = std::max(x1, cut_[k].x);
            y0 = std::min(y0, cut_[k].y), y1 = std::max(y1, cut_[k].y);
        }
        c.bounds = {x0, y0, x1 - x0, y1 - y0};
    }
    verts_.swap(cut_);
}

// Gives the occluders from..to-1 as fractions of the screen, independent of its units: on a screen
// 1000 wide, a box at 250 with width 500 becomes 0.25 and 0.5.
std::vector<Rect> DrawList::SharesOf(int from, int to) const {
    std::vector<Rect> out;
    for (int i = from; i < to; ++i) {
        const Rect& b = occluders_[static_cast<size_t>(i)].box;
        out.push_back({(b.x - screen_.x) / screen_.w, (b.y - screen_.y) / screen_.h, b.w / screen_.w, b.h / screen_.h});
    }
    return out;
}

// An FNV-1a style hash of the commands under the backdrop. End calls it after cutting and
// batching, so it sees the final vertex counts and clips. What the beneath callback draws is not
// part of it, so a change there alone does not renew the texture.
uint64_t DrawList::BackdropHash() const {
    uint64_t h = 14695981039346656037ull;
    auto in = [&h](const void* data, size_t n) {
        const auto* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    const int size[3] = {r_->ViewWidth(), r_->ViewHeight(), covered_ ? 1 : 0};
    in(size, sizeof size);
    // What is shown, not where: texture coordinates change with a text, a picture or a fill;
    // positions and colours also with a pulse, a slide or a fade, which are held.
    for (int i = 0; i < backdropCmd_; ++i) {
        const Cmd& c = cmds_[static_cast<size_t>(i)];
        const int state[4] = {static_cast<int>(c.tex), c.callback >= 0 ? 1 : 0, c.clip >= 0 ? 1 : 0,
                              static_cast<int>(c.count)};
        in(state, sizeof state);
        const ColorMatrix& m = matrices_[static_cast<size_t>(c.matrix)];
        in(m.m.data(), sizeof(float) * m.m.size());
        if (c.clip >= 0) in(&clips_[static_cast<size_t>(c.clip)], sizeof(Rect));
        // The copy below reads u and v together as eight bytes from the address of u, so v must
        // follow it directly.
        static_assert(offsetof(Vertex, v) == offsetof(Vertex, u) + sizeof(float));
        for (uint32_t v = c.first; v < c.first + c.count; ++v) {
            uint64_t uv;
            std::memcpy(&uv, &verts_[v].u, sizeof uv);
            h = (h ^ uv) * 1099511628211ull;
        }
    }
    return h;
}

void DrawList::Submit(size_t from, size_t to) {
    Renderer& r = *r_;
    // -2 matches no matrix index and no clip, not even the -1 for none, so the first batch sets
    // both.
    int curMatrix = -2, curClip = -2;
    const Color white{1, 1, 1, 1};
    for (size_t k = from; k < to; ++k) {
        const Batch& b = batches_[k];
        if (b.matrix != curMatrix) {
            r.SetColorMatrix(matrices_[static_cast<size_t>(b.matrix)]);
            curMatrix = b.matrix;
        }
        if (b.clip != curClip) {
            if (b.clip >= 0) r.SetClip(clips_[static_cast<size_t>(b.clip)]);
            else r.SetClip(std::nullopt);
            curClip = b.clip;
        }
        if (b.callback >= 0) {
            callbacks_[static_cast<size_t>(b.callback)](r);
            curMatrix = curClip = -2;  // the callback may have changed them
            continue;
        }
        for (int ci : b.cmds) {
            const Cmd& c = cmds_[static_cast<size_t>(ci)];
            r.DrawTriangles(c.tex, verts_.data() + c.first, static_cast<int>(c.count), white);
        }
    }
    r.SetColorMatrix(ColorMatrix::Identity());
    r.SetClip(std::nullopt);
}

// Finishes the frame: cut, batch, then draw. beneath draws what lies under the UI and is skipped
// when an opaque box covers the screen. Without a Begin before it, the call does nothing.
void DrawList::End(const std::function<void()>& beneath) {
    if (!r_) return;
    GlyphAtlas::Main().Sync(*r_);  // glyphs first met while recording this frame
    if (!occluders_.empty()) Occlude();
    // Group into batches, joining a command to the earliest batch of the same state that nothing
    // drawn since overlaps.
    batchesUsed_ = 0;
    size_t barrier = 0;
    // Batches are reused from frame to frame and only their command list is cleared here, so the
    // caller must set the other fields it relies on. The reference holds until the next call.
    auto newBatch = [this]() -> Batch& {
        if (batchesUsed_ == batches_.size()) batches_.emplace_back();
        Batch& b = batches_[batchesUsed_++];
        b.cmds.clear();
        return b;
    };
    size_t underBatches = 0;
    for (size_t i = 0; i < cmds_.size(); ++i) {
        if (static_cast<int>(i) == backdropCmd_) barrier = underBatches = batchesUsed_;  // nothing crosses it
        Cmd& c = cmds_[i];
        if (c.callback < 0) {
            Rect visible = c.clip >= 0 ? Intersect(c.bounds, clips_[static_cast<size_t>(c.clip)]) : c.bounds;
            // The size is tested too, because a box of zero width lying within the screen still
            // passes Overlaps.
            if (!Overlaps(visible, screen_) || visible.w <= 0 || visible.h <= 0) continue;
            // Wholly inside its clip, a command needs none, and batches with its unclipped
            // neighbours (every item of a list clips on its own).
            if (c.clip >= 0 && Inside(c.bounds, clips_[static_cast<size_t>(c.clip)])) c.clip = -1;
        } else {
            Batch& b = newBatch();
            b.callback = c.callback;
            b.matrix = c.matrix;
            b.clip = c.clip;
            b.cmds.push_back(static_cast<int>(i));
            barrier = batchesUsed_;
            continue;
        }
        int target = -1;
        // With 100 batches in use the search goes back to batch 36, or to the barrier if that is
        // later.
        size_t stop = std::max(barrier, batchesUsed_ > kLookBack ? batchesUsed_ - kLookBack : 0);
        // A batch is tested for equal state before it is tested for overlap. A command may join a
        // batch it overlaps, since it is drawn after that batch's own commands, but it may not go
        // past it.
        for (size_t k = batchesUsed_; k-- > stop;) {
            const Batch& b = batches_[k];
            // The earliest batch it may join: a list's items then share one batch per layer
            // (backgrounds, icons, frames, texts) instead of one per item.
            if (b.tex == c.tex && b.matrix == c.matrix && b.clip == c.clip) target = static_cast<int>(k);
            // The batch's bounds are only a quick test; its commands decide.
            if (Overlaps(b.bounds, c.bounds)) {
                bool hit = false;
                for (int bi : b.cmds)
                    if (Overlaps(cmds_[static_cast<size_t>(bi)].bounds, c.bounds)) {
                        hit = true;
                        break;
                    }
                // Going further back would draw this command beneath something it should cover.
                if (hit) break;
            }
        }
        if (target >= 0) {
            Batch& b = batches_[static_cast<size_t>(target)];
            b.cmds.push_back(static_cast<int>(i));
            b.bounds = Union(b.bounds, c.bounds);
        } else {
            Batch& b = newBatch();
            b.tex = c.tex;
            b.matrix = c.matrix;
            b.clip = c.clip;
            b.bounds = c.bounds;
            b.callback = -1;
            b.cmds.push_back(static_cast<int>(i));
        }
    }
    // A backdrop marked after the last command is never met in the loop, so all batches belong
    // under it.
    if (backdropCmd_ >= static_cast<int>(cmds_.size())) underBatches = batchesUsed_;

    Renderer& r = *r_;
    const float w = screen_.w, h = screen_.h;
    if (backdropCmd_ >= 0) {
        // The texture id means something only to the renderer that made it, so with another
        // renderer it is forgotten and a new one is made.
        if (backdropOwner_ != &r) backdropOwner_ = &r, backdropTex_ = 0, backdropValid_ = false;
        const TextureInfo info = r.Info(backdropTex_);
        if (backdropTex_ != 0 && (info.width != r.ViewWidth() || info.height != r.ViewHeight())) {
            r.DestroyTexture(backdropTex_);
            backdropTex_ = 0;
            backdropValid_ = false;
        }
        if (backdropTex_ == 0) backdropTex_ = r.CreateTarget(r.ViewWidth(), r.ViewHeight());
    }
    // If no target could be created, the branch below draws everything straight to the screen.
    if (backdropCmd_ >= 0 && backdropTex_ != 0) {
        // Occluders are stored in recording order with before never falling, so those under the
        // backdrop come first.
        int underOccluders = 0;
        while (underOccluders < static_cast<int>(occluders_.size()) &&
               occluders_[static_cast<size_t>(underOccluders)].before < backdropCmd_)
            ++underOccluders;
        const uint64_t hash = BackdropHash();
        if (!backdropValid_ || hash != backdropHash_) {
            r.BeginTarget(backdropTex_, {0, 0, 0, 1});
            if (beneath && !covered_) {
                r.SetOccluders(SharesOf(0, underOccluders));
                beneath();
                r.SetOccluders({});
            }
            // Set after beneath has run, since it may have used a projection of its own.
            r.SetProjection(0, w, h, 0);
            Submit(0, underBatches);
            r.EndTarget();
            // A dry pass only tells whether the frame changed: the real one takes it.
            if (!r.Dry()) backdropHash_ = hash, backdropValid_ = true, ++backdropsTaken_;
        }
        r.SetProjection(0, w, h, 0);
        // Opaque: what was blended into the texture's alpha must not let the clear colour through.
        ColorMatrix solid;
        // Alpha becomes 0 * a + 1, so a texel with alpha 0.4 is drawn with 1.
        solid.m[18] = 0;
        solid.m[19] = 1;
        r.SetColorMatrix(solid);
        r.SetOccluders(SharesOf(underOccluders, static_cast<int>(occluders_.size())));
        // The v coordinate runs from 1 at the top of the screen to 0 at the bottom, the reverse of
        // the projection's y.
        r.DrawQuad(backdropTex_, {Vec2{0, 0}, Vec2{w, 0}, Vec2{w, h}, Vec2{0, h}},
                   {Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}}, {1, 1, 1, 1});
        r.SetOccluders({});
        Submit(underBatches, batchesUsed_);
    } else {
        if (beneath && !covered_) {
            r.SetOccluders(SharesOf(0, static_cast<int>(occluders_.size())));
            beneath();
            r.SetOccluders({});
        }
        r.SetProjection(0, w, h, 0);
        Submit(0, batchesUsed_);
    }
    // The renderer is held only from Begin to End, so a second End returns at once.
    r_ = nullptr;
}

}  // namespace engine::ui
