#pragma once
// Every rasterised glyph of every text lives in one texture, so texts batch together. Glyphs are
// white with their coverage in alpha; the vertex colour tints them. The atlas grows once, and when
// even that is full it starts over (texts look their glyphs up again each frame).
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine::ui {

struct GlyphEntry {
    int x = 0, y = 0, w = 0, h = 0;  // in the atlas, pixels (w == 0: nothing to draw)
    int ox = 0, oy = 0;              // offset of the bitmap inside the rendered glyph box
    int boxW = 0, boxH = 0;          // size of the rendered glyph box
};

// Pixels zeroed by the system (calloc): the pages no glyph reaches are never touched, so a
// fresh atlas costs nothing until glyphs arrive.
class ZeroPixels {
public:
    explicit ZeroPixels(std::size_t bytes) : p_(static_cast<uint8_t*>(std::calloc(bytes, 1))) {
        if (!p_) throw std::bad_alloc();
    }
    uint8_t* data() { return p_.get(); }
    const uint8_t* data() const { return p_.get(); }

private:
    struct Free {
        void operator()(uint8_t* p) const { std::free(p); }
    };
    std::unique_ptr<uint8_t[], Free> p_;
};

class GlyphAtlas {
public:
    static GlyphAtlas& Main();

    // Rasterises on first use. Nothing when the face cannot render the glyph.
    const GlyphEntry* Get(int face, int px, bool bold, bool italic, int outline, char32_t cp);
    // The atlas texture on a renderer (made on first use; its id never changes).
    TextureId Texture(Renderer& r);
    // Uploads glyphs rasterised since the last upload; before the frame's batches are drawn.
    void Sync(Renderer& r);
    int Size() const { return size_; }
    void Forget(Renderer& r);
    void Clear();

private:
    bool Place(int w, int h, int& x, int& y);
    void Grow();
    int size_ = 1024;
    ZeroPixels pixels_{1024u * 1024u * 4u};
    std::unordered_map<uint64_t, GlyphEntry> entries_;
    std::unordered_map<uint64_t, bool> failed_;
    int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
    uint64_t version_ = 1;
    struct Upload {
        Renderer* r;
        TextureId id;
        int size;
        uint64_t version;
    };
    std::vector<Upload> uploads_;
};

}  // namespace engine::ui
