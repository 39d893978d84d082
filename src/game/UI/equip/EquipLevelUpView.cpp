#include "game/UI/equip/EquipLevelUpView.h"

#include <string>
#include <utility>

#include "engine/store/PrefStore.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GTextField.h"
#include "game/UI/equip/UIRefiningEquipment.h"
#include "game/UI/hashicons/CommonCostItem.h"
#include "game/UI/hashicons/IconThing.h"
#include "game/base/LogManager.h"
#include "game/base/LogUtils.h"
#include "game/base/Params.h"
#include "game/config/Config.h"
#include "game/data/EquipItem.h"
#include "game/rules/EquipActions.h"
#include "game/rules/EquipUtils.h"
#include "game/rules/GameUtils.h"
#include "game/view/UIManager.h"

namespace {
void Log(const char* event) { LogManager::inst().Log("EquipLevelUpView", event); }

void ShowLevel(engine::ui::GTextField* lab, std::int32_t level, std::int32_t maxLevel) {
    if (lab) lab->SetVar("level", std::to_string(level) + "/" + std::to_string(maxLevel)).FlushVars();
}

void ShowNum(engine::ui::GTextField* lab, std::int32_t num) {
    if (lab) lab->SetVar("num", std::to_string(num)).FlushVars();
}

const config::EquipLevel& LevelRow(std::int32_t level) {
    return Config::inst().equipLevelHash[std::to_string(level)];
}
}  // namespace

UIEquipLevelUp* EquipLevelUpView::InitUI() {
    auto* window = GetParentUI<UIRefiningEquipment>();
    return window ? window->equipLevelUp : nullptr;
}

void EquipLevelUpView::BeforeData() {
    ui->onAddedToStage.Add([] { Log("ShowSub"); });
    ui->onRemovedFromStage.Add([] { Log("HideSub"); });
    ui->oneKeyLevelUpBtn->onClick.Set([this] { ClickOneKeyLevelUpBtn(); });
    ui->levelUpBtn->onClick.Set([this] { ClickLevelUpBtn(); });
    _equipData = EquipUtils::GetEquipById(args().equipRowId);
    if (!_equipData) return;
    _equipInfoCfg = Config::inst().equipInfoHash[_equipData->equipId];
    ui->equipNameLab->SetText(_equipInfoCfg.name);
    ui->equipItem->InitWithThingId(_equipData->equipId, GameUtils::THINGS_TYPE_EQUIP, -1);
    _maxLevel = EquipUtils::GetEquipMaxLevel();
}

void EquipLevelUpView::SetData() {
    if (!_equipData) return;
    const std::int32_t level = _equipData->level;
    const config::EquipLevel& cur = LevelRow(level);
    if (level >= _maxLevel) {
        ui->isFull->SetSelectedPage("full");
        ShowLevel(ui->maxLevelLab, level, _maxLevel);
        ShowNum(ui->maxAttackLab, cur.attack);
        ShowNum(ui->maxHpLab, cur.hp);
        return;
    }
    ui->isFull->SetSelectedPage("notFull");
    ShowLevel(ui->beforeLevelLab, level, _maxLevel);
    ShowNum(ui->beforeAttackLab, cur.attack);
    ShowNum(ui->beforeHpLab, cur.hp);
    const config::EquipLevel& next = LevelRow(level + 1);
    ShowLevel(ui->afterLevelLab, level + 1, _maxLevel);
    ShowNum(ui->afterAttackLab, next.attack);
    ShowNum(ui->afterHpLab, next.hp);
    ui->costItem->InitCostItem(cur.costID, cur.num);
    ui->levelUpBtn->SetGrayed(!GameUtils::isEnoughThingItem(cur.costID, cur.num, false));

    const bool any = CanLevelUpCount();
    ui->oneKeyLevelUpBtn->SetGrayed(!any);
    ui->oneKeyCostItem->InitCostItem(_canLevelUpCostId, _canLevelUpCostNum);
}

bool EquipLevelUpView::CanLevelUpCount() {
    EquipActions::Offer offer = _equipData ? EquipActions::OneKeyOffer(*_equipData) : EquipActions::Offer{};
    _canLevelUpCount = offer.count;
    _canLevelUpCostId = std::move(offer.costId);
    _canLevelUpCostNum = offer.costNum;
    return _canLevelUpCount > 0;
}

void EquipLevelUpView::ClickOneKeyLevelUpBtn() {
    LogUtils::D("一键强化");
    if (!_equipData) return;
    // The rule counts the offer again: the one on screen may be a frame old (a double tap).
    if (const auto outcome = EquipActions::OneKeyLevelUp(_equipData->id); !outcome) UIManager::inst().Show(outcome.refusal);
}

void EquipLevelUpView::ClickLevelUpBtn() {
    Log("ClickLevelUpBtn");
    LogUtils::D("强化");
    if (!_equipData) return;
    if (const auto outcome = EquipActions::LevelUp(_equipData->id); !outcome) UIManager::inst().Show(outcome.refusal);
}
