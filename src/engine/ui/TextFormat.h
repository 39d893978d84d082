#pragma once
// How a text looks. Sizes are in design pixels (the em size of the font).
#include <string>

#include "engine/core/Math.h"

namespace engine::ui {

enum class AlignH { Left, Center, Right };
enum class AlignV { Top, Middle, Bottom };

struct TextFormat {
    std::string font;  // family name; empty for the default family
    float size = 24;
    Color color{1, 1, 1, 1};
    bool bold = false;
    bool italic = false;
    AlignH align = AlignH::Left;
    AlignV valign = AlignV::Top;
    float lineSpacing = 2;   // extra pixels between lines
    float letterSpacing = 0;
    float outline = 0;  // pixels; 0 for none
    Color outlineColor{0, 0, 0, 1};
    Vec2 shadowOffset{0, 0};  // (0, 0) for no shadow
    Color shadowColor{0, 0, 0, 0.6f};
};

// A piece of text with its own look, as rich text produces them.
struct TextRun {
    std::string text;
    float size = 24;
    Color color{1, 1, 1, 1};
    bool bold = false;
    bool italic = false;
};

}  // namespace engine::ui
