/*
 * Opens, stacks, drives and closes views on the UI root. Opening by name or by type ends in
 * OpenUI, which checks the arguments, builds the view and pushes it on the stack before _openUI
 * puts it on screen. Closing takes the view off the stack into a parked list, which Update empties
 * as its last step. The modal layer is set anew from the top of the stack after an open or a
 * close. The registries are static and separate from the manager object, so they can be filled
 * before Init and survive Reset.
 */
#include "game/view/UIManager.h"

#include "engine/core/BoundedInput.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Text.h"
#include "engine/ui/EventContext.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GGraph.h"
#include "engine/ui/Root.h"
#include "engine/ui/StringSource.h"
#include "engine/ui/UIPackage.h"
#include "game/base/LogManager.h"
#include "game/base/LogUtils.h"
#include "game/base/ParamKeys.h"
#include "game/base/Params.h"
#include "game/base/SoundCue.h"
#include "game/view/ColorSetting.h"
#include "game/view/RuleViews.h"
#include "game/view/UIPackageOrder.h"

namespace {
std::unique_ptr<UIManager>& Instance() {
    static std::unique_ptr<UIManager> inst;
    return inst;
}

// The floating tip of the common package, and the text it shows for a screen not built yet.
constexpr const char* kTipView = "CommonBayWindowTipsView";
constexpr const char* kComingSoonKey = "common/comingSoon";
constexpr const char* kComingSoonFallback = "敬请期待";

// The source file from the checkout's src/ or tests/ on, as the code's readers know it.
std::string ShortFile(const char* file) {
    std::string f = file ? file : "";
    // The last match counts, and at + 1 drops the leading slash: "/work/src/game/view/A.cpp"
    // becomes "src/game/view/A.cpp". A path with neither folder is returned whole.
    for (const char* top : {"/src/", "/tests/"})
        if (auto at = f.rfind(top); at != std::string::npos) return f.substr(at + 1);
    return f;
}
}  // namespace

UIManager::UIManager() = default;

UIManager::~UIManager() { FreeParked(); }

UIManager& UIManager::inst() {
    auto& p = Instance();
    if (!p) p = std::make_unique<UIManager>();
    return *p;
}

// The next inst() makes a fresh manager with an empty stack, on which Init has to run again;
// registered views and binders are still there.
void UIManager::Reset() { Instance().reset(); }

const std::vector<std::string>& UIManager::PackageOrder() {
    static const std::vector<std::string> order(std::begin(uiorder::kPackages), std::end(uiorder::kPackages));
    return order;
}

const std::vector<std::string>& UIManager::BinderOrder() {
    static const std::vector<std::string> order(std::begin(uiorder::kBinders), std::end(uiorder::kBinders));
    return order;
}

// A static inside the function is built on the first call, so a registration that runs during
// static initialisation finds the map ready, whatever order the source files are initialised in.
std::map<std::string, UIManager::ViewFactory>& UIManager::Factories() {
    static std::map<std::string, ViewFactory> f;
    return f;
}

std::set<std::string>& UIManager::Announced() {
    static std::set<std::string> names;
    return names;
}

std::map<std::string, UIManager::Binder>& UIManager::Binders() {
    static std::map<std::string, Binder> b;
    return b;
}

void UIManager::RegisterView(const std::string& className, ViewFactory factory) {
    // A second registration under the same name replaces the first.
    Factories()[className] = std::move(factory);
}

void UIManager::RegisterComingSoon(const std::string& className) { Announced().insert(className); }

bool UIManager::HasView(const std::string& className) {
    auto it = Factories().find(className);
    // An empty factory under a name counts as no view, which keeps callers from invoking an empty
    // std::function.
    return it != Factories().end() && it->second;
}

bool UIManager::IsComingSoon(const std::string& className) {
    return !HasView(className) && Announced().count(className) > 0;
}

std::vector<std::string> UIManager::KnownViews() {
    // Starting from a copy of the announced names lets the set merge a name that is both announced
    // and made, and returns the list sorted.
    std::set<std::string> names = Announced();
    for (const auto& [name, factory] : Factories())
        if (factory) names.insert(name);
    return {names.begin(), names.end()};
}

std::unique_ptr<IView> UIManager::MakeView(const std::string& className, Where where) {
    if (HasView(className)) return Factories()[className]();
    if (!IsComingSoon(className)) inst().ReportUnknown(className, where);
    return nullptr;
}

void UIManager::RegisterBinder(const std::string& name, Binder binder) { Binders()[name] = std::move(binder); }

std::string UIManager::CallerView() const {
    // The stack is asked first; with nothing open, the panel root shown last that is still visible
    // gives the name.
    if (!_openedViewStack.empty()) return _openedViewStack.back()->ClassName();
    for (auto it = _panelRoots.rbegin(); it != _panelRoots.rend(); ++it) {
        auto* ui = (*it)->GetUI();
        if (ui && ui->Visible()) return (*it)->ClassName();
    }
    return "no view";
}

void UIManager::ReportUnknown(const std::string& className, const Where& where) {
    // insert reports false for a name already in the set, so a button pressed repeatedly logs its
    // unknown view once. The set belongs to the manager, so after Reset the name is reported
    // again.
    if (!_reportedNames.insert(className).second) return;
    const std::string line = "no view \"" + className + "\" is registered (asked by " + CallerView() + " at " +
                             ShortFile(where.file_name()) + ":" + std::to_string(where.line()) + ")";
    LogUtils::E(line);
    engine::log::Error(line);
}

engine::ui::Root* UIManager::TheRoot() { return engine::ui::Root::Main(); }

void UIManager::Init(engine::GameObject* host) {
    _host = host;
    _openedViewStack.clear();
    InitUI();
    InitColor();
    RuleViews::Listen();
    _initialised = true;
}

void UIManager::LoadPackages() {
    for (const auto& path : PackageOrder()) engine::ui::UIPackage::AddPackage(path);
}

void UIManager::InitUI() {
    LoadPackages();
    // Trimmed so that a line break at the end of the setting does not become part of the branch
    // name; blank text leaves the branch unset.
    const std::string branch = engine::text::Trim(engine::ReadSettingText("Setting/branch_setting"));
    if (!branch.empty()) engine::ui::UIPackage::SetBranch(branch);
    for (const auto& name : BinderOrder()) {
        // A name in the order without a registered binder is skipped, so a build that links only
        // some packages still starts.
        auto it = Binders().find(name);
        if (it != Binders().end() && it->second) it->second();
    }
}

void UIManager::InitColor() { ColorSetting::inst().Load(); }

void UIManager::AdjustColorFilter(engine::ui::GComponent* component) { ColorSetting::inst().Apply(component); }

std::array<float, 4>& UIManager::filters() { return ColorSetting::inst().filters; }

void UIManager::LoadStringSource(const std::string& languageCode) {
    engine::ui::StringSource::Load(languageCode);
}

IView* UIManager::OpenFull(const std::string& className, std::shared_ptr<Params> viewParams, Where where) {
    return OpenByName(className, false, std::move(viewParams), where);
}

IView* UIManager::OpenWindow(const std::string& className, std::shared_ptr<Params> viewParams, Where where) {
    return OpenByName(className, true, std::move(viewParams), where);
}

IView* UIManager::OpenByName(const std::string& className, bool isWindow, std::shared_ptr<Params> viewParams,
                             const Where& where) {
    if (HasView(className)) return OpenUI(Factories()[className](), isWindow, std::move(viewParams));
    if (!IsComingSoon(className)) ReportUnknown(className, where);
    // A button that opens nothing still answers the player.
    if (className != kTipView) ShowComingSoon();
    return nullptr;
}

void UIManager::ShowComingSoon() {
    const std::string* text = engine::ui::StringSource::Get(kComingSoonKey);
    auto p = std::make_shared<Params>();
    (*p)[ParamKey::tips] = text ? *text : std::string(kComingSoonFallback);
    OpenWindow(kTipView, p);
}

IView* UIManager::OpenUI(std::unique_ptr<IView> view, bool isWindow, std::shared_ptr<Params> viewParams) {
    if (!view) return nullptr;
    // TakeArgs needs a bag to read even when the caller gave none; a missing required argument is
    // then found in an empty bag.
    if (!viewParams) viewParams = std::make_shared<Params>();
    // Arguments are taken before Init, so a view with faulty ones is dropped before anything is
    // built for it.
    if (!view->TakeArgs(*viewParams)) return nullptr;
    view->isWindow(isWindow);
    view->Init(std::move(viewParams));
    if (!view->Built()) {
        // Init has already run by now, so the half-made view is disposed before it is destroyed.
        view->Dispose();
        return nullptr;
    }
    IView* raw = view.get();
    // Pushed before _openUI, because _adjustModal reads the top of the stack and must find the new
    // view there. Moving the unique_ptr leaves the view at the same address, so raw stays good.
    _openedViewStack.push_back(std::move(view));
    _openUI(*raw);
    return raw;
}

void UIManager::_openUI(IView& view) {
    engine::ui::Root* root = TheRoot();
    engine::ui::GComponent* ui = view.GetUI();
    if (ui && root) {
        if (view.isWindow()) {
            ui->Center(root->Stage());
        } else {
            ui->SetPosition(0, 0);
            ui->SetSize(engine::ui::Root::kWidth, engine::ui::Root::kHeight);
        }
    }
    view.BeforeOpen();
    LogManager::inst().Log(view.ClassName(), "Open");
    if (root) {
        // Ownership of the component passes to the root here; ui still points at the same object
        // and is used below.
        if (auto owned = view.TakeUI()) root->AddChild(std::move(owned));
    }
    bool closable = false;
    if (ui) {
        if (auto* closeBtn = ui->GetChild("closeBtn")) {
            // The handler closes whichever view is on top when the button is clicked, not this
            // view by name.
            closeBtn->onClick.Set([] { UIManager::inst().CloseCurrent(); });
            closable = true;
        }
    }
    // Must be set before _adjustModal, which reads it to decide whether a tap outside closes the
    // view.
    view.closable(closable);
    _adjustModal();
}

void UIManager::_adjustModal() {
    engine::ui::Root* root = TheRoot();
    if (!root) return;
    auto& modal = root->ModalLayer();
    if (_openedViewStack.empty()) {
        root->HideModal();
        return;
    }
    IView& top = *_openedViewStack.back();
    // A window dims what lies beneath it, and so does a full view over another screen's
    // controls (a result). Under any other full view (the battle's controls, a screen) the layer
    // is clear: the scene shows in full light, while the layer still takes the taps beside the
    // view and keeps a still scene as one picture.
    const bool window = top.DimsBeneath();
    modal.SetFill(engine::Color{0, 0, 0, window ? 1.0f : 0.0f});
    modal.SetAlpha(window ? 0.8f : 1.0f);
    // The layer is slipped in beneath the view only if the view's component is really a child of
    // the stage.
    if (auto* ui = top.GetUI(); ui && root->Stage().GetChildIndex(*ui) >= 0) root->ShowModalBelow(*ui);
    // What is dimmed stands still, but for the battle that shows through its HUD.
    root->SetKeepBackdrop(!top.LiveBeneath());
    // Outside a view with a close button a tap does nothing; outside one without, it closes it.
    if (_modalCloseHandle) {
        // The previous view's tap handler goes first, whatever the new top is; otherwise a tap
        // beside a view with a close button would still close it. A handle of 0 means none is
        // attached.
        modal.onClick.Remove(_modalCloseHandle);
        _modalCloseHandle = 0;
    }
    if (!top.closable()) {
        modal.onClick.Clear();
        _modalCloseHandle = modal.onClick.Add([] { UIManager::inst().CloseCurrent(); });
    }
}

void UIManager::Park(std::unique_ptr<IView> view) {
    ParkedView parked;
    view->Visible(false);
    // Off the screen at once, as a disposed component would be, yet alive for its handler.
    if (auto owned = view->TakeUI()) {
        parked.ui = std::move(owned);
    } else if (engine::ui::GComponent* ui = view->GetUI()) {
        parked.ui = ui->RemoveFromParent();
    }
    parked.view = std::move(view);
    _parkedViews.push_back(std::move(parked));
}

void UIManager::FreeParked() {
    // A view's Dispose may close others; they are freed in the same pass.
    while (!_parkedViews.empty()) {
        // The list is moved out before the walk, so a Dispose that parks another view appends to
        // the member and not to the vector being iterated. The outer loop then picks up the
        // newcomer.
        auto parked = std::move(_parkedViews);
        _parkedViews.clear();
        for (ParkedView& p : parked) {
            p.view->Dispose();
            // The view is destroyed before its component, since it may still hold a pointer to it.
            p.view.reset();
            p.ui.reset();
        }
    }
}

std::vector<const IView*> UIManager::parkedViews() const {
    std::vector<const IView*> views;
    for (const ParkedView& p : _parkedViews) views.push_back(p.view.get());
    return views;
}

void UIManager::CloseCurrent() {
    if (_openedViewStack.empty()) return;
    std::unique_ptr<IView> top = std::move(_openedViewStack.back());
    // Popped before BeforeClose runs, so code called from there sees the view beneath as the top
    // and a nested close cannot take this one twice.
    _openedViewStack.pop_back();
    top->BeforeClose();
    LogManager::inst().Log(top->ClassName(), "Close");
    Park(std::move(top));
    _adjustModal();
    if (!_openedViewStack.empty()) {
        // The uncovered view is refreshed at once, its timers included, instead of waiting up to a
        // second for the next tick.
        _openedViewStack.back()->Update();
        _openedViewStack.back()->TimeProgress();
    }
}

void UIManager::CloseCurrentAsCancel() {
    if (_openedViewStack.empty()) return;
    IView& top = *_openedViewStack.back();
    // The view's own answer comes first, then its close button, then the modal layer if shown. The
    // last two are clicked through their handlers, so the back key runs the same code as a tap.
    if (top.Back()) return;
    engine::ui::GObject* closeBtn = top.closable() && top.GetUI() ? top.GetUI()->GetChild("closeBtn") : nullptr;
    engine::ui::Root* root = TheRoot();
    engine::ui::GObject* target = closeBtn ? closeBtn : root && root->ModalShown() ? &root->ModalLayer() : nullptr;
    if (!target) return;
    engine::ui::EventContext ctx;
    ctx.sender = ctx.initiator = target;
    target->onClick.Call(ctx);
}

void UIManager::CloseAll() {
    // The stack is emptied before any BeforeClose runs, so a CloseCurrent called from one finds
    // nothing to close. Views go from the top down.
    auto stack = std::move(_openedViewStack);
    _openedViewStack.clear();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        (*it)->BeforeClose();
        Park(std::move(*it));
    }
    if (auto* root = TheRoot()) root->HideModal();
}

void UIManager::Update(float dt) {
    auto shown = [](IView& v) {
        auto* ui = v.GetUI();
        return ui && ui->Visible();
    };
    for (auto it = _openedViewStack.rbegin(); it != _openedViewStack.rend(); ++it)
        if (shown(**it)) (*it)->Update();
    _timePass += dt;
    if (_timePass >= 1.0f) {
        // Reset to zero rather than reduced by one, so a single frame of 3.5 seconds gives one
        // tick and not three.
        _timePass = 0;
        for (auto it = _openedViewStack.rbegin(); it != _openedViewStack.rend(); ++it)
            if (shown(**it)) (*it)->TimeProgress();
    }
    // Last, so that a view closed during this frame's updates outlives the code that closed it.
    FreeParked();
}

void UIManager::ShowPanelRoot(IView& view) {
    engine::ui::Root* root = TheRoot();
    if (auto* ui = view.GetUI(); ui && root) {
        ui->SetPosition(0, 0);
        ui->SetSize(engine::ui::Root::kWidth, engine::ui::Root::kHeight);
        if (auto owned = view.TakeUI()) root->AddChild(std::move(owned));
    }
    // Only a plain pointer is kept and the view is not on the stack, so Update does not drive it.
    // The owner must call ForgetPanelRoot before destroying the view, as CallerView reads through
    // these pointers.
    _panelRoots.push_back(&view);
}

void UIManager::ForgetPanelRoot(IView& view) { std::erase(_panelRoots, &view); }

void UIManager::Alert(const std::string& tips) { Alert(tips, nullptr); }

void UIManager::Show(const Refusal& why) {
    // Leaves before the sound as well as the dialog, so a silent refusal gives no sign at all.
    if (why.Silent()) return;
    SoundCue::Play(SoundCue::refuse);
    Alert(why.tip, why.vars);
}

void UIManager::Alert(const std::string& tips, std::shared_ptr<Params> varDict) {
    auto p = std::make_shared<Params>();
    (*p)[ParamKey::tips] = tips;
    (*p)[ParamKey::hideClose] = true;
    if (varDict) (*p)[ParamKey::varDict] = varDict;
    OpenWindow("ConfirmView", p);
}

void UIManager::Confirm(const std::string& tips) { Confirm(tips, nullptr, nullptr); }

void UIManager::Confirm(const std::string& tips, std::function<void()> okAction) {
    Confirm(tips, nullptr, std::move(okAction));
}

void UIManager::Confirm(const std::string& tips, std::shared_ptr<Params> varDict, std::function<void()> okAction) {
    auto p = std::make_shared<Params>();
    (*p)[ParamKey::tips] = tips;
    if (varDict) (*p)[ParamKey::varDict] = varDict;
    // An empty function is left out of the bag, so a confirmation without an action has no
    // okAction key. Unlike Alert, hideClose is not set here.
    if (okAction) (*p)[ParamKey::okAction] = std::move(okAction);
    OpenWindow("ConfirmView", p);
}
