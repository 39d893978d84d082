#pragma once
// The base of every screen, tab and dialog. It fixes the order in which a view is built and
// filled, batches data-change refreshes to at most one per frame, drives the sub-views, and
// keeps the view's colours in step with the colour setting.
//
// A derived view supplies InitUI (its component) and SetData (everything data-dependent, safe
// to run again at any time), and may override BeforeData, DataInterests, SubViews,
// TimeProgress, Update and Dispose (calling the base for the last two).
//
// A view that takes arguments declares struct Args and names itself as the base's second
// argument, BaseView<UIHeroEvolve, HeroEvolveView>; it reads them as args() (ViewArgs.h).
//
// The component is checked once, when it is built: a package that lacks it, or lacks a child
// the generated class binds as required, gives one line ("HeroPanelView: UI package 'hero' lacks
// child 'levelUpBtn'") and the view is not built: it is not opened, and its BeforeData, SetData
// and refreshes never run. So the screens use their required children without checking them;
// the generated classes say which children are optional, and those stay checked.
//
// A view's life:
//   created      constructor: updatable, nothing built
//   initialised  Init: observers registered, InitUI and its check, sub-views, then BeforeData,
//                SetData, AfterData, Handle, TimeProgress; queued refreshes run at each Update
//                (a view whose check failed stops after InitUI: Built() is false)
//   open         BeforeOpen: on screen (the view manager placed it)
//   closing      BeforeClose: updatable false, nothing queued is applied any more
//   parked       the view manager took it off the stack and off the screen; it still exists,
//                so the handler that closed it may finish
//   disposed     Dispose at the end of the frame: observers removed, sub-views and component
//                released; then the object is freed
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/ui/GComponent.h"
#include "game/view/IView.h"
#include "game/base/Params.h"
#include "game/view/ViewArgs.h"

class Config;
class Data;
class UIManager;

// The parts of the view base that do not depend on the component class.
class ViewCore : public IView {
public:
    ViewCore();
    ~ViewCore() override;

    void Init(std::shared_ptr<Params> vParams) override;
    engine::ui::GComponent* GetUI() override { return _uiObject; }
    void Update() override;
    void BeforeClose() override { updatable = false; }
    void BeforeOpen() override {}
    void Dispose() override;
    void TimeProgress() override;
    void Visible(bool isVisible) override;
    bool isWindow() const override { return _isWindow; }
    void isWindow(bool v) override { _isWindow = v; }
    bool closable() const override { return _closable; }
    void closable(bool v) override { _closable = v; }
    void SetParent(IView* view) override { _parentView = view; }
    std::unique_ptr<engine::ui::GObject> TakeUI() override { return std::move(_ownedUi); }
    bool Built() const override { return _built; }

    // The record types whose saves refresh this view.
    virtual std::vector<std::string> DataInterests() { return {}; }
    // The registry's observer: queues SetData for the next Update.
    void HandleDataChange(const std::string& dataType);

    bool updatable = true;
    std::shared_ptr<Params> viewParams;
    bool Disposed() const { return _disposed; }
    const std::vector<std::unique_ptr<IView>>& subViews() const { return _subViews; }

protected:
    virtual std::vector<std::unique_ptr<IView>> SubViews() { return {}; }
    virtual engine::ui::GComponent* BuildUI() = 0;
    virtual void BeforeData() {}
    virtual void SetData() = 0;
    virtual void AfterData() {}
    virtual void Handle() {}

    UIManager& uiManager();
    Data& data();
    const Config& config();

    // Queues an action for the next Update; an action already waiting is held once.
    void RegisterDataHandler(const std::string& key, std::function<void()> action);
    // A new, not yet shown component: the view holds it until it is put on screen.
    engine::ui::GComponent* Own(std::unique_ptr<engine::ui::GComponent> c);
    IView* parentView() const { return _parentView; }
    // The parent view's component, or nothing.
    engine::ui::GComponent* ParentUI() const { return _parentView ? _parentView->GetUI() : nullptr; }

    void UpdateUI();
    // The one line of a component that cannot be built: "View: UI package 'p' lacks what".
    void ReportUnbuilt(const char* package, const std::string& what) const;

private:
    void _setSubViews();
    void InitData();
    void _AdjustColor(const Params* p);

    engine::ui::GComponent* _uiObject = nullptr;
    std::unique_ptr<engine::ui::GObject> _ownedUi;
    // The component's life cell: tells whether the component still exists.
    std::shared_ptr<engine::ui::GObject*> _uiCell;
    std::vector<std::pair<std::string, std::function<void()>>> _waitingForUpdate;
    IView* _parentView = nullptr;
    std::vector<std::unique_ptr<IView>> _subViews;
    bool _isWindow = false;
    bool _closable = false;
    bool _disposed = false;
    bool _observing = false;
    bool _built = false;
};

// T: the component class the view shows. Self: the view itself, for a view that declares Args.
template <typename T, typename Self = void>
class BaseView : public ViewCore {
public:
    T* ui = nullptr;

    // The arguments the view was opened with.
    const auto& args() const
        requires(!std::is_void_v<Self>)
    {
        return *std::any_cast<typename Self::Args>(&_args);
    }

    bool TakeArgs(const Params& params) override {
        if constexpr (std::is_void_v<Self>) {
            (void)params;
            return true;
        } else {
            static_assert(ViewArgs::HasArgs<Self>, "a view that names itself in BaseView declares struct Args");
            auto read = ViewArgs::FromParams<typename Self::Args>(params, ClassName());
            if (!read) return false;
            _args = std::move(*read);
            return true;
        }
    }

protected:
    // The view's component: T::CreateInstance() owned through Own(), or a child of ParentUI().
    virtual T* InitUI() = 0;

    // The parent's component as the class TUI; nothing when the parent has none.
    template <typename TUI>
    TUI* GetParentUI() const {
        return dynamic_cast<TUI*>(ParentUI());
    }

private:
    engine::ui::GComponent* BuildUI() final {
        ui = InitUI();
        if constexpr (requires { T::kPackage; T::kComponent; }) {
            if (!ui) {
                // A sub-view's component is a child of its parent's, whose check said whether it
                // may be missing (a tab page from a package version without it).
                if (!parentView()) ReportUnbuilt(T::kPackage, std::string("component '") + T::kComponent + "'");
                return nullptr;
            }
            if constexpr (requires(const T& t) { t.MissingChild(); }) {
                const std::string missing = ui->MissingChild();
                if (!missing.empty()) {
                    ReportUnbuilt(T::kPackage, "child '" + missing + "'");
                    ui = nullptr;
                    return nullptr;
                }
            }
        }
        return ui;
    }

    std::any _args;
};
