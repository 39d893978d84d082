/*
 * Finds or makes the atlas slot of a glyph: Get looks up a packed key, and on a miss renders the
 * glyph with SDL_ttf, trims it to its inked box and packs it on a shelf in an RGBA buffer kept in
 * memory. Changes to that buffer raise version_, which Sync compares with the version noted per
 * renderer before uploading the whole buffer again. A frame's Get calls therefore have to come
 * before Sync, and entry pointers must not be kept across a Get, which may empty the atlas.
 */
#include "engine/ui/GlyphAtlas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/ui/FontManager.h"

namespace engine::ui {
namespace {
constexpr int kMaxSize = 2048;
constexpr int kPad = 1;
}

GlyphAtlas& GlyphAtlas::Main() {
    static GlyphAtlas a;
    return a;
}

// Keeps the grown size but destroys the entries, so pointers from Get dangle afterwards. Failures
// are forgotten too, which gives those glyphs another try.
void GlyphAtlas::Clear() {
    entries_.clear();
    failed_.clear();
    pixels_ = ZeroPixels(static_cast<size_t>(size_) * static_cast<size_t>(size_) * 4);
    shelfX_ = shelfY_ = 1;
    shelfH_ = 0;
    ++version_;
}

void GlyphAtlas::Grow() {
    int ns = size_ * 2;
    ZeroPixels np(static_cast<size_t>(ns) * static_cast<size_t>(ns) * 4);
    // Rows are copied one by one because the stride doubles: going from 1024 to 2048, row 1 moves
    // from byte 4096 to byte 8192. Entries stay valid in pixels, but uvs computed with the old
    // size do not.
    for (int y = 0; y < size_; ++y)
        std::memcpy(np.data() + static_cast<size_t>(y) * static_cast<size_t>(ns) * 4,
                    pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(size_) * 4,
                    static_cast<size_t>(size_) * 4);
    pixels_ = std::move(np);
    // Shelves keep their rows; the new space on the right of the old rows stays unused, and the
    // packing carries on below them.
    shelfY_ = shelfY_ + shelfH_ + kPad;
    shelfX_ = 1;
    shelfH_ = 0;
    size_ = ns;
    ++version_;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (w + 2 * kPad > size_ || h + 2 * kPad > size_) return false;
    // The shelf is full: with size_ 1024 and shelfX_ 1000, a glyph 30 wide would need 1031, so a
    // new shelf opens below the tallest glyph of this one.
    if (shelfX_ + w + kPad > size_) {
        shelfY_ += shelfH_ + kPad;
        shelfX_ = 1;
        shelfH_ = 0;
    }
    if (shelfY_ + h + kPad > size_) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPad;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

const GlyphEntry* GlyphAtlas::Get(int face, int px, bool bold, bool italic, int outline, char32_t cp) {
    // Each field has its own bits, so px has to stay below 1024 and outline below 16; higher bits
    // are masked off, and two requests would then share one entry.
    uint64_t key = (static_cast<uint64_t>(face & 0xFFF) << 48) | (static_cast<uint64_t>(px & 0x3FF) << 38) |
                   (static_cast<uint64_t>(bold) << 37) | (static_cast<uint64_t>(italic) << 36) |
                   (static_cast<uint64_t>(outline & 0xF) << 32) | static_cast<uint64_t>(cp & 0x1FFFFF);
    if (auto it = entries_.find(key); it != entries_.end()) return &it->second;
    if (failed_.count(key)) return nullptr;
    TTF_Font* font = FontManager::Main().Font(face, px, bold, italic, outline);
    SDL_Surface* s = font ? TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255})
                          : nullptr;
    // Only the coverage is kept: it is read from the rendered pixels where they are 32-bit with
    // an alpha channel (SDL_ttf's blended glyphs are), without converting the surface first.
    SDL_Surface* c = s;
    if (s && (s->format->BytesPerPixel != 4 || s->format->Amask == 0)) {
        c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
    }
    if (!c) {
        failed_[key] = true;
        return nullptr;
    }
    SDL_LockSurface(c);
    const auto* src = static_cast<const uint8_t*>(c->pixels);
    const Uint32 amask = c->format->Amask;
    const int ashift = c->format->Ashift;
    auto alpha = [&](int x, int y) {
        Uint32 px;
        std::memcpy(&px, src + static_cast<size_t>(y) * static_cast<size_t>(c->pitch) + static_cast<size_t>(x) * 4, 4);
        return static_cast<uint8_t>((px & amask) >> ashift);
    };
    // The bounds start inside out, so a glyph without ink leaves x1 at -1, skips the packing and
    // is cached with w 0 and its box size.
    int x0 = c->w, y0 = c->h, x1 = -1, y1 = -1;
    for (int y = 0; y < c->h; ++y)
        for (int x = 0; x < c->w; ++x)
            if (alpha(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    GlyphEntry e;
    e.boxW = c->w;
    e.boxH = c->h;
    if (x1 >= x0) {
        int w = x1 - x0 + 1, h = y1 - y0 + 1;
        int ax = 0, ay = 0;
        // The entry is stored only after this step, so Clear cannot wipe the glyph being added.
        if (!Place(w, h, ax, ay)) {
            if (size_ < kMaxSize) Grow();
            else Clear();
            if (!Place(w, h, ax, ay)) {
                SDL_UnlockSurface(c);
                SDL_FreeSurface(c);
                failed_[key] = true;
                return nullptr;
            }
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t a = alpha(x0 + x, y0 + y);
                uint8_t* d = pixels_.data() + (static_cast<size_t>(ay + y) * static_cast<size_t>(size_) +
                                               static_cast<size_t>(ax + x)) * 4;
                d[0] = d[1] = d[2] = 255;
                d[3] = a;
            }
        e.x = ax, e.y = ay, e.w = w, e.h = h, e.ox = x0, e.oy = y0;
        ++version_;
    }
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    return &entries_.emplace(key, e).first->second;
}

TextureId GlyphAtlas::Texture(Renderer& r) {
    for (auto& u : uploads_)
        if (u.r == &r) return u.id;
    TextureId id = r.CreateTexture(size_, size_, pixels_.data(), true);
    // The texture was made from the current pixels, so a Sync right after this uploads nothing.
    uploads_.push_back({&r, id, size_, version_});
    return id;
}

void GlyphAtlas::Sync(Renderer& r) {
    for (auto& u : uploads_) {
        if (u.r != &r || (u.version == version_ && u.size == size_)) continue;
        if (!r.IsNull()) r.UpdateTexture(u.id, size_, size_, pixels_.data());
        u.size = size_;
        u.version = version_;
    }
}

// Records are found by address: a later renderer at the same address would otherwise be given the
// old id.
void GlyphAtlas::Forget(Renderer& r) {
    std::erase_if(uploads_, [&r](const Upload& u) { return u.r == &r; });
}

}  // namespace engine::ui
