/*
 * Lets several siblings move and show as one while the parent still owns them. Members finds them
 * by scanning the parent's children, and moves and visibility changes are passed on to each.
 */
#include "engine/ui/GGroup.h"

#include <algorithm>

#include "engine/ui/GComponent.h"

namespace engine::ui {

std::vector<GObject*> GGroup::Members() const {
    std::vector<GObject*> out;
    if (GComponent* p = Parent())
        for (int i = 0; i < p->NumChildren(); ++i)
            if (GObject* c = p->GetChildAt(i); c->Group() == this) out.push_back(c);
    return out;
}

void GGroup::UpdateBounds() {
    auto m = Members();
    if (m.empty()) return;
    float x0 = m[0]->X(), y0 = m[0]->Y(), x1 = x0, y1 = y0;
    for (GObject* o : m) {
        x0 = std::min(x0, o->X());
        y0 = std::min(y0, o->Y());
        x1 = std::max(x1, o->X() + o->Width());
        y1 = std::max(y1, o->Y() + o->Height());
    }
    // Written straight to the fields, so OnMoved does not run and the members stay put.
    pos_ = {x0, y0};
    size_ = {x1 - x0, y1 - y0};
}

void GGroup::OnMoved(Vec2 delta) {
    for (GObject* o : Members()) o->SetPosition(o->X() + delta.x, o->Y() + delta.y);
}

void GGroup::OnShownChanged() {
    for (GObject* o : Members()) {
        o->RefreshStage();
        o->OnShownChanged();
    }
}

}  // namespace engine::ui
