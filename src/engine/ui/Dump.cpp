/*
 * Turns a UI object and what lies under it into one JSON tree. DumpNode fills a node from the
 * object's getters and the helpers here, then calls itself for the children of a component, or of
 * the component a loader holds. The objects are only read, and the keys come out in the order they
 * are assigned.
 */
#include "engine/ui/Dump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ui/Controller.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GLabel.h"
#include "engine/ui/GLoader.h"
#include "engine/ui/GTextInput.h"

namespace engine::ui {

std::string HexColor(const Color& c) {
    // Clamping keeps a channel to two hex digits, so the text fits the eight bytes with its
    // terminator; 0.5 gives 127.5, rounds to 128 and prints as 80.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char out[8];
    std::snprintf(out, sizeof out, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return out;
}

bool DrawnGrey(const GObject& o) { return o.Grayed() || o.ColorFilter() == ColorMatrix::Grayscale(); }

std::string ShownText(const GObject& o) {
    if (o.Kind() == ObjectKind::Text || o.Kind() == ObjectKind::RichText || o.Kind() == ObjectKind::Input)
        return static_cast<const GTextField&>(o).DisplayedText();
    if (o.Kind() == ObjectKind::Label || o.Kind() == ObjectKind::Button) {
        // A label without a title field falls through to its own Text().
        if (const GTextField* t = static_cast<const GLabel&>(o).TitleField()) return t->DisplayedText();
    }
    return o.Text();
}

nlohmann::ordered_json DumpNode(const GObject& o) {
    nlohmann::ordered_json j;
    j["name"] = o.Name();
    j["kind"] = KindName(o.Kind());
    j["visible"] = o.Displayed();
    j["text"] = ShownText(o);
    j["icon"] = o.Icon();
    j["grayed"] = o.Grayed();
    j["drawnGrey"] = DrawnGrey(o);
    j["color"] = HexColor(o.GetColor());
    nlohmann::ordered_json ctrls = nlohmann::ordered_json::object();
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    const GComponent* comp = nullptr;
    // A loader with no component leaves comp null, and the node gets empty controllers and
    // children.
    if (o.IsComponent()) comp = static_cast<const GComponent*>(&o);
    else if (o.Kind() == ObjectKind::Loader) comp = static_cast<const GLoader&>(o).Component();
    if (comp) {
        for (int i = 0; i < comp->NumControllers(); ++i) {
            const Controller* c = comp->GetControllerAt(i);
            ctrls[c->Name()] = c->SelectedPage();
        }
        for (int i = 0; i < comp->NumChildren(); ++i) children.push_back(DumpNode(*comp->GetChildAt(i)));
    }
    j["controllers"] = std::move(ctrls);
    if (o.Kind() == ObjectKind::List) {
        j["items"] = std::move(children);
        j["children"] = nlohmann::ordered_json::array();
    } else {
        j["children"] = std::move(children);
    }
    return j;
}

}  // namespace engine::ui
