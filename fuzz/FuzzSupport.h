#pragma once
// Pieces the fuzz targets share: a renderer that draws nowhere, a quiet log, and splitting an
// input into parts at NUL bytes.
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace fuzzsupport {

inline void Check(bool ok) {
    if (!ok) std::abort();
}

// Warnings about bad input are what the targets provoke; only errors would mean something.
inline void Quiet() { engine::log::SetMinimum(engine::log::Level::Error); }

// The input cut at its first `parts - 1` NUL bytes; missing parts are empty.
inline std::vector<std::string_view> Split(std::string_view input, std::size_t parts) {
    std::vector<std::string_view> out;
    while (out.size() + 1 < parts) {
        const auto cut = input.find('\0');
        if (cut == std::string_view::npos) break;
        out.push_back(input.substr(0, cut));
        input.remove_prefix(cut + 1);
    }
    out.push_back(input);
    out.resize(parts);
    return out;
}

// Takes every batch and forgets it.
class NullDrawRenderer final : public engine::Renderer {
public:
    engine::TextureId CreateTexture(int w, int h, const uint8_t*, bool) override { return Allocate(w, h, 0); }
    void UpdateTexture(engine::TextureId, int, int, const uint8_t*) override {}
    void DestroyTexture(engine::TextureId) override {}
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    bool IsNull() const override { return false; }
    std::size_t vertices = 0;

protected:
    void SubmitBatch(engine::TextureId, const std::vector<engine::Vertex>& v) override { vertices += v.size(); }
    void ApplyState() override {}
    void Clear(engine::Color, int, int) override {}
};

}  // namespace fuzzsupport
