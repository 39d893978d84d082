// One picture of the generated content, drawn by the game's own armature runtime on the CPU:
//   content_sheet <resources> <out.png> [armature|icons|scenes]
// Rows of heroes (idle, then the frame where their attack lands, then mid-skill), the effects
// mid-animation, the backdrop layers and every icon.
#include <algorithm>
#include <array>
#include <memory>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Art.h"
#include "Canvas.h"
#include "SoftRenderer.h"
#include "engine/anim/Armature.h"
#include "engine/core/Resources.h"
#include "engine/render/Textures.h"

namespace fs = std::filesystem;
using namespace art;

namespace {

// A 3x5 pixel font for the labels: digits, letters used in names, a few marks.
const char* Glyph(char c) {
    // Fifteen characters per glyph, five rows of three from the top, where '1' is ink: Label reads
    // row r, column c at r * 3 + c, so row 2, column 1 is character 7. Lower case is folded to
    // upper, and a character without a glyph gives a blank that still takes up its width.
    switch (c) {
        case '0': return "111101101101111";
        case '1': return "010110010010111";
        case '2': return "111001111100111";
        case '3': return "111001111001111";
        case '4': return "101101111001001";
        case '5': return "111100111001111";
        case '6': return "111100111101111";
        case '7': return "111001010010010";
        case '8': return "111101111101111";
        case '9': return "111101111001111";
        case '/': return "001001010100100";
        case '_': return "000000000000111";
        case '-': return "000000111000000";
        default: break;
    }
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    static const char* letters[26] = {
        "010101111101101", "110101110101110", "011100100100011", "110101101101110", "111100110100111",
        "111100110100100", "011100101101011", "101101111101101", "111010010010111", "001001001101010",
        "101101110101101", "100100100100111", "101111111101101", "110101101101101", "010101101101010",
        "110101110100100", "010101101110011", "110101110101101", "011100010001110", "111010010010010",
        "101101101101111", "101101101101010", "101101111111101", "101101010101101", "101101010010010",
        "111001010100111"};
    if (c >= 'A' && c <= 'Z') return letters[c - 'A'];
    return "000000000000000";
}

// (x, y) is the top left corner of the text. A glyph is 3 * scale wide and the step is 4 * scale,
// leaving one blank column: at scale 2 each character takes 8 pixels and stands 10 high.
void Label(Image& img, int x, int y, const std::string& text, int scale = 2, Col col = Hex(0x2A1A14)) {
    for (char ch : text) {
        const char* g = Glyph(ch);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                if (g[r * 3 + c] == '1')
                    for (int yy = 0; yy < scale; ++yy)
                        for (int xx = 0; xx < scale; ++xx) img.Over(x + c * scale + xx, y + r * scale + yy, col, 1);
        x += 4 * scale;
    }
}

Image Backing(int w, int h) {
    Image cell(w, h);
    Fill(cell, Box(w / 2.0f, h / 2.0f, w / 2.0f - 2, h / 2.0f - 2, 10), Linear(0, 0, Hex(0xF4E9D6), 0, static_cast<float>(h), Hex(0xDCC9AC)));
    Fill(cell, Box(w / 2.0f, h - 40.0f, w / 2.0f - 12, 1.5f), Hex(0xB89C78));
    return cell;
}

// The armature drawn with its origin at (ox, oy) of the cell, one skeleton pixel a pixel.
void DrawArmature(SoftRenderer& soft, Image& cell, engine::Armature& arm, float ox, float oy, float scale = 1) {
    soft.SetTarget(&cell);
    // SoftRenderer stretches the projection's edges to the cell's borders, so world x = 0 lands on
    // column ox and world y = 0 on row oy whatever the scale. A scale of 0.5 fits twice as many
    // world units into the cell, and the figure comes out half as large.
    float W = static_cast<float>(cell.w), H = static_cast<float>(cell.h);
    // Cell pixel (px, py) shows world (px - ox, oy - py) / scale.
    soft.SetProjection(-ox / scale, (W - ox) / scale, (oy - H) / scale, oy / scale);
    arm.Draw(soft, {});
    // Pending triangles must reach the cell while it is still the target; the next call points the
    // renderer at another image.
    soft.Flush();
}

// Advances to `fraction` of the animation, or to its first event when `atEvent`.
void Pose(engine::Armature& arm, const std::string& name, float fraction, bool atEvent) {
    if (!arm.Play(name, 1)) return;
    const engine::AnimationData* a = arm.Data().FindAnimation(name);
    float t = a->duration * fraction;
    if (atEvent && !a->events.empty()) t = a->events.front().time;
    // Stops just short of the end, so that a fraction of 1, as in Detail's last column, or an
    // event at the very end does not play the animation to completion.
    arm.Advance(std::min(t, a->duration * 0.999f));
}

}  // namespace

Image LoadPicture(const std::string& logical) {
    auto loaded = engine::MainResources().LoadBytes(logical, engine::Resources::ImageExtensions());
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!loaded || !engine::DecodeImage(*loaded, rgba, w, h)) return {};
    Image img(w, h);
    for (int p = 0; p < w * h; ++p) {
        float a = rgba[p * 4 + 3] / 255.0f;
        // Colours are multiplied by alpha on the way in: a red byte of 255 with an alpha byte of
        // 51 is stored as 0.2.
        img.px[p] = {rgba[p * 4] / 255.0f * a, rgba[p * 4 + 1] / 255.0f * a, rgba[p * 4 + 2] / 255.0f * a, a};
    }
    return img;
}

// Every picture under Icons/, the shop packs and the shadow at their own size.
int IconSheet(const std::string& res, const std::string& out) {
    std::vector<std::string> names;
    for (const char* dir : {"Icons", "Sprites"}) {
        // A recursive iterator throws on a missing folder, so an absent one is passed over.
        if (!fs::exists(fs::path(res) / dir)) continue;
        std::vector<std::string> found;
        // Names are relative to res and lose their extension, since LoadPicture looks pictures up
        // by name with a list of extensions: Icons/a/b.png becomes Icons/a/b.
        for (auto& e : fs::recursive_directory_iterator(fs::path(res) / dir))
            if (e.is_regular_file() && e.path().extension() == ".png")
                found.push_back(fs::relative(e.path(), res).replace_extension("").string());
        // Directory order is unspecified; sorting keeps the sheet the same between runs.
        std::sort(found.begin(), found.end());
        names.insert(names.end(), found.begin(), found.end());
    }
    names.push_back("UI/shop_atlas");
    const int cell = 212, perRow = 10;
    Image sheet(cell * perRow + 20, static_cast<int>((names.size() + perRow - 1) / perRow) * cell + 20);
    Fill(sheet, Box(sheet.w / 2.0f, sheet.h / 2.0f, sheet.w / 2.0f, sheet.h / 2.0f), Hex(0x6A5446));
    for (size_t i = 0; i < names.size(); ++i) {
        Image img = LoadPicture(names[i]);
        const int fit = cell - 26;
        // Only larger pictures are scaled, by the tighter of the two ratios: 372 x 100 against 186
        // gives 0.5 and so 186 x 50. The minimum of 1 keeps a very thin picture from vanishing.
        if (img.w > fit || img.h > fit) {
            float f = std::min(static_cast<float>(fit) / img.w, static_cast<float>(fit) / img.h);
            img = img.Scaled(std::max(1, static_cast<int>(img.w * f)), std::max(1, static_cast<int>(img.h * f)));
        }
        int x = 10 + static_cast<int>(i % perRow) * cell, y = 10 + static_cast<int>(i / perRow) * cell;
        Fill(sheet, Box(x + cell / 2.0f - 3, y + cell / 2.0f - 3, cell / 2.0f - 6, cell / 2.0f - 6, 8), Hex(0x8A7260));
        sheet.Draw(img, x + (cell - 6 - img.w) / 2, y + (cell - 20 - img.h) / 2);
        // Drops the top folder; a name without a slash would stay whole, because npos + 1 wraps to
        // 0. Twenty-five characters at 8 pixels make 200, inside the 212 pixel cell.
        std::string label = names[i].substr(names[i].find('/') + 1);
        Label(sheet, x + 4, y + cell - 18, label.substr(0, 25), 2, Hex(0xF4E9D6));
    }
    return sheet.Save(out) ? 0 : 1;
}

// A picture drawn as a world sprite: centred at (x, y), `scale` world units per 100 pixels.
void DrawPicture(SoftRenderer& soft, const std::string& logical, float x, float y, float scale, bool mirror) {
    engine::Picture p = engine::Textures::Load(logical);
    if (!p.ok()) return;
    float hw = p.width / 100.0f * scale / 2, hh = p.height / 100.0f * scale / 2;
    std::array<engine::Vec2, 4> c{engine::Vec2{x - hw, y + hh}, {x + hw, y + hh}, {x + hw, y - hh}, {x - hw, y - hh}};
    std::array<engine::Vec2, 4> uv{engine::Vec2{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Only u is swapped, which flips the picture left to right; the corners stay in the same
    // order, clockwise from the top left.
    if (mirror) uv = {engine::Vec2{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    soft.DrawQuad(p.id, c, uv, {});
}

std::unique_ptr<engine::Armature> Figure(const std::string& id, float x, float y, bool flip, const char* anim, float at) {
    // 0.01 world units per skeleton pixel, the same 100 pixels to a unit as DrawPicture uses. The
    // result is null when the armature cannot be created, and the caller tests for that.
    auto arm = engine::Armature::Create(id + "_ske", id + "_tex", 0.01f);
    if (!arm) return arm;
    arm->SetFlipX(flip);
    arm->Play(anim, 0);
    arm->Advance(at);
    (void)x;
    (void)y;
    return arm;
}

// The two scenes as the game lays them out: the idle scene (backdrop layers by their offsets,
// a hero and an enemy) and the battle (the ground and both lines), 720 x 1280 each.
int Scenes(SoftRenderer& soft, const std::string& res, const std::string& out) {
    // Two 720 pixel views with a 20 pixel gap between them, hence the step of 740 below.
    Image sheet(1460, 1280);
    auto heroes = ReadHeroes(res);
    if (heroes.size() < 2) return 1;
    for (int scene = 0; scene < 2; ++scene) {
        Image view(720, 1280);
        soft.SetTarget(&view);
        // 7.2 x 12.8 units over 720 x 1280 pixels: 100 pixels to a unit, with the origin in the
        // middle.
        soft.SetProjection(-3.6f, 3.6f, -6.4f, 6.4f);
        auto place = [&](const std::string& id, float x, float y, bool flip, const char* anim) {
            DrawPicture(soft, "Sprites/shadow", x, y, 1, false);
            auto arm = Figure(id, x, y, flip, anim, 0.4f);
            if (arm) arm->Draw(soft, engine::Affine::Translate(x, y));
        };
        if (scene == 0) {
            std::string offsets = engine::MainResources().LoadText("HangSceneBg/offset").value_or("0,0,0,0");
            float off[4] = {0, 0, 0, 0};
            std::sscanf(offsets.c_str(), "%f,%f,%f,%f", &off[0], &off[1], &off[2], &off[3]);
            const float scales[4] = {1.4f, 1.4f, 2.0f, 2.0f};
            // Drawn from 4 down to 1, so that layer 1 ends up in front.
            for (int i = 4; i >= 1; --i) {
                engine::Picture p = engine::Textures::Load("HangSceneBg/" + std::to_string(i));
                if (!p.ok()) continue;
                float s = scales[i - 1], w = p.width * s / 100, h = p.height * s / 100;
                // The offset moves the picture's top edge down from the top of the view: with an
                // offset of 200 the edge is at (640 - 200) / 100 = 4.4, and a layer 3 units high
                // is centred at 2.9.
                float y = (-off[i - 1] + 640) / 100 - 0.5f * h;
                float shift = -1.3f;  // part-way through a scroll
                DrawPicture(soft, "HangSceneBg/" + std::to_string(i), shift, y, s, false);
                // The mirrored copy continues the layer to the right with matching edges; the 0.02
                // unit overlap, 2 pixels, hides the seam.
                DrawPicture(soft, "HangSceneBg/" + std::to_string(i), shift + w - 0.02f, y, s, true);
            }
            place(heroes[0].id, -2, 0.5f, false, "idle");
            place(heroes[5 % heroes.size()].id, 2, 0.5f, true, "idle");
        } else {
            DrawPicture(soft, "SceneBg/bg", 0, 0, 1.2f, false);
            for (int s = 0; s < 5; ++s) {
                // Rows run from y = 1.5 down to -4.5 and alternate between an outer and an inner
                // column, so a lower figure is drawn over the one above it. The modulo keeps short
                // rosters in range by repeating heroes.
                float x = s % 2 == 0 ? -2.5f : -1.6f, y = 1.5f - 1.5f * s;
                place(heroes[(s * 3) % heroes.size()].id, x, y, false, "idle");
                float ex = s % 2 == 0 ? 2.5f : 1.6f;
                place(heroes[(s * 3 + 7) % heroes.size()].id, ex, y, true, "idle");
            }
        }
        // view is copied on the next line and dies with this pass of the loop, so pending
        // triangles must be drawn into it now.
        soft.Flush();
        sheet.Draw(view, scene * 740, 0);
    }
    return sheet.Save(out) ? 0 : 1;
}

// Every animation of one armature at six moments, twice the size: for a close look.
int Detail(SoftRenderer& soft, const std::string& name, const std::string& out) {
    auto arm = engine::Armature::Create(name + "_ske", name + "_tex", 2.0f);
    if (!arm) return 1;
    auto names = arm->AnimationNames();
    const int cw = 300, ch = 460;
    Image sheet(cw * 6 + 20, static_cast<int>(names.size()) * ch + 20);
    Fill(sheet, Box(sheet.w / 2.0f, sheet.h / 2.0f, sheet.w / 2.0f, sheet.h / 2.0f), Hex(0x3B2A22));
    for (size_t a = 0; a < names.size(); ++a)
        for (int k = 0; k < 6; ++k) {
            Image cell = Backing(cw - 6, ch - 6);
            // k / 5 gives 0, 0.2 and so on to 1, which Pose holds just short of the end.
            Pose(*arm, names[a], k / 5.0f, false);
            DrawArmature(soft, cell, *arm, cell.w * 0.4f, cell.h - 40.0f);
            Label(cell, 8, 8, names[a] + " " + std::to_string(k), 2);
            sheet.Draw(cell, 10 + k * cw, 10 + static_cast<int>(a) * ch);
        }
    return sheet.Save(out) ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: content_sheet <resources> <out.png> [armature|icons|scenes]\n");
        return 2;
    }
    const std::string res = argv[1], out = argv[2];
    // The second root lets armature files be found by bare name, such as an id followed by _ske,
    // while pictures are named by their path under res.
    engine::MainResources().SetRoots({fs::path(res), fs::path(res) / "Armatures"});
    SoftRenderer soft;
    // soft is a local, so the engine's pointer to it is cleared again before main returns, both
    // after a single view and at the end.
    engine::SetMainRenderer(&soft);
    if (argc == 4) {
        std::string what = argv[3];
        int rc = what == "icons" ? IconSheet(res, out) : what == "scenes" ? Scenes(soft, res, out) : Detail(soft, argv[3], out);
        engine::SetMainRenderer(nullptr);
        return rc;
    }

    auto heroes = ReadHeroes(res);
    const int cw = 230, ch = 320, perRow = 9;
    // Three heroes share a row, each with three cells; 20 heroes give 22 / 3 = 7 rows.
    const int heroRows = static_cast<int>((heroes.size() + 2) / 3);
    const int effectRow = 240;
    const int sheetW = cw * perRow + 20;

    // Icons: every picture under Icons/, in path order.
    std::vector<fs::path> icons;
    if (fs::exists(fs::path(res) / "Icons"))
        for (auto& e : fs::recursive_directory_iterator(fs::path(res) / "Icons"))
            if (e.is_regular_file() && e.path().extension() == ".png") icons.push_back(e.path());
    std::sort(icons.begin(), icons.end());
    const int icon = 72, iconsPerRow = sheetW / (icon + 6);
    const int iconRows = static_cast<int>((icons.size() + iconsPerRow - 1) / iconsPerRow);

    const int backdropH = 300;
    Image sheet(sheetW, 20 + heroRows * ch + effectRow + backdropH + iconRows * (icon + 18) + 40);
    Fill(sheet, Box(sheetW / 2.0f, sheet.h / 2.0f, sheetW / 2.0f, sheet.h / 2.0f), Hex(0x3B2A22));

    int missing = 0;
    for (size_t i = 0; i < heroes.size(); ++i) {
        const auto& h = heroes[i];
        auto arm = engine::Armature::Create(h.id + "_ske", h.id + "_tex", 1.0f);
        // base is the hero's first cell column: index 4 has base 3, so x = 700 and y = 330.
        const int base = static_cast<int>(i % 3) * 3;
        const int x = 10 + base * cw, y = 10 + static_cast<int>(i / 3) * ch;
        const char* what[3] = {"idle", "attack", "skill1"};
        for (int k = 0; k < 3; ++k) {
            Image cell = Backing(cw - 6, ch - 6);
            if (arm) {
                if (k == 0) {
                    arm->Play("idle", 0);
                    arm->Advance(0.3f);
                } else {
                    Pose(*arm, what[k], 0.5f, true);
                }
                // The origin rests on Backing's floor line, and the height bar below starts from
                // the same line, so the two can be compared.
                DrawArmature(soft, cell, *arm, cell.w * 0.42f, cell.h - 40.0f);
                // The declared height, to check the figure against it.
                Fill(cell, Box(cell.w - 14.0f, cell.h - 40 - h.height * 50, 1, h.height * 50), Hex(0x8A4A3A), 0.6f);
            } else {
                // Counted per cell, so a hero without an armature adds 3 to the total and an
                // effect adds 2.
                ++missing;
                Label(cell, 20, cell.h / 2, "MISSING", 3, Hex(0xC0302A));
            }
            Label(cell, 8, 8, h.id + " " + what[k] + (h.ranged ? " R" : ""), 2);
            sheet.Draw(cell, x + k * cw, y);
        }
    }

    // Effects, each at two moments.
    const char* effects[] = {"putonggongjimingzhong", "siwangxiaoshitexiao", "bkfx", "bt_fx",
                             "UIEffect/uiEffect_powerupRole/uiEffect_powerupRole"};
    int ey = 10 + heroRows * ch;
    for (int e = 0; e < 5; ++e) {
        std::string name = effects[e];
        auto arm = engine::Armature::Create(name + "_ske", name + "_tex", 1.0f);
        for (int k = 0; k < 2; ++k) {
            Image cell((sheetW - 20) / 10 - 6, effectRow - 6);
            Fill(cell, Box(cell.w / 2.0f, cell.h / 2.0f, cell.w / 2.0f - 2, cell.h / 2.0f - 2, 10), Hex(0x5A4A5E));
            if (arm) {
                const engine::AnimationData* a = arm->Data().DefaultAnimation();
                if (a) {
                    arm->Play(a->name, 1);
                    arm->Advance(a->duration * (k == 0 ? 0.3f : 0.6f));
                }
                float scale = e == 4 ? 0.5f : 1.0f;
                DrawArmature(soft, cell, *arm, cell.w / 2.0f, e == 4 ? cell.h - 20.0f : cell.h / 2.0f, scale);
            } else {
                ++missing;
                Label(cell, 20, cell.h / 2, "MISSING", 3, Hex(0xF0A0A0));
            }
            std::string shortName = name.substr(name.find_last_of('/') + 1);
            Label(cell, 8, 8, shortName.substr(0, 24), 2, Hex(0xF4E9D6));
            sheet.Draw(cell, 10 + (e * 2 + k) * ((sheetW - 20) / 10), ey);
        }
    }

    // Backdrop layers side by side with their mirrored copies, and the two backgrounds.
    int by = ey + effectRow;
    int bx = 10;
    for (const char* bg : {"HangSceneBg/4", "HangSceneBg/3", "HangSceneBg/2", "HangSceneBg/1", "SceneBg/bg", "HomeBg/bg"}) {
        auto loaded = engine::MainResources().LoadBytes(bg, engine::Resources::ImageExtensions());
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (!loaded || !engine::DecodeImage(*loaded, rgba, w, h)) {
            ++missing;
            Label(sheet, bx, by + 20, std::string("MISSING ") + bg, 2, Hex(0xF0A0A0));
            bx += 260;
            continue;
        }
        Image img(w, h);
        for (int p = 0; p < w * h; ++p) {
            float a = rgba[p * 4 + 3] / 255.0f;
            img.px[p] = {rgba[p * 4] / 255.0f * a, rgba[p * 4 + 1] / 255.0f * a, rgba[p * 4 + 2] / 255.0f * a, a};
        }
        bool layer = std::string(bg).starts_with("Hang");
        // Layers are shown 115 high and twice, as the scene repeats them; full backgrounds get
        // 240. Width follows in proportion: 720 x 1280 becomes 135 x 240.
        int th = layer ? 115 : backdropH - 60;
        int tw = std::max(1, w * th / h);
        Image thumb = img.Scaled(tw, th);
        sheet.Draw(thumb, bx, by);
        if (layer) sheet.Draw(thumb.Mirrored(), bx + tw, by);
        Label(sheet, bx, by + th + 6, bg, 2, Hex(0xF4E9D6));
        bx += (layer ? 2 * tw : tw) + 12;
    }

    int iy = by + backdropH;
    for (size_t i = 0; i < icons.size(); ++i) {
        std::string rel = fs::relative(icons[i], res).replace_extension("").string();
        auto loaded = engine::MainResources().LoadBytes(rel, engine::Resources::ImageExtensions());
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        // The slot follows from i, so a picture that fails to load leaves a gap, and it is not
        // added to missing.
        if (!loaded || !engine::DecodeImage(*loaded, rgba, w, h)) continue;
        Image img(w, h);
        for (int p = 0; p < w * h; ++p) {
            float a = rgba[p * 4 + 3] / 255.0f;
            img.px[p] = {rgba[p * 4] / 255.0f * a, rgba[p * 4 + 1] / 255.0f * a, rgba[p * 4 + 2] / 255.0f * a, a};
        }
        // The longer side becomes 72 and the other follows: 200 x 100 gives 72 x 36, and an
        // extreme shape keeps at least 1 pixel.
        int th = icon, tw = std::max(1, w * icon / std::max(w, h));
        th = std::max(1, h * icon / std::max(w, h));
        int x = 10 + static_cast<int>(i % iconsPerRow) * (icon + 6), y = iy + static_cast<int>(i / iconsPerRow) * (icon + 18);
        Fill(sheet, Box(x + icon / 2.0f, y + icon / 2.0f, icon / 2.0f, icon / 2.0f, 6), Hex(0x5A4438));
        sheet.Draw(img.Scaled(tw, th), x + (icon - tw) / 2, y + (icon - th) / 2);
        // The first two letters of the folder help tell equal file names apart; nine characters at
        // scale 1 take 36 pixels, half the icon's width.
        std::string name = icons[i].parent_path().filename().string().substr(0, 2) + icons[i].stem().string();
        Label(sheet, x, y + icon + 3, name.substr(0, 9), 1, Hex(0xF4E9D6));
    }

    engine::SetMainRenderer(nullptr);
    if (!sheet.Save(out)) {
        std::fprintf(stderr, "content_sheet: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s: %zu heroes, %zu icons, %d missing\n", out.c_str(), heroes.size(), icons.size(), missing);
    // The sheet is written even with gaps, but the exit status is 1 when anything was counted
    // missing, so a calling script can notice.
    return missing ? 1 : 0;
}
