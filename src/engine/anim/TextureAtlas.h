#pragma once
// A texture atlas ("N_tex"): one picture and the named regions cut from it. The description is
// JSON ("N_tex.json"), the picture a PNG beside it. Loaded through the main resources and the main
// renderer's picture cache (render/Textures.h), cached per resource path for the run.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

struct AtlasRegion {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;  // pixels, top-left origin
    Vec2 uv0, uv1;                   // top-left and bottom-right texture coordinates
};

class TextureAtlas {
public:
    // Parses an atlas description; `texture` is the already created picture. Nothing when the
    // text is not a JSON object, is too large or deep, or declares a picture above the largest side.
    static std::shared_ptr<const TextureAtlas> Parse(std::string_view json, TextureId texture,
                                                     int imageW, int imageH);
    // The atlas resource (e.g. "1001_tex"): its description and its picture, cached. Nothing (and
    // one log line per path) when either is missing or unreadable. Without a main renderer the
    // regions are still read and the texture id is 0.
    static std::shared_ptr<const TextureAtlas> Load(std::string_view resource);
    // Forgets every cached atlas (the pictures stay in the renderer's picture cache).
    static void ClearCache();

    const AtlasRegion* Find(std::string_view name) const;
    TextureId Texture() const { return texture_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    float Scale() const { return scale_; }
    const std::vector<AtlasRegion>& Regions() const { return regions_; }

private:
    static std::shared_ptr<TextureAtlas> Build(const nlohmann::ordered_json& root, TextureId texture,
                                               int imageW, int imageH, Renderer* owner, std::string* why);

    TextureId texture_ = 0;
    Renderer* owner_ = nullptr;
    int width_ = 0, height_ = 0;
    float scale_ = 1;  // picture pixels per skeleton pixel
    std::vector<AtlasRegion> regions_;
};

}  // namespace engine
