#pragma once
// Builds an armature (skeleton, animations and the pictures of its parts) and writes it in the
// format of content/anim/FORMAT.md: N_ske.json, N_tex.json and N_tex.png.
#include <map>
#include <string>
#include <vector>

#include "Canvas.h"

namespace art {

// A painted part and the pixel of it that sits on its bone's origin.
struct Part {
    Image image;
    float ax = 0, ay = 0;
};

struct RigKey {
    float frame = 0;
    float a = 0, b = 0;
    std::string ease;  // "" = linear
};
struct RigColorKey {
    float frame = 0;
    Col color;
    std::string ease;
};
struct RigTimeline {
    std::vector<RigKey> translate, rotate, scale;
};
struct RigSlotTimeline {
    std::vector<RigColorKey> color;
    std::vector<std::pair<float, int>> display;
};

struct RigAnimation {
    std::string name;
    float duration = 0;
    int playTimes = 1;
    std::map<std::string, RigTimeline> bones;
    std::map<std::string, RigSlotTimeline> slots;
    std::vector<std::pair<float, std::string>> events;

    // Convenience for keyframes.
    RigAnimation& Rot(const std::string& bone, float frame, float deg, const std::string& ease = "");
    RigAnimation& Move(const std::string& bone, float frame, float x, float y,
                       const std::string& ease = "");
    RigAnimation& Size(const std::string& bone, float frame, float sx, float sy,
                       const std::string& ease = "");
    RigAnimation& Tint(const std::string& slot, float frame, Col c, const std::string& ease = "");
    RigAnimation& Show(const std::string& slot, float frame, int display);
    RigAnimation& Event(float frame, const std::string& name);
};

class Rig {
public:
    explicit Rig(std::string name, int frameRate = 30) : name_(std::move(name)), fps_(frameRate) {}

    // Bones in y-up skeleton pixels; parents first.
    void Bone(const std::string& name, const std::string& parent, float x, float y, float rot = 0,
              float sx = 1, float sy = 1);
    // A slot showing `parts` (display 0 first, unless `display` says otherwise); each part is
    // cropped to its paint and placed so that its anchor lies on the bone.
    void Slot(const std::string& name, const std::string& bone, std::vector<std::string> parts,
              int display = 0, Col color = {1, 1, 1, 1});
    void AddPart(const std::string& name, Part part, float rotation = 0);
    RigAnimation& Animation(const std::string& name, float frames, int playTimes);
    void SetDefault(const std::string& name) { default_ = name; }

    struct Files {
        std::string skeleton, atlas;  // the two JSON texts
        Image sheet;                  // the atlas picture
    };
    // The three files of the armature named by `prefix` (the picture is prefix + "_tex.png").
    // `atlasScale` > 1 stores the pictures at that many pixels per skeleton pixel (painted so).
    Files Serialize(const std::string& prefix, float atlasScale = 1) const;
    // Writes N_ske.json, N_tex.json and N_tex.png into `folder`; `prefix` is N.
    bool Write(const std::string& folder, const std::string& prefix, float atlasScale = 1) const;

    const std::string& Name() const { return name_; }
    const std::vector<RigAnimation>& Animations() const { return animations_; }
    std::vector<RigAnimation>& Animations() { return animations_; }

private:
    struct BoneDef {
        std::string name, parent;
        float x, y, rot, sx, sy;
    };
    struct Display {
        std::string image;
        float x, y, rot;
    };
    struct SlotDef {
        std::string name, bone;
        int display;
        Col color;
        std::vector<std::string> parts;
    };
    struct Cut {
        Image image;
        float cx, cy;  // the picture's centre relative to the anchor, y up
        float rot;
    };
    std::string name_;
    int fps_;
    std::string default_;
    std::vector<BoneDef> bones_;
    std::vector<SlotDef> slots_;
    std::map<std::string, Cut> cuts_;
    std::vector<RigAnimation> animations_;
};

// Rows of equal-height shelves: places rectangles (with `pad` pixels clear around each) into the
// narrowest power-of-two width that keeps the sheet no taller than wide.
struct PackedRect {
    int x = 0, y = 0;
};
std::vector<PackedRect> Pack(const std::vector<std::pair<int, int>>& sizes, int pad, int& width,
                             int& height);

std::string ColorText(Col c);

}  // namespace art
