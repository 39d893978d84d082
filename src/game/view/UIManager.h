#pragma once
// The one object through which every screen and dialog is opened and closed (the two panel
// roots aside). It keeps the open views on a stack, dims what lies beneath the top one, and
// drives the open views every frame with a tick about once a second.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/view/IView.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class GComponent;
class Root;
}  // namespace engine::ui

class UIManager {
public:
    using ViewFactory = std::function<std::unique_ptr<IView>()>;
    using Binder = std::function<void()>;

    static UIManager& inst();
    static void Reset();

    // The packages in load order, and the binders in the order they register their classes.
    static const std::vector<std::string>& PackageOrder();
    static const std::vector<std::string>& BinderOrder();

    // Loads the packages, picks the branch, binds the component classes, reads the colours.
    void Init(engine::GameObject* host);
    bool Initialised() const { return initialised_; }
    void InitUI();
    void InitColor();

    // Views are made by class name, so rules can open screens without knowing them.
    static void RegisterView(const std::string& className, ViewFactory factory);
    static bool HasView(const std::string& className);
    // A new view of a registered class, not opened (the panel roots are made so).
    static std::unique_ptr<IView> MakeView(const std::string& className);
    // A package's binder (e.g. "commonBinder"), run by InitUI in the fixed order.
    static void RegisterBinder(const std::string& name, Binder binder);

    template <typename T>
    IView* OpenFull(std::shared_ptr<Params> viewParams = nullptr) {
        return OpenUI(std::make_unique<T>(), false, std::move(viewParams));
    }
    template <typename T>
    IView* OpenWindow(std::shared_ptr<Params> viewParams = nullptr) {
        return OpenUI(std::make_unique<T>(), true, std::move(viewParams));
    }
    // By class name; nothing when no such view is registered.
    IView* OpenFull(const std::string& className, std::shared_ptr<Params> viewParams = nullptr);
    IView* OpenWindow(const std::string& className, std::shared_ptr<Params> viewParams = nullptr);

    // The confirmation dialog as an alert (its close button hidden) or a confirmation.
    void Alert(const std::string& tips);
    void Alert(const std::string& tips, std::shared_ptr<Params> varDict);
    void Confirm(const std::string& tips);
    void Confirm(const std::string& tips, std::function<void()> okAction);
    void Confirm(const std::string& tips, std::shared_ptr<Params> varDict, std::function<void()> okAction);

    // Puts a panel's root view on the UI root, filling the screen (the panels own their roots).
    void ShowPanelRoot(IView& view);
    void ForgetPanelRoot(IView& view);
    const std::vector<IView*>& panelRoots() const { return panelRoots_; }
    // Hands the UI toolkit the string source of a language ("Language/" + code).
    static void LoadStringSource(const std::string& languageCode);

    void CloseCurrent();
    // The back key: the top view goes as its close button would take it, a view without one as
    // a tap on the dimmed area would (alerts and confirmations are cancelled, their action not
    // run). With nothing open it does nothing: the panel roots are never closed this way.
    void CloseCurrentAsCancel();
    void CloseAll();
    void Update(float dt);

    // Applies the colour setting to the images, loaders and texts inside the component.
    void AdjustColorFilter(engine::ui::GComponent* component);

    std::array<float, 4> filters{50, 50, 50, 50};

    const std::vector<std::unique_ptr<IView>>& openedViewStack() const { return _openedViewStack; }
    engine::GameObject* host() const { return host_; }

private:
    IView* OpenUI(std::unique_ptr<IView> view, bool isWindow, std::shared_ptr<Params> viewParams);
    void _openUI(IView& view);
    void _adjustModal();
    static engine::ui::Root* TheRoot();
    static std::map<std::string, ViewFactory>& Factories();
    static std::map<std::string, Binder>& Binders();

    engine::GameObject* host_ = nullptr;
    bool initialised_ = false;
    std::vector<std::unique_ptr<IView>> _openedViewStack;  // back = top
    std::vector<IView*> panelRoots_;
    float _timePass = 0;
    uint64_t modalCloseHandle_ = 0;
};
