#pragma once
// The UI's drawing is recorded here first and handed to the renderer at the end. Recording lets
// us reorder: a command joins an earlier batch with the same texture, colour matrix and clip when
// nothing drawn in between overlaps it, so a list of items made of atlas sprites and text costs a
// few draw calls instead of two per item. Commands outside their clip are dropped.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine::ui {

class DrawList {
public:
    void Begin(Renderer& r, Rect screen);
    // Reorders and submits everything to the renderer. `beneath` (the world) is drawn first
    // unless the UI hides it all.
    void End(const std::function<void()>& beneath = {});
    Renderer& Target() const { return *r_; }
    bool Headless() const { return r_ && r_->IsNull(); }

    // Clip rectangles in root coordinates; a pushed clip is intersected with the current one.
    void PushClip(Rect r);
    void PopClip();
    std::optional<Rect> CurrentClip() const;
    // A pushed matrix applies after the current one's children: current = current * m.
    void PushColorMatrix(const ColorMatrix& m);
    void PopColorMatrix();

    // Geometry in root coordinates. Quads: top-left, top-right, bottom-right, bottom-left.
    void AddQuad(TextureId tex, const Affine& m, Rect r, Rect uv, Color c);
    void AddQuad(TextureId tex, const Vec2 (&corners)[4], const Vec2 (&uv)[4], Color c);
    void AddTriangles(TextureId tex, const Vertex* v, int count);
    // Something that draws on the renderer itself (an armature); nothing is reordered across it.
    void AddCallback(std::function<void(Renderer&)> fn);
    // What follows belongs to another object: it starts a command of its own, so that it can be
    // reordered on its own bounds, not on those of its neighbour of the same texture.
    void Split() { split_ = true; }

    int Commands() const { return static_cast<int>(cmds_.size()); }

    // An opaque rectangle (local `r` through `m`) about to be drawn: when it fills the whole
    // screen, everything recorded so far is hidden and dropped. Covered() then tells the
    // caller that what lies beneath the UI (the world) need not be drawn either. A smaller one
    // cuts what it hides out of the upright quads recorded before it, and out of the world.
    // `inset`: how far in from its edges it is really opaque (rounded corners).
    void Opaque(const Affine& m, Rect r, float inset = 0);
    bool Covered() const { return covered_; }

    // The backdrop of a window: everything recorded until `last` (the dimming layer) has been
    // drawn, and the world beneath, is kept in a texture and drawn as one quad while it stays the
    // same. The world and anything animated by a callback are held as they were when it was
    // taken: only a change of the UI beneath takes it again.
    void SetBackdropEnd(const void* last) { backdropEnd_ = last; }
    void ObjectDrawn(const void* o) {
        if (o && o == backdropEnd_) backdropCmd_ = static_cast<int>(cmds_.size()), split_ = true;
    }
    // How often the backdrop was taken (tests).
    int BackdropsTaken() const { return backdropsTaken_; }

private:
    struct Cmd {
        TextureId tex = 0;
        int matrix = 0;
        int clip = -1;
        uint32_t first = 0, count = 0;
        Rect bounds{};
        int callback = -1;
    };
    struct Batch {
        TextureId tex = 0;
        int matrix = 0;
        int clip = -1;
        Rect bounds{};
        int callback = -1;
        std::vector<int> cmds;
    };
    Vertex* Grow(TextureId tex, int count);
    uint64_t BackdropHash() const;
    void Occlude();
    std::vector<Rect> SharesOf(int fromOccluder, int toOccluder) const;
    void Submit(size_t from, size_t to);
    void Close(Cmd& c, uint32_t from);
    int MatrixIndex(const ColorMatrix& m);

    Renderer* r_ = nullptr;
    bool covered_ = false;
    bool split_ = false;
    struct Occluder {
        Rect box;
        int before = 0;  // hides the commands recorded before this one
    };
    std::vector<Occluder> occluders_;
    std::vector<Vertex> cut_;
    std::vector<Rect> pieces_;
    const void* backdropEnd_ = nullptr;
    int backdropCmd_ = -1;  // the first command over the backdrop, or none
    Renderer* backdropOwner_ = nullptr;
    TextureId backdropTex_ = 0;
    uint64_t backdropHash_ = 0;
    bool backdropValid_ = false;
    int backdropsTaken_ = 0;
    Rect screen_{};
    std::vector<Vertex> verts_;
    std::vector<Cmd> cmds_;
    std::vector<Batch> batches_;
    size_t batchesUsed_ = 0;
    std::vector<ColorMatrix> matrices_;
    std::vector<int> matrixStack_;
    std::vector<Rect> clips_;
    std::vector<int> clipStack_;
    std::vector<std::function<void(Renderer&)>> callbacks_;
};

}  // namespace engine::ui
