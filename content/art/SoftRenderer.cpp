/*
 * Draws textured, tinted triangles into an Image on the CPU. Textures are kept as float colours
 * with straight alpha, one entry per id at index id - 1, and creating one goes through the same
 * path as updating it. A batch takes the view edges inherited from the base class, turns world
 * positions into pixels, samples the texture at each covered pixel and blends the result over the
 * target, so a target has to be set first.
 */
#include "SoftRenderer.h"

#include <algorithm>
#include <cmath>

namespace art {

engine::TextureId SoftRenderer::CreateTexture(int w, int h, const uint8_t* rgba, bool) {
    engine::TextureId id = Allocate(w, h, 0);
    if (texels_.size() < id) texels_.resize(id);
    UpdateTexture(id, w, h, rgba);
    return id;
}

void SoftRenderer::UpdateTexture(engine::TextureId id, int w, int h, const uint8_t* rgba) {
    if (id == 0 || id > texels_.size()) return;
    Tex& t = texels_[id - 1];
    t.w = w;
    t.h = h;
    // White comes first so that a null rgba leaves an opaque white texture of the given size.
    t.px.assign(static_cast<size_t>(w) * h, Col{1, 1, 1, 1});
    if (!rgba) return;
    for (size_t i = 0; i < t.px.size(); ++i)
        t.px[i] = {rgba[i * 4] / 255.0f, rgba[i * 4 + 1] / 255.0f, rgba[i * 4 + 2] / 255.0f,
                   rgba[i * 4 + 3] / 255.0f};
}

void SoftRenderer::DestroyTexture(engine::TextureId id) {
    if (id == 0 || id > texels_.size()) return;
    // The entry is emptied, not erased, because erasing would shift the index of later ids; with w
    // back at 0, Sample answers white for it.
    texels_[id - 1] = {};
}

engine::TextureId SoftRenderer::FromImage(const Image& img) {
    auto bytes = img.Rgba8(true);
    return CreateTexture(img.w, img.h, bytes.data());
}

Col SoftRenderer::Sample(const Tex& t, float u, float v) const {
    if (t.w == 0) return {1, 1, 1, 1};
    // Texel centres lie at half steps: with w = 4, u = 0.5 gives x = 1.5, an even mix of texels 1
    // and 2. At u = 0 the left neighbour is -1, which the clamp below turns into texel 0.
    float x = u * t.w - 0.5f, y = v * t.h - 0.5f;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto at = [&](int xx, int yy) {
        xx = std::clamp(xx, 0, t.w - 1);
        yy = std::clamp(yy, 0, t.h - 1);
        Col c = t.px[static_cast<size_t>(yy) * t.w + xx];
        return Col{c.r * c.a, c.g * c.a, c.b * c.a, c.a};  // filter premultiplied
    };
    Col c = Mix(Mix(at(x0, y0), at(x0 + 1, y0), fx), Mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
    return c.a > 1e-5f ? Col{c.r / c.a, c.g / c.a, c.b / c.a, c.a} : Col{0, 0, 0, 0};
}

void SoftRenderer::SubmitBatch(engine::TextureId tex, const std::vector<engine::Vertex>& verts) {
    if (!target_) return;
    // Its w is 0, so Sample answers opaque white and untextured triangles keep their plain vertex
    // colour.
    static const Tex white;
    const Tex& t = (tex != 0 && tex <= texels_.size()) ? texels_[tex - 1] : white;
    Image& img = *target_;
    const float W = static_cast<float>(img.w), H = static_cast<float>(img.h);
    auto sx = [&](float x) { return (x - left_) / (right_ - left_) * W; };
    auto sy = [&](float y) { return (top_ - y) / (top_ - bottom_) * H; };
    for (size_t i = 0; i + 2 < verts.size(); i += 3) {
        const engine::Vertex* v[3] = {&verts[i], &verts[i + 1], &verts[i + 2]};
        float px[3], py[3];
        for (int k = 0; k < 3; ++k) {
            px[k] = sx(v[k]->x);
            py[k] = sy(v[k]->y);
        }
        // Twice the signed area. The weights divide by it with its sign, so either winding gives
        // positive weights inside; slivers near 0 are skipped before that division.
        float area = (px[1] - px[0]) * (py[2] - py[0]) - (px[2] - px[0]) * (py[1] - py[0]);
        if (std::abs(area) < 1e-8f) continue;
        int x0 = std::max(0, static_cast<int>(std::floor(std::min({px[0], px[1], px[2]}))));
        int x1 = std::min(img.w - 1, static_cast<int>(std::ceil(std::max({px[0], px[1], px[2]}))));
        int y0 = std::max(0, static_cast<int>(std::floor(std::min({py[0], py[1], py[2]}))));
        int y1 = std::min(img.h - 1, static_cast<int>(std::ceil(std::max({py[0], py[1], py[2]}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                float cx = x + 0.5f, cy = y + 0.5f;
                float w0 = ((px[1] - cx) * (py[2] - cy) - (px[2] - cx) * (py[1] - cy)) / area;
                float w1 = ((px[2] - cx) * (py[0] - cy) - (px[0] - cx) * (py[2] - cy)) / area;
                float w2 = 1 - w0 - w1;
                // Top-left rule is overkill here; a hair of tolerance closes the seams.
                if (w0 < -1e-5f || w1 < -1e-5f || w2 < -1e-5f) continue;
                float u = w0 * v[0]->u + w1 * v[1]->u + w2 * v[2]->u;
                float vv = w0 * v[0]->v + w1 * v[1]->v + w2 * v[2]->v;
                Col s = Sample(t, u, vv);
                Col tint{w0 * v[0]->r + w1 * v[1]->r + w2 * v[2]->r, w0 * v[0]->g + w1 * v[1]->g + w2 * v[2]->g,
                         w0 * v[0]->b + w1 * v[1]->b + w2 * v[2]->b, w0 * v[0]->a + w1 * v[1]->a + w2 * v[2]->a};
                img.Over(x, y, {s.r * tint.r, s.g * tint.g, s.b * tint.b, s.a}, tint.a);
            }
    }
}

}  // namespace art
