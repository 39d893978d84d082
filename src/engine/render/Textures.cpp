#include "engine/render/Textures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "engine/core/BoundedInput.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {
struct Cache {
    Renderer* owner = nullptr;
    std::unordered_map<std::string, Picture> pictures;
};
Cache& TheCache() {
    static Cache c;
    return c;
}
}  // namespace

namespace {
bool TooLarge(int w, int h, std::string* why) {
    if (w <= limits::kImageSide && h <= limits::kImageSide) return false;
    if (why)
        *why = std::to_string(w) + " x " + std::to_string(h) + " pixels, more than " +
               std::to_string(limits::kImageSide) + " on a side";
    return true;
}
}  // namespace

bool DecodeImage(const std::vector<unsigned char>& bytes, std::vector<uint8_t>& rgba, int& w, int& h,
                 std::string* why) {
    if (why) why->clear();
    if (auto size = ImageHeaderSize(bytes.data(), bytes.size()); size && TooLarge(size->first, size->second, why))
        return false;
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return false;
    SDL_Surface* s = IMG_Load_RW(rw, 1);
    if (!s) return false;
    // Formats whose header we do not read are checked once decoded.
    if (TooLarge(s->w, s->h, why)) {
        SDL_FreeSurface(s);
        return false;
    }
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) return false;
    w = c->w;
    h = c->h;
    rgba.resize(static_cast<size_t>(w) * h * 4);
    SDL_LockSurface(c);
    for (int y = 0; y < h; ++y) {
        const auto* src = static_cast<const uint8_t*>(c->pixels) + static_cast<size_t>(y) * c->pitch;
        std::copy(src, src + static_cast<size_t>(w) * 4, rgba.data() + static_cast<size_t>(y) * w * 4);
    }
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    return true;
}

bool PngSize(const std::vector<unsigned char>& b, int& w, int& h) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() < 33 || !std::equal(kSignature, kSignature + 8, b.begin()) || std::memcmp(&b[12], "IHDR", 4) != 0)
        return false;
    auto be = [&](size_t at) {
        return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
               static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
    };
    const uint32_t pw = be(16), ph = be(20);
    // Past the largest side the decoder refuses it, with its reason, from the header as well.
    if (pw == 0 || ph == 0 || pw > static_cast<uint32_t>(limits::kImageSide) || ph > static_cast<uint32_t>(limits::kImageSide)) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

bool PngOpaque(const std::vector<unsigned char>& b) {
    int w = 0, h = 0;
    if (!PngSize(b, w, h) || b.size() < 26) return false;
    const unsigned char colour = b[25];
    if (colour != 0 && colour != 2) return false;  // grey or RGB: no alpha channel
    // A transparent colour key (tRNS) comes before the pixels.
    for (size_t at = 8; at + 8 <= b.size();) {
        const uint32_t n = static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
                           static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
        if (std::memcmp(&b[at + 4], "tRNS", 4) == 0) return false;
        if (std::memcmp(&b[at + 4], "IDAT", 4) == 0) return true;
        if (n > b.size()) return false;
        at += 12 + n;
    }
    return false;
}

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h) {
    // A picture opaque throughout is written without its alpha channel, so that its header
    // alone tells that it hides what lies beneath it.
    bool opaque = true;
    for (size_t i = 3; i < rgba.size() && opaque; i += 4) opaque = rgba[i] == 255;
    if (opaque && w > 0 && h > 0) {
        std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
        for (size_t i = 0, o = 0; o < rgb.size(); i += 4, o += 3) rgb[o] = rgba[i], rgb[o + 1] = rgba[i + 1], rgb[o + 2] = rgba[i + 2];
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), w, h, 24, w * 3, SDL_PIXELFORMAT_RGB24);
        if (!s) return false;
        bool ok = IMG_SavePNG(s, path.c_str()) == 0;
        SDL_FreeSurface(s);
        return ok;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), w, h, 32,
                                                        w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

Picture Textures::Load(std::string_view logical) {
    Cache& c = TheCache();
    Renderer* r = MainRenderer();
    if (!r) return {};
    if (c.owner != r) {
        c.pictures.clear();
        c.owner = r;
    }
    std::string key(logical);
    if (auto it = c.pictures.find(key); it != c.pictures.end()) return it->second;
    Picture pic;
    auto bytes = MainResources().LoadBytes(logical, Resources::ImageExtensions());
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    std::string why;
    // Without a GPU only the size matters: the header gives it, no pixel is decoded.
    if (bytes && r->IsNull() && PngSize(*bytes, w, h)) {
        pic = {r->CreateTexture(w, h, nullptr), w, h};
    } else if (bytes && DecodeImage(*bytes, rgba, w, h, &why)) {
        pic = {r->CreateTexture(w, h, rgba.data()), w, h};
    } else if (!why.empty()) {
        log::Warn("refused picture " + key + ": " + why + "; treated as missing");
    } else {
        log::Warn("missing picture: " + key);
    }
    c.pictures[key] = pic;
    return pic;
}

void Textures::Clear() {
    TheCache().pictures.clear();
    TheCache().owner = nullptr;
}

}  // namespace engine
