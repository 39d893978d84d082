/*
 * Gathers a 2D skeleton with its slots, pictures and animation keys, and turns it into two JSON
 * texts and one packed picture sheet. The building calls just append to lists or maps; the work of
 * ordering, packing and formatting happens in Serialize, which Write calls before saving the three
 * results under a common prefix. Slots refer to pictures by name, and the names are looked up only
 * in Serialize, so slots and parts may be added in either order, but each part a slot names must
 * exist by then. Animation keys may also come in any order, since they are sorted on output.
 */
#include "Rig.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>

namespace art {
namespace {
using Json = nlohmann::ordered_json;

// Rounds to two decimals, so 33.3333 becomes 33.33. It also hides float noise: 0.1f widened to
// double would otherwise print as 0.10000000149011612.
double R2(double v) { return std::round(v * 100.0) / 100.0; }

// ka and kb name the value fields, and a null kb marks a one-value key, as for rotation. An empty
// ease is left out. The ordered JSON type keeps the fields in the order they are set.
Json KeyList(const std::vector<RigKey>& keys, const char* ka, const char* kb) {
    Json list = Json::array();
    for (const auto& k : keys) {
        Json j;
        j["frame"] = R2(k.frame);
        j[ka] = R2(k.a);
        if (kb) j[kb] = R2(k.b);
        if (!k.ease.empty()) j["ease"] = k.ease;
        list.push_back(j);
    }
    return list;
}

// The sort is stable, so keys on the same frame keep the order of their calls; two values on one
// frame would otherwise come out in either order.
template <typename K>
void SortByFrame(std::vector<K>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.frame < b.frame; });
}
}  // namespace

// Hex in the order red, green, blue, alpha. Each channel is clamped to 0..1 first, so it fits two
// digits: 0.5 gives 127.5, rounded to 128, written 80.
std::string ColorText(Col c) {
    auto q = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", q(c.r), q(c.g), q(c.b), q(c.a));
    return buf;
}

// Like the other key methods, it creates the timeline on first use of the name and returns the
// animation so calls can be chained. Rotation has one value, so the second is a filler 0 that
// KeyList is told to skip.
RigAnimation& RigAnimation::Rot(const std::string& bone, float frame, float deg, const std::string& ease) {
    bones[bone].rotate.push_back({frame, deg, 0, ease});
    return *this;
}
RigAnimation& RigAnimation::Move(const std::string& bone, float frame, float x, float y,
                                 const std::string& ease) {
    bones[bone].translate.push_back({frame, x, y, ease});
    return *this;
}
RigAnimation& RigAnimation::Size(const std::string& bone, float frame, float sx, float sy,
                                 const std::string& ease) {
    bones[bone].scale.push_back({frame, sx, sy, ease});
    return *this;
}
RigAnimation& RigAnimation::Tint(const std::string& slot, float frame, Col c, const std::string& ease) {
    slots[slot].color.push_back({frame, c, ease});
    return *this;
}
RigAnimation& RigAnimation::Show(const std::string& slot, float frame, int display) {
    slots[slot].display.emplace_back(frame, display);
    return *this;
}
RigAnimation& RigAnimation::Event(float frame, const std::string& name) {
    events.emplace_back(frame, name);
    return *this;
}

void Rig::Bone(const std::string& name, const std::string& parent, float x, float y, float rot,
               float sx, float sy) {
    bones_.push_back({name, parent, x, y, rot, sx, sy});
}

// The displays are written in the order of parts, so reordering them changes which picture a
// display number stands for.
void Rig::Slot(const std::string& name, const std::string& bone, std::vector<std::string> parts,
               int display, Col color) {
    slots_.push_back({name, bone, display, color, std::move(parts)});
}

// Trims the picture to its opaque area plus a one-pixel margin and keeps the centre's offset from
// the anchor, with y negated to point up. Opaque pixels 10..19 by 20..39 grow to 9..20 by 19..40;
// with the anchor at (15, 50) the offset is (0, 20).
void Rig::AddPart(const std::string& name, Part part, float rotation) {
    int x0, y0, x1, y1;
    Cut cut;
    if (!part.image.OpaqueBounds(x0, y0, x1, y1)) {
        // A blank picture still gets a one-pixel entry, so slots that name it resolve in
        // Serialize.
        cut.image = Image(1, 1);
        cut.cx = cut.cy = 0;
    } else {
        x0 = std::max(0, x0 - 1);
        y0 = std::max(0, y0 - 1);
        x1 = std::min(part.image.w - 1, x1 + 1);
        y1 = std::min(part.image.h - 1, y1 + 1);
        cut.image = part.image.Crop(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
        cut.cx = x0 + (x1 - x0 + 1) * 0.5f - part.ax;
        cut.cy = -(y0 + (y1 - y0 + 1) * 0.5f - part.ay);
    }
    // Turning the picture about its anchor turns its centre's offset too.
    float r = rotation * std::numbers::pi_v<float> / 180, cs = std::cos(r), sn = std::sin(r);
    // Both results need the old offset, so neither may be stored before the other is worked out.
    // Turned by 90 degrees, (0, 20) becomes (-20, 0).
    float x = cut.cx * cs - cut.cy * sn, y = cut.cx * sn + cut.cy * cs;
    cut.cx = x;
    cut.cy = y;
    cut.rot = rotation;
    // Adding a part under a name already in use replaces the earlier one.
    cuts_[name] = std::move(cut);
}

RigAnimation& Rig::Animation(const std::string& name, float frames, int playTimes) {
    animations_.push_back(RigAnimation{name, frames, playTimes, {}, {}, {}});
    return animations_.back();
}

// Shelf packing: rectangles go left to right in rows, tallest first, so each row is as high as its
// first one and wastes little. The result follows the order of sizes, not the packing order, and
// points at the picture inside its padding.
std::vector<PackedRect> Pack(const std::vector<std::pair<int, int>>& sizes, int pad, int& width,
                             int& height) {
    std::vector<size_t> order(sizes.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sizes[a].second > sizes[b].second; });
    std::vector<PackedRect> out(sizes.size());
    long area = 0;
    int widest = 0;
    for (auto [w, h] : sizes) {
        area += static_cast<long>(w + 2 * pad) * (h + 2 * pad);
        widest = std::max(widest, w + 2 * pad);
    }
    // Doubles the width until the rows are no higher than wide, or accepts any height from 4096
    // on. With pad 2, sizes 60x30, 40x20 and 10x10 fit at width 64: the first at (2, 2), the
    // second wraps to (2, 36), the third follows at (46, 36), and the height is 34 + 24 = 58.
    for (width = 64;; width *= 2) {
        if (width < widest) continue;
        int x = 0, y = 0, shelf = 0;
        for (size_t i : order) {
            int w = sizes[i].first + 2 * pad, h = sizes[i].second + 2 * pad;
            if (x + w > width) {
                x = 0;
                y += shelf;
                shelf = 0;
            }
            out[i] = {x + pad, y + pad};
            x += w;
            shelf = std::max(shelf, h);
        }
        height = y + shelf;
        if (height <= width || width >= 4096) break;
    }
    // Rounds up to a multiple of 4, so 58 becomes 60. A height within the width stays within it,
    // as the width is a multiple of 64.
    height = (height + 3) / 4 * 4;
    (void)area;
    return out;
}

// An empty folder means paths relative to the working directory. A given folder must already
// exist, since ofstream does not create one.
bool Rig::Write(const std::string& folder, const std::string& prefix, float atlasScale) const {
    Files f = Serialize(prefix, atlasScale);
    std::string base = folder.empty() ? prefix : folder + "/" + prefix;
    std::ofstream(base + "_ske.json") << f.skeleton;
    std::ofstream(base + "_tex.json") << f.atlas;
    return f.sheet.Save(base + "_tex.png", true);
}

Rig::Files Rig::Serialize(const std::string& prefix, float atlasScale) const {
    // Atlas: every part used by a slot, once.
    std::vector<std::string> names;
    // Names are kept in order of first use, which makes the packing repeatable; parts that no slot
    // uses stay out of the sheet.
    for (const auto& s : slots_)
        for (const auto& p : s.parts)
            if (std::find(names.begin(), names.end(), p) == names.end()) names.push_back(p);
    std::vector<std::pair<int, int>> sizes;
    for (const auto& n : names) {
        const Cut& c = cuts_.at(n);
        sizes.emplace_back(c.image.w, c.image.h);
    }
    int W = 0, H = 0;
    auto places = Pack(sizes, 2, W, H);
    Image sheet(W, H);
    Json regions = Json::array();
    for (size_t i = 0; i < names.size(); ++i) {
        const Cut& c = cuts_.at(names[i]);
        sheet.Draw(c.image, places[i].x, places[i].y);
        regions.push_back(
            {{"name", names[i]}, {"x", places[i].x}, {"y", places[i].y}, {"w", c.image.w}, {"h", c.image.h}});
    }
    Json atlas;
    // A bare file name without the folder; it has to match the name under which Write saves the
    // sheet.
    atlas["image"] = prefix + "_tex.png";
    atlas["width"] = W;
    atlas["height"] = H;
    if (atlasScale != 1) atlas["scale"] = atlasScale;
    atlas["regions"] = regions;

    Json bones = Json::array();
    for (const auto& b : bones_) {
        Json j;
        j["name"] = b.name;
        if (!b.parent.empty()) j["parent"] = b.parent;
        // Values at their default (0, or 1 for scale) are left out, so a reader must assume them.
        // The test comes before rounding: 0.001 is still written, as 0.0.
        if (b.x != 0) j["x"] = R2(b.x);
        if (b.y != 0) j["y"] = R2(b.y);
        if (b.rot != 0) j["rotation"] = R2(b.rot);
        if (b.sx != 1) j["scaleX"] = R2(b.sx);
        if (b.sy != 1) j["scaleY"] = R2(b.sy);
        bones.push_back(j);
    }
    Json slots = Json::array();
    for (const auto& s : slots_) {
        Json j;
        j["name"] = s.name;
        j["bone"] = s.bone;
        if (s.display != 0) j["display"] = s.display;
        if (s.color.r != 1 || s.color.g != 1 || s.color.b != 1 || s.color.a != 1)
            j["color"] = ColorText(s.color);
        Json displays = Json::array();
        for (const auto& p : s.parts) {
            const Cut& c = cuts_.at(p);
            Json d;
            d["image"] = p;
            // Offsets are measured in picture pixels, so they are divided by the scale to match
            // the bones: at scale 2, 20 pixels become 10 units. The regions stay in pixels. The
            // scale must not be 0.
            d["x"] = R2(c.cx / atlasScale);
            d["y"] = R2(c.cy / atlasScale);
            if (c.rot != 0) d["rotation"] = R2(c.rot);
            displays.push_back(d);
        }
        j["displays"] = displays;
        slots.push_back(j);
    }
    std::vector<std::string> animLines;
    for (const auto& a : animations_) {
        Json j;
        j["name"] = a.name;
        j["duration"] = R2(a.duration);
        j["playTimes"] = a.playTimes;
        Json bt = Json::array();
        // Walking bones_ instead of the animation's own map gives the rig's order in the output. A
        // timeline whose name matches no bone is not written; slots below work the same way.
        for (const auto& b : bones_) {
            auto it = a.bones.find(b.name);
            if (it == a.bones.end()) continue;
            // A copy, because this method is const and the sort must not touch the stored keys.
            RigTimeline tl = it->second;
            SortByFrame(tl.translate);
            SortByFrame(tl.rotate);
            SortByFrame(tl.scale);
            Json t;
            t["bone"] = b.name;
            if (!tl.translate.empty()) t["translate"] = KeyList(tl.translate, "x", "y");
            if (!tl.rotate.empty()) t["rotate"] = KeyList(tl.rotate, "angle", nullptr);
            if (!tl.scale.empty()) t["scale"] = KeyList(tl.scale, "x", "y");
            bt.push_back(t);
        }
        if (!bt.empty()) j["bones"] = bt;
        Json st = Json::array();
        for (const auto& s : slots_) {
            auto it = a.slots.find(s.name);
            if (it == a.slots.end()) continue;
            RigSlotTimeline tl = it->second;
            SortByFrame(tl.color);
            std::stable_sort(tl.display.begin(), tl.display.end(),
                             [](auto& x, auto& y) { return x.first < y.first; });
            Json t;
            t["slot"] = s.name;
            if (!tl.color.empty()) {
                Json keys = Json::array();
                for (const auto& k : tl.color) {
                    Json kj{{"frame", R2(k.frame)}, {"value", ColorText(k.color)}};
                    if (!k.ease.empty()) kj["ease"] = k.ease;
                    keys.push_back(kj);
                }
                t["color"] = keys;
            }
            if (!tl.display.empty()) {
                Json keys = Json::array();
                for (auto [f, d] : tl.display) keys.push_back({{"frame", R2(f)}, {"index", d}});
                t["display"] = keys;
            }
            st.push_back(t);
        }
        if (!st.empty()) j["slots"] = st;
        if (!a.events.empty()) {
            auto ev = a.events;
            std::stable_sort(ev.begin(), ev.end(), [](auto& x, auto& y) { return x.first < y.first; });
            Json e = Json::array();
            for (auto& [f, n] : ev) e.push_back({{"frame", R2(f)}, {"name", n}});
            j["events"] = e;
        }
        animLines.push_back(j.dump());
    }

    // One member per line and one animation per line: small files whose diffs still read.
    std::string ske = "{\n";
    // Passing the name through Json adds the quotes and escapes any special characters.
    ske += " \"armature\": " + Json(name_).dump() + ",\n";
    ske += " \"version\": 1,\n";
    ske += " \"frameRate\": " + std::to_string(fps_) + ",\n";
    if (!default_.empty()) ske += " \"defaultAnimation\": " + Json(default_).dump() + ",\n";
    ske += " \"bones\": [\n";
    // The comma goes after all but the last entry, since JSON allows no trailing one.
    for (size_t i = 0; i < bones.size(); ++i)
        ske += "  " + bones[i].dump() + (i + 1 < bones.size() ? ",\n" : "\n");
    ske += " ],\n \"slots\": [\n";
    for (size_t i = 0; i < slots.size(); ++i)
        ske += "  " + slots[i].dump() + (i + 1 < slots.size() ? ",\n" : "\n");
    ske += " ],\n \"animations\": [\n";
    for (size_t i = 0; i < animLines.size(); ++i)
        ske += "  " + animLines[i] + (i + 1 < animLines.size() ? ",\n" : "\n");
    ske += " ]\n}\n";

    std::string tex = "{\n";
    tex += " \"image\": " + Json(atlas["image"]).dump() + ",\n";
    tex += " \"width\": " + std::to_string(W) + ", \"height\": " + std::to_string(H) + ",\n";
    if (atlasScale != 1) tex += " \"scale\": " + Json(R2(atlasScale)).dump() + ",\n";
    tex += " \"regions\": [\n";
    for (size_t i = 0; i < regions.size(); ++i)
        tex += "  " + regions[i].dump() + (i + 1 < regions.size() ? ",\n" : "\n");
    tex += " ]\n}\n";
    // The order must match the fields of Files: skeleton, atlas, sheet. The first two are both
    // strings, so a swap would still compile.
    return {std::move(ske), std::move(tex), std::move(sheet)};
}

}  // namespace art
