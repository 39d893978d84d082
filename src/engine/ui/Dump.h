#pragma once
// A JSON picture of a UI object and everything under it, for automation and bug reports:
// {"name","kind","visible","text","icon","grayed","controllers":{NAME:PAGE},"items" (lists),
//  "children":[...]}. A list's items appear under "items", not again under "children".
#include <nlohmann/json.hpp>
#include <string>

namespace engine::ui {

class GObject;

nlohmann::ordered_json DumpNode(const GObject& o);
// The text as it is shown: templates with their variables filled, a label's title.
std::string ShownText(const GObject& o);

}  // namespace engine::ui
