#pragma once
// A text: a format, alignment in its box, wrapping, auto-size, outline and shadow. Texts may be
// templates: "{level}" is replaced by the variable "level" once it is set and flushed
// (SetVar("level", "12").FlushVars()); unset variables stay as written.
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/GObject.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

enum class AutoSize { None, Both, Height, Shrink };

class GTextField : public GObject {
public:
    // A shrinking text stops shrinking at this size.
    static constexpr float kSmallestShrunkPx = 11.0f;

    GTextField();
    ObjectKind Kind() const override { return ObjectKind::Text; }

    std::string Text() const override { return text_; }
    void SetText(std::string_view text) override;
    // The text as shown: variables filled in (markup left in for rich text).
    const std::string& DisplayedText() const { return shown_; }

    const TextFormat& Format() const { return format_; }
    void SetFormat(const TextFormat& f);
    void SetFontSize(float size);
    Color GetColor() const override { return format_.color; }
    void SetColor(Color c) override;
    void SetAlign(AlignH a);
    void SetVerticalAlign(AlignV a);
    AutoSize GetAutoSize() const { return autoSize_; }
    void SetAutoSize(AutoSize a);
    bool SingleLine() const { return singleLine_; }
    void SetSingleLine(bool s);

    GTextField& SetVar(const std::string& name, const std::string& value);
    void FlushVars();
    void ClearVars();
    bool HasVars() const { return !vars_.empty(); }

    // Size of the laid-out text (before alignment).
    Vec2 TextSize();
    // Where the laid-out text begins and ends, across, in the parent's space.
    float InkLeft() const;
    float InkRight() const { return InkLeft() + layout_.width; }
    // Sits beside a sibling text: "after" it (this box then starts `gap` past its last glyph and
    // keeps its right edge) or "before" it (this box ends `gap` before its first glyph and keeps
    // its left edge), following each change of either text.
    void Follow(std::string sibling, bool before, float gap);
    const TextLayout& Layout();
    float ShrinkScale() const { return shrink_; }

    void Setup(const Json& e, const BuildContext& ctx) override;

protected:
    virtual void BuildRuns(const std::string& shown, std::vector<TextRun>& out) const;
    void Draw(DrawList& dl, const Affine& world, float alpha) override;
    void OnSizeChanged(Vec2 old) override;
    void DrawLayout(DrawList& dl, const Affine& world, float alpha, const TextLayout& layout,
                    Vec2 offset) const;
    void Relayout();
    void PlaceBesideLeader();
    std::string ApplyVars(const std::string& raw) const;

    std::string text_;
    std::string shown_;
    TextFormat format_;
    AutoSize autoSize_ = AutoSize::Both;
    bool singleLine_ = false;
    std::vector<std::pair<std::string, std::string>> vars_;
    TextLayout layout_;
    float shrink_ = 1;
    bool resizing_ = false;
    std::string leader_;
    bool beforeLeader_ = false;
    float leaderGap_ = 0;
    float fixedEdge_ = 0;  // the edge of the box that stays where the package put it
    bool placing_ = false;
};

}  // namespace engine::ui
