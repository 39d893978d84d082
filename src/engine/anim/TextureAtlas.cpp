#include "engine/anim/TextureAtlas.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Textures.h"

namespace engine {
namespace {
using Json = nlohmann::ordered_json;

int Int(const Json& o, const char* key, int def) {
    auto it = o.find(key);
    return it != o.end() && it->is_number() ? it->get<int>() : def;
}

struct AtlasCache {
    std::map<std::string, std::shared_ptr<const TextureAtlas>, std::less<>> items;
    std::set<std::string, std::less<>> reported;
};
AtlasCache& Cache() {
    static AtlasCache c;
    return c;
}

void ReportOnce(std::string_view resource, std::string_view what) {
    if (Cache().reported.insert(std::string(resource)).second)
        log::Warn(std::string(what) + ": " + std::string(resource));
}
}  // namespace

std::shared_ptr<const TextureAtlas> TextureAtlas::Parse(std::string_view text, TextureId texture,
                                                        int imageW, int imageH) {
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) return nullptr;
    return Build(root, texture, imageW, imageH, nullptr);
}

std::shared_ptr<TextureAtlas> TextureAtlas::Build(const Json& root, TextureId texture, int imageW,
                                                  int imageH, Renderer* owner) {
    auto atlas = std::make_shared<TextureAtlas>();
    atlas->owner_ = owner;
    atlas->texture_ = texture;
    atlas->width_ = imageW > 0 ? imageW : Int(root, "width", 0);
    atlas->height_ = imageH > 0 ? imageH : Int(root, "height", 0);
    if (auto it = root.find("scale"); it != root.end() && it->is_number() && it->get<float>() > 0)
        atlas->scale_ = it->get<float>();
    const float W = atlas->width_ > 0 ? static_cast<float>(atlas->width_) : 1.0f;
    const float H = atlas->height_ > 0 ? static_cast<float>(atlas->height_) : 1.0f;
    if (auto it = root.find("regions"); it != root.end() && it->is_array()) {
        for (const auto& r : *it) {
            if (!r.is_object() || !r.contains("name") || !r["name"].is_string()) continue;
            AtlasRegion region;
            region.name = r["name"].get<std::string>();
            region.x = Int(r, "x", 0);
            region.y = Int(r, "y", 0);
            region.w = Int(r, "w", 0);
            region.h = Int(r, "h", 0);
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
        cache.items.erase(it);
    }

    auto text = MainResources().LoadText(resource);
    if (!text) {
        ReportOnce(resource, "texture atlas not found");
        return nullptr;
    }
    Json head = Json::parse(*text, nullptr, false);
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
    std::string image = std::string(base) + ".png";
    if (auto it = head.find("image"); it != head.end() && it->is_string() && !it->empty())
        image = it->get<std::string>();
    std::string imagePath = std::string(folder) + image;

    Picture picture;
    if (renderer) {
        picture = Textures::Load(imagePath);
        if (!picture.ok()) {
            ReportOnce(resource, "texture atlas picture missing or unreadable: " + imagePath + " for");
            return nullptr;
        }
    } else if (!MainResources().Resolve(imagePath, Resources::ImageExtensions())) {
        ReportOnce(resource, "texture atlas picture missing: " + imagePath + " for");
        return nullptr;
    }
    std::shared_ptr<const TextureAtlas> atlas = Build(head, picture.id, picture.width, picture.height, renderer);
    cache.items.emplace(std::string(resource), atlas);
    return atlas;
}

void TextureAtlas::ClearCache() {
    AtlasCache& cache = Cache();
    cache.items.clear();
    cache.reported.clear();
}

const AtlasRegion* TextureAtlas::Find(std::string_view name) const {
    for (const auto& r : regions_)
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace engine
