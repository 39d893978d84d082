/*
 * Keeps an editable single line as code points in chars_, with caret_ as an index from 0 to its
 * length. InsertText and HandleKey change both and call Edited, which hands the text as UTF-8 to
 * the base class for layout and then signals onChanged. Draw scrolls the line until the caret is
 * inside the box, and clips to that box. While chars_ is empty, the separately laid-out prompt is
 * drawn instead.
 */
#include "engine/ui/GTextInput.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/BuildContext.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/StringSource.h"
#include "engine/ui/UIJson.h"

namespace engine::ui {

GTextInput::GTextInput() {
    singleLine_ = true;
    autoSize_ = AutoSize::None;
    format_.valign = AlignV::Middle;
}

// Line breaks are dropped before the limit counts, and the caret goes to the end: "ab", a line
// break and "cd" with limit 3 give "abc" and caret 3. A limit of 0 means none.
void GTextInput::SetText(std::string_view text) {
    std::u32string cs;
    for (char32_t c : DecodeUtf8(text))
        if (c != U'\n' && c != U'\r') cs.push_back(c);
    if (maxLength_ > 0 && static_cast<int>(cs.size()) > maxLength_) cs.resize(static_cast<size_t>(maxLength_));
    chars_ = std::move(cs);
    caret_ = static_cast<int>(chars_.size());
    GTextField::SetText(EncodeUtf8(chars_));
}

// The prompt layout is built with promptColor_ and the format as they are now, so a later change
// to either needs another call.
void GTextInput::SetPrompt(std::string prompt) {
    prompt_ = std::move(prompt);
    TextFormat f = format_;
    std::vector<TextRun> runs{{prompt_, f.size, promptColor_, f.bold, f.italic}};
    promptLayout_ = TextLayout::Build(runs, f, 0, 1);
}

void GTextInput::SetPassword(bool p) {
    password_ = p;
    Relayout();
}

void GTextInput::BuildRuns(const std::string& shown, std::vector<TextRun>& out) const {
    if (!password_) {
        GTextField::BuildRuns(shown, out);
        return;
    }
    // One star per code point, not per byte, keeps the caret index in step with the glyphs.
    out.push_back({std::string(DecodeUtf8(shown).size(), '*'), format_.size, format_.color, format_.bold,
                   format_.italic});
}

void GTextInput::Edited() {
    // The base version is called because this class's SetText would move the caret to the end.
    GTextField::SetText(EncodeUtf8(chars_));
    blink_ = 0;
    EventContext ctx;
    ctx.sender = this;
    onChanged.Call(ctx);
}

void GTextInput::InsertText(std::string_view utf8) {
    if (!editable_) return;
    std::u32string add;
    for (char32_t c : DecodeUtf8(utf8))
        if (c >= 0x20 && c != 0x7F) add.push_back(c);
    if (maxLength_ > 0) {
        // Only what fits is taken: limit 5 with 3 characters present leaves room for 2.
        int room = maxLength_ - static_cast<int>(chars_.size());
        if (room <= 0) return;
        if (static_cast<int>(add.size()) > room) add.resize(static_cast<size_t>(room));
    }
    if (add.empty()) return;
    caret_ = std::clamp(caret_, 0, static_cast<int>(chars_.size()));
    chars_.insert(static_cast<size_t>(caret_), add);
    caret_ += static_cast<int>(add.size());
    Edited();
}

void GTextInput::HandleKey(Key k) {
    int n = static_cast<int>(chars_.size());
    caret_ = std::clamp(caret_, 0, n);
    switch (k) {
        case Key::Backspace:
            if (editable_ && caret_ > 0) {
                chars_.erase(static_cast<size_t>(caret_ - 1), 1);
                --caret_;
                Edited();
            }
            break;
        case Key::Delete:
            if (editable_ && caret_ < n) {
                chars_.erase(static_cast<size_t>(caret_), 1);
                Edited();
            }
            break;
        case Key::Left: caret_ = std::max(0, caret_ - 1); break;
        case Key::Right: caret_ = std::min(n, caret_ + 1); break;
        case Key::Home: caret_ = 0; break;
        case Key::End: caret_ = n; break;
        case Key::Enter: {
            EventContext ctx;
            ctx.sender = this;
            onSubmit.Call(ctx);
            break;
        }
        default: break;
    }
    // Restarts the blink, so a focused caret is visible right after a key.
    blink_ = 0;
}

void GTextInput::SetFocused(bool f) {
    focused_ = f;
    blink_ = 0;
    if (f) caret_ = static_cast<int>(chars_.size());
}

void GTextInput::Update(float dt) {
    if (focused_) blink_ = std::fmod(blink_ + dt, 1.0f);
}

// Gives the right edge of the glyph before the caret, without alignment or scrolling; caret 3 uses
// glyph 2.
float GTextInput::CaretX() {
    const TextLayout& l = Layout();
    if (l.glyphs.empty() || caret_ <= 0) return 0;
    size_t i = std::min(static_cast<size_t>(caret_), l.glyphs.size());
    const LaidGlyph& g = l.glyphs[i - 1];
    return g.x + g.advance;
}

void GTextInput::Draw(DrawList& dl, const Affine& world, float alpha) {
    Vec2 a = world.Apply({0, 0}), b = world.Apply({Width(), Height()});
    dl.PushClip({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
    float caretX = CaretX();
    // Scrolls just far enough: in a box 100 wide, a caret at 150 scrolls by 54 and shows at 96,
    // leaving room for its width of 2. A caret left of the view becomes the new left edge.
    if (caretX - scrollX_ > Width() - 4) scrollX_ = caretX - Width() + 4;
    if (caretX - scrollX_ < 0) scrollX_ = caretX;
    const TextLayout& l = chars_.empty() ? promptLayout_ : Layout();
    float k = format_.valign == AlignV::Top ? 0 : format_.valign == AlignV::Middle ? 0.5f : 1.0f;
    float y = std::round((Height() - l.height) * k);
    float x = chars_.empty() ? 0 : -scrollX_;
    // Scrolled text is laid out from the left whatever the alignment.
    AlignH keep = format_.align;
    // DrawLayout reads format_.align, so it is changed for this call and has to be put back.
    if (scrollX_ > 0) format_.align = AlignH::Left;
    DrawLayout(dl, world, alpha, l, {x, y});
    format_.align = keep;
    if (focused_ && blink_ < 0.5f) {
        float h = std::round(format_.size * 1.15f);
        float cx = chars_.empty() ? 0 : caretX - scrollX_;
        if (scrollX_ == 0 && !l.lines.empty()) {  // unscrolled text keeps its alignment
            float kx = format_.align == AlignH::Left ? 0 : format_.align == AlignH::Center ? 0.5f : 1.0f;
            cx += std::round((Width() - l.lines[0].width) * kx);
        }
        Color c = format_.color;
        c.a *= alpha;
        dl.AddQuad(0, world, {cx, std::round((Height() - h) / 2), 2, h}, {0, 0, 1, 1}, c);
    }
    dl.PopClip();
}

void GTextInput::Setup(const Json& e, const BuildContext& ctx) {
    GTextField::Setup(e, ctx);
    // The base Setup takes both from the description; an input keeps one line and a fixed box.
    singleLine_ = true;
    autoSize_ = AutoSize::None;
    maxLength_ = js::Int(e, "maxLength", maxLength_);
    password_ = js::Bool(e, "password", password_);
    editable_ = js::Bool(e, "editable", editable_);
    promptColor_ = js::Col(e, "promptColor", promptColor_);
    std::string prompt = js::Str(e, "prompt");
    if (const std::string* t = StringSource::Get(ctx.TextKey(js::Str(e, "id", Name()) + "@prompt"))) prompt = *t;
    SetPrompt(prompt);
    // Runs the text through SetText again, now with the limit and password mode just read.
    SetText(Text());
}

}  // namespace engine::ui
