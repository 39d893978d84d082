#pragma once
// The automation driver's UI commands: click, drag, type, expect, dump ui, dump views.
// A PATH starts with a view's class name (the topmost open view of that class, or a panel
// root) or "#modal", then names children; a number picks a list's item by index.
#include <string>

namespace engine {
class Driver;
}
namespace engine::ui {
class GObject;
}

namespace game {

void RegisterUiCommands(engine::Driver& d);
// The object at PATH, or nothing with `error` saying which part is missing. Without
// `scrollIntoView` an item out of a virtual list's view is missing instead of scrolled to.
engine::ui::GObject* ResolveUiPath(const std::string& path, std::string& error, bool scrollIntoView = true);

}  // namespace game
