/*
 * Previews a hero's next star and buys it with hero pieces. BeforeData finds the hero and picks
 * the wake-up rows for its present and next star; SetData shows both level caps and compares the
 * pieces owned with the price. A tap leaves the checks and the payment to HeroActions::WakeUp,
 * then closes the window and notifies the hero panel, which plays the effect.
 */
#include "game/UI/hero/HeroWakeUpView.h"

#include <string>

#include "engine/store/PrefStore.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GList.h"
#include "engine/ui/GTextField.h"
#include "game/UI/hashicons/CostCue.h"
#include "game/UI/hashicons/IconThing.h"
#include "game/UI/hero/HeroStars.h"
#include "game/base/LogManager.h"
#include "game/base/LogUtils.h"
#include "game/base/NotifyCenter.h"
#include "game/base/Params.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/rules/GameUtils.h"
#include "game/rules/HeroActions.h"
#include "game/view/UIManager.h"

namespace {
constexpr const char* kEnoughColor = "#3F7F22";
}  // namespace

UIHeroWakeUp* HeroWakeUpView::InitUI() { return static_cast<UIHeroWakeUp*>(Own(UIHeroWakeUp::CreateInstance())); }

void HeroWakeUpView::BeforeData() {
    for (const auto& hero : data().heroes().list())
        if (hero->id == args().heroRowId) _heroData = hero;
    // Bound even when no hero was found; the handler checks for that itself.
    ui->wakeUpBtn->onClick.Set([this] { ClickWakeUpBtn(); });
    if (!_heroData) return;
    _maxLevel = GameUtils::GetHeroMaxStar(_heroData->heroId);
    HeroStars::Fill(*ui->beforeStarList, _maxLevel, _heroData->star);
    HeroStars::Fill(*ui->afterStarList, _maxLevel, _heroData->star + 1);
    const auto& list = config().heroWakeUpHashList[_heroData->heroId];
    _wakeUpCfgList = list.Array();
    // The price sits in the row of the star to be gained: at 2 stars, row 3 gives the cost and the
    // new cap, row 2 the present cap.
    _nextWakeUpCfg = list[_heroData->star + 1];
    _curWakeUpCfg = list[_heroData->star];
}

void HeroWakeUpView::SetData() {
    if (!_heroData) return;
    ui->beforeLevel->SetVar("level", std::to_string(_curWakeUpCfg.level)).FlushVars();
    ui->costItem->InitWithThingId(_nextWakeUpCfg.costID, GameUtils::THINGS_TYPE_HEROPIECE, -1);
    const data::UserThingItem* stack = GameUtils::GetUserThingItem(_nextWakeUpCfg.costID);
    // A player who never had these pieces has no stack, which counts as 0.
    const std::int32_t owned = stack ? stack->number : 0;
    ui->costNumLab->SetText(std::to_string(owned) + "/" + std::to_string(_nextWakeUpCfg.num));
    // Owning exactly the price is enough: 10/10 gets the enough colour, 9/10 the short one.
    ui->costNumLab->SetColor(GameUtils::GetColor(owned >= _nextWakeUpCfg.num ? kEnoughColor : CostCue::kShortOnParchment));
    ui->afterLevel->SetVar("level", std::to_string(_nextWakeUpCfg.level)).FlushVars();
    CostCue::Button(ui->wakeUpBtn, HeroActions::CanWakeUp(_heroData->id));
}

void HeroWakeUpView::ClickWakeUpBtn() {
    LogManager::inst().Log("HeroWakeUpView", "ClickWakeUpBtn");
    LogUtils::D("觉醒");
    if (!_heroData) return;
    if (const auto outcome = HeroActions::WakeUp(_heroData->id); !outcome) {
        uiManager().Show(outcome.refusal);
        return;
    }
    // The window closes before the notification goes out, so the effect isn't started underneath
    // it. The lines after this use no member of the window.
    uiManager().CloseCurrent();
    Params p;
    p["isWakeUp"] = true;
    NotifyCenter::GlobalCenter().SendNotifiaction(NotifyType::ShowWakeEffect, p);
}
