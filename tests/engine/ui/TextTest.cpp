/*
 * Lays strings out through TextLayout, the text fields and the rich text parser, and checks where
 * lines break, how wide they come out and what is shown. Lay turns a string into laid lines and
 * LineText turns a line back into text, so a break can be compared with the words expected. The
 * TextLayoutFonts tests need real glyphs and skip on a machine without fonts. The font manager and
 * the package registry outlive a test, so a test that changes one of them restores it before it
 * ends.
 */
#include <algorithm>
#include <map>

#include "UiTestSupport.h"
#include "engine/ui/FontManager.h"
#include "engine/ui/GRichTextField.h"
#include "engine/ui/GTextField.h"
#include "engine/ui/RichTextParser.h"
#include "engine/ui/TextLayout.h"

namespace uitest {
namespace {

// A line holds no text of its own: first and count select its glyphs in the layout's shared array.
// Trailing spaces are dropped, so the space a line was wrapped at does not disturb a comparison.
std::u32string LineText(const TextLayout& l, const LaidLine& ln) {
    std::u32string s;
    for (int i = ln.first; i < ln.first + ln.count; ++i) s.push_back(l.glyphs[static_cast<size_t>(i)].cp);
    while (!s.empty() && s.back() == U' ') s.pop_back();
    return s;
}

// Lays the text out as a single run in the format's own color. A wrap of 0 sets no limit, which is
// how the tests measure the natural width of a string.
TextLayout Lay(const std::string& text, float size, float wrap) {
    TextFormat f;
    f.size = size;
    return TextLayout::Build({{text, size, f.color, false, false}}, f, wrap);
}

TEST(TextTemplates, VariablesFillInOnFlush) {
    struct Case {
        const char* text;
        std::map<std::string, std::string> vars;
        bool flush;
        const char* shown;
    };
    const Case cases[] = {
        {"Lv.{level}", {}, true, "Lv.{level}"},
        {"Lv.{level}", {{"level", "5"}}, true, "Lv.5"},
        {"Lv.{level}", {{"level", "5"}}, false, "Lv.{level}"},
        {"{a}{b}{a}", {{"a", "1"}, {"b", "2"}}, true, "121"},
        {"{missing} {a}", {{"a", "x"}}, true, "{missing} x"},
        {"unclosed {a", {{"a", "1"}}, true, "unclosed {a"},
        {"{time}", {{"time", "00:{0:00}"}}, true, "00:{0:00}"},  // values are not expanded again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GTextField t;
        t.SetText(c.text);
        for (auto& [k, v] : c.vars) t.SetVar(k, v);
        // Setting a variable does not change the shown text by itself: the third case still
        // displays "Lv.{level}" although level is already 5.
        if (c.flush) t.FlushVars();
        EXPECT_EQ(t.DisplayedText(), c.shown);
        EXPECT_EQ(t.Text(), c.text);
    }
    GTextField t;
    // The flush comes before there is a text, so the SetText below has to fill in {a} without a
    // flush of its own.
    t.SetVar("a", "1").FlushVars();
    t.SetText("x{a}");  // a new text uses the variables already set
    EXPECT_EQ(t.DisplayedText(), "x1");
}

TEST(TextLayoutFonts, EveryLanguageOfTheGameFindsItsGlyphs) {
    if (!FontManager::Main().HasFonts()) GTEST_SKIP() << "no fonts on this machine";
    const char* texts[] = {"简体中文的英雄召唤", "繁體中文的英雄召喚", "Hero level up",
                           "Anh hùng cấp độ Việt Nam ước mơ", "Größe Übung Straße Äpfel",
                           "영웅 레벨 한국어", "Mixed 英雄 and 영웅 ố"};
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        TextLayout l = Lay(t, 24, 0);
        ASSERT_EQ(l.lines.size(), 1u);
        for (auto& g : l.glyphs)
            if (g.cp != U' ') {
                // A face of -1 marks a glyph that no font supplied.
                EXPECT_GE(g.face, 0) << "missing glyph U+" << std::hex << static_cast<unsigned>(g.cp);
            }
        EXPECT_GT(l.width, 0);
    }
}

TEST(TextLayoutFonts, WrapsLatinAtSpacesAndCjkBetweenCharacters) {
    if (!FontManager::Main().HasFonts()) GTEST_SKIP() << "no fonts on this machine";
    const std::string latin = "The quick brown fox jumps over the lazy dog";
    TextLayout l = Lay(latin, 24, 200);
    ASSERT_GE(l.lines.size(), 2u);
    std::u32string joined;
    for (auto& ln : l.lines) {
        EXPECT_LE(ln.width, 200.5f);
        std::u32string s = LineText(l, ln);
        ASSERT_FALSE(s.empty());
        EXPECT_NE(s.front(), U' ');
        // LineText took the space off each line's end, so one is put back between lines. The
        // result equals the input only if the breaks fell at spaces.
        joined += (joined.empty() ? U"" : U" ") + s;
    }
    EXPECT_EQ(joined, DecodeUtf8(latin));  // no word was cut

    const std::string poem = "春眠不觉晓处处闻啼鸟夜来风雨声花落知多少";
    float cw = Lay("春", 20, 0).width;
    // Room for five characters and one pixel to spare, so the poem's 20 characters make 4 lines of
    // 5.
    TextLayout p = Lay(poem, 20, cw * 5 + 1);
    EXPECT_EQ(p.lines.size(), 4u);
    for (auto& ln : p.lines) EXPECT_EQ(ln.count, 5);

    // Closing punctuation never starts a line: the character before it moves down with it.
    TextLayout k = Lay("你好，世界", 20, cw * 2.5f);
    for (auto& ln : k.lines) EXPECT_NE(LineText(k, ln).front(), U'，');
    // 2.5 characters of room would hold 你好, but the comma would then open the second line, so 好
    // goes down with it.
    EXPECT_EQ(LineText(k, k.lines[0]), U"你");

}

TEST(TextLayoutFonts, NeverCutsAWordOfALanguageWithSpaces) {
    if (!FontManager::Main().HasFonts()) GTEST_SKIP() << "no fonts on this machine";
    // A word wider than the line stays whole and overflows it; the words around it wrap.
    const float word = Lay("Leinenkappe", 26, 0).width;
    TextLayout w = Lay("Eine Leinenkappe aus Flachs", 26, word - 20);
    ASSERT_GE(w.lines.size(), 3u);
    std::vector<std::u32string> lines;
    for (auto& ln : w.lines) lines.push_back(LineText(w, ln));
    EXPECT_NE(std::find(lines.begin(), lines.end(), U"Leinenkappe"), lines.end());
    // The layout is as wide as its widest line, here the overflowing word, and not as wide as the
    // wrap limit.
    EXPECT_FLOAT_EQ(w.width, word);
    // A compound may end a line after its hyphen, a path after a slash.
    const float part = Lay("Abenteuer-", 24, 0).width;
    // The 4 px left after the hyphen are too few for "EP", so the break has to come between the
    // two parts.
    TextLayout h = Lay("Abenteuer-EP", 24, part + 4);
    ASSERT_EQ(h.lines.size(), 2u);
    EXPECT_EQ(LineText(h, h.lines[0]), U"Abenteuer-");
    TextLayout p = Lay("/home/player/Documents", 24, Lay("/home/player/", 24, 0).width + 2);
    // "/home/" would be a possible break too; the last slash that still fits wins.
    EXPECT_EQ(LineText(p, p.lines[0]), U"/home/player/");
    // Vietnamese and Korean words are whole as well; Chinese breaks between characters.
    for (const char* t : {"Phòng thủ", "아군 전투력"}) {
        SCOPED_TRACE(t);
        const std::u32string s = DecodeUtf8(t);
        const std::u32string first = s.substr(0, s.find(U' '));
        // At 0.6 of its width the first word cannot fit, so a layout that cut words would break
        // inside it and give another first line.
        TextLayout v = Lay(t, 24, Lay(EncodeUtf8(first), 24, 0).width * 0.6f);
        ASSERT_EQ(v.lines.size(), 2u);
        EXPECT_EQ(LineText(v, v.lines[0]), first);
    }
    EXPECT_EQ(Lay("亚麻便帽", 24, Lay("亚麻", 24, 0).width + 1).lines.size(), 2u);

    // A shrinking text shrinks until its longest word fits rather than cutting it.
    GTextField t;
    t.SetFontSize(26);
    t.SetAutoSize(AutoSize::Shrink);
    t.SetSize(word - 20, 64);
    t.SetText("Leinenkappe");
    EXPECT_EQ(t.Layout().lines.size(), 1u);
    EXPECT_LT(t.ShrinkScale(), 1);
    // The box is word - 20 wide; the other half pixel allows for rounding.
    EXPECT_LE(t.TextSize().x, word - 19.5f);
}

TEST(TextLayoutNoFonts, MeasuresWithPlainMetricsAndDoesNotCrash) {
    FontManager::Main().DisableFonts(true);
    TextLayout l = Lay("abc 中文", 20, 0);
    // Fonts come back on before the checks, since the manager is shared with the tests that
    // follow. The layout already holds its measurements.
    FontManager::Main().DisableFonts(false);
    EXPECT_EQ(l.lines.size(), 1u);
    // 3 Latin letters at 11, a space at 6, two wide characters at 20.
    EXPECT_FLOAT_EQ(l.width, 3 * 11 + 6 + 2 * 20);
    EXPECT_GT(l.height, 20);
    for (auto& g : l.glyphs) EXPECT_EQ(g.face, -1);
}

TEST(TextFields, AutoSizeModes) {
    GTextField t;
    t.SetFontSize(20);
    t.SetText("some words to lay out in a box");
    Vec2 natural = t.Size();
    EXPECT_GT(natural.x, 100);  // Both: the box is the text
    t.SetAutoSize(AutoSize::Height);
    // In this mode the width of 100 is kept, while the height of 10 gives way to the height of the
    // wrapped lines.
    t.SetSize(100, 10);
    EXPECT_FLOAT_EQ(t.Width(), 100);
    EXPECT_GT(t.Height(), natural.y * 2);  // wrapped onto several lines
    t.SetAutoSize(AutoSize::Shrink);
    t.SetSingleLine(true);
    // On a single line the text cannot wrap to fit 0.7 of its natural width, so scaling is the one
    // way left.
    t.SetSize(natural.x * 0.7f, natural.y);
    EXPECT_LT(t.ShrinkScale(), 1);
    EXPECT_LE(t.TextSize().x, natural.x * 0.7f + 0.5f);
    // Never below a readable size: past it the text overflows its box.
    t.SetSize(natural.x * 0.2f, natural.y);
    // The scale stops falling once font size times scale reaches the limit, even though 0.2 of the
    // natural width would ask for less.
    EXPECT_FLOAT_EQ(t.Format().size * t.ShrinkScale(), GTextField::kSmallestShrunkPx);
    EXPECT_GT(t.TextSize().x, natural.x * 0.2f);
    t.SetAutoSize(AutoSize::None);
    t.SetSize(100, 30);
    EXPECT_EQ(t.Size(), (Vec2{100, 30}));
}

TEST(RichText, MarkupGivesStyledRuns) {
    TextFormat base;
    base.size = 20;
    base.color = Color::Hex(0x332211);
    auto runs = RichTextParser::Parse(
        "[color=#ff0000]red [b]both[/b][/color] plain[br]<font size='30' color=\"#00ff00\">big</font> [x] [size=oops]",
        base);
    ASSERT_GE(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "red ");
    EXPECT_EQ(runs[0].color, Color::Hex(0xff0000));
    EXPECT_EQ(runs[1].text, "both");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[1].color, Color::Hex(0xff0000));
    // [br] becomes a newline inside the run around it and starts no new run.
    EXPECT_EQ(runs[2].text, " plain\n");
    EXPECT_EQ(runs[2].color, base.color);
    EXPECT_FALSE(runs[2].bold);
    EXPECT_EQ(runs[3].text, "big");
    EXPECT_FLOAT_EQ(runs[3].size, 30);
    EXPECT_EQ(runs[3].color, Color::Hex(0x00ff00));
    // A tag that is not known, or whose value cannot be read, stays in the text as it was typed.
    EXPECT_EQ(RichTextParser::Strip("a[b]b[/b] [x] [size=oops]"), "ab [x] [size=oops]");

    GRichTextField rt;
    rt.SetText("one[br]two {n}");
    // Markup inside a variable's value takes effect, so the value is filled in before the text is
    // parsed. The 3 is the last glyph, which is why back() must be red.
    rt.SetVar("n", "[color=#ff0000]3[/color]").FlushVars();
    EXPECT_EQ(rt.Layout().lines.size(), 2u);
    EXPECT_EQ(rt.Layout().glyphs.back().color, Color::Hex(0xff0000));
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

// A number placed after its caption, and one placed before its caption, follow the caption's
// real width as either text changes.
TEST(TextFields, ANumberFollowsItsCaptionAtAGap) {
    UIPackage::RemoveAllPackages();
    ASSERT_NE(UIPackage::AddPackageFromText("row", R"({"name": "row", "components": {"Row": {"size": [600, 60],
        "children": [
          {"type": "text", "name": "cap", "text": "Power", "xy": [20, 0], "size": [200, 60], "fontSize": 22,
           "autoSize": "shrink", "singleLine": true},
          {"type": "text", "name": "num", "text": "0", "xy": [120, 0], "size": [180, 60], "fontSize": 30,
           "autoSize": "shrink", "singleLine": true, "after": "cap", "gap": 8},
          {"type": "text", "name": "enemyNum", "text": "0", "xy": [300, 0], "size": [160, 60], "fontSize": 30,
           "align": "right", "autoSize": "shrink", "singleLine": true, "before": "enemyCap"},
          {"type": "text", "name": "enemyCap", "text": "Enemy", "xy": [400, 0], "size": [180, 60], "fontSize": 22,
           "align": "right", "autoSize": "shrink", "singleLine": true}]}}})"),
              nullptr);
    auto row = UIPackage::CreateObjectAs<GComponent>("row", "Row");
    ASSERT_TRUE(row);
    auto* cap = row->GetChild<GTextField>("cap");
    auto* num = row->GetChild<GTextField>("num");
    auto* enemyNum = row->GetChild<GTextField>("enemyNum");
    auto* enemyCap = row->GetChild<GTextField>("enemyCap");
    for (const char* caption : {"Power", "Unsere Macht", "Lực chiến ta"}) {
        SCOPED_TRACE(caption);
        cap->SetText(caption);
        enemyCap->SetText(caption);
        num->SetText("8157");
        enemyNum->SetText("8925");
        // The gap is measured between the drawn texts, not the boxes: the caption's box is 200
        // wide whatever it says. num starts as x 120 and width 180, so its right edge is at 300.
        EXPECT_NEAR(num->InkLeft() - cap->InkRight(), 8, 0.5f);
        EXPECT_FLOAT_EQ(num->X() + num->Width(), 300);  // its far edge stays put
        // enemyNum names no gap in the package, so 8 is also what a field gets by default. Here
        // the left edge at 300 stays and the right edge follows the caption.
        EXPECT_NEAR(enemyCap->InkLeft() - enemyNum->InkRight(), 8, 0.5f);
        EXPECT_FLOAT_EQ(enemyNum->X(), 300);
    }
    UIPackage::RemoveAllPackages();
}

}  // namespace
}  // namespace uitest
