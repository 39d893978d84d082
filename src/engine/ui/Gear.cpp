/*
 * Moves one property between its owner and a set of values kept per controller page. Capture reads
 * the property into the store, Apply writes the selected page's value back, and pages without a
 * value share default_. A Display gear moves no value; Shows tests the selected page against
 * displayPages_.
 */
#include "engine/ui/Gear.h"

#include <algorithm>

#include "engine/ui/Controller.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GObject.h"

namespace engine::ui {

Gear::Gear(GObject& owner, GearKind kind, std::string controller)
    : owner_(owner), kind_(kind), controller_(std::move(controller)) {}

// Looked up by name on each call; null while the owner has no parent.
Controller* Gear::GetController() const {
    GComponent* p = owner_.Parent();
    return p ? p->GetController(controller_) : nullptr;
}

// Without a controller the object is shown; with one, an empty page list hides it.
bool Gear::Shows() const {
    const Controller* c = GetController();
    if (!c) return true;
    const std::string& page = c->SelectedPage();
    return std::find(displayPages_.begin(), displayPages_.end(), page) != displayPages_.end();
}

const GearValue* Gear::PageValue(const std::string& page) const {
    auto it = values_.find(page);
    return it == values_.end() ? nullptr : &it->second;
}

GearValue Gear::Read() const {
    GearValue v;
    switch (kind_) {
        case GearKind::XY: v.xy = owner_.Position(); break;
        case GearKind::Size: v.size = owner_.Size(); break;
        case GearKind::Look:
            v.alpha = owner_.Alpha();
            v.grayed = owner_.Grayed();
            break;
        case GearKind::Text: v.text = owner_.Text(); break;
        case GearKind::Icon: v.icon = owner_.Icon(); break;
        case GearKind::Color: v.color = owner_.GetColor(); break;
        case GearKind::Display: break;
    }
    return v;
}

void Gear::Capture() {
    if (kind_ == GearKind::Display) return;
    const Controller* c = GetController();
    if (c) {
        auto it = values_.find(c->SelectedPage());
        if (it != values_.end()) {
            it->second = Read();
            return;
        }
    }
    // A page without its own value writes the shared default: with a value stored only for "a", a
    // capture on "b" also changes what "c" will apply.
    default_ = Read();
}

void Gear::Apply() {
    const Controller* c = GetController();
    if (!c || kind_ == GearKind::Display) return;
    const GearValue* v = PageValue(c->SelectedPage());
    if (!v) v = &default_;
    switch (kind_) {
        case GearKind::XY: owner_.SetPosition(v->xy); break;
        case GearKind::Size: owner_.SetSize(v->size); break;
        case GearKind::Look:
            owner_.SetAlpha(v->alpha);
            owner_.SetGrayed(v->grayed);
            break;
        case GearKind::Text: owner_.SetText(v->text); break;
        case GearKind::Icon: owner_.SetIcon(v->icon); break;
        case GearKind::Color: owner_.SetColor(v->color); break;
        case GearKind::Display: break;
    }
}

}  // namespace engine::ui
