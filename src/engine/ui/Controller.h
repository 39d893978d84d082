#pragma once
// A named switch with named pages, owned by a component. Changing the page re-applies the
// gears of the component's children that follow this controller.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Signal.h"

namespace engine::ui {

class GComponent;

class Controller {
public:
    Controller(GComponent* owner, std::string name);

    const std::string& Name() const { return name_; }
    GComponent* Owner() const { return owner_; }

    int PageCount() const { return static_cast<int>(pages_.size()); }
    const std::string& PageName(int index) const;
    int PageIndex(std::string_view name) const;  // -1 when there is none
    bool HasPage(std::string_view name) const { return PageIndex(name) >= 0; }
    void AddPage(std::string name);
    void ClearPages();

    int SelectedIndex() const { return selected_; }
    // Out-of-range indices and unknown pages are ignored.
    void SetSelectedIndex(int index);
    const std::string& SelectedPage() const;
    void SetSelectedPage(std::string_view name);
    int PreviousIndex() const { return previous_; }
    const std::string& PreviousPage() const;

    // Fired after the page changed and the gears were applied; sender is the owner.
    Signal onChanged;

private:
    GComponent* owner_;
    std::string name_;
    std::vector<std::string> pages_;
    int selected_ = -1;
    int previous_ = -1;
};

}  // namespace engine::ui
