#pragma once
// A view that draws nothing and records the class name and parameters of every opening, so
// tests can see what is opened through the view manager.
#include <memory>
#include <string>
#include <vector>

#include "game/view/IView.h"
#include "game/base/Params.h"

struct OpenedView {
    std::string className;
    Params params;
};

class RecordingView : public IView {
public:
    explicit RecordingView(std::string className) : className_(std::move(className)) {}
    static inline std::vector<OpenedView> opened;

    void Init(std::shared_ptr<Params> viewParams) override { opened.push_back({className_, *viewParams}); }
    engine::ui::GComponent* GetUI() override { return nullptr; }
    void Update() override {}
    void BeforeClose() override {}
    void BeforeOpen() override {}
    void Dispose() override {}
    void TimeProgress() override {}
    void Visible(bool) override {}
    bool isWindow() const override { return window_; }
    void isWindow(bool value) override { window_ = value; }
    bool closable() const override { return false; }
    void closable(bool) override {}
    void SetParent(IView*) override {}
    const char* ClassName() const override { return className_.c_str(); }

private:
    std::string className_;
    bool window_ = false;
};
