#pragma once
// A JSON picture of a UI object and everything under it, for automation and bug reports:
// {"name","kind","visible","text","icon","grayed","drawnGrey","color","controllers":{NAME:PAGE},
//  "items" (lists),"children":[...]}. "grayed" takes no taps; "drawnGrey" is drawn grey, tappable or
// not; "color" is the text colour of a text or a label's title ("#rrggbb"), white otherwise. A list's items appear under "items", not again under "children".
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Math.h"

namespace engine::ui {

class GObject;

nlohmann::ordered_json DumpNode(const GObject& o);
// Drawn grey: greyed, or under the grey colour filter that leaves it taking taps (a button the
// player cannot afford, whose tap says why).
bool DrawnGrey(const GObject& o);
// "#rrggbb".
std::string HexColor(const Color& c);
// The text as it is shown: templates with their variables filled, a label's title.
std::string ShownText(const GObject& o);

}  // namespace engine::ui
