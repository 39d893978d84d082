/*
 * Turns styled runs of text into measured glyphs grouped in lines, and converts between UTF-8 and
 * code points. Build decodes the runs into one list of characters, measures each through the
 * shared FontManager and appends it to a pending line. When a glyph passes the wrap width, the
 * pending line is cut at its last break opportunity and the tail starts the next one. Only the
 * flush step writes to the result, so glyphs are stored line after line and a line finds its own
 * by first and count.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/FontManager.h"

namespace engine::ui {

// Malformed input does not fail: it yields U+FFFD and decoding goes on, except that a sequence cut
// short by the end of the string ends the result there. As an example, E4 BD A0 builds up 4, then
// 0x13D, then 0x4F60.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int extra;
        if (c < 0x80) cp = c, extra = 0;
        else if ((c & 0xE0) == 0xC0) cp = c & 0x1F, extra = 1;
        else if ((c & 0xF0) == 0xE0) cp = c & 0x0F, extra = 2;
        else if ((c & 0xF8) == 0xF0) cp = c & 0x07, extra = 3;
        else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        if (i + static_cast<size_t>(extra) >= s.size()) {  // cut short
            out.push_back(0xFFFD);
            break;
        }
        bool bad = false;
        for (int k = 1; k <= extra; ++k) {
            unsigned char n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((n & 0xC0) != 0x80) {
                bad = true;
                break;
            }
            cp = (cp << 6) | (n & 0x3F);
        }
        // Only the lead byte is consumed, so the byte that broke the sequence is decoded again by
        // itself: C3 41 gives U+FFFD and then 'A'.
        if (bad) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// The size of the code point picks one to four bytes, with six bits in each byte after the first:
// U+00E9 becomes C3 A9.
std::string EncodeUtf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

namespace {
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }
// Characters that may not start a line, and ones that may not end it.
bool NoLineStart(char32_t c) {
    static constexpr std::u32string_view k = U"，。、！？：；）」』】〉》”’,.!?:;)]}%";
    return k.find(c) != std::u32string_view::npos;
}
bool NoLineEnd(char32_t c) {
    static constexpr std::u32string_view k = U"（「『【〈《“‘([{";
    return k.find(c) != std::u32string_view::npos;
}
// Hangul words are separated by spaces, like Latin ones.
bool BreaksAnywhere(char32_t c) { return FontManager::IsWide(c) && !(c >= 0xAC00 && c <= 0xD7A3); }
// A line may end after these inside a word: compounds ("Abenteuer-EP") and paths.
bool BreaksAfter(char32_t c) { return c == U'-' || c == U'/' || c == U'\\' || c == U'_' || c == 0x2010; }
// No break is offered between a word and the space after it, so the space stays on the word's
// line. A run of separators such as "//" is kept whole, with the break after its last one. The
// punctuation rules have the last word, even after a space: "a )" does not break before the
// bracket.
bool MayBreakBetween(char32_t a, char32_t b) {
    const bool at = IsSpace(a) || ((BreaksAnywhere(a) || BreaksAnywhere(b)) && !IsSpace(b)) ||
                    (BreaksAfter(a) && !IsSpace(b) && !BreaksAfter(b));
    return at && !NoLineStart(b) && !NoLineEnd(a);
}
}  // namespace

TextLayout TextLayout::Build(const std::vector<TextRun>& runs, const TextFormat& fmt, float wrapWidth,
                             float scale) {
    TextLayout out;
    FontManager& fm = FontManager::Main();
    struct Ch {
        char32_t cp;
        int run;
    };
    // One list across the runs lets a word or a line span several of them, while each character
    // keeps its run for size and look. Carriage returns are dropped, so CR LF counts as one break.
    std::vector<Ch> chars;
    for (size_t r = 0; r < runs.size(); ++r)
        for (char32_t c : DecodeUtf8(runs[r].text))
            if (c != U'\r') chars.push_back({c, static_cast<int>(r)});

    // Run -1 means no run and takes the format's size. The result is a whole number of pixels from
    // 1 to 512: 24 at scale 0.55 is 13.2, so 13.
    auto sizeOf = [&](int run) {
        float s = (run >= 0 ? runs[static_cast<size_t>(run)].size : fmt.size) * scale;
        return std::clamp(static_cast<int>(std::lround(s)), 1, 512);
    };

    // Glyphs with advances, lines split at explicit breaks and at wrap points.
    std::vector<LaidGlyph> line;
    int lastBreak = -1;  // index in `line` after which we may break
    float penX = 0;
    // Appends gl as one line but does not clear it; the caller must. emptyRun matters only for a
    // line without glyphs, which takes its height from the font at that run's size, so that blank
    // lines still take up room.
    auto flush = [&](std::vector<LaidGlyph>& gl, int emptyRun) {
        LaidLine ln;
        ln.first = static_cast<int>(out.glyphs.size());
        ln.count = static_cast<int>(gl.size());
        // Width without trailing spaces.
        float w = 0;
        for (auto& g : gl)
            if (!IsSpace(g.cp)) w = std::max(w, g.x + g.advance);
        ln.width = w;
        float asc = 0, desc = 0;
        if (gl.empty()) {
            int px = sizeOf(emptyRun);
            asc = fm.Ascent(fm.FaceFor(fmt.font, U'A'), px);
            desc = fm.Descent(fm.FaceFor(fmt.font, U'A'), px);
        }
        // The highest ascent and the deepest descent set the height, so mixed sizes share one
        // baseline. A glyph without a face counts 0.8 and 0.25 of its size: 16 + 5 = 21 at 20
        // pixels.
        for (auto& g : gl) {
            asc = std::max(asc, g.ascent);
            desc = std::max(desc, g.face >= 0 ? fm.Descent(g.face, g.px) : g.px * 0.25f);
        }
        ln.height = std::ceil(asc + desc);
        ln.y = out.lines.empty() ? 0 : out.lines.back().y + out.lines.back().height + fmt.lineSpacing * scale;
        ln.baseline = ln.y + std::round(asc);
        out.lines.push_back(ln);
        out.glyphs.insert(out.glyphs.end(), gl.begin(), gl.end());
        out.width = std::max(out.width, ln.width);
        out.height = ln.y + ln.height;
    };

    int lastRun = runs.empty() ? -1 : 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        const Ch& ch = chars[i];
        lastRun = ch.run;
        if (ch.cp == U'\n') {
            flush(line, ch.run);
            line.clear();
            lastBreak = -1;
            penX = 0;
            continue;
        }
        const TextRun& run = runs[static_cast<size_t>(ch.run)];
        LaidGlyph g;
        g.cp = ch.cp == U'\t' ? U' ' : ch.cp;
        g.px = sizeOf(ch.run);
        g.bold = run.bold;
        g.italic = run.italic;
        g.color = run.color;
        g.face = fm.FaceFor(fmt.font, g.cp);
        GlyphMetrics m;
        if (g.face >= 0 && fm.Metrics(g.face, g.px, g.bold, g.italic, g.cp, m)) {
            g.advance = m.advance;
            g.minx = m.minx;
            g.ascent = fm.Ascent(g.face, g.px);
        } else {
            g.face = -1;
            g.advance = std::round(FontManager::FallbackAdvance(g.cp, static_cast<float>(g.px)));
            g.ascent = g.px * 0.8f;
        }
        if (!line.empty()) {
            const LaidGlyph& prev = line.back();
            if (prev.face == g.face && prev.face >= 0 && prev.px == g.px)
                penX += fm.Kerning(g.face, g.px, prev.cp, g.cp);
        }
        g.x = penX;
        // Goes into the pen position and not into the advance, so it does not widen the end of a
        // line.
        float spacing = fmt.letterSpacing * scale;

        // Break opportunities: after a space, between characters that break anywhere, after a
        // hyphen or a slash.
        if (!line.empty() && MayBreakBetween(line.back().cp, g.cp)) lastBreak = static_cast<int>(line.size()) - 1;

        // A word is never cut: one wider than the line stays whole and overflows it, so that a
        // shrinking text shrinks until the word fits and a fixed box shows it is too small.
        if (wrapWidth > 0 && !IsSpace(g.cp) && g.x + g.advance > wrapWidth + 0.5f && lastBreak >= 0) {
            std::vector<LaidGlyph> rest(line.begin() + lastBreak + 1, line.end());
            line.resize(static_cast<size_t>(lastBreak) + 1);
            flush(line, ch.run);
            // Leading spaces of the new line are dropped.
            size_t skip = 0;
            while (skip < rest.size() && IsSpace(rest[skip].cp)) ++skip;
            line.assign(rest.begin() + static_cast<long>(skip), rest.end());
            float shift = line.empty() ? 0 : line.front().x;
            for (auto& lg : line) lg.x -= shift;
            penX = line.empty() ? 0 : line.back().x + line.back().advance + spacing;
            // The old index pointed into the line just flushed.
            lastBreak = -1;
            for (size_t k = 1; k < line.size(); ++k)
                if (MayBreakBetween(line[k - 1].cp, line[k].cp)) lastBreak = static_cast<int>(k) - 1;
            g.x = penX;
            if (line.empty() && IsSpace(g.cp)) continue;
        }
        line.push_back(g);
        penX = g.x + g.advance + spacing;
    }
    // Runs even when nothing is pending, so empty text still gives one line and text ending in a
    // line break gets a blank last one.
    flush(line, lastRun);
    return out;
}

}  // namespace engine::ui
