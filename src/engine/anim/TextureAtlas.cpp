/*
 * Builds texture atlases from a JSON description and a picture, turning pixel rectangles into
 * texture coordinates. Load goes from the cache to the description, then to the picture beside it,
 * and stores the result; Parse takes text and a ready texture and bypasses the cache. Both end in
 * Build, which checks the size and reads the regions. Cached atlases remember their renderer,
 * since texture ids mean nothing to another one.
 */
#include "engine/anim/TextureAtlas.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/BoundedInput.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Textures.h"

namespace engine {
namespace {
using Json = nlohmann::ordered_json;

// Pixel numbers are clamped well inside int first, so that x + w cannot overflow either; a
// fraction is cut off.
int Int(const Json& o, const char* key, int def) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return def;
    constexpr double kFar = 1 << 24;
    return static_cast<int>(std::clamp(it->get<double>(), -kFar, kFar));
}

// Finished atlases by resource path, and the paths whose failure needs no further log line.
struct AtlasCache {
    std::map<std::string, std::shared_ptr<const TextureAtlas>, std::less<>> items;
    std::set<std::string, std::less<>> reported;
};
AtlasCache& Cache() {
    static AtlasCache c;
    return c;
}

// All failures of a resource share one entry, so after the first message a different problem with
// the same path stays silent until ClearCache.
void ReportOnce(std::string_view resource, std::string_view what) {
    if (Cache().reported.insert(std::string(resource)).second)
        log::Warn(std::string(what) + ": " + std::string(resource));
}
}  // namespace

std::shared_ptr<const TextureAtlas> TextureAtlas::Parse(std::string_view text, TextureId texture,
                                                        int imageW, int imageH) {
    Json root = ParseJson(text, limits::kAtlas, "texture atlas");
    if (root.is_discarded() || !root.is_object()) return nullptr;
    std::string why;
    // No owner is recorded, as this atlas never enters the cache where the owner is compared.
    auto atlas = Build(root, texture, imageW, imageH, nullptr, &why);
    if (!atlas) log::Warn("refused texture atlas: " + why);
    return atlas;
}

std::shared_ptr<TextureAtlas> TextureAtlas::Build(const Json& root, TextureId texture, int imageW,
                                                  int imageH, Renderer* owner, std::string* why) {
    auto atlas = std::make_shared<TextureAtlas>();
    atlas->owner_ = owner;
    atlas->texture_ = texture;
    // The real picture size wins; the size declared in the file is used only when the caller has
    // none to give.
    atlas->width_ = imageW > 0 ? imageW : Int(root, "width", 0);
    atlas->height_ = imageH > 0 ? imageH : Int(root, "height", 0);
    if (atlas->width_ > limits::kImageSide || atlas->height_ > limits::kImageSide) {
        if (why)
            *why = std::to_string(atlas->width_) + " x " + std::to_string(atlas->height_) + " pixels, more than " +
                   std::to_string(limits::kImageSide) + " on a side";
        return nullptr;
    }
    if (auto it = root.find("scale"); it != root.end() && it->is_number()) {
        const float scale = it->get<float>();
        // Zero, negative and infinite scales are ignored, leaving the default of 1.
        if (scale > 0 && std::isfinite(scale)) atlas->scale_ = scale;
    }
    // An unknown size divides by 1 instead of 0, so the coordinates then equal the pixel numbers.
    const float W = atlas->width_ > 0 ? static_cast<float>(atlas->width_) : 1.0f;
    const float H = atlas->height_ > 0 ? static_cast<float>(atlas->height_) : 1.0f;
    if (auto it = root.find("regions"); it != root.end() && it->is_array()) {
        for (const auto& r : *it) {
            // The order of the tests matters: on a const object, operator[] requires the key to
            // exist.
            if (!r.is_object() || !r.contains("name") || !r["name"].is_string()) continue;
            AtlasRegion region;
            region.name = r["name"].get<std::string>();
            region.x = Int(r, "x", 0);
            region.y = Int(r, "y", 0);
            region.w = Int(r, "w", 0);
            region.h = Int(r, "h", 0);
            // In a 256 x 128 picture, a 64 x 32 region at (64, 32) runs from (0.25, 0.25) to (0.5,
            // 0.5).
            region.uv0 = {region.x / W, region.y / H};
            region.uv1 = {(region.x + region.w) / W, (region.y + region.h) / H};
            atlas->regions_.push_back(std::move(region));
        }
    }
    return atlas;
}

std::shared_ptr<const TextureAtlas> TextureAtlas::Load(std::string_view resource) {
    AtlasCache& cache = Cache();
    Renderer* renderer = MainRenderer();
    if (auto it = cache.items.find(resource); it != cache.items.end()) {
        // Texture ids belong to one renderer; a new renderer means building the atlas again.
        if (it->second->owner_ == renderer) return it->second;
        // The stale entry has to go, because emplace below would not replace an existing key.
        // Holders of the old atlas keep it through their shared pointers.
        cache.items.erase(it);
    }

    bool refused = false;
    auto text = LoadLimitedText(MainResources(), resource, limits::kAtlas.bytes, &refused);
    if (refused) {
        // A refused read is only marked here, so later failures of this path are not logged by
        // ReportOnce.
        cache.reported.insert(std::string(resource));
        return nullptr;
    }
    if (!text) {
        ReportOnce(resource, "texture atlas not found");
        return nullptr;
    }
    JsonStatus status = JsonStatus::Ok;
    Json head = ParseJson(*text, limits::kAtlas, resource, &status);
    if (status == JsonStatus::Refused) {
        Cache().reported.insert(std::string(resource));
        return nullptr;
    }
    if (head.is_discarded() || !head.is_object()) {
        ReportOnce(resource, "texture atlas is not a JSON object");
        return nullptr;
    }
    // The picture lies beside the description; its name defaults to the resource's own.
    std::string_view folder, base = resource;
    if (auto slash = resource.find_last_of('/'); slash != std::string_view::npos) {
        folder = resource.substr(0, slash + 1);
        base = resource.substr(slash + 1);
    }
    // "ui/hero_tex" splits into "ui/" and "hero_tex", giving "ui/hero_tex.png". A name from the
    // description is likewise taken relative to that folder.
    std::string image = std::string(base) + ".png";
    if (auto it = head.find("image"); it != head.end() && it->is_string() && !it->empty())
        image = it->get<std::string>();
    std::string imagePath = std::string(folder) + image;

    Picture picture;
    if (renderer) {
        picture = Textures::Load(imagePath);
        if (!picture.ok()) {
            // The text ends in "for" because ReportOnce appends a colon and the resource path.
            ReportOnce(resource, "texture atlas picture missing or unreadable: " + imagePath + " for");
            return nullptr;
        }
    } else if (!MainResources().Resolve(imagePath, Resources::ImageExtensions())) {
        ReportOnce(resource, "texture atlas picture missing: " + imagePath + " for");
        return nullptr;
    }
    std::string why;
    std::shared_ptr<const TextureAtlas> atlas = Build(head, picture.id, picture.width, picture.height, renderer, &why);
    if (!atlas) {
        ReportOnce(resource, "refused texture atlas (" + why + ")");
        return nullptr;
    }
    // Only complete atlases get this far; after a failure the next Load tries the files again.
    cache.items.emplace(std::string(resource), atlas);
    return atlas;
}

void TextureAtlas::ClearCache() {
    AtlasCache& cache = Cache();
    cache.items.clear();
    cache.reported.clear();
}

// Region names are compared exactly and the first match wins. The pointer is valid only as long as
// the atlas lives.
const AtlasRegion* TextureAtlas::Find(std::string_view name) const {
    for (const auto& r : regions_)
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace engine
