#pragma once
// One batched 2D renderer. Quads and triangles are gathered into a batch and drawn together
// until the texture, the colour matrix or the clip changes; DrawCalls() counts the flushes.
// The GL renderer draws them; the null renderer (headless) only counts.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

using TextureId = uint32_t;  // 0 = none (a white pixel is used)

// 4x5 colour matrix applied to every fragment: out = M * (r,g,b,a,1). Identity by default.
struct ColorMatrix {
    std::array<float, 20> m{1, 0, 0, 0, 0,  //
                            0, 1, 0, 0, 0,  //
                            0, 0, 1, 0, 0,  //
                            0, 0, 0, 1, 0};
    bool operator==(const ColorMatrix&) const = default;
    static ColorMatrix Identity() { return {}; }
    ColorMatrix operator*(const ColorMatrix& o) const;  // this after o
    // Adjustments in -1..+1, as the colour filter's sliders give them.
    static ColorMatrix Brightness(float v);
    static ColorMatrix Contrast(float v);
    static ColorMatrix Saturation(float v);
    static ColorMatrix Hue(float v);
    static ColorMatrix Grayscale();
};

struct Vertex {
    float x, y;
    float u, v;
    float r, g, b, a;
};

// Takes `hole` out of every rectangle of `pieces` (at most four pieces for each one it cuts).
void SubtractRect(std::vector<Rect>& pieces, const Rect& hole);

// A quad of four corners (top-left, top-right, bottom-right, bottom-left) that is an upright
// rectangle with its texture laid straight on it and one colour, or a colour running top to
// bottom: what can be cut into pieces without changing its picture. Its rectangle (sorted) in `box`.
bool UprightQuad(const Vertex& tl, const Vertex& tr, const Vertex& br, const Vertex& bl, Rect& box);
// The part of such a quad over `piece`, as two triangles.
void QuadPiece(const Vertex& tl, const Vertex& tr, const Vertex& bl, const Rect& piece, Vertex out[6]);

struct TextureInfo {
    int width = 0, height = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Textures from straight RGBA8 pixels, top row first.
    virtual TextureId CreateTexture(int w, int h, const uint8_t* rgba, bool smooth = true) = 0;
    virtual void UpdateTexture(TextureId id, int w, int h, const uint8_t* rgba) = 0;
    virtual void DestroyTexture(TextureId id) = 0;
    // Replaces the pixels of a rectangle of a texture (x, y from its top-left corner).
    virtual void UpdateTextureRegion(TextureId, int /*x*/, int /*y*/, int /*w*/, int /*h*/, const uint8_t* /*rgba*/) {}
    TextureInfo Info(TextureId id) const;

    // A texture that can be drawn into: between BeginTarget and EndTarget everything lands in it
    // (same projection, its own size as the viewport), cleared to `clear` first. Rows of a drawn
    // texture run bottom up, so v = 1 is its top.
    virtual TextureId CreateTarget(int w, int h);
    void BeginTarget(TextureId target, Color clear);
    void EndTarget();
    bool InTarget() const { return target_ != 0; }

    // A frame: viewport in window pixels, cleared to `clear` (letterbox colour).
    void BeginFrame(int windowW, int windowH, Color clear);
    void EndFrame();

    // The drawing area inside the window (letterboxed), and the coordinates mapped onto it:
    // left, right, bottom, top. UI passes 0..720, 1280..0 (y down); the world its camera box.
    void SetViewport(int x, int y, int w, int h);
    void SetProjection(float left, float right, float bottom, float top);
    void SetColorMatrix(const ColorMatrix& m);
    const ColorMatrix& CurrentColorMatrix() const { return matrix_; }
    // Clip rectangle in projection coordinates; nothing for none.
    void SetClip(std::optional<Rect> clip);
    const std::optional<Rect>& CurrentClip() const { return clip_; }

    // A quad given by its four corners (top-left, top-right, bottom-right, bottom-left)
    // and their texture coordinates.
    void DrawQuad(TextureId tex, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uv,
                  Color tint);
    // An axis-aligned rectangle through an affine transform.
    void DrawRect(TextureId tex, const Affine& m, Rect r, Rect uv, Color tint);
    void DrawTriangles(TextureId tex, const Vertex* v, int count, Color tint);
    // Opaque rectangles that hide what DrawQuad is given next, as shares of the drawing area
    // (x from the left, y from the top, 0..1): the parts of upright quads beneath them are left out.
    void SetOccluders(std::vector<Rect> shares) { occluders_ = std::move(shares); }
    const std::vector<Rect>& Occluders() const { return occluders_; }
    // A rectangle in projection coordinates as a share of the drawing area, and back.
    Rect ToShare(const Rect& r) const;
    Rect FromShare(const Rect& s) const;

    void Flush();
    // A dry frame goes through every step but reaches no GPU: it only sums up what would have
    // been drawn, so that a frame equal to the one on screen need not be drawn again.
    void SetDry(bool dry) { dry_ = dry; }
    bool Dry() const { return dry_; }
    int ViewWidth() const { return viewW_; }
    int ViewHeight() const { return viewH_; }
    uint64_t FrameHash() const { return hash_; }
    int DrawCalls() const { return drawCalls_; }        // in the current or last frame
    int FrameDrawCalls() const { return lastFrameCalls_; }
    // Pixels covered by the last finished frame's triangles (inside the clip, overlaps counted
    // each time), and the same in screens: the drawing area of that frame.
    double FrameCoveredPixels() const { return lastFrameCovered_; }
    double FrameScreens() const { return lastFrameCovered_ / std::max(1.0, static_cast<double>(viewW_) * viewH_); }

    // Pixels of the last finished frame, RGBA, top row first. False without a GL context.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) = 0;
    virtual bool IsNull() const = 0;

protected:
    virtual void SubmitBatch(TextureId tex, const std::vector<Vertex>& verts) = 0;
    virtual void ApplyState() = 0;  // viewport, projection, matrix, clip changed
    virtual void Clear(Color c, int windowW, int windowH) = 0;
    virtual void Present() {}
    // Points drawing at a target's framebuffer (0: the window's) and clears it when asked.
    virtual void BindTarget(TextureId /*target*/, const Color* /*clear*/) {}

    struct TexRecord {
        TextureInfo info;
        uint32_t handle = 0;
    };
    std::vector<TexRecord> textures_;  // index = id - 1
    std::vector<uint32_t> freeIds_;
    TextureId Allocate(int w, int h, uint32_t handle);

    int viewX_ = 0, viewY_ = 0, viewW_ = 1, viewH_ = 1;
    float left_ = 0, right_ = 1, bottom_ = 1, top_ = 0;
    bool projected_ = false;
    ColorMatrix matrix_;
    std::optional<Rect> clip_;
    int windowW_ = 1, windowH_ = 1;

private:
    TextureId target_ = 0;
    int savedViewX_ = 0, savedViewY_ = 0;
    std::vector<Rect> occluders_;
    std::vector<Rect> pieces_;
    void PutQuad(TextureId tex, const Vertex (&q)[6]);
    std::vector<Vertex> batch_;
    TextureId batchTex_ = 0;
    int drawCalls_ = 0;
    int lastFrameCalls_ = 0;
    double covered_ = 0, lastFrameCovered_ = 0;
    bool dry_ = false;
    uint64_t hash_ = 0;
    void HashIn(const void* data, size_t n);
    void Count(const Vertex* v, int count);
    bool Visible(float x0, float y0, float x1, float y1) const;
};

// Counts draw calls, draws nothing: the --headless renderer.
class NullRenderer : public Renderer {
public:
    TextureId CreateTexture(int w, int h, const uint8_t* rgba, bool smooth = true) override;
    void UpdateTexture(TextureId id, int w, int h, const uint8_t* rgba) override;
    void DestroyTexture(TextureId id) override;
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    bool IsNull() const override { return true; }

protected:
    void SubmitBatch(TextureId, const std::vector<Vertex>&) override {}
    void ApplyState() override {}
    void Clear(Color, int, int) override {}
};

// Draws nothing either, but is served as one that draws: pictures are decoded and glyphs
// rasterised for it. A window's first frame is rehearsed on it while the GL driver still loads.
class RehearsalRenderer final : public NullRenderer {
public:
    bool IsNull() const override { return false; }
};

Renderer* MainRenderer();
void SetMainRenderer(Renderer* r);

}  // namespace engine
