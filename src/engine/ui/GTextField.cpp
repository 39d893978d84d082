/*
 * Turns a string into placed glyphs, fits the glyphs to the box or the box to them, and draws the
 * result. The text is kept as it was set; a second copy with the {name} variables filled in is the
 * one laid out. Changes to wording, size or color go through Relayout, which rebuilds the layout,
 * applies the auto size mode and moves sibling texts that follow this one. Drawing reads that
 * stored layout and adds the alignment. The flags resizing_ and placing_ break the loops between
 * laying out, resizing and placing.
 */
#include "engine/ui/GTextField.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/BuildContext.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/StringSource.h"
#include "engine/ui/UIJson.h"

namespace engine::ui {

// A virtual call made during construction stays in this class, so a subclass's BuildRuns is not
// used until the next Relayout.
GTextField::GTextField() { Relayout(); }

void GTextField::SetText(std::string_view text) {
    text_ = std::string(text);
    // text_ keeps its placeholders, so FlushVars can fill them again with other values.
    shown_ = ApplyVars(text_);
    Relayout();
    GearPropertyChanged(GearKind::Text);
}

void GTextField::SetFormat(const TextFormat& f) {
    format_ = f;
    Relayout();
}

void GTextField::SetFontSize(float size) {
    format_.size = std::max(1.0f, size);
    Relayout();
}

// Needs a new layout although no glyph moves: the color is copied into the runs, and the fill is
// drawn with each glyph's own color.
void GTextField::SetColor(Color c) {
    format_.color = c;
    Relayout();
    GearPropertyChanged(GearKind::Color);
}

// Alignment is worked out from the box and line widths when drawing, so the stored layout stays
// valid.
void GTextField::SetAlign(AlignH a) { format_.align = a; }
void GTextField::SetVerticalAlign(AlignV a) { format_.valign = a; }

void GTextField::SetAutoSize(AutoSize a) {
    autoSize_ = a;
    Relayout();
}

void GTextField::SetSingleLine(bool s) {
    singleLine_ = s;
    Relayout();
}

// Stores the value without touching the shown text, so several calls can be chained and paid for
// with one layout in FlushVars. A name set again replaces its value, which keeps names unique in
// the list.
GTextField& GTextField::SetVar(const std::string& name, const std::string& value) {
    for (auto& [n, v] : vars_)
        if (n == name) {
            v = value;
            return *this;
        }
    vars_.emplace_back(name, value);
    return *this;
}

void GTextField::FlushVars() {
    shown_ = ApplyVars(text_);
    Relayout();
}

void GTextField::ClearVars() {
    vars_.clear();
    FlushVars();
}

// Replaces {name} in one pass from left to right. With name set to Ann, "Hi {name} {x}" becomes
// "Hi Ann {x}". Inserted values are not scanned again, so braces inside a value appear as they
// are.
std::string GTextField::ApplyVars(const std::string& raw) const {
    if (vars_.empty() || raw.find('{') == std::string::npos) return raw;
    std::string out;
    out.reserve(raw.size());
    size_t i = 0;
    while (i < raw.size()) {
        size_t open = raw.find('{', i);
        if (open == std::string::npos) {
            out.append(raw, i, std::string::npos);
            break;
        }
        size_t close = raw.find('}', open + 1);
        // An opening brace that is not closed is plain text, and so is the rest of the string.
        if (close == std::string::npos) {
            out.append(raw, i, std::string::npos);
            break;
        }
        out.append(raw, i, open - i);
        std::string_view name(raw.data() + open + 1, close - open - 1);
        bool found = false;
        for (auto& [n, v] : vars_)
            if (n == name) {
                out += v;
                found = true;
                break;
            }
        // An unknown name keeps its braces, so it shows up on screen rather than vanishing.
        if (!found) out.append(raw, open, close - open + 1);
        i = close + 1;
    }
    return out;
}

void GTextField::BuildRuns(const std::string& shown, std::vector<TextRun>& out) const {
    out.push_back({shown, format_.size, format_.color, format_.bold, format_.italic});
}

void GTextField::Relayout() {
    std::vector<TextRun> runs;
    BuildRuns(shown_, runs);
    // A wrap width of 0 means no wrapping. A single line keeps to it even in a box of fixed width.
    float wrap = (autoSize_ == AutoSize::Both || singleLine_) ? 0 : Width();
    shrink_ = 1;
    layout_ = TextLayout::Build(runs, format_, wrap, 1);
    if (autoSize_ == AutoSize::Shrink && Width() > 0 && Height() > 0) {
        // Never below a size still read at a glance: past it the text overflows instead.
        const float floor = std::min(1.0f, kSmallestShrunkPx / std::max(format_.size, 1.0f));
        for (int i = 0; i < 6 && shrink_ > floor &&
                        (layout_.width > Width() + 0.5f || layout_.height > Height() + 0.5f);
             ++i) {
            // Scales by the tighter side: a layout 125 wide in a box 100 wide gives 0.8. The 0.97
            // cap makes each pass shrink by at least 3 percent, so a near fit of 0.99 does not use
            // up the six passes on tiny steps.
            float f = std::min(layout_.width > 0 ? Width() / layout_.width : 1.0f,
                               layout_.height > 0 ? Height() / layout_.height : 1.0f);
            shrink_ = std::max(floor, shrink_ * std::min(f, 0.97f));
            layout_ = TextLayout::Build(runs, format_, wrap, shrink_);
        }
        // A wrapped text may need fewer lines once smaller, so the guess above can undershoot:
        // look for the largest size that still fits.
        auto fits = [&](const TextLayout& l) { return l.width <= Width() + 0.5f && l.height <= Height() + 0.5f; };
        // shrink_ below 1 means that full size did not fit, so 1 is a valid upper bound for the
        // halving. From 0.6 the first try is 0.8, and six halvings leave a gap of about 0.006.
        // layout_ is replaced only by a layout that fits, so it matches lo throughout.
        if (wrap > 0 && shrink_ < 1 && fits(layout_)) {
            float lo = shrink_, hi = 1;
            for (int i = 0; i < 6; ++i) {
                const float mid = (lo + hi) / 2;
                TextLayout l = TextLayout::Build(runs, format_, wrap, mid);
                if (fits(l)) lo = mid, layout_ = std::move(l);
                else hi = mid;
            }
            shrink_ = lo;
        }
    }
    // OnSizeChanged returns early while this is set; otherwise the text's own resize could start
    // another layout.
    resizing_ = true;
    if (autoSize_ == AutoSize::Both) SetSize(std::ceil(layout_.width), std::ceil(layout_.height));
    else if (autoSize_ == AutoSize::Height) SetSize(Width(), std::ceil(layout_.height));
    resizing_ = false;
    // The layout was caused by PlaceBesideLeader resizing this text, so placing it again here
    // would go round in circles.
    if (placing_) return;
    PlaceBesideLeader();
    // Followers find their leader by name, so a text without a name has none to move.
    if (const GComponent* parent = Name().empty() ? nullptr : dynamic_cast<const GComponent*>(Parent()))
        for (int i = 0; i < parent->NumChildren(); ++i)
            if (auto* t = dynamic_cast<GTextField*>(parent->GetChildAt(i)); t && t != this && t->leader_ == Name())
                t->PlaceBesideLeader();
}

// Left edge of the widest line rather than of the box. In a box 100 wide, text 40 wide starts at
// X() + 60 when right aligned and X() + 30 when centered. Overflowing text makes room negative,
// and the edge then lies left of the box.
float GTextField::InkLeft() const {
    const float room = Width() - layout_.width;
    switch (format_.align) {
        case AlignH::Center: return X() + room / 2;
        case AlignH::Right: return X() + room;
        default: return X();
    }
}

void GTextField::Follow(std::string sibling, bool before, float gap) {
    leader_ = std::move(sibling);
    beforeLeader_ = before;
    leaderGap_ = gap;
    // The edge away from the leader stays put while the near one moves, so position and width must
    // be set before this call. At x 10 and width 200, a text that comes after its leader keeps 210
    // as its right edge.
    fixedEdge_ = before ? X() : X() + Width();
    PlaceBesideLeader();
}

void GTextField::PlaceBesideLeader() {
    if (leader_.empty() || placing_) return;
    const auto* parent = dynamic_cast<const GComponent*>(Parent());
    const auto* leader = parent ? parent->GetChild<GTextField>(leader_) : nullptr;
    // With no parent, no such sibling or an empty leader, the text stays where it last was.
    if (!leader || leader->DisplayedText().empty()) return;
    placing_ = true;
    if (beforeLeader_) {
        SetSize(std::max(1.0f, leader->InkLeft() - leaderGap_ - fixedEdge_), Height());
    } else {
        // If the leader's ink ends at 60 and the gap is 8, the text starts at 68; with a fixed
        // edge of 210 it becomes 142 wide. The width does not go below 1.
        const float left = leader->InkRight() + leaderGap_;
        SetPosition(left, Y());
        SetSize(std::max(1.0f, fixedEdge_ - left), Height());
    }
    placing_ = false;
}

void GTextField::OnSizeChanged(Vec2 old) {
    if (resizing_ || autoSize_ == AutoSize::Both) return;
    // Wrapping depends on the width alone, so a change of height matters only when the text
    // shrinks to fit.
    if (old.x != Width() || autoSize_ == AutoSize::Shrink) Relayout();
}

Vec2 GTextField::TextSize() { return {layout_.width, layout_.height}; }

const TextLayout& GTextField::Layout() { return layout_; }

void GTextField::Draw(DrawList& dl, const Affine& world, float alpha) {
    float k = format_.valign == AlignV::Top ? 0 : format_.valign == AlignV::Middle ? 0.5f : 1.0f;
    // Rounded to whole units: 15 spare units in the middle give 8. Text taller than the box gives
    // a negative offset and, unless top aligned, spills over the top.
    float y = std::round((Height() - layout_.height) * k);
    DrawLayout(dl, world, alpha, layout_, {0, y});
}

void GTextField::DrawLayout(DrawList& dl, const Affine& world, float alpha, const TextLayout& layout,
                            Vec2 offset) const {
    if (layout.glyphs.empty()) return;
    Renderer& r = dl.Target();
    const bool headless = dl.Headless();
    GlyphAtlas& atlas = GlyphAtlas::Main();
    TextureId tex = atlas.Texture(r);
    const float inv = 1.0f / static_cast<float>(atlas.Size());
    const float kx = format_.align == AlignH::Left ? 0 : format_.align == AlignH::Center ? 0.5f : 1.0f;
    // The outline shrinks with the text: 2 at a scale of 0.2 rounds to 0, and its pass is skipped.
    const int outlinePx = static_cast<int>(std::lround(format_.outline * shrink_));
    const bool shadow = (format_.shadowOffset.x != 0 || format_.shadowOffset.y != 0) && format_.shadowColor.a > 0;

    enum Pass { kShadow, kOutline, kFill };
    // Each pass covers the whole text before the next begins, so the outline of one letter cannot
    // cover the fill of its neighbor.
    for (int pass = kShadow; pass <= kFill; ++pass) {
        if (pass == kShadow && !shadow) continue;
        if (pass == kOutline && outlinePx <= 0) continue;
        for (const LaidLine& ln : layout.lines) {
            float lx = offset.x + std::round((Width() - ln.width) * kx);
            float base = offset.y + ln.baseline;
            for (int i = ln.first; i < ln.first + ln.count; ++i) {
                const LaidGlyph& g = layout.glyphs[static_cast<size_t>(i)];
                if (g.face < 0 || g.cp == U' ' || g.cp == 0x3000) continue;
                float bx = lx + g.x + static_cast<float>(std::min(0, g.minx));
                float by = base - g.ascent;
                Color c = pass == kShadow ? format_.shadowColor : pass == kOutline ? format_.outlineColor : g.color;
                // The fill color already carries the glyph's alpha; multiplying it in again would
                // square it. Shadow and outline take it here, so they fade along with a half
                // transparent glyph.
                c.a *= alpha * (pass == kFill ? 1.0f : g.color.a);
                if (pass == kShadow) {
                    bx += format_.shadowOffset.x;
                    by += format_.shadowOffset.y;
                }
                if (headless) {
                    // Nothing is drawn; the quad keeps the batching (and draw-call count) honest.
                    dl.AddQuad(tex, world, {bx, by, g.advance, static_cast<float>(g.px)}, {0, 0, 0, 0}, c);
                    continue;
                }
                const GlyphEntry* e = atlas.Get(g.face, g.px, g.bold, g.italic, 0, g.cp);
                if (!e) continue;
                Rect rect{bx + static_cast<float>(e->ox), by + static_cast<float>(e->oy),
                          static_cast<float>(e->w), static_cast<float>(e->h)};
                const GlyphEntry* use = e;
                if (pass == kOutline) {
                    const GlyphEntry* o = atlas.Get(g.face, g.px, g.bold, g.italic, outlinePx, g.cp);
                    if (!o) continue;
                    // Centers the outlined glyph on the plain one: boxes 26 and 20 wide move it
                    // left by 3.
                    float dx = static_cast<float>(o->boxW - e->boxW) / 2, dy = static_cast<float>(o->boxH - e->boxH) / 2;
                    rect = {bx - dx + static_cast<float>(o->ox), by - dy + static_cast<float>(o->oy),
                            static_cast<float>(o->w), static_cast<float>(o->h)};
                    use = o;
                }
                if (use->w == 0) continue;
                dl.AddQuad(tex, world, rect,
                           {static_cast<float>(use->x) * inv, static_cast<float>(use->y) * inv,
                            static_cast<float>(use->w) * inv, static_cast<float>(use->h) * inv},
                           c);
            }
        }
    }
}

namespace {
// An unknown word returns d, so the caller's current alignment stays.
AlignH ParseAlign(const std::string& s, AlignH d) {
    if (s == "left") return AlignH::Left;
    if (s == "center") return AlignH::Center;
    if (s == "right") return AlignH::Right;
    return d;
}
AlignV ParseVAlign(const std::string& s, AlignV d) {
    if (s == "top") return AlignV::Top;
    if (s == "middle") return AlignV::Middle;
    if (s == "bottom") return AlignV::Bottom;
    return d;
}
}  // namespace

// Keys that are absent keep the current format. The format is stored directly, and SetText at the
// end lays the text out with everything read before it.
void GTextField::Setup(const Json& e, const BuildContext& ctx) {
    GObject::Setup(e, ctx);
    TextFormat f = format_;
    f.font = js::Str(e, "font", f.font);
    f.size = std::max(1.0f, js::Num(e, "fontSize", f.size));
    f.color = js::Col(e, "color", f.color);
    f.bold = js::Bool(e, "bold", f.bold);
    f.italic = js::Bool(e, "italic", f.italic);
    f.align = ParseAlign(js::Str(e, "align"), f.align);
    f.valign = ParseVAlign(js::Str(e, "valign"), f.valign);
    f.lineSpacing = js::Num(e, "lineSpacing", f.lineSpacing);
    f.letterSpacing = js::Num(e, "letterSpacing", f.letterSpacing);
    f.outline = std::max(0.0f, js::Num(e, "outline", f.outline));
    f.outlineColor = js::Col(e, "outlineColor", f.outlineColor);
    f.shadowColor = js::Col(e, "shadowColor", f.shadowColor);
    f.shadowOffset = js::Pair(e, "shadowOffset", f.shadowOffset);
    format_ = f;
    // Without a mode, an element that gives a size keeps its box and one without a size grows with
    // its text. An unknown mode also grows both ways.
    std::string as = js::Str(e, "autoSize", js::Get(e, "size") ? "none" : "both");
    autoSize_ = as == "none" ? AutoSize::None : as == "height" ? AutoSize::Height
              : as == "shrink" ? AutoSize::Shrink : AutoSize::Both;
    singleLine_ = js::Bool(e, "singleLine", singleLine_);
    // Follow reads the position and width, so it comes after the base Setup. "after" wins when
    // both keys are given.
    if (const std::string after = js::Str(e, "after"); !after.empty()) Follow(after, false, js::Num(e, "gap", 8));
    else if (const std::string before = js::Str(e, "before"); !before.empty()) Follow(before, true, js::Num(e, "gap", 8));
    std::string text = js::Str(e, "text");
    // A string found under the element's key replaces the text in the description, which remains
    // the fallback.
    if (const std::string* t = StringSource::Get(ctx.TextKey(js::Str(e, "id", Name())))) text = *t;
    SetText(text);
}

}  // namespace engine::ui
