/*
 * Collects the idle rewards while the window is being set up and shows the result. BeforeData
 * moves the granted lines and the stage row into members, because the list renderer reads the
 * lines by index after the local result is gone. The two labels are filled in either case, while
 * the list, earnings, entrance and sound need a collection with a stage. The two click handlers
 * grant nothing: one closes the window, the other opens a thing's details.
 */
#include "game/UI/adventure/OnHookBenefitView.h"

#include <memory>
#include <string>

#include "engine/ui/GButton.h"
#include "engine/ui/GList.h"
#include "engine/ui/GRichTextField.h"
#include "engine/ui/GTextField.h"
#include "game/UI/common/RewardEntrance.h"
#include "game/UI/common/UIHuoDeDaoJuLieBiaoXiang.h"
#include "game/view/UIManager.h"
#include "game/UI/adventure/AdventureView.h"
#include "game/UI/hashicons/IconThing.h"
#include "game/UI/main/ThingDetailView.h"
#include "game/base/LogManager.h"
#include "game/base/ParamKeys.h"
#include "game/base/Params.h"
#include "game/base/SoundCue.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/rules/GameUtils.h"
#include "game/rules/IdleRewards.h"

UIOnHookBenefit* OnHookBenefitView::InitUI() {
    return static_cast<UIOnHookBenefit*>(Own(UIOnHookBenefit::CreateInstance()));
}

void OnHookBenefitView::BeforeData() {
    ui->comfirmBtn->onClick.Set([this] { ClickComfirmBtn(); });

    // Everything is granted the moment the window opens; the timer restarts whatever follows.
    IdleRewards::Collection collected = IdleRewards::Collect();
    _totalTime = collected.totalTime;
    _thingList = std::move(collected.lines);

    ui->onHookTimeLab->SetVar("time", GameUtils::FormatLeftWords(_totalTime)).FlushVars();
    ui->capLab->SetVar("hours", std::to_string(config().constant.MaxbenefitTime)).FlushVars();
    // The labels are already set here; leaving now keeps the list without a renderer, so it must
    // not be given a count on this path.
    if (!collected.hasLesson) return;  // every stage won: nothing is earned
    _curLessonCfg = std::move(collected.lesson);

    ui->benefitList->SetItemRenderer([this](int index, engine::ui::GObject& item) {
        auto* row = dynamic_cast<UIHuoDeDaoJuLieBiaoXiang*>(&item);
        // The index is checked against the stored lines, so one past them leaves the item
        // unchanged.
        if (!row || index < 0 || index >= static_cast<int>(_thingList.size())) return;
        const GetThingItem& line = _thingList[static_cast<size_t>(index)];
        if (row->thingItem) row->thingItem->InitWithThingId(line.thingId, line.thingType, -1);
        if (row->thingNum) row->thingNum->SetText(std::to_string(line.thingNum));
    });
    ui->benefitList->onClickItem.Set([this](engine::ui::EventContext& ctx) { ClickBenefitItem(ctx); });
    // The count follows the renderer and the lines because filling needs both, and the entrance
    // below follows the count because it works on the filled list.
    ui->benefitList->SetNumItems(static_cast<int>(_thingList.size()));
    AdventureView::FillEarnings(*ui->earningsList, _curLessonCfg);
    // This window is where the collection lands: its list is what was granted.
    RewardEntrance::Play(*ui->benefitList);
    // A collection can have a stage and still grant no lines; the window then opens without the
    // sound.
    if (!_thingList.empty()) SoundCue::Play(SoundCue::reward);
}

void OnHookBenefitView::ClickBenefitItem(engine::ui::EventContext& ctx) {
    LogManager::inst().Log("OnHookBenefitView", "ClickBenefitItem");
    const auto* row = dynamic_cast<const UIHuoDeDaoJuLieBiaoXiang*>(ctx.data);
    // A row without its icon has no thing to describe, so the click does nothing.
    if (!row || !row->thingItem) return;
    ThingDetailView::Open(row->thingItem->thingCfg.id, row->thingItem->thingCfg.thingsType);
}

void OnHookBenefitView::ClickComfirmBtn() {
    LogManager::inst().Log("OnHookBenefitView", "ClickComfirmBtn");
    // The rewards were granted and listed when the window opened: nothing is shown twice.
    uiManager().CloseCurrent();
}
