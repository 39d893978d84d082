/*
 * Forwards a component's text, icon and colour to its children named "title" and "icon". The
 * children are looked up on each call and never cached, so they may be replaced or absent; getters
 * then return an empty value and setters change no child, though the gear change is still
 * reported. SetupOverrides goes through the same setters.
 */
#include "engine/ui/GLabel.h"

#include "engine/ui/BuildContext.h"
#include "engine/ui/GLoader.h"
#include "engine/ui/GTextField.h"
#include "engine/ui/StringSource.h"
#include "engine/ui/UIJson.h"
#include "engine/ui/UIPackage.h"

namespace engine::ui {

// Null also when a child of that name has another type, so callers need only one test.
GTextField* GLabel::TitleField() const { return dynamic_cast<GTextField*>(GetChild("title")); }
GLoader* GLabel::IconLoader() const { return dynamic_cast<GLoader*>(GetChild("icon")); }

std::string GLabel::Text() const {
    GTextField* t = TitleField();
    return t ? t->Text() : std::string();
}

void GLabel::SetText(std::string_view text) {
    if (GTextField* t = TitleField()) t->SetText(text);
    GearPropertyChanged(GearKind::Text);
}

std::string GLabel::Icon() const {
    GLoader* l = IconLoader();
    return l ? l->URL() : std::string();
}

void GLabel::SetIcon(std::string_view url) {
    if (GLoader* l = IconLoader()) l->SetURL(url);
    GearPropertyChanged(GearKind::Icon);
}

Color GLabel::GetColor() const {
    GTextField* t = TitleField();
    return t ? t->GetColor() : Color{};
}

void GLabel::SetColor(Color c) {
    if (GTextField* t = TitleField()) t->SetColor(c);
    GearPropertyChanged(GearKind::Color);
}

GLabel& GLabel::SetVar(const std::string& name, const std::string& value) {
    if (GTextField* t = TitleField()) t->SetVar(name, value);
    return *this;
}

void GLabel::FlushVars() {
    if (GTextField* t = TitleField()) t->FlushVars();
}

void GLabel::SetupOverrides(const Json& e, const BuildContext& ctx) {
    // The key uses the element's id, or its name when it has none; a string found under it wins
    // over the JSON title.
    std::string key = ctx.TextKey(js::Str(e, "id", Name()));
    if (const std::string* t = StringSource::Get(key)) SetText(*t);
    else if (const Json* t = js::Get(e, "title"); t && t->is_string()) SetText(t->get<std::string>());
    if (const Json* i = js::Get(e, "icon"); i && i->is_string()) {
        std::string url = i->get<std::string>();
        // A bare item name becomes the item's address. A name the package lacks passes through
        // unchanged, and GLoader then treats it as a resource path.
        if (url.rfind("ui://", 0) != 0 && ctx.package)
            if (const PackageItem* it = ctx.package->GetItem(url)) url = it->URL();
        SetIcon(url);
    }
    if (const Json* c = js::Get(e, "titleColor"); c && c->is_string())
        if (auto col = js::ParseColor(c->get<std::string>())) SetColor(*col);
}

}  // namespace engine::ui
