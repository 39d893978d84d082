#pragma once
// Text broken into lines and glyph positions. Lines break at spaces between words, anywhere
// between CJK characters (keeping closing punctuation off a line's start) and after a hyphen or
// a slash; never inside a word: a word alone wider than the line overflows it.
#include <string_view>
#include <vector>

#include "engine/ui/TextFormat.h"

namespace engine::ui {

struct LaidGlyph {
    char32_t cp = 0;
    int face = -1;  // -1: no font has it (or no fonts), drawn as nothing, measured plainly
    int px = 24;
    bool bold = false;
    bool italic = false;
    float x = 0;  // pen position on the line
    float advance = 0;
    int minx = 0;
    float ascent = 0;  // of the glyph's face at its size: the top of its box above the baseline
    Color color{};
};

struct LaidLine {
    float y = 0;  // top of the line
    float height = 0;
    float baseline = 0;  // from the top of the layout
    float width = 0;
    int first = 0, count = 0;
};

class TextLayout {
public:
    // wrapWidth <= 0: no wrapping. `scale` multiplies every size (shrink-to-fit).
    static TextLayout Build(const std::vector<TextRun>& runs, const TextFormat& fmt, float wrapWidth,
                            float scale = 1.0f);

    std::vector<LaidGlyph> glyphs;
    std::vector<LaidLine> lines;
    float width = 0;
    float height = 0;
};

// UTF-8 helpers shared by the text objects.
std::u32string DecodeUtf8(std::string_view s);
std::string EncodeUtf8(std::u32string_view s);

}  // namespace engine::ui
