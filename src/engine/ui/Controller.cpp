/*
 * Keeps the selected and the previous page of a switch as indices into its page list, with -1 for
 * none. Selection by name resolves to an index and goes through the same setter, the one place
 * that calls the owner and the listeners.
 */
#include "engine/ui/Controller.h"

#include "engine/ui/GComponent.h"

namespace engine::ui {
namespace {
const std::string kNone;
}

Controller::Controller(GComponent* owner, std::string name) : owner_(owner), name_(std::move(name)) {}

const std::string& Controller::PageName(int index) const {
    if (index < 0 || index >= PageCount()) return kNone;
    return pages_[static_cast<size_t>(index)];
}

int Controller::PageIndex(std::string_view name) const {
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i] == name) return static_cast<int>(i);
    return -1;
}

void Controller::AddPage(std::string name) {
    pages_.push_back(std::move(name));
    // The first page becomes the selected one silently: neither the owner nor the listeners are
    // called.
    if (selected_ < 0) selected_ = 0;
}

void Controller::ClearPages() {
    pages_.clear();
    selected_ = previous_ = -1;
}

void Controller::SetSelectedIndex(int index) {
    if (index < 0 || index >= PageCount() || index == selected_) return;
    // Both indices are stored before the calls below, so the owner and the listeners already read
    // the new page.
    previous_ = selected_;
    selected_ = index;
    if (owner_) owner_->ApplyController(*this);
    EventContext ctx;
    ctx.sender = owner_;
    onChanged.Call(ctx);
}

const std::string& Controller::SelectedPage() const { return PageName(selected_); }

void Controller::SetSelectedPage(std::string_view name) { SetSelectedIndex(PageIndex(name)); }

const std::string& Controller::PreviousPage() const { return PageName(previous_); }

}  // namespace engine::ui
