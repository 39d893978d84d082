// Every text of every UI package, laid out in each of the six languages, fits its box: a
// single line no wider than its box, a wrapped text no taller than its box unless it grows or
// sits in a scrolling list or pane. Shrinking to fit is allowed down to a readable size.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GLabel.h"
#include "engine/ui/GTextField.h"
#include "engine/ui/PackageItem.h"
#include "engine/ui/UIPackage.h"

namespace {

constexpr const char* kLanguages[] = {"cn", "tw", "en", "vi", "de", "kr"};
// Below this a shrunk text is no longer read at a glance on a phone.
constexpr float kSmallestShrunkSize = 14.0f;
constexpr float kSlack = 0.5f;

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

void Check(GObject& o, const GObject& top, const std::string& where, std::vector<std::string>& faults) {
    if (auto* text = dynamic_cast<GTextField*>(&o)) {
        // A variable is measured as the code fills it: a number of two digits.
        const std::string raw = text->Text();
        static const std::regex var(R"(\{(\w+)\})");
        for (auto it = std::sregex_iterator(raw.begin(), raw.end(), var); it != std::sregex_iterator(); ++it)
            text->SetVar((*it)[1].str(), "88");
        if (text->HasVars()) text->FlushVars();
        const std::string shown = text->DisplayedText();
        if (shown.empty() || Scrolls(o)) return;
        const engine::Vec2 size = text->TextSize();
        std::ostringstream why;
        switch (text->GetAutoSize()) {
            case engine::ui::AutoSize::Both:
            case engine::ui::AutoSize::Height:
                // The box grows with the text: a label's or button's title must stay on it.
                if (const auto* owner = dynamic_cast<const engine::ui::GLabel*>(o.Parent());
                    owner && owner->TitleField() == text &&
                    (text->X() < -kSlack || text->X() + size.x > owner->Width() + kSlack))
                    why << size.x << " px wide on a " << owner->Width() << " px " << owner->Name();
                break;
            case engine::ui::AutoSize::Shrink:
                if (text->Format().size * text->ShrinkScale() < kSmallestShrunkSize)
                    why << "shrinks to " << text->Format().size * text->ShrinkScale() << " px";
                break;
            case engine::ui::AutoSize::None:
                if (size.x > text->Width() + kSlack) why << size.x << " px wide in a box of " << text->Width();
                else if (size.y > text->Height() + kSlack) why << size.y << " px high in a box of " << text->Height();
                break;
        }
        if (!why.str().empty()) faults.push_back(where + "/" + PathOf(o, top) + " \"" + shown + "\": " + why.str());
        return;
    }
    if (auto* c = dynamic_cast<GComponent*>(&o))
        for (int i = 0; i < c->NumChildren(); ++i) Check(*c->GetChildAt(i), top, where, faults);
}

class TextFit : public ScreenFixture {};

TEST_F(TextFit, EveryTextOfEveryPackageFitsInAllSixLanguages) {
    std::vector<std::string> faults;
    int texts = 0;
    for (const char* code : kLanguages) {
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
                ++texts;
                Check(*object, *object, std::string(code) + ": " + pkgName + "/" + item->name, faults);
                object->Dispose();
            }
        }
        engine::ui::GObject::FlushDisposed();
    }
    EXPECT_GT(texts, 0);
    std::sort(faults.begin(), faults.end());
    std::string all;
    for (const auto& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts do not fit:" << all;
}

}  // namespace
