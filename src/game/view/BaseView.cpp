/*
 * Carries a view from its first build to its disposal. Init registers the observers, builds the
 * component, attaches the sub-views and then fills the view; later data saves only queue work,
 * which UpdateUI runs at the next Update. Update, TimeProgress and Dispose are passed on to the
 * sub-views, which this object owns. The component is held as a raw pointer, so its life cell is
 * tested before it is touched after the build.
 */
#include "game/view/BaseView.h"

#include <algorithm>

#include "game/view/ColorSetting.h"
#include "game/view/UIManager.h"
#include "game/base/NotifyCenter.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/data/DataNotification.h"
#include "game/base/LogManager.h"
#include "game/base/LogUtils.h"

ViewCore::ViewCore() = default;

// Covers a view freed without Dispose: both registrations name this object and must not outlive
// it. Without Init there is nothing to remove.
ViewCore::~ViewCore() {
    if (!_disposed && _observing) {
        DataNotification::Inst().RemoveObserver(DataChangeCallback(this, &ViewCore::HandleDataChange));
        NotifyCenter::GlobalCenter().RemoveObserver(NotifyCallback(this, &ViewCore::_AdjustColor));
    }
}

UIManager& ViewCore::uiManager() { return UIManager::inst(); }
Data& ViewCore::data() { return Data::inst(); }
const Config& ViewCore::config() { return Config::inst(); }

engine::ui::GComponent* ViewCore::Own(std::unique_ptr<engine::ui::GComponent> c) {
    engine::ui::GComponent* raw = c.get();
    _ownedUi = std::move(c);
    return raw;
}

void ViewCore::Init(std::shared_ptr<Params> vParams) {
    viewParams = std::move(vParams);
    auto interests = DataInterests();
    if (!interests.empty()) {
        DataNotification::Inst().AddObservers(interests, DataChangeCallback(this, &ViewCore::HandleDataChange));
    }
    // Set before the build, so a view whose build fails still unregisters when it is freed.
    _observing = true;
    if (!_uiObject) {
        _uiObject = BuildUI();
        _built = _uiObject != nullptr;
        if (_uiObject) {
            _uiCell = _uiObject->SelfCell();
            ColorSetting::inst().Apply(_uiObject);
        }
        NotifyCenter::GlobalCenter().AddObserver(NotifyType::AdjustColor, NotifyCallback(this, &ViewCore::_AdjustColor));
    } else {
        _built = true;
    }
    if (!_built) return;
    // Sub-views come first, so the TimeProgress that ends InitData already reaches them.
    _setSubViews();
    InitData();
}

void ViewCore::_setSubViews() {
    static const Params kNoParams;
    for (auto& sub : SubViews()) {
        if (!sub) continue;
        // A tab takes its parent's arguments.
        if (!sub->TakeArgs(viewParams ? *viewParams : kNoParams)) continue;
        // The parent must be known before Init, since a sub-view's InitUI may look up its
        // component through ParentUI().
        sub->SetParent(this);
        sub->Init(viewParams);
        if (!sub->Built()) {
            // Init registered its observers before the build failed, so they are taken off here;
            // the sub-view is then freed with the local list.
            sub->Dispose();
            continue;
        }
        sub->isWindow(_isWindow);
        sub->BeforeOpen();
        LogManager::inst().Log(sub->ClassName(), "OpenSub");
        _subViews.push_back(std::move(sub));
    }
}

void ViewCore::InitData() {
    BeforeData();
    SetData();
    AfterData();
    Handle();
    TimeProgress();
}

void ViewCore::HandleDataChange(const std::string&) {
    RegisterDataHandler("SetData", [this] { SetData(); });
}

// The first action under a key wins and later ones are dropped: three saves in one frame queue
// "SetData" once, so the view refills once.
void ViewCore::RegisterDataHandler(const std::string& key, std::function<void()> action) {
    for (auto& [k, a] : _waitingForUpdate)
        if (k == key) return;
    _waitingForUpdate.emplace_back(key, std::move(action));
}

void ViewCore::UpdateUI() {
    // Nothing is discarded here: while updatable is false the queue simply waits.
    if (_waitingForUpdate.empty() || !updatable || !_built) return;
    // The queue is emptied before the actions run, so one that registers again lands in the next
    // Update and cannot disturb this loop.
    auto actions = std::move(_waitingForUpdate);
    _waitingForUpdate.clear();
    for (auto& [k, a] : actions) a();
    TimeProgress();
}

void ViewCore::Update() {
    UpdateUI();
    for (auto& sub : _subViews) sub->Update();
}

void ViewCore::TimeProgress() {
    for (auto& sub : _subViews) sub->TimeProgress();
}

void ViewCore::ReportUnbuilt(const char* package, const std::string& what) const {
    LogUtils::E(std::string(ClassName()) + ": UI package '" + package + "' lacks " + what);
}

void ViewCore::Visible(bool isVisible) {
    if (_uiObject && _uiCell && *_uiCell) _uiObject->SetVisible(isVisible);
}

void ViewCore::_AdjustColor(const Params*) {
    if (_uiObject && _uiCell && *_uiCell) ColorSetting::inst().Apply(_uiObject);
}

void ViewCore::Dispose() {
    if (_disposed) return;
    _disposed = true;
    DataNotification::Inst().RemoveObserver(DataChangeCallback(this, &ViewCore::HandleDataChange));
    NotifyCenter::GlobalCenter().RemoveObserver(NotifyCallback(this, &ViewCore::_AdjustColor));
    // Sub-views end with their parent: nothing may reach them once the parent is gone.
    for (auto& sub : _subViews) sub->Dispose();
    _subViews.clear();
    _waitingForUpdate.clear();
    // Three cases: a component never taken through TakeUI is freed here; one on screen is disposed
    // if it still exists and the view has no parent; a sub-view leaves its component to the
    // parent.
    if (_ownedUi) {
        _ownedUi.reset();
    } else if (_uiObject && _uiCell && *_uiCell && !_parentView) {
        _uiObject->Dispose();
    }
    _uiObject = nullptr;
}
