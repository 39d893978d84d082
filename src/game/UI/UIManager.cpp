/*
 * Keeps the open views on one stack and creates them by class name. Screens register a factory
 * once; OpenFull and OpenWindow look it up and pass the new view to OpenUI, which gives it its
 * parameters, pushes it and calls BeforeOpen. The last view pushed is the current one and the
 * first to close. Update drives the views from the top down, and Alert and Confirm are plain
 * windows opened through the same path.
 */
#include "game/UI/UIManager.h"

#include "game/base/Params.h"

namespace {
std::unique_ptr<UIManager>& Instance() {
    static std::unique_ptr<UIManager> inst;
    return inst;
}
}  // namespace

UIManager& UIManager::inst() {
    // Created on first use; after Reset the next call builds a fresh manager with an empty stack.
    auto& p = Instance();
    if (!p) p = std::make_unique<UIManager>();
    return *p;
}

void UIManager::Reset() { Instance().reset(); }

std::map<std::string, UIManager::ViewFactory>& UIManager::Factories() {
    // Kept apart from the manager instance, so registered views survive Reset.
    static std::map<std::string, ViewFactory> f;
    return f;
}

void UIManager::RegisterView(const std::string& className, ViewFactory factory) {
    // Registering a name again replaces its earlier factory.
    Factories()[className] = std::move(factory);
}

bool UIManager::HasView(const std::string& className) { return Factories().count(className) > 0; }

// The view made here is not initialised and does not enter the stack; the caller owns it. An
// unknown name gives null.
std::unique_ptr<IView> UIManager::MakeView(const std::string& className) {
    auto it = Factories().find(className);
    return it == Factories().end() ? nullptr : it->second();
}

void UIManager::Init(engine::GameObject* host) {
    host_ = host;
    _openedViewStack.clear();
    initialised_ = true;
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
    // Views can rely on Init getting a parameter object, even when the caller passed none.
    if (!viewParams) viewParams = std::make_shared<Params>();
    view->isWindow(isWindow);
    view->Init(std::move(viewParams));
    IView* raw = view.get();
    // Pushed before BeforeOpen, so a view opened from inside that hook lands above this one.
    _openedViewStack.push_back(std::move(view));
    raw->BeforeOpen();
    return raw;
}

void UIManager::CloseCurrent() {
    if (_openedViewStack.empty()) return;
    // Taken off the stack before its hooks run, so they already see the view below as current. The
    // closed view itself lives until the end of this method.
    std::unique_ptr<IView> top = std::move(_openedViewStack.back());
    _openedViewStack.pop_back();
    top->BeforeClose();
    top->Dispose();
    if (!_openedViewStack.empty()) {
        // The uncovered view is refreshed at once instead of waiting for the next frame and the
        // next one-second tick.
        _openedViewStack.back()->Update();
        _openedViewStack.back()->TimeProgress();
    }
}

void UIManager::CloseAll() {
    for (auto it = _openedViewStack.rbegin(); it != _openedViewStack.rend(); ++it) {
        (*it)->BeforeClose();
        (*it)->Dispose();
    }
    _openedViewStack.clear();
}

void UIManager::Update(float dt) {
    for (auto it = _openedViewStack.rbegin(); it != _openedViewStack.rend(); ++it) (*it)->Update();
    _timePass += dt;
    if (_timePass < 1.0f) return;
    // The excess is dropped, not carried over: two frames of 0.6 s reach 1.2 s, give one tick and
    // restart from 0.
    _timePass = 0;
    for (auto it = _openedViewStack.rbegin(); it != _openedViewStack.rend(); ++it) (*it)->TimeProgress();
}

void UIManager::ShowPanelRoot(IView&) {}

void UIManager::LoadStringSource(const std::string&) {}

void UIManager::Alert(const std::string& tips) { Alert(tips, nullptr); }

void UIManager::Alert(const std::string& tips, std::shared_ptr<Params> varDict) {
    auto p = std::make_shared<Params>();
    (*p)["tips"] = tips;
    (*p)["hideClose"] = true;
    // The key is left out when there is no dictionary, rather than stored as null.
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
