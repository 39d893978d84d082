/*
 * Compares a piece at its present star with the same piece one star on, and shows how many spare
 * copies the step needs. BeforeData keeps the piece, a pointer to the star rows of its kind, and
 * its top star. SetData picks attack or hit points from the current row, then fills either the
 * full page or the before and after pair. The star number is the index into the rows, so the next
 * row is read only below the top star. The tap leaves the decision to EquipActions::StarUp.
 */
#include "game/UI/equip/EquipStarUpView.h"

#include <string>
#include <string_view>

#include "engine/store/PrefStore.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GTextField.h"
#include "game/view/UIManager.h"
#include "game/UI/equip/EquipStars.h"
#include "game/UI/equip/UIRefiningEquipment.h"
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

namespace {
void Log(const char* event) { LogManager::inst().Log("EquipStarUpView", event); }

// Hit points when the row gives them, else attack: the one value the page shows.
struct Shown {
    // Holds string literals only, so the pointer stays valid however often the struct is copied.
    const char* page = "attack";
    std::int32_t value = 0;
};
Shown ShownAttr(const config::EquipStar& row) {
    Shown s;
    if (row.attack != 0) s = {"attack", row.attack};
    // Tested second, so hit points win when a row has both: attack 30 and hp 200 give {"hp", 200}.
    // A row with neither keeps the default of attack 0.
    if (row.hp != 0) s = {"hp", row.hp};
    return s;
}

void ShowNum(engine::ui::GTextField* lab, std::int32_t num) {
    if (lab) lab->SetVar("num", std::to_string(num)).FlushVars();
}

// The value the piece gives with `star` stars at its level, as the battle counts it; the star
// row's own bonus is shown beside it as the base.
std::int32_t ValueAtStar(const data::EquipItem& piece, std::int32_t star, bool hp) {
    // The level stays at the piece's own, so two calls with different stars differ by the star
    // alone.
    return hp ? EquipUtils::GetEquipHpAt(piece, piece.level, star) : EquipUtils::GetEquipAttackAt(piece, piece.level, star);
}

void ShowIcon(IconThing* icon, const std::string& equipId) {
    if (icon) icon->InitWithThingId(equipId, GameUtils::THINGS_TYPE_EQUIP, -1);
}
}  // namespace

UIEquipStarUp* EquipStarUpView::InitUI() {
    auto* window = GetParentUI<UIRefiningEquipment>();
    return window ? window->equipStarUp : nullptr;
}

void EquipStarUpView::BeforeData() {
    ui->starUpBtn->onClick.Set([this] { ClickStarUpBtn(); });
    _equipData = EquipUtils::GetEquipById(args().equipRowId);
    if (!_equipData) return;
    // Points into the config table and copies nothing, so the table must outlive the view. It
    // stays null without a piece, which is why later methods test both.
    _equipStarCfg = &Config::inst().equipStarHashList[_equipData->equipId];
    _maxStar = EquipUtils::GetEquipMaxStar(_equipData->equipId);
}

std::int32_t EquipStarUpView::SpareCount() const {
    if (!_equipData || !_equipStarCfg) return 0;
    return EquipActions::Spares(*_equipData);
}

void EquipStarUpView::SetData() {
    if (!_equipData || !_equipStarCfg) return;
    const std::int32_t star = _equipData->star;
    const config::EquipStar& cur = (*_equipStarCfg)[star];
    const Shown now = ShownAttr(cur);
    ui->attrName->SetSelectedPage(now.page);
    // page is a C string, and the view makes this compare the text; a plain == would compare
    // addresses.
    const bool hp = std::string_view(now.page) == "hp";
    const bool full = star >= _maxStar;
    ui->equipMaxStar->SetSelectedPage(full ? "full" : "notFull");
    if (full) {
        ShowIcon(ui->maxEquipItem, _equipData->equipId);
        ShowNum(ui->maxAttrLab, ValueAtStar(*_equipData, star, hp));
        ShowNum(ui->maxBaseLab, now.value);
        EquipStars::Fill(*ui->maxStarList, _maxStar, star);
        return;
    }
    ShowIcon(ui->beforeEquipItem, _equipData->equipId);
    ShowIcon(ui->afterEquipItem, _equipData->equipId);
    ShowNum(ui->beforeAttrLab, ValueAtStar(*_equipData, star, hp));
    ShowNum(ui->beforeBaseLab, now.value);
    // Uses the stat chosen from the current star, so the before and after totals are of the same
    // kind.
    ShowNum(ui->afterAttrLab, ValueAtStar(*_equipData, star + 1, hp));
    ShowNum(ui->afterBaseLab, ShownAttr((*_equipStarCfg)[star + 1]).value);
    ShowIcon(ui->costItem, cur.costID);
    // With 2 spares and 3 needed the label reads "2/3" in the shortage colour; at 3 it reads "3/3"
    // in green.
    const std::int32_t spare = SpareCount();
    ui->costNumLab->SetText(std::to_string(spare) + "/" + std::to_string(cur.num));
    ui->costNumLab->SetColor(GameUtils::GetColor(spare >= cur.num ? "#B6EE86" : CostCue::kShortColor));
    CostCue::Button(ui->starUpBtn, EquipActions::CanStarUp(_equipData->id));
    EquipStars::Fill(*ui->beforeStarList, _maxStar, star);
    // With a top of 5 and 2 stars now, both lists are given 5 places, with 2 lit before and 3 lit
    // after.
    EquipStars::Fill(*ui->afterStarList, _maxStar, star + 1);
}

void EquipStarUpView::ClickStarUpBtn() {
    Log("ClickStarUpBtn");
    LogUtils::D("装备升星");
    if (!_equipData || !_equipStarCfg) return;
    if (const auto outcome = EquipActions::StarUp(_equipData->id); !outcome) UIManager::inst().Show(outcome.refusal);
}
