#pragma once
// A text with markup (see RichTextParser): colours, sizes, bold, italic and line breaks.
#include "engine/ui/GTextField.h"

namespace engine::ui {

class GRichTextField : public GTextField {
public:
    ObjectKind Kind() const override { return ObjectKind::RichText; }

protected:
    void BuildRuns(const std::string& shown, std::vector<TextRun>& out) const override;
};

}  // namespace engine::ui
