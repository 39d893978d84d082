#pragma once
// A panel's root view (the account screen or the main frame), made by class name, initialised
// and put on screen as the panel drivers do, and disposed when the test is done with it.
#include <memory>
#include <string>

#include "game/view/IView.h"
#include "game/view/UIManager.h"

template <typename T>
class PanelRoot {
public:
    explicit PanelRoot(const std::string& className) : view_(UIManager::MakeView(className)) {
        if (!view_) return;
        view_->Init(nullptr);
        UIManager::inst().ShowPanelRoot(*view_);
        view_->BeforeOpen();
    }
    ~PanelRoot() {
        if (!view_) return;
        UIManager::inst().ForgetPanelRoot(*view_);
        view_->Dispose();
    }
    PanelRoot(const PanelRoot&) = delete;
    PanelRoot& operator=(const PanelRoot&) = delete;

    T* operator->() const { return static_cast<T*>(view_.get()); }
    T& view() const { return *static_cast<T*>(view_.get()); }
    explicit operator bool() const { return view_ != nullptr; }

private:
    std::unique_ptr<IView> view_;
};
