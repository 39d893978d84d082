#include "game/view/UIManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/BoundedInput.h"
#include "engine/core/Resources.h"
#include "engine/ui/ColorFilter.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GGraph.h"
#include "engine/ui/Root.h"
#include "engine/ui/StringSource.h"
#include "engine/ui/UIPackage.h"
#include "game/base/ConvertUtils.h"
#include "game/base/LogManager.h"
#include "game/base/Params.h"

namespace {
std::unique_ptr<UIManager>& Instance() {
    static std::unique_ptr<UIManager> inst;
    return inst;
}
float Adjust(float v) { return (v - 50.0f) / 50.0f; }
}  // namespace

UIManager& UIManager::inst() {
    auto& p = Instance();
    if (!p) p = std::make_unique<UIManager>();
    return *p;
}

void UIManager::Reset() { Instance().reset(); }

const std::vector<std::string>& UIManager::PackageOrder() {
    static const std::vector<std::string> order{"UI/hashicons", "UI/common", "UI/main",   "UI/hero",
                                                "UI/adventure", "UI/summon", "UI/market", "UI/lesson",
                                                "UI/battle",    "UI/equip"};
    return order;
}

const std::vector<std::string>& UIManager::BinderOrder() {
    static const std::vector<std::string> order{"commonBinder", "mainBinder",   "lessonBinder", "adventureBinder",
                                                "marketBinder", "heroBinder",   "summonBinder", "IconBinder",
                                                "battleBinder", "equipBinder"};
    return order;
}

std::map<std::string, UIManager::ViewFactory>& UIManager::Factories() {
    static std::map<std::string, ViewFactory> f;
    return f;
}

std::map<std::string, UIManager::Binder>& UIManager::Binders() {
    static std::map<std::string, Binder> b;
    return b;
}

void UIManager::RegisterView(const std::string& className, ViewFactory factory) {
    Factories()[className] = std::move(factory);
}

bool UIManager::HasView(const std::string& className) { return Factories().count(className) > 0; }

std::unique_ptr<IView> UIManager::MakeView(const std::string& className) {
    auto it = Factories().find(className);
    return it == Factories().end() ? nullptr : it->second();
}

void UIManager::RegisterBinder(const std::string& name, Binder binder) { Binders()[name] = std::move(binder); }

engine::ui::Root* UIManager::TheRoot() { return engine::ui::Root::Main(); }

void UIManager::Init(engine::GameObject* host) {
    host_ = host;
    _openedViewStack.clear();
    InitUI();
    InitColor();
    initialised_ = true;
}

void UIManager::InitUI() {
    for (const auto& path : PackageOrder()) engine::ui::UIPackage::AddPackage(path);
    std::string branch = engine::ReadSettingText("Setting/branch_setting");
    while (!branch.empty() && (branch.back() == '\n' || branch.back() == '\r' || branch.back() == ' ')) branch.pop_back();
    if (!branch.empty()) engine::ui::UIPackage::SetBranch(branch);
    for (const auto& name : BinderOrder()) {
        auto it = Binders().find(name);
        if (it != Binders().end() && it->second) it->second();
    }
}

void UIManager::InitColor() {
    auto json = engine::ReadSettingJson("Setting/color_setting");
    // A missing or short setting leaves that value neutral.
    const nlohmann::ordered_json* arr = json.is_object() ? ConvertUtils::Member(json, "filter") : nullptr;
    std::array<float, 4> f{50, 50, 50, 50};
    if (arr && arr->is_array()) {
        for (size_t i = 0; i < 4; ++i)
            if (i < arr->size()) f[i] = ConvertUtils::GetArrayFloatNotNull(static_cast<int>(i), arr);
    }
    filters = f;
}

void UIManager::LoadStringSource(const std::string& languageCode) {
    engine::ui::StringSource::Load(languageCode);
}

void UIManager::AdjustColorFilter(engine::ui::GComponent* component) {
    if (!component) return;
    using engine::ColorMatrix;
    using engine::ui::ObjectKind;
    engine::ui::ColorFilter filter;
    filter.AdjustBrightness(Adjust(filters[0]))
        .AdjustContrast(Adjust(filters[1]))
        .AdjustSaturation(Adjust(filters[2]))
        .AdjustHue(Adjust(filters[3]));
    const ColorMatrix& m = filter.Matrix();
    const bool neutral = filter.IsIdentity();
    for (int i = 0; i < component->NumChildren(); ++i) {
        engine::ui::GObject* child = component->GetChildAt(i);
        if (!child) continue;
        if (child->IsComponent()) {
            AdjustColorFilter(static_cast<engine::ui::GComponent*>(child));
            continue;
        }
        switch (child->Kind()) {
            case ObjectKind::Image:
            case ObjectKind::Loader:
            case ObjectKind::Text:
            case ObjectKind::RichText:
            case ObjectKind::Input:
                child->SetColorFilter(neutral ? std::optional<ColorMatrix>{} : std::optional<ColorMatrix>{m});
                break;
            default: break;
        }
    }
}

IView* UIManager::OpenFull(const std::string& className, std::shared_ptr<Params> viewParams) {
    auto it = Factories().find(className);
    if (it == Factories().end()) return nullptr;
    return OpenUI(it->second(), false, std::move(viewParams));
}

IView* UIManager::OpenWindow(const std::string& className, std::shared_ptr<Params> viewParams) {
    auto it = Factories().find(className);
    if (it == Factories().end()) return nullptr;
    return OpenUI(it->second(), true, std::move(viewParams));
}

IView* UIManager::OpenUI(std::unique_ptr<IView> view, bool isWindow, std::shared_ptr<Params> viewParams) {
    if (!view) return nullptr;
    if (!viewParams) viewParams = std::make_shared<Params>();
    view->isWindow(isWindow);
    view->Init(std::move(viewParams));
    IView* raw = view.get();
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
        if (auto owned = view.TakeUI()) root->AddChild(std::move(owned));
    }
    bool closable = false;
    if (ui) {
        if (auto* closeBtn = ui->GetChild("closeBtn")) {
            closeBtn->onClick.Set([] { UIManager::inst().CloseCurrent(); });
            closable = true;
        }
    }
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
    modal.SetFill(engine::Color{0, 0, 0, 1});
    modal.SetAlpha(0.8f);
    IView& top = *_openedViewStack.back();
    if (auto* ui = top.GetUI(); ui && root->Stage().GetChildIndex(*ui) >= 0) root->ShowModalBelow(*ui);
    // Outside a view with a close button a tap does nothing; outside one without, it closes it.
    if (modalCloseHandle_) {
        modal.onClick.Remove(modalCloseHandle_);
        modalCloseHandle_ = 0;
    }
    if (!top.closable()) {
        modal.onClick.Clear();
        modalCloseHandle_ = modal.onClick.Add([] { UIManager::inst().CloseCurrent(); });
    }
}

void UIManager::CloseCurrent() {
    if (_openedViewStack.empty()) return;
    std::unique_ptr<IView> top = std::move(_openedViewStack.back());
    _openedViewStack.pop_back();
    top->BeforeClose();
    LogManager::inst().Log(top->ClassName(), "Close");
    top->Dispose();
    _adjustModal();
    if (!_openedViewStack.empty()) {
        _openedViewStack.back()->Update();
        _openedViewStack.back()->TimeProgress();
    }
}

void UIManager::CloseAll() {
    auto stack = std::move(_openedViewStack);
    _openedViewStack.clear();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        (*it)->BeforeClose();
        (*it)->Dispose();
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
    if (_timePass < 1.0f) return;
    _timePass = 0;
    for (auto it = _openedViewStack.rbegin(); it != _openedViewStack.rend(); ++it)
        if (shown(**it)) (*it)->TimeProgress();
}

void UIManager::ShowPanelRoot(IView& view) {
    engine::ui::Root* root = TheRoot();
    if (auto* ui = view.GetUI(); ui && root) {
        ui->SetPosition(0, 0);
        ui->SetSize(engine::ui::Root::kWidth, engine::ui::Root::kHeight);
        if (auto owned = view.TakeUI()) root->AddChild(std::move(owned));
    }
    panelRoots_.push_back(&view);
}

void UIManager::ForgetPanelRoot(IView& view) { std::erase(panelRoots_, &view); }

void UIManager::Alert(const std::string& tips) { Alert(tips, nullptr); }

void UIManager::Alert(const std::string& tips, std::shared_ptr<Params> varDict) {
    auto p = std::make_shared<Params>();
    (*p)["tips"] = tips;
    (*p)["hideClose"] = true;
    if (varDict) (*p)["varDict"] = varDict;
    OpenWindow("ConfirmView", p);
}

void UIManager::Confirm(const std::string& tips) { Confirm(tips, nullptr, nullptr); }

void UIManager::Confirm(const std::string& tips, std::function<void()> okAction) {
    Confirm(tips, nullptr, std::move(okAction));
}

void UIManager::Confirm(const std::string& tips, std::shared_ptr<Params> varDict, std::function<void()> okAction) {
    auto p = std::make_shared<Params>();
    (*p)["tips"] = tips;
    if (varDict) (*p)["varDict"] = varDict;
    if (okAction) (*p)["okAction"] = std::move(okAction);
    OpenWindow("ConfirmView", p);
}
