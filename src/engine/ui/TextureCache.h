#pragma once
// Decoded pictures by resource path, uploaded to a renderer the first time they are drawn
// there. Decoding needs no renderer, so headless runs still know every picture's size.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine::ui {

struct ImageData {
    std::string path;
    int width = 0, height = 0;
    bool opaque = false;  // no transparent pixel, as its header says
    // Decoded when first uploaded to a renderer that draws: a null renderer needs the size only,
    // which comes from the file's header.
    mutable std::vector<uint8_t> rgba;
    mutable std::vector<unsigned char> encoded;
    mutable std::vector<std::pair<Renderer*, TextureId>> uploads;
    // Where a small picture was packed into a shared page on each renderer.
    struct Packed {
        Renderer* owner = nullptr;
        TextureId tex = 0;
        Rect uv{};
    };
    mutable std::vector<Packed> packed;
};

// A picture's place on a texture: the whole texture, or its cell in a shared page.
struct TextureRegion {
    TextureId tex = 0;
    Rect uv{0, 0, 1, 1};
};

class TextureCache {
public:
    static TextureCache& Main();

    // The picture at a logical resource path (".png" tried when it has no extension); nothing
    // when it is missing or unreadable, which is logged once per path.
    const ImageData* Load(std::string_view logical);
    // From pixels in memory (generated pictures, tests).
    const ImageData* Add(std::string key, int w, int h, std::vector<uint8_t> rgba);
    TextureId Texture(const ImageData& image, Renderer& r);
    // Small pictures (icons, portraits) share pages so that a list of different ones draws in
    // one batch; larger ones get their own texture, as Texture() gives it.
    TextureRegion Region(const ImageData& image, Renderer& r);
    static constexpr int kPageSide = 1024;
    static constexpr int kPackedSide = 256;  // largest side packed into a page
    static constexpr int kGutter = 2;        // edge pixels repeated around a cell for filtering

    // Pictures loaded before the renderer exists (a window still opening) are for one that
    // draws: large ones start decoding then, as they would with it.
    void ExpectDrawing(bool expect) { expectDrawing_ = expect; }

    // Drops the textures made on a renderer that is going away.
    void Forget(Renderer& r);
    void Clear();

private:
    struct Page {
        Renderer* owner = nullptr;
        TextureId tex = 0;
        int shelfY = 0, shelfH = 0, x = 0;  // shelf packing: the open row and its filled width
    };
    bool Decode(const ImageData& image);
    std::vector<Page> pages_;
    bool expectDrawing_ = false;
    std::unordered_map<std::string, std::unique_ptr<ImageData>> images_;
    std::unordered_map<std::string, bool> missing_;
};

}  // namespace engine::ui
