#include "game/UI/equip/EquipDetailView.h"

#include <memory>

#include "engine/ui/Controller.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GTextField.h"
#include "game/view/UIManager.h"
#include "game/UI/equip/ZhuangBeiXinXi.h"
#include "game/base/LogManager.h"
#include "game/base/LogUtils.h"
#include "game/base/Params.h"
#include "game/config/Config.h"
#include "game/data/EquipItem.h"
#include "game/rules/EquipActions.h"
#include "game/rules/EquipUtils.h"

namespace {
void Log(const char* event) { LogManager::inst().Log("EquipDetailView", event); }
}  // namespace

UIEquipDetail* EquipDetailView::InitUI() { return static_cast<UIEquipDetail*>(Own(UIEquipDetail::CreateInstance())); }

void EquipDetailView::BeforeData() {
    _equipData = EquipUtils::GetEquipById(viewParams ? viewParams->GetInt("id") : 0);
    if (!_equipData) LogUtils::E("EquipDetailView: no equipment piece {0}", {viewParams ? viewParams->GetInt("id") : 0});
    if (!ui) return;
    if (ui->unfixBtn) ui->unfixBtn->onClick.Set([this] { ClickUnfixBtn(); });
    if (ui->changeBtn) ui->changeBtn->onClick.Set([this] { ClickChangeBtn(); });
    if (ui->refineBtn) ui->refineBtn->onClick.Set([this] { ClickRefineBtn(); });
    if (ui->wearBtn) ui->wearBtn->onClick.Set([this] { ClickWearBtn(); });
    // The page of an unworn piece refines it the same way.
    if (ui->refineBtn1) ui->refineBtn1->onClick.Set([this] { ClickRefineBtn(); });
}

void EquipDetailView::SetData() {
    if (!ui) return;
    if (!_equipData) {
        if (ui->equipInfo) ui->equipInfo->SetVisible(false);
        return;
    }
    if (ui->equipInfo) ZhuangBeiXinXi::InitWithId(*ui->equipInfo, _equipData->id);
    if (ui->descLab) ui->descLab->SetText(Config::inst().thingHash[_equipData->equipId].description);
    if (ui->equipPanelController)
        ui->equipPanelController->SetSelectedPage(_equipData->heroId != 0 ? "dressed" : "noDressed");
}

void EquipDetailView::ClickUnfixBtn() {
    Log("ClickUnfixBtn");
    LogUtils::D("卸下");
    const auto piece = _equipData;
    UIManager::inst().CloseCurrent();
    if (!piece) return;
    UIManager::inst().Show(EquipActions::TakeOff(piece->id).refusal);
}

std::shared_ptr<Params> EquipDetailView::CloseForPiece() {
    const auto piece = _equipData;
    UIManager::inst().CloseCurrent();
    if (!piece) return nullptr;
    auto params = std::make_shared<Params>();
    (*params)["id"] = piece->id;
    return params;
}

void EquipDetailView::ClickChangeBtn() {
    Log("ClickChangeBtn");
    LogUtils::D("更换");
    const auto piece = _equipData;
    if (auto params = CloseForPiece()) {
        (*params)["equipPos"] = Config::inst().equipInfoHash[piece->equipId].equipType;
        (*params)["heroId"] = piece->heroId;
        UIManager::inst().OpenWindow("ChangeEquipView", params);
    }
}

void EquipDetailView::ClickRefineBtn() {
    Log("ClickRefineBtn");
    LogUtils::D("精炼");
    if (auto params = CloseForPiece()) UIManager::inst().OpenWindow("RefiningEquipmentView", params);
}

void EquipDetailView::ClickWearBtn() {
    Log("ClickWearBtn");
    LogUtils::D("穿戴");
    // Opened without a hero, the window has nobody to dress: the tap just closes it.
    UIManager::inst().CloseCurrent();
}
