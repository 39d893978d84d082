#pragma once
// The rich-text markup: [color=#rrggbb]..[/color], [size=30]..[/size], [b]..[/b], [i]..[/i],
// [br] and line breaks, and the HTML-ish <font color="#rrggbb" size="30">..</font>, <b>..</b>,
// <i>..</i>, <br>. Tags nest; anything that is not a known tag stays as text.
#include <string_view>
#include <vector>

#include "engine/ui/TextFormat.h"

namespace engine::ui {

class RichTextParser {
public:
    static std::vector<TextRun> Parse(std::string_view text, const TextFormat& base);
    // The text without its markup.
    static std::string Strip(std::string_view text);
};

}  // namespace engine::ui
