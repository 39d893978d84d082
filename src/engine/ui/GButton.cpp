/*
 * Keeps a button's pressed and selected flags and turns them into a look. Whatever changes a flag
 * calls ShowState, which picks a page of the button's own controller or scales the button. A click
 * updates the selection by mode, then sets the related page on the parent's controller, then fires
 * onChanged; HandleControllerChanged goes the other way and takes the selection from that
 * controller's page.
 */
#include "engine/ui/GButton.h"

#include <utility>

#include "engine/ui/Controller.h"
#include "engine/ui/UIJson.h"

namespace engine::ui {
namespace {
constexpr float kDownScale = 0.95f;
}

void GButton::SetSelected(bool s) {
    // A common button cannot be selected, so the mode has to be set before the selection.
    if (mode_ == ButtonMode::Common) s = false;
    if (s == selected_) return;
    selected_ = s;
    ShowState();
}

void GButton::SetRelatedController(std::string controller, std::string page) {
    related_ = std::move(controller);
    relatedPage_ = std::move(page);
    if (mode_ == ButtonMode::Common) mode_ = ButtonMode::Radio;
    // Takes over the current page at once when the parent and its controller already exist.
    if (GComponent* p = Parent())
        if (Controller* c = p->GetController(related_)) HandleControllerChanged(*c);
}

void GButton::SetPressed(bool p) {
    if (p == pressed_) return;
    pressed_ = p;
    ShowState();
}

void GButton::ShowState() {
    Controller* c = GetController("button");
    // Without a "selected" page a selected button shows "down"; a page the controller lacks leaves
    // it where it is.
    if (c) {
        // A selected button keeps its selected look while pressed again.
        std::string page = selected_ && c->HasPage("selected") ? "selected" : (pressed_ || selected_) ? "down" : "up";
        if (c->HasPage(page)) c->SetSelectedPage(page);
    }
    if (scaleOnDown_ && !c) {
        SetPivot(0.5f, 0.5f);
        float s = pressed_ ? kDownScale : 1.0f;
        SetScale(s, s);
    }
}

namespace {
std::function<void()>& PressHook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void GButton::SetPressHook(std::function<void()> hook) { PressHook() = std::move(hook); }

void GButton::NotePress() {
    // Calling an empty std::function throws, hence the test.
    if (PressHook()) PressHook()();
}

void GButton::HandleClick(EventContext& ctx, GObject*) {
    bool changed = false;
    if (mode_ == ButtonMode::Check) {
        selected_ = !selected_;
        changed = true;
        ShowState();
    } else if (mode_ == ButtonMode::Radio && !selected_) {
        selected_ = true;
        changed = true;
        ShowState();
    }
    // selected_ is already set here, so a radio button told of its own page by the controller
    // finds nothing to change.
    if (!related_.empty())
        if (GComponent* p = Parent())
            if (Controller* c = p->GetController(related_)) c->SetSelectedPage(relatedPage_);
    if (changed) {
        // The handlers get a copy, so the caller's context keeps its sender.
        EventContext ch = ctx;
        ch.sender = this;
        onChanged.Call(ch);
    }
}

void GButton::HandleControllerChanged(const Controller& c) {
    if (related_.empty() || c.Name() != related_) return;
    bool s = c.SelectedPage() == relatedPage_;
    if (s != selected_) {
        selected_ = s;
        ShowState();
    }
}

void GButton::ConstructExtra(const Json& desc, const BuildContext&) {
    const Json* b = js::Get(desc, "button");
    if (b && b->is_object()) {
        std::string m = js::Str(*b, "mode", "common");
        mode_ = m == "check" ? ButtonMode::Check : m == "radio" ? ButtonMode::Radio : ButtonMode::Common;
        scaleOnDown_ = js::Str(*b, "downEffect", "scale") == "scale";
    }
    ShowState();
}

void GButton::SetupOverrides(const Json& e, const BuildContext& ctx) {
    GLabel::SetupOverrides(e, ctx);
    if (const Json* m = js::Get(e, "mode"); m && m->is_string()) {
        std::string s = m->get<std::string>();
        mode_ = s == "check" ? ButtonMode::Check : s == "radio" ? ButtonMode::Radio : ButtonMode::Common;
    }
    // Mode, controller and selection are read in this order: SetSelected drops true for a common
    // button, and an explicit "selected" overrides what the controller's page gave.
    std::string rc = js::Str(e, "relatedController");
    if (!rc.empty()) SetRelatedController(rc, js::Str(e, "relatedPage"));
    if (const Json* s = js::Get(e, "selected"); s && s->is_boolean()) SetSelected(s->get<bool>());
}

}  // namespace engine::ui
