/*
 * Loads pictures once by name and gives each renderer its own textures for them, with small
 * pictures packed together on shared pages. Load leaves PNG data encoded after reading its size
 * and opacity; Decode makes the pixels when Texture or Region first needs them for a renderer that
 * really draws. Images are handed out as const, yet their pixels and upload records are filled in
 * later as a cache. Those records match a renderer by its address, so Forget has to be called when
 * one goes away.
 */
#include "engine/ui/TextureCache.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Textures.h"

namespace engine::ui {
namespace {
// Compared with the whole area, so 512 x 128 reaches it as well as 256 x 256.
constexpr int kPrefetchPixels = 256 * 256;
}  // namespace

TextureCache& TextureCache::Main() {
    static TextureCache c;
    return c;
}

// Failures are remembered too: a missing name is searched for and logged once, until Clear.
const ImageData* TextureCache::Load(std::string_view logical) {
    std::string key(logical);
    if (auto it = images_.find(key); it != images_.end()) return it->second.get();
    if (missing_.count(key)) return nullptr;
    auto bytes = MainResources().LoadBytes(logical, Resources::ImageExtensions());
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (bytes && PngSize(*bytes, w, h)) {
        auto* img = const_cast<ImageData*>(Add(std::move(key), w, h, {}));
        // Has to come before the move below, which takes the bytes away.
        img->opaque = PngOpaque(*bytes);
        img->encoded = std::move(*bytes);
        // A large picture is decoded on a worker while the screen that shows it is built.
        const Renderer* r = MainRenderer();
        if ((r ? !r->IsNull() : expectDrawing_) && w * h >= kPrefetchPixels) PrefetchDecode(img->encoded);
        return img;
    }
    std::string why;
    if (!bytes || bytes->empty() || !DecodeImage(*bytes, px, w, h, &why)) {
        missing_[key] = true;
        if (!why.empty()) log::Warn("UI: refused picture " + key + ": " + why + "; treated as missing");
        else log::Warn("UI: picture not found or unreadable: " + key);
        return nullptr;
    }
    return Add(std::move(key), w, h, std::move(px));
}

const ImageData* TextureCache::Add(std::string key, int w, int h, std::vector<uint8_t> rgba) {
    auto img = std::make_unique<ImageData>();
    img->path = key;
    img->width = w;
    img->height = h;
    img->rgba = std::move(rgba);
    auto* raw = img.get();
    images_[std::move(key)] = std::move(img);
    return raw;
}

// Returns whether the pixels fill width x height x 4 bytes. Unreadable data is replaced by
// transparent pixels and its encoded bytes dropped, so it counts as decoded and isn't tried again.
bool TextureCache::Decode(const ImageData& image) {
    if (!image.encoded.empty()) {
        int w = 0, h = 0;
        std::vector<uint8_t> px;
        if (DecodeImage(image.encoded, px, w, h) && w == image.width && h == image.height) {
            image.rgba = std::move(px);
        } else {
            log::Warn("UI: picture unreadable: " + image.path);
            image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 0);  // drawn as nothing
        }
        image.encoded.clear();
        // clear alone would keep the memory allocated.
        image.encoded.shrink_to_fit();
    }
    return image.rgba.size() == static_cast<size_t>(image.width) * image.height * 4;
}

TextureId TextureCache::Texture(const ImageData& image, Renderer& r) {
    for (auto& [owner, id] : image.uploads)
        if (owner == &r) return id;
    // A null renderer gets a texture without pixels, which spares the decoding.
    if (r.IsNull()) {
        TextureId id = r.CreateTexture(image.width, image.height, nullptr, true);
        image.uploads.emplace_back(&r, id);
        return id;
    }
    Decode(image);
    TextureId id = r.CreateTexture(image.width, image.height, image.rgba.data(), true);
    image.uploads.emplace_back(&r, id);
    return id;
}

TextureRegion TextureCache::Region(const ImageData& image, Renderer& r) {
    for (const auto& p : image.packed)
        if (p.owner == &r) return {p.tex, p.uv};
    const int w = image.width, h = image.height, g = kGutter;
    // Empty pictures and ones too large for packing get a texture of their own, with UVs covering
    // all of it.
    if (w <= 0 || h <= 0 || w > kPackedSide || h > kPackedSide) return {Texture(image, r), {0, 0, 1, 1}};
    // The newest page of this renderer, or a fresh one when the cell does not fit.
    Page* page = nullptr;
    for (auto it = pages_.rbegin(); it != pages_.rend(); ++it)
        if (it->owner == &r) {
            page = &*it;
            break;
        }
    const int cw = w + 2 * g, ch = h + 2 * g;
    // Cells fill a shelf from left to right, and the tallest one sets its height: after cells 20
    // and 40 high, the next shelf starts 40 lower. shelfY must advance before shelfH is reset.
    if (page && page->x + cw > kPageSide) {
        page->shelfY += page->shelfH;
        page->shelfH = page->x = 0;
    }
    if (!page || page->shelfY + ch > kPageSide) {
        Page fresh;
        fresh.owner = &r;
        if (r.IsNull()) {
            fresh.tex = r.CreateTexture(kPageSide, kPageSide, nullptr, true);
        } else {
            // Fresh zero pages from the system, read but never written: no 4 MB to clear.
            static const auto* clear = static_cast<const uint8_t*>(std::calloc(static_cast<size_t>(kPageSide) * kPageSide * 4, 1));
            fresh.tex = r.CreateTexture(kPageSide, kPageSide, clear, true);
        }
        pages_.push_back(fresh);
        page = &pages_.back();
    }
    const int x = page->x, y = page->shelfY;
    page->x += cw;
    page->shelfH = std::max(page->shelfH, ch);
    if (!r.IsNull()) {
        // Starts transparent, so a picture whose pixels can't be had still uploads a defined cell.
        std::vector<uint8_t> cell(static_cast<size_t>(cw) * ch * 4, 0);
        if (Decode(image)) {
            // The picture with its edge rows and columns repeated into the gutter, so that
            // filtering at its border never reads a neighbour.
            for (int cy = 0; cy < ch; ++cy) {
                // With a gutter of 2, for instance, cell rows 0, 1 and 2 all read picture row 0.
                const int sy = std::clamp(cy - g, 0, h - 1);
                for (int cx = 0; cx < cw; ++cx) {
                    const int sx = std::clamp(cx - g, 0, w - 1);
                    std::memcpy(&cell[(static_cast<size_t>(cy) * cw + cx) * 4],
                                &image.rgba[(static_cast<size_t>(sy) * w + sx) * 4], 4);
                }
            }
        }
        r.UpdateTextureRegion(page->tex, x, y, cw, ch, cell.data());
    }
    const float inv = 1.0f / kPageSide;
    // The UVs leave out the gutter and cover just the picture.
    ImageData::Packed p{&r, page->tex, {(x + g) * inv, (y + g) * inv, w * inv, h * inv}};
    image.packed.push_back(p);
    return {p.tex, p.uv};
}

// Drops only the records tied to this renderer. The pixels stay, so the images can be uploaded
// again elsewhere.
void TextureCache::Forget(Renderer& r) {
    for (auto& [key, img] : images_) {
        std::erase_if(img->uploads, [&r](const auto& u) { return u.first == &r; });
        std::erase_if(img->packed, [&r](const auto& u) { return u.owner == &r; });
    }
    std::erase_if(pages_, [&r](const Page& p) { return p.owner == &r; });
}

// Pointers returned by Load end here, and names noted as missing will be looked up again.
void TextureCache::Clear() {
    pages_.clear();
    images_.clear();
    missing_.clear();
}

}  // namespace engine::ui
