/*
 * Previews what evolving does to a hero and carries it out on a tap. BeforeData finds the hero and
 * works out the next gate, which is the next stage's level or, past the last stage, the hero's top
 * level. SetData computes attack and hit points at both gates through ValuesAtGate and shows the
 * gain with the price. After a successful tap the window closes and a global notice carries the
 * values before and after to whoever plays the effect.
 */
#include "game/UI/hero/HeroEvolveView.h"

#include <string>

#include "engine/store/PrefStore.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GTextField.h"
#include "game/UI/hashicons/CommonCostItem.h"
#include "game/UI/hashicons/CostCue.h"
#include "game/base/LogManager.h"
#include "game/base/NotifyCenter.h"
#include "game/base/ParamKeys.h"
#include "game/base/Params.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/rules/GameUtils.h"
#include "game/rules/HeroActions.h"
#include "game/rules/HeroUtils.h"
#include "game/view/UIManager.h"

UIHeroEvolve* HeroEvolveView::InitUI() { return static_cast<UIHeroEvolve*>(Own(UIHeroEvolve::CreateInstance())); }

void HeroEvolveView::BeforeData() {
    for (const auto& hero : data().heroes().list())
        if (hero->id == args().heroRowId) _heroData = hero;
    ui->evolveBtn->onClick.Set([this] { ClickEvolveBtn(); });
    if (!_heroData) return;
    _nextEvolveLevel = 0;
    // Takes the first stage above the hero's gate, so it relies on the rows coming in rising
    // order: with stages 0, 20 and 40, a hero at 20 gets 40.
    for (const auto& stage : config().heroEvolveHash.Values()) {
        if (stage.level > _heroData->evolveLevel) {
            _nextEvolveLevel = stage.level;
            break;
        }
    }
    _maxLevel = HeroUtils::GetHeroMaxLevel(_heroData->heroId);
    // Past the last stage the gate moves to the top level.
    if (_nextEvolveLevel == 0 && _heroData->evolveLevel > 0) _nextEvolveLevel = _maxLevel;
}

HeroEvolveView::Values HeroEvolveView::ValuesAtGate(data::Hero& hero, std::int32_t evolveLevel) {
    // The values are the rules' own, read with the gate set in memory only and put back.
    const std::int32_t saved = hero.evolveLevel;
    // The getters take only an id and look the hero up themselves, so the trial gate has to be
    // written into the shared record. That works only if `hero` is the very object they find.
    hero.evolveLevel = evolveLevel;
    const Values v{HeroUtils::GetHeroAttack(hero.id), HeroUtils::GetHeroHp(hero.id)};
    hero.evolveLevel = saved;
    return v;
}

void HeroEvolveView::SetData() {
    if (!_heroData) return;
    // The price comes from the row of the gate the hero holds now, not from the one it moves to.
    _evolveCfg = config().heroEvolveHash[std::to_string(_heroData->evolveLevel)];
    const Values before = ValuesAtGate(*_heroData, _heroData->evolveLevel);
    const Values after = ValuesAtGate(*_heroData, _nextEvolveLevel);
    ui->beforeAttackLab->SetText(std::to_string(before.attack));
    ui->beforeHpLab->SetText(std::to_string(before.hp));
    // What evolving really adds, not the difference of two stage rows.
    ui->afterAttackLab->SetText("+" + std::to_string(after.attack - before.attack));
    // Hit points of 500 now and 620 after show as "+120".
    ui->afterHpLab->SetText("+" + std::to_string(after.hp - before.hp));
    ui->gateLab->SetVar("before", std::to_string(_heroData->evolveLevel)).SetVar("after", std::to_string(_nextEvolveLevel)).FlushVars();
    CostCue::Cost(ui->costItem1, _evolveCfg.costID1, _evolveCfg.num1);
    CostCue::Cost(ui->costItem2, _evolveCfg.costID2, _evolveCfg.num2);
    CostCue::Button(ui->evolveBtn, HeroActions::CanEvolve(_heroData->id));
}

void HeroEvolveView::ClickEvolveBtn() {
    LogManager::inst().Log("HeroEvolveView", "ClickEvolveBtn");
    if (!_heroData) return;
    // Kept in a local because the notice below still needs its values after the window has closed.
    const auto outcome = HeroActions::Evolve(_heroData->id);
    if (!outcome) {
        uiManager().Show(outcome.refusal);
        return;
    }
    // Closed first, so the panel underneath is on top when it plays the effect.
    uiManager().CloseCurrent();
    Params p;
    p["isWakeUp"] = false;
    // Taken from the outcome, since by now the hero record no longer tells the old values.
    p[ParamKey::valuesBefore] = outcome.change.before;
    p[ParamKey::valuesAfter] = outcome.change.after;
    NotifyCenter::GlobalCenter().SendNotifiaction(NotifyType::ShowWakeEffect, p);
}
