// Every text of every UI package, laid out in each of the six languages, fits where the screens
// put it: a single line no wider than its box, a wrapped text no taller than its box unless it
// grows or sits in a scrolling list or pane, a button's title clear of the button's rim, a
// caption clear of the number beside it, a name field wide enough for every real name, and no
// word cut in two at a line's end. Shrinking to fit is allowed down to a readable size.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/ui/FontManager.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GImage.h"
#include "engine/ui/GLabel.h"
#include "engine/ui/GTextField.h"
#include "engine/ui/PackageItem.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIPackage.h"

namespace {

constexpr const char* kLanguages[] = {"cn", "tw", "en", "vi", "de", "kr"};
// Below this a shrunk text is no longer read at a glance on a phone.
constexpr float kSmallestShrunkSize = 14.0f;
constexpr float kSlack = 0.5f;
// Two texts side by side on one row read as one word closer than this.
constexpr float kSmallestGap = 5.0f;
// A button's title stays this far inside the button's face (its rim and its rounded ends).
constexpr float kButtonRim = 10.0f;
// A number as the code fills a number field: a level, a count, a volume; and beside a caption,
// the senior account's power.
constexpr const char* kNumber = "888";
constexpr const char* kLongNumber = "8888888";

using engine::ui::GComponent;
using engine::ui::GObject;
using engine::ui::GTextField;

bool Scrolls(const GObject& o) {
    for (const GObject* p = o.Parent(); p; p = p->Parent())
        if (const auto* c = dynamic_cast<const GComponent*>(p); c && c->GetOverflow() == engine::ui::Overflow::Scroll)
            return true;
    return false;
}

std::string PathOf(const GObject& o, const GObject& top) {
    std::string path = o.Name();
    for (const GObject* p = o.Parent(); p && p != &top; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

std::string Quoted(GTextField& t) { return "\"" + t.DisplayedText() + "\""; }

bool IsTitle(const GTextField& text) {
    const auto* owner = dynamic_cast<const engine::ui::GLabel*>(text.Parent());
    return owner && owner->TitleField() == &text;
}

// The code fills a template's variables with two digits, and an empty or digits-only field with
// a number (a title left empty is the code's, and no number).
void FillAsTheCodeDoes(GTextField& text) {
    const std::string raw = text.Text();
    if (raw.empty() && IsTitle(text)) return;
    if (raw.empty() || std::all_of(raw.begin(), raw.end(), [](unsigned char c) { return std::isdigit(c); })) {
        text.SetText(kNumber);
        return;
    }
    static const std::regex var(R"(\{(\w+)\})");
    for (auto it = std::sregex_iterator(raw.begin(), raw.end(), var); it != std::sregex_iterator(); ++it)
        text.SetVar((*it)[1].str(), "88");
    if (text.HasVars()) text.FlushVars();
}

void FillTexts(GObject& o) {
    if (auto* text = dynamic_cast<GTextField*>(&o)) return FillAsTheCodeDoes(*text);
    if (auto* c = dynamic_cast<GComponent*>(&o))
        for (int i = 0; i < c->NumChildren(); ++i) FillTexts(*c->GetChildAt(i));
}

bool IsBreakable(char32_t c) {
    return c == U' ' || c == U'-' || c == U'/' || c == U'\\' || c == U'_' || c == 0x3000 ||
           (engine::ui::FontManager::IsWide(c) && !(c >= 0xAC00 && c <= 0xD7A3));
}

// Where a line ends inside a word of a language that has spaces, the word was cut.
std::string CutWord(GTextField& text) {
    const engine::ui::TextLayout& l = text.Layout();
    const std::u32string source = engine::ui::DecodeUtf8(text.DisplayedText());
    for (size_t k = 1; k < l.lines.size(); ++k) {
        const auto& prev = l.lines[k - 1];
        const auto& next = l.lines[k];
        if (prev.count == 0 || next.count == 0) continue;
        const char32_t a = l.glyphs[static_cast<size_t>(prev.first + prev.count - 1)].cp;
        const char32_t b = l.glyphs[static_cast<size_t>(next.first)].cp;
        if (IsBreakable(a) || IsBreakable(b)) continue;
        if (source.find(std::u32string{a, U'\n', b}) != std::u32string::npos ||
            source.find(std::u32string{a} + U"[br]" + b) != std::u32string::npos)
            continue;
        std::u32string before, after;
        for (int i = prev.first; i < prev.first + prev.count; ++i) before += l.glyphs[static_cast<size_t>(i)].cp;
        for (int i = next.first; i < next.first + next.count; ++i) after += l.glyphs[static_cast<size_t>(i)].cp;
        return "breaks a word: \"" + engine::ui::EncodeUtf8(before) + "/" + engine::ui::EncodeUtf8(after) + "\"";
    }
    return {};
}

// What is wrong with one text as laid out in its box, or nothing.
std::string FitFault(GTextField& text) {
    const engine::Vec2 size = text.TextSize();
    std::ostringstream why;
    switch (text.GetAutoSize()) {
        case engine::ui::AutoSize::Both:
            // The box grows with the text: a label's or button's title must stay on it.
            if (const auto* owner = dynamic_cast<const engine::ui::GLabel*>(text.Parent());
                owner && owner->TitleField() == &text &&
                (text.X() < -kSlack || text.X() + size.x > owner->Width() + kSlack))
                why << size.x << " px wide on a " << owner->Width() << " px " << owner->Name();
            break;
        case engine::ui::AutoSize::Height:
            if (size.x > text.Width() + kSlack) why << size.x << " px wide in a box of " << text.Width();
            break;
        case engine::ui::AutoSize::Shrink:
            if (text.Format().size * text.ShrinkScale() < kSmallestShrunkSize - 0.01f)
                why << "shrinks to " << text.Format().size * text.ShrinkScale() << " px";
            else if (size.x > text.Width() + kSlack || size.y > text.Height() + kSlack)
                why << size.x << "x" << size.y << " px in a box of " << text.Width() << "x" << text.Height();
            break;
        case engine::ui::AutoSize::None:
            if (size.x > text.Width() + kSlack) why << size.x << " px wide in a box of " << text.Width();
            else if (size.y > text.Height() + kSlack) why << size.y << " px high in a box of " << text.Height();
            break;
    }
    if (why.str().empty()) why << CutWord(text);
    return why.str();
}

// A title on a button, or a text laid over a button's picture, keeps clear of the rim.
std::string RimFault(GTextField& text) {
    const GComponent* parent = text.Parent();
    if (!parent) return {};
    float left = 0, right = 0;
    if (const auto* owner = dynamic_cast<const engine::ui::GButton*>(parent); owner && owner->TitleField() == &text) {
        left = 0, right = owner->Width();
    } else {
        const float mid = text.X() + text.Width() / 2, midY = text.Y() + text.Height() / 2;
        bool over = false;
        for (int i = 0; i < parent->NumChildren() && !over; ++i) {
            const auto* img = dynamic_cast<const engine::ui::GImage*>(parent->GetChildAt(i));
            if (!img || !img->Sprite() || img->Sprite()->name.rfind("btn_", 0) != 0) continue;
            if (mid >= img->X() && mid <= img->X() + img->Width() && midY >= img->Y() &&
                midY <= img->Y() + img->Height())
                left = img->X(), right = img->X() + img->Width(), over = true;
        }
        if (!over) return {};
    }
    if (text.TextSize().x <= 0) return {};
    const float ink0 = text.InkLeft(), ink1 = text.InkRight();
    if (ink0 - left >= kButtonRim - kSlack && right - ink1 >= kButtonRim - kSlack) return {};
    std::ostringstream why;
    why << "runs to " << ink0 - left << " / " << right - ink1 << " px of the button's rim";
    return why.str();
}

struct Found {
    std::string where;
    std::vector<std::string>* faults;
    void Add(const GObject& o, const GObject& top, GTextField& t, const std::string& why) const {
        faults->push_back(where + "/" + PathOf(o, top) + " " + Quoted(t) + ": " + why);
    }
};

// Texts on one row of one component, side by side: the glyphs of one end well before the
// glyphs of the next begin.
void CheckRows(GComponent& c, const GObject& top, const Found& found) {
    std::vector<GTextField*> texts;
    for (int i = 0; i < c.NumChildren(); ++i)
        if (auto* t = dynamic_cast<GTextField*>(c.GetChildAt(i));
            t && t->Displayed() && t->SingleLine() && !t->DisplayedText().empty() && t->TextSize().x > 0)
            texts.push_back(t);
    // Beside a caption a number is as long as a senior account's power.
    for (GTextField* t : texts)
        if (t->DisplayedText() == kNumber) t->SetText(kLongNumber);
    for (GTextField* a : texts)
        for (GTextField* b : texts) {
            if (a == b || a->X() > b->X() || (a->X() == b->X() && a > b)) continue;
            const float overlapY = std::min(a->Y() + a->Height(), b->Y() + b->Height()) - std::max(a->Y(), b->Y());
            if (overlapY < 0.5f * std::min(a->Height(), b->Height())) continue;
            // Boxes that lie on each other are shown in turn; boxes far apart do not read together.
            const float boxGap = b->X() - (a->X() + a->Width());
            if (boxGap < -0.5f * std::min(a->Width(), b->Width()) || boxGap > 24) continue;
            const float gap = b->InkLeft() - a->InkRight();
            if (gap >= kSmallestGap) continue;
            std::ostringstream why;
            why << gap << " px from " << b->Name() << " " << Quoted(*b);
            found.Add(*a, top, *a, why.str());
        }
    for (GTextField* t : texts)
        if (t->DisplayedText() == kLongNumber) t->SetText(kNumber);
}

void Check(GObject& o, const GObject& top, const Found& found) {
    if (auto* text = dynamic_cast<GTextField*>(&o)) {
        if (text->DisplayedText().empty() || Scrolls(o)) return;
        if (std::string why = FitFault(*text); !why.empty()) found.Add(o, top, *text, why);
        else if (std::string rim = RimFault(*text); !rim.empty()) found.Add(o, top, *text, rim);
        return;
    }
    if (auto* c = dynamic_cast<GComponent*>(&o)) {
        if (!Scrolls(o)) CheckRows(*c, top, found);
        for (int i = 0; i < c->NumChildren(); ++i) Check(*c->GetChildAt(i), top, found);
    }
}

std::string Report(std::vector<std::string> faults) {
    std::sort(faults.begin(), faults.end());
    std::string all;
    for (const auto& f : faults) all += "\n  " + f;
    return std::to_string(faults.size()) + " texts do not fit:" + all;
}

class TextFit : public ScreenFixture {
protected:
    // Every component of every package in one language, its texts filled as the code does.
    template <typename Fn>
    void ForEachComponent(const char* code, Fn&& fn) {
        engine::ui::StringSource::Clear();
        UIManager::LoadStringSource(code);
        for (const std::string& name : UIManager::PackageOrder()) {
            const std::string pkgName = name.substr(name.find('/') + 1);
            const engine::ui::UIPackage* pkg = engine::ui::UIPackage::GetByName(pkgName);
            ASSERT_NE(pkg, nullptr) << name;
            for (const auto& item : pkg->Items()) {
                if (item->type != engine::ui::ItemType::Component) continue;
                auto object = engine::ui::UIPackage::CreateObject(*item);
                if (!object) continue;
                fn(pkgName, item->name, *object);
                object->Dispose();
            }
        }
        engine::ui::GObject::FlushDisposed();
    }
};

TEST_F(TextFit, EveryTextOfEveryPackageFitsInAllSixLanguages) {
    std::vector<std::string> faults;
    int texts = 0;
    for (const char* code : kLanguages)
        ForEachComponent(code, [&](const std::string& pkg, const std::string& component, GObject& object) {
            ++texts;
            FillTexts(object);
            Check(object, object, Found{std::string(code) + ": " + pkg + "/" + component, &faults});
        });
    EXPECT_GT(texts, 0);
    EXPECT_TRUE(faults.empty()) << Report(faults);
}

// The names the tables give in one language: the base table's, replaced by its overlay's.
std::map<std::string, std::string> NamesOf(const std::string& table, const std::string& code) {
    namespace fs = std::filesystem;
    const fs::path configs = fs::path(EMBERLINE_SOURCE_DIR) / "resources" / "Configs";
    std::map<std::string, std::string> names;
    auto read = [&](const fs::path& file) {
        std::ifstream in(file);
        if (!in) return;
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (!j.is_object()) return;
        for (const auto& [id, row] : j.items())
            if (row.is_object() && row.contains("name") && row["name"].is_string())
                names[id] = row["name"].get<std::string>();
    };
    read(configs / (table + ".json"));
    if (std::string(code) != "cn") read(configs / "i18n" / (table + "_" + code + ".json"));
    return names;
}

TEST_F(TextFit, NameFieldsHoldEveryRealNameInAllSixLanguages) {
    struct Field {
        const char* package;
        const char* component;
        const char* element;
        const char* table;
    };
    const Field fields[] = {
        {"hashicons", "英雄框", "nameLabel", "Hero"},
        {"hero", "HeroPanel", "heroName", "Hero"},
        {"summon", "概率项", "nameLab", "Hero"},
        {"main", "ThingDetail", "name", "Thing"},
        {"market", "列表项", "nameLab", "Thing"},
        {"equip", "装备信息", "equipName", "EquipInfo"},
        {"equip", "EquipLevelUp", "equipNameLab", "EquipInfo"},
        {"adventure", "Adventure", "lessonNameLab", "Lesson"},
    };
    std::vector<std::string> faults;
    for (const char* code : kLanguages)
        ForEachComponent(code, [&](const std::string& pkg, const std::string& component, GObject& object) {
            for (const Field& f : fields) {
                if (pkg != f.package || component != f.component) continue;
                auto* c = dynamic_cast<GComponent*>(&object);
                auto* text = c ? c->GetChild<GTextField>(f.element) : nullptr;
                ASSERT_NE(text, nullptr) << pkg << "/" << component << "/" << f.element;
                const auto names = NamesOf(f.table, code);
                ASSERT_FALSE(names.empty()) << f.table;
                for (const auto& [id, name] : names) {
                    text->SetText(name);
                    if (std::string why = FitFault(*text); !why.empty())
                        faults.push_back(std::string(code) + ": " + pkg + "/" + component + "/" + f.element + " " +
                                         f.table + " " + id + " " + Quoted(*text) + ": " + why);
                }
            }
        });
    EXPECT_TRUE(faults.empty()) << Report(faults);
}

}  // namespace
