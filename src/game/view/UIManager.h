#pragma once
// The one object through which every screen and dialog is opened and closed (the two panel
// roots aside).
//
//   1. Views are made by class name from a registry (RegisterView), so rules and the scenes can
//      open screens without knowing them. A name nobody registered is a defect: it writes one
//      error line (the name, the view that asked, the code that asked), once per name, and the
//      player sees the "coming soon" tip. A screen announced but not built yet
//      (RegisterComingSoon) shows the same tip without the error.
//   2. Open views stand on a stack; the modal layer dims everything beneath the top one.
//   3. Closing takes a view off the stack, hides it and parks it: the handler that closed it may
//      go on using it. Parked views are disposed and freed at the end of the frame (Update).
//   4. Update drives the open, visible views every frame, with a tick about once a second.
//   5. A view opens with typed arguments (OpenWindow<HeroEvolveView>(HeroEvolveView::Args{...}))
//      or by name with a parameter bag; both read the same keys (ViewArgs.h). A view whose
//      arguments or component cannot be had is not opened: one line says why.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <source_location>
#include <string>
#include <vector>

#include "game/rules/ActionOutcome.h"
#include "game/view/IView.h"
#include "game/view/ViewArgs.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class GComponent;
class GObject;
class Root;
}  // namespace engine::ui

class UIManager {
public:
    using ViewFactory = std::function<std::unique_ptr<IView>()>;
    using Binder = std::function<void()>;
    using Where = std::source_location;

    UIManager();
    ~UIManager();
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    static UIManager& inst();
    static void Reset();

    // The packages in load order, and the binders in the order they register their classes
    // (both written by content/ui/gen_classes.py).
    static const std::vector<std::string>& PackageOrder();
    static const std::vector<std::string>& BinderOrder();

    // Loads the packages, picks the branch, binds the component classes, reads the colours, and
    // opens from then on the views the rules and the battle report (RuleViews).
    void Init(engine::GameObject* host);
    bool Initialised() const { return _initialised; }
    void InitUI();
    // Reads every UI package (their descriptions and atlases); InitUI finds them read.
    static void LoadPackages();
    void InitColor();

    // --- The registry of views -----------------------------------------------------------
    static void RegisterView(const std::string& className, ViewFactory factory);
    // A screen whose button exists before the screen does: opening it shows the "coming soon"
    // tip. A real registration of the name, earlier or later, wins.
    static void RegisterComingSoon(const std::string& className);
    // True for a view that can be made (not for one that is only announced).
    static bool HasView(const std::string& className);
    static bool IsComingSoon(const std::string& className);
    // Every name made or announced, for the checks that walk the code's names.
    static std::vector<std::string> KnownViews();
    // A new view of a registered class, not opened (the panel roots and tabs are made so);
    // nothing for an announced or unknown name (the latter reported once).
    static std::unique_ptr<IView> MakeView(const std::string& className, Where where = Where::current());

    // A package's binder (e.g. "commonBinder"), run by InitUI in the fixed order.
    static void RegisterBinder(const std::string& name, Binder binder);

    // --- Opening and closing -------------------------------------------------------------
    // Typed: a view that declares Args is opened with them (ViewArgs.h), one that declares none
    // without. Nothing when the view cannot be built (its one line says why).
    template <typename T>
        requires(!ViewArgs::HasArgs<T>)
    T* OpenFull() {
        return static_cast<T*>(OpenUI(std::make_unique<T>(), false, nullptr));
    }
    template <typename T>
    T* OpenFull(const typename T::Args& args) {
        return static_cast<T*>(OpenUI(std::make_unique<T>(), false, ViewArgs::ToParams(args)));
    }
    template <typename T>
        requires(!ViewArgs::HasArgs<T>)
    T* OpenWindow() {
        return static_cast<T*>(OpenUI(std::make_unique<T>(), true, nullptr));
    }
    template <typename T>
    T* OpenWindow(const typename T::Args& args) {
        return static_cast<T*>(OpenUI(std::make_unique<T>(), true, ViewArgs::ToParams(args)));
    }
    // By class name, the arguments in a bag under their keys; nothing (and the "coming soon" tip)
    // when no such view is registered, nothing (and one line) when an argument is missing or of
    // the wrong type.
    IView* OpenFull(const std::string& className, std::shared_ptr<Params> viewParams = nullptr,
                    Where where = Where::current());
    IView* OpenWindow(const std::string& className, std::shared_ptr<Params> viewParams = nullptr,
                      Where where = Where::current());
    // The short floating tip that stands in for a screen not built yet.
    void ShowComingSoon();

    // The confirmation dialog as an alert (its close button hidden) or a confirmation.
    void Alert(const std::string& tips);
    // A refused action's tip as an alert; nothing for a silent refusal.
    void Show(const Refusal& why);
    void Alert(const std::string& tips, std::shared_ptr<Params> varDict);
    void Confirm(const std::string& tips);
    void Confirm(const std::string& tips, std::function<void()> okAction);
    void Confirm(const std::string& tips, std::shared_ptr<Params> varDict, std::function<void()> okAction);

    // Puts a panel's root view on the UI root, filling the screen (the panels own their roots).
    void ShowPanelRoot(IView& view);
    void ForgetPanelRoot(IView& view);
    const std::vector<IView*>& panelRoots() const { return _panelRoots; }
    // Hands the UI toolkit the string source of a language ("Language/" + code).
    static void LoadStringSource(const std::string& languageCode);

    void CloseCurrent();
    // The back key: a view with its own meaning for it (IView::Back) answers it; otherwise the
    // top view goes as its close button would take it, a view without one as a tap on the dimmed
    // area would (alerts and confirmations are cancelled, their action not run). With nothing
    // open it does nothing: the panel roots are never closed this way.
    void CloseCurrentAsCancel();
    void CloseAll();
    // Drives the open views, then frees the views closed since the last call.
    void Update(float dt);
    // Disposes and frees every parked view now (the end of a frame, or the end of the game).
    void FreeParked();
    // The closed views not freed yet, oldest first.
    std::vector<const IView*> parkedViews() const;

    // The colour setting (owned by ColorSetting), applied to a component's images and texts.
    void AdjustColorFilter(engine::ui::GComponent* component);
    std::array<float, 4>& filters();

    const std::vector<std::unique_ptr<IView>>& openedViewStack() const { return _openedViewStack; }
    engine::GameObject* host() const { return _host; }

private:
    struct ParkedView {
        std::unique_ptr<IView> view;
        std::unique_ptr<engine::ui::GObject> ui;  // taken off the screen, kept until freed
    };

    IView* OpenUI(std::unique_ptr<IView> view, bool isWindow, std::shared_ptr<Params> viewParams);
    IView* OpenByName(const std::string& className, bool isWindow, std::shared_ptr<Params> viewParams,
                      const Where& where);
    void _openUI(IView& view);
    void _adjustModal();
    void Park(std::unique_ptr<IView> view);
    // The view on whose behalf code runs now: the top of the stack, else the shown panel root.
    std::string CallerView() const;
    void ReportUnknown(const std::string& className, const Where& where);
    static engine::ui::Root* TheRoot();
    static std::map<std::string, ViewFactory>& Factories();
    static std::set<std::string>& Announced();
    static std::map<std::string, Binder>& Binders();

    engine::GameObject* _host = nullptr;
    bool _initialised = false;
    std::vector<std::unique_ptr<IView>> _openedViewStack;  // back = top
    std::vector<ParkedView> _parkedViews;
    std::vector<IView*> _panelRoots;
    float _timePass = 0;
    uint64_t _modalCloseHandle = 0;
    std::set<std::string> _reportedNames;  // unknown names already reported
};
