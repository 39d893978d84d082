/*
 * Splits marked-up text into runs of one style each. Parse walks the text once, gathering
 * characters in cur and keeping a stack of styles whose top applies to them; a recognised style
 * tag first flushes cur as a run, then adds or removes a layer. Strip runs the same parser and
 * joins the runs' text, so both agree on what counts as markup.
 */
#include "engine/ui/RichTextParser.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/ui/UIJson.h"

namespace engine::ui {
namespace {
// Each layer is a complete style copied from the one below and then changed, so taking the top
// layer off brings back the previous look.
struct Style {
    float size;
    Color color;
    bool bold;
    bool italic;
    char tag;  // which tag pushed it: 'c' colour, 's' size, 'b', 'i', 'f' font
};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '"' || s.front() == '\'')) s.remove_prefix(1);
    // The slash goes only from the end: "br/" becomes "br", while "/b" keeps the slash that marks
    // a closing tag.
    while (!s.empty() && (s.back() == ' ' || s.back() == '"' || s.back() == '\'' || s.back() == '/'))
        s.remove_suffix(1);
    return s;
}

std::optional<float> Number(std::string_view s) {
    s = Trim(s);
    float v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character that does not fit, so "30px" gives 30. Zero,
    // negative sizes and sizes above 400 are refused.
    if (r.ec != std::errc() || v <= 0 || v > 400) return std::nullopt;
    return v;
}

// Value of attr="..." inside a <font ...> tag.
std::optional<std::string_view> Attr(std::string_view tag, std::string_view name) {
    size_t p = tag.find(name);
    while (p != std::string_view::npos) {
        size_t eq = p + name.size();
        while (eq < tag.size() && tag[eq] == ' ') ++eq;
        // The name counts only when an equals sign follows, spaces allowed. In "face=size size=30"
        // the first "size" is passed over and the second gives 30.
        if (eq < tag.size() && tag[eq] == '=') {
            size_t v = eq + 1;
            while (v < tag.size() && tag[v] == ' ') ++v;
            size_t end = v;
            char q = v < tag.size() ? tag[v] : ' ';
            if (q == '"' || q == '\'') {
                end = tag.find(q, v + 1);
                // A quote that is never closed takes the rest of the tag as the value.
                if (end == std::string_view::npos) end = tag.size();
                return tag.substr(v + 1, end - v - 1);
            }
            while (end < tag.size() && tag[end] != ' ') ++end;
            return tag.substr(v, end - v);
        }
        p = tag.find(name, p + 1);
    }
    return std::nullopt;
}
}  // namespace

std::vector<TextRun> RichTextParser::Parse(std::string_view text, const TextFormat& base) {
    std::vector<TextRun> runs;
    std::vector<Style> stack{{base.size, base.color, base.bold, base.italic, 0}};
    std::string cur;
    auto emit = [&] {
        // Back-to-back tags produce no empty runs.
        if (cur.empty()) return;
        const Style& s = stack.back();
        runs.push_back({cur, s.size, s.color, s.bold, s.italic});
        cur.clear();
    };
    auto push = [&](char tag) {
        // The flush has to come before the stack changes, because emit styles the pending text
        // with the top layer.
        emit();
        stack.push_back(stack.back());
        stack.back().tag = tag;
    };
    auto pop = [&](char tag) {
        emit();
        // Searches from the top for the nearest layer of this tag and stops before index 0, so the
        // base style stays and emit always has a top layer. A closing tag without a partner
        // changes no style but is still swallowed.
        for (size_t k = stack.size(); k-- > 1;)
            if (stack[k].tag == tag) {
                stack.erase(stack.begin() + static_cast<long>(k));
                return true;
            }
        return true;
    };

    size_t i = 0;
    while (i < text.size()) {
        char open = text[i];
        if (open != '[' && open != '<') {
            cur.push_back(text[i++]);
            continue;
        }
        char close = open == '[' ? ']' : '>';
        size_t end = text.find(close, i + 1);
        if (end == std::string_view::npos) {
            // Without a closing bracket, the rest of the text is kept literally, including tags
            // further on.
            cur.append(text.substr(i));
            break;
        }
        std::string_view tag = text.substr(i + 1, end - i - 1);
        std::string_view nameEq = tag.substr(0, tag.find_first_of("= "));
        std::string name(Trim(nameEq));
        // Names are matched in lower case, so [B] works like [b].
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        std::string_view value = tag.find('=') != std::string_view::npos ? Trim(tag.substr(tag.find('=') + 1))
                                                                         : std::string_view{};
        bool known = true;
        if (name == "br") {
            cur.push_back('\n');
        } else if (open == '[' && name == "color") {
            if (auto c = js::ParseColor(value)) {
                // The layer is pushed only once the value has parsed; a bad colour leaves the
                // stack alone and the tag shows as text.
                push('c');
                stack.back().color = *c;
            } else {
                known = false;
            }
        } else if (open == '[' && name == "size") {
            if (auto v = Number(value)) {
                push('s');
                stack.back().size = *v;
            } else {
                known = false;
            }
        } else if (name == "b" || name == "i") {
            push(name[0]);
            if (name == "b") stack.back().bold = true;
            else stack.back().italic = true;
        } else if (open == '<' && name == "font") {
            // Pushed even when no attribute is usable, so that the matching </font> has its own
            // layer to remove. A missing or bad attribute keeps the inherited value.
            push('f');
            if (auto c = Attr(tag, "color"))
                if (auto col = js::ParseColor(*c)) stack.back().color = *col;
            if (auto sz = Attr(tag, "size"))
                if (auto v = Number(*sz)) stack.back().size = *v;
        } else if (name == "/color" && open == '[') {
            pop('c');
        } else if (name == "/size" && open == '[') {
            pop('s');
        } else if (name == "/b" || name == "/i") {
            pop(name[1]);
        } else if (name == "/font" && open == '<') {
            pop('f');
        } else {
            known = false;
        }
        if (!known) {
            cur.append(text.substr(i, end - i + 1));
        }
        i = end + 1;
    }
    emit();
    return runs;
}

std::string RichTextParser::Strip(std::string_view text) {
    std::string out;
    for (auto& r : Parse(text, TextFormat{})) out += r.text;
    return out;
}

}  // namespace engine::ui
