/*
 * Turns a won battle into rewards and displays the player's state after them. BeforeData copies
 * the battle's type and row id out of the arguments and installs the list handlers. SetData then
 * grants the rewards on its first run and draws the rest from the user data, which by then
 * includes the grant. Later runs of SetData reuse the stored reward lines and the stored old
 * level, so the screen can be refilled without paying twice. The static helpers hold the
 * experience and star arithmetic and need no open view.
 */
#include "game/UI/battle/SummarySuccessView.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/ui/Controller.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GImage.h"
#include "engine/ui/GList.h"
#include "engine/ui/GTextField.h"
#include "game/view/UIManager.h"
#include "game/UI/hashicons/IconThing.h"
#include "game/UI/main/ThingDetailView.h"
#include "game/base/ParamKeys.h"
#include "game/base/Params.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/rules/BattleRewards.h"
#include "game/rules/GameUtils.h"
#include "game/rules/LessonStars.h"

// Each call grants again, since nothing is remembered here. SetData guards its call with _granted,
// and another caller needs a guard of its own.
std::vector<GetThingItem> SummarySuccessView::BattleSuccessReward(BattleType battleType, const std::string& cfgId) {
    return BattleRewards::Grant(battleType, cfgId);
}

float SummarySuccessView::ExpFill(std::int32_t exp) {
    const Config& cfg = Config::inst();
    const std::int32_t level = GameUtils::GetPlayLevel(exp);
    // At the top level there is no next level to fill towards: the bar is full (and reads MAX).
    if (level >= GameUtils::GetMaxPlayLevel()) return 1.0f;
    // The level is below the top here, so level + 1 is at most the top level. Rows are keyed by
    // the level as text: at level 4 the row "5" is read.
    const config::PlayLevel& next =
        cfg.playLevelHash[std::to_string(std::min(GameUtils::GetMaxPlayLevel(), level + 1))];
    // Adds up the costs that exp has already paid. With costs 100, 200 and 400 and exp 150, the
    // first row is paid (100) and the others are not, leaving 50; if the next level costs 200, the
    // bar is at 0.25. The loop does not stop at the first unpaid row, so it relies on rows in
    // level order with costs that do not fall.
    std::int32_t reached = 0;
    for (const config::PlayLevel& row : cfg.playLevelHash.Values())
        if (exp >= reached + row.costExp) reached += row.costExp;
    const float fill = static_cast<float>(exp - reached) / static_cast<float>(next.costExp);
    // A next level with a cost of 0 makes the division infinite or not a number, and the bar is
    // then drawn full.
    return std::isfinite(fill) ? fill : 1.0f;
}

int SummarySuccessView::Stars(std::int32_t fallen) { return LessonStars::Earned(fallen); }

UISummarySuccess* SummarySuccessView::InitUI() {
    return static_cast<UISummarySuccess*>(Own(UISummarySuccess::CreateInstance()));
}

void SummarySuccessView::BeforeData() {
    _battleType = static_cast<std::int32_t>(*args().battleType);
    _cfgId = args().cfgId;
    // The list's designed left edge. SetData moves the list, so it has to centre from this stored
    // value; starting from the current X would shift the row further on every refill.
    _listLeft = ui->rewardList->X();
    // The index is used unchecked: it stays in range because SetData sets the item count from the
    // size of _thingItemList.
    ui->rewardList->SetItemRenderer([this](int index, engine::ui::GObject& item) {
        if (auto* icon = dynamic_cast<IconThing*>(&item)) {
            const GetThingItem& line = _thingItemList[static_cast<size_t>(index)];
            icon->InitWithThingId(line.thingId, line.thingType, line.thingNum);
        }
    });
    ui->rewardList->onClickItem.Set([this](engine::ui::EventContext& ctx) { ClickRewardItem(ctx); });
}

void SummarySuccessView::SetData() {
    if (!_granted) {
        // Set before the grant, so that a refill arriving while the rewards are being paid would
        // not pay them again.
        _granted = true;
        // Must be read before the grant, or the comparison below could not see a level gained by
        // it.
        _levelBefore = data().user().level();
        _thingItemList = BattleSuccessReward(BattleTypeOf(_battleType), _cfgId);
    }
    engine::ui::GList* list = ui->rewardList;
    list->SetNumItems(static_cast<int>(_thingItemList.size()));
    list->ResizeToFit();
    // A short row of rewards stands in the middle of the panel.
    list->Arrange();
    // The width used is capped at the list's own width, so a row that overflows stays at the left
    // edge. A list 500 wide with 300 of content moves right by (500 - 300) / 2 = 100.
    const float used = std::min(list->Width(), list->ContentBounds().w);
    list->SetPosition(_listLeft + (list->Width() - used) / 2, list->Y());
    // Stays 0 when no reward line is experience, which hides the experience parts further down.
    std::int32_t exp = 0;
    for (const GetThingItem& line : _thingItemList)
        if (line.thingType == GameUtils::THINGS_TYPE_EXP) exp = line.thingNum;
    ui->expLab->SetVar("exp", std::to_string(exp));
    ui->expLab->FlushVars();
    // The stars not earned are drawn grey, so the row still reads out of three.
    const int stars = Stars(args().fallen);
    // The first star is left alone, because a victory earns at least one. With two earned, star2
    // keeps its colour and star3 turns grey.
    ui->star2->SetGrayed(stars < 2);
    ui->star3->SetGrayed(stars < 3);
    const data::User& user = data().user();
    ui->levelLab->SetVar("level", std::to_string(user.level()));
    ui->levelLab->FlushVars();
    ui->progressBar->SetFillAmount(ExpFill(user.exp));
    const bool levelUp = user.level() > _levelBefore;
    // The top level wins over a level gained: a player who has just reached it gets the "max"
    // page, while levelUpGroup below still announces the gain.
    ui->levelState->SetSelectedPage(GameUtils::GetPlayLevel(user.exp) >= GameUtils::GetMaxPlayLevel() ? "max"
                                    : levelUp                                                         ? "levelUp"
                                                                                                      : "normal");
    ui->levelUpGroup->SetVisible(levelUp);
    // A grant without experience (a dungeon) shows no experience line and no bar.
    const bool anyExp = exp > 0;
    for (engine::ui::GObject* part : {static_cast<engine::ui::GObject*>(ui->expLab),
                                      static_cast<engine::ui::GObject*>(ui->barTrack),
                                      static_cast<engine::ui::GObject*>(ui->progressBar)})
        part->SetVisible(anyExp);
    // The page can be "max" even when this grant held no experience, so the label is hidden
    // separately.
    if (!anyExp) ui->maxLab->SetVisible(false);
    ui->levelUpLab->SetVar("level", std::to_string(user.level())).FlushVars();
    // levelUp stays true on later refills, because _levelBefore is kept; the flag stops the
    // animation from starting again.
    if (levelUp && !_levelUpShown) {
        _levelUpShown = true;
        ui->t1->Play();
    }
}

void SummarySuccessView::ClickRewardItem(engine::ui::EventContext& ctx) {
    // A click on an item that is not an IconThing is ignored.
    auto* icon = dynamic_cast<IconThing*>(ctx.data);
    if (!icon) return;
    ThingDetailView::Open(icon->thingCfg.id, icon->thingCfg.thingsType);
}
