// The program's icon: an ember flame on a dark wooden tile, painted once at 256 pixels and
// scaled down for the smaller sizes, so the three sizes are the same picture.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Art.h"
#include "Canvas.h"

namespace art {
namespace {

Shape Flame(float cx, float baseY, float r, float tipY) {
    // A round body with a pointed, slightly bent top.
    return Union(Circle(cx, baseY, r),
                 Poly({{cx - r * 0.98f, baseY - r * 0.2f}, {cx - r * 0.35f, tipY + r * 0.9f}, {cx + r * 0.12f, tipY},
                       {cx + r * 0.55f, tipY + r * 1.1f}, {cx + r * 0.98f, baseY - r * 0.2f}}));
}

Image Paint256() {
    Image img(256, 256);
    Shape tile = Box(128, 128, 118, 118, 44);
    Fill(img, Grow(tile, 6), InkColor());
    Fill(img, tile, Linear(128, 10, Hex(0x7A3B1E), 128, 246, Hex(0x2E150B)));
    Stroke(img, Grow(tile, -10), Hex(0xE0A24A, 0.55f), 3);
    Glow(img, Circle(128, 160, 70), Hex(0xFF8A2A, 0.55f), 46);

    Shape outer = Flame(128, 162, 62, 34);
    Ink(img, outer, Linear(128, 40, Hex(0xFFB23C), 128, 224, Hex(0xE0461E)), InkColor(), 6);
    Shape middle = Flame(130, 176, 42, 84);
    Fill(img, middle, Linear(128, 84, Hex(0xFFE07A), 128, 218, Hex(0xFF8A2A)));
    Shape core = Flame(131, 190, 22, 130);
    Fill(img, core, Hex(0xFFF6D8));
    // Two sparks rising beside the flame.
    Fill(img, Circle(70, 78, 7), Hex(0xFFD36A));
    Fill(img, Circle(190, 60, 5), Hex(0xFFD36A));
    Fill(img, Circle(200, 104, 4), Hex(0xFFB23C));
    return img;
}

}  // namespace

bool MakeAppIcon(const std::string& res) {
    const Image big = Paint256();
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(res) / "AppIcon");
    bool ok = true;
    for (int size : {64, 128, 256}) {
        const Image img = size == 256 ? big : big.Scaled(size, size);
        const fs::path p = fs::path(res) / "AppIcon" / ("emberline_" + std::to_string(size) + ".png");
        if (!img.Save(p.string())) {
            std::fprintf(stderr, "content_art: cannot write %s\n", p.string().c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace art
