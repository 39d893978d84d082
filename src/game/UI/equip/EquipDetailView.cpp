/*
 * Binds one equipment piece to the detail window and turns each tap into a next step. BeforeData
 * looks the piece up by record id and wires the buttons even when the lookup fails, so SetData and
 * the handlers each cope with a null piece. A handler copies whatever it needs from _equipData,
 * closes the window, and only then takes the piece off or opens the next window. Wearing needs no
 * piece, so its tap ends with the close.
 */
#include "game/UI/equip/EquipDetailView.h"

#include <memory>

#include "engine/ui/Controller.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GTextField.h"
#include "game/view/UIManager.h"
#include "game/UI/equip/ChangeEquipView.h"
#include "game/UI/equip/RefiningEquipmentView.h"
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
    _equipData = EquipUtils::GetEquipById(args().equipRowId);
    if (!_equipData) LogUtils::E("EquipDetailView: no equipment piece {0}", {*args().equipRowId});
    ui->unfixBtn->onClick.Set([this] { ClickUnfixBtn(); });
    ui->changeBtn->onClick.Set([this] { ClickChangeBtn(); });
    ui->refineBtn->onClick.Set([this] { ClickRefineBtn(); });
    ui->wearBtn->onClick.Set([this] { ClickWearBtn(); });
    // The page of an unworn piece refines it the same way.
    ui->refineBtn1->onClick.Set([this] { ClickRefineBtn(); });
}

void EquipDetailView::SetData() {
    if (!_equipData) {
        ui->equipInfo->SetVisible(false);
        return;
    }
    // Two keys are in play: id names the player's own record, while equipId names the kind of
    // piece and is the key into the config tables.
    ZhuangBeiXinXi::InitWithId(*ui->equipInfo, _equipData->id);
    ui->descLab->SetText(Config::inst().thingHash[_equipData->equipId].description);
    // A heroId of 0 means nobody wears the piece.
    ui->equipPanelController->SetSelectedPage(_equipData->heroId != 0 ? "dressed" : "noDressed");
}

void EquipDetailView::ClickUnfixBtn() {
    Log("ClickUnfixBtn");
    LogUtils::D("卸下");
    // This local copy keeps the piece alive and reachable once the window is closed, so nothing
    // below reads the view's own members.
    const auto piece = _equipData;
    UIManager::inst().CloseCurrent();
    if (!piece) return;
    UIManager::inst().Show(EquipActions::TakeOff(piece->id).refusal);
}

std::shared_ptr<data::EquipItem> EquipDetailView::CloseForPiece() {
    const auto piece = _equipData;
    UIManager::inst().CloseCurrent();
    return piece;
}

void EquipDetailView::ClickChangeBtn() {
    Log("ClickChangeBtn");
    LogUtils::D("更换");
    if (const auto piece = CloseForPiece())
        UIManager::inst().OpenWindow<ChangeEquipView>(ChangeEquipView::Args{
            .equipPos = Config::inst().equipInfoHash[piece->equipId].equipType, .heroRowId = piece->heroId, .equipRowId = piece->id});
}

void EquipDetailView::ClickRefineBtn() {
    Log("ClickRefineBtn");
    LogUtils::D("精炼");
    // Without a piece the window still closes, but no refining window follows.
    if (const auto piece = CloseForPiece())
        UIManager::inst().OpenWindow<RefiningEquipmentView>(RefiningEquipmentView::Args{.equipRowId = piece->id});
}

void EquipDetailView::ClickWearBtn() {
    Log("ClickWearBtn");
    LogUtils::D("穿戴");
    // Opened without a hero, the window has nobody to dress: the tap just closes it.
    UIManager::inst().CloseCurrent();
}
