#pragma once
// Ties one property of an object to the page of a controller of its parent component: the value
// stored for the selected page is applied whenever the page changes. Pages without a stored value
// use the default, which is the value the object had when the gear was made. While a gear is
// active, setting the property from code stores it for the current page.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

class GObject;
class Controller;

enum class GearKind { Display, XY, Size, Look, Text, Icon, Color };
constexpr int kGearKinds = 7;

struct GearValue {
    Vec2 xy{};
    Vec2 size{};
    float alpha = 1;
    bool grayed = false;
    std::string text;
    std::string icon;
    Color color{};
};

class Gear {
public:
    Gear(GObject& owner, GearKind kind, std::string controller);

    GearKind Kind() const { return kind_; }
    const std::string& ControllerName() const { return controller_; }
    Controller* GetController() const;  // looked up on the owner's parent, so moving is safe

    // Display: the pages on which the object is shown.
    void SetDisplayPages(std::vector<std::string> pages) { displayPages_ = std::move(pages); }
    const std::vector<std::string>& DisplayPages() const { return displayPages_; }
    bool Shows() const;  // Display gear: whether the selected page shows the object

    void SetPageValue(const std::string& page, GearValue v) { values_[page] = std::move(v); }
    void SetDefault(GearValue v) { default_ = std::move(v); }
    const GearValue& Default() const { return default_; }
    const GearValue* PageValue(const std::string& page) const;

    // Records the owner's current value (on the selected page when it has one, else the default).
    void Capture();
    void Apply();

private:
    GearValue Read() const;
    GObject& owner_;
    GearKind kind_;
    std::string controller_;
    std::vector<std::string> displayPages_;
    std::map<std::string, GearValue> values_;
    GearValue default_;
};

}  // namespace engine::ui
