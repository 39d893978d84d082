/*
 * Keeps one root view in step with its panel object: Start builds it through the subclass's
 * OpenRoot, Update drives it, enabling and disabling toggle its visibility, and OnDestroy tears it
 * down. A root that cannot be built leaves _ui null, so the other methods test it first.
 */
#include "game/manager/PanelLogic.h"

#include "game/view/UIManager.h"
#include "game/base/LogManager.h"
#include "game/manager/PurchaseHook.h"

void PanelLogic::Start() { OpenRoot(); }

void PanelLogic::MakeRoot(const std::string& className) {
    _ui = UIManager::MakeView(className);
    if (!_ui) return;
    _ui->Init(nullptr);
    if (!_ui->Built()) {
        // Its one line said why; the panel stands empty and the game goes on.
        _ui->Dispose();
        _ui.reset();
        return;
    }
    UIManager::inst().ShowPanelRoot(*_ui);
    _ui->BeforeOpen();
}

void PanelLogic::Update(float dt) {
    if (!_ui) return;
    _ui->Update();
    _timePass += dt;
    if (_timePass >= 1.0f) {
        _timePass = 0;  // the excess is dropped
        _ui->TimeProgress();
    }
}

void PanelLogic::OnEnable() {
    if (_ui) _ui->Visible(true);
}

void PanelLogic::OnDisable() {
    if (_ui) _ui->Visible(false);
}

void PanelLogic::OnDestroy() {
    if (_ui) {
        // Forgotten before it is disposed of, so the manager's panel roots never hold a pointer to
        // a dead view.
        UIManager::inst().ForgetPanelRoot(*_ui);
        _ui->Dispose();
    }
    _ui.reset();
}

void HomeUILogic::OpenRoot() {
    LogManager::inst().Log("HomeView", "Enter");
    MakeRoot("HomeView");
}

void UILogic::OpenRoot() {
    MakeRoot("MainView");
    LogManager::inst().Log("MainView", "Enter");
    InitPurchases();
}
