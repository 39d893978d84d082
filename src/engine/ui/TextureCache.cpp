#include "engine/ui/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Textures.h"

namespace engine::ui {
namespace {
constexpr int kPrefetchPixels = 256 * 256;
}  // namespace

TextureCache& TextureCache::Main() {
    static TextureCache c;
    return c;
}

const ImageData* TextureCache::Load(std::string_view logical) {
    std::string key(logical);
    if (auto it = images_.find(key); it != images_.end()) return it->second.get();
    if (missing_.count(key)) return nullptr;
    auto bytes = MainResources().LoadBytes(logical, Resources::ImageExtensions());
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (bytes && PngSize(*bytes, w, h)) {
        const ImageData* img = Add(std::move(key), w, h, {});
        img->encoded = std::move(*bytes);
        // A large picture is decoded on a worker while the screen that shows it is built.
        if (Renderer* r = MainRenderer(); r && !r->IsNull() && w * h >= kPrefetchPixels) PrefetchDecode(img->encoded);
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

TextureId TextureCache::Texture(const ImageData& image, Renderer& r) {
    for (auto& [owner, id] : image.uploads)
        if (owner == &r) return id;
    if (r.IsNull()) {
        TextureId id = r.CreateTexture(image.width, image.height, nullptr, true);
        image.uploads.emplace_back(&r, id);
        return id;
    }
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
        image.encoded.shrink_to_fit();
    }
    TextureId id = r.CreateTexture(image.width, image.height, image.rgba.data(), true);
    image.uploads.emplace_back(&r, id);
    return id;
}

void TextureCache::Forget(Renderer& r) {
    for (auto& [key, img] : images_)
        std::erase_if(img->uploads, [&r](const auto& u) { return u.first == &r; });
}

void TextureCache::Clear() {
    images_.clear();
    missing_.clear();
}

}  // namespace engine::ui
