#pragma once
// The engine's renderer drawn on the CPU into an Image: how the contact sheet and the icon
// portraits show armatures exactly as the game's runtime poses them, without a GPU.
#include <vector>

#include "Canvas.h"
#include "engine/render/Renderer.h"

namespace art {

class SoftRenderer final : public engine::Renderer {
public:
    // Draws into `target` (not owned; must outlive the drawing).
    void SetTarget(Image* target) { target_ = target; }
    engine::TextureId FromImage(const Image& img);

    engine::TextureId CreateTexture(int w, int h, const uint8_t* rgba, bool smooth = true) override;
    void UpdateTexture(engine::TextureId id, int w, int h, const uint8_t* rgba) override;
    void DestroyTexture(engine::TextureId id) override;
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    bool IsNull() const override { return false; }

protected:
    void SubmitBatch(engine::TextureId tex, const std::vector<engine::Vertex>& verts) override;
    void ApplyState() override {}
    void Clear(engine::Color, int, int) override {}

private:
    struct Tex {
        int w = 0, h = 0;
        std::vector<Col> px;  // straight
    };
    Col Sample(const Tex& t, float u, float v) const;
    std::vector<Tex> texels_;  // index = id - 1
    Image* target_ = nullptr;
};

}  // namespace art
