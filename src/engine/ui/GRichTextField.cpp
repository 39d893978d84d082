/*
 * Turns marked-up text into styled runs, handing the parser the field's format.
 */
#include "engine/ui/GRichTextField.h"

#include "engine/ui/RichTextParser.h"

namespace engine::ui {

void GRichTextField::BuildRuns(const std::string& shown, std::vector<TextRun>& out) const {
    out = RichTextParser::Parse(shown, format_);
}

}  // namespace engine::ui
