/*
 * Shows a piece at its current level beside the next one, and passes the two level-up buttons on
 * to EquipActions. BeforeData finds the piece and fills what does not change with level: name,
 * icon and top level. SetData reads the level from the shared piece on each run, so it can be
 * repeated after a change. Prices go through CostCue, and the one-key price sits in members that
 * CanLevelUpCount must fill first. Taps are never blocked here: the action itself decides, and a
 * failed one is answered with its refusal.
 */
#include "game/UI/equip/EquipLevelUpView.h"

#include <string>
#include <utility>

#include "engine/store/PrefStore.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GTextField.h"
#include "game/UI/equip/UIRefiningEquipment.h"
#include "game/UI/hashicons/CommonCostItem.h"
#include "game/UI/hashicons/CostCue.h"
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

// Level 3 of 50 fills the variable with "3/50"; a label absent from the component is skipped.
void ShowLevel(engine::ui::GTextField* lab, std::int32_t level, std::int32_t maxLevel) {
    if (lab) lab->SetVar("level", std::to_string(level) + "/" + std::to_string(maxLevel)).FlushVars();
}

void ShowNum(engine::ui::GTextField* lab, std::int32_t num) {
    if (lab) lab->SetVar("num", std::to_string(num)).FlushVars();
}

// Level rows are keyed by the level in decimal text, so level 12 is read under "12".
const config::EquipLevel& LevelRow(std::int32_t level) {
    return Config::inst().equipLevelHash[std::to_string(level)];
}

// What the piece gives at `level` with its stars, as the battle counts it, and below it the level
// row's own bonus, labelled as the base it is.
void ShowValues(engine::ui::GTextField* attackLab, engine::ui::GTextField* hpLab, engine::ui::GTextField* baseLab,
                const data::EquipItem& piece, std::int32_t level) {
    ShowNum(attackLab, EquipUtils::GetEquipAttackAt(piece, level, piece.star));
    ShowNum(hpLab, EquipUtils::GetEquipHpAt(piece, level, piece.star));
    const config::EquipLevel& row = LevelRow(level);
    if (baseLab) baseLab->SetVar("attack", std::to_string(row.attack)).SetVar("hp", std::to_string(row.hp)).FlushVars();
}
}  // namespace

// The page already exists inside the parent window, so it is borrowed from there and not created
// or owned here; without that window there is no page.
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
    // The amount of -1 hides the count in the icon's corner.
    ui->equipItem->InitWithThingId(_equipData->equipId, GameUtils::THINGS_TYPE_EQUIP, -1);
    _maxLevel = EquipUtils::GetEquipMaxLevel();
}

void EquipLevelUpView::SetData() {
    if (!_equipData) return;
    const std::int32_t level = _equipData->level;
    const config::EquipLevel& cur = LevelRow(level);
    // Leaving here at the top level keeps the code below from asking for a level + 1 row. The test
    // is >=, so a piece above the maximum also gets the full page.
    if (level >= _maxLevel) {
        ui->isFull->SetSelectedPage("full");
        ShowLevel(ui->maxLevelLab, level, _maxLevel);
        ShowValues(ui->maxAttackLab, ui->maxHpLab, ui->maxBaseLab, *_equipData, level);
        return;
    }
    ui->isFull->SetSelectedPage("notFull");
    ShowLevel(ui->beforeLevelLab, level, _maxLevel);
    ShowValues(ui->beforeAttackLab, ui->beforeHpLab, ui->beforeBaseLab, *_equipData, level);
    ShowLevel(ui->afterLevelLab, level + 1, _maxLevel);
    ShowValues(ui->afterAttackLab, ui->afterHpLab, ui->afterBaseLab, *_equipData, level + 1);
    // The price of a step stands in the row being left: going from level 3 to 4 costs what row 3
    // says.
    CostCue::Cost(ui->costItem, cur.costID, cur.num);
    CostCue::Button(ui->levelUpBtn, EquipActions::CanLevelUp(_equipData->id));

    // Must run before the next line, which reads the cost id and amount it stores; its bool result
    // is not needed here.
    CanLevelUpCount();
    CostCue::Cost(ui->oneKeyCostItem, _canLevelUpCostId, _canLevelUpCostNum);
    CostCue::Button(ui->oneKeyLevelUpBtn, EquipActions::CanOneKeyLevelUp(_equipData->id));
}

// Without a piece a default offer overwrites the three members, so no numbers from an earlier call
// remain.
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
    // Success draws nothing from here; only a refusal is shown.
    if (const auto outcome = EquipActions::LevelUp(_equipData->id); !outcome) UIManager::inst().Show(outcome.refusal);
}
