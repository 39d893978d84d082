/*
 * Fills the adventure tab and answers its buttons. InitUI takes the tab out of the main frame,
 * BeforeData installs the handlers and the drop list's renderer, and SetData repaints whatever
 * depends on the current stage. SetData copies the stage row into _curLessonCfg and its drops into
 * _rewardIdList, and the renderer later reads those ids by index. The idle time has a second path:
 * TimeProgress repaints it without touching the stage. The static helpers work without a view, and
 * the idle-reward window shares FillEarnings.
 */
#include "game/UI/adventure/AdventureView.h"

#include <algorithm>
#include <memory>

#include "engine/core/Text.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GLabel.h"
#include "engine/ui/GList.h"
#include "engine/ui/GLoader.h"
#include "engine/ui/GTextField.h"
#include "game/UI/battle/BattleMainView.h"
#include "game/view/UIManager.h"
#include "game/UI/hashicons/IconThing.h"
#include "game/UI/main/ThingDetailView.h"
#include "game/UI/main/UIMain.h"
#include "game/base/LogManager.h"
#include "game/base/NotifyCenter.h"
#include "game/base/ParamKeys.h"
#include "game/base/Params.h"
#include "game/config/Config.h"
#include "game/config/IdList.h"
#include "game/data/Data.h"
#include "game/rules/BattleType.h"
#include "game/rules/GameUtils.h"
#include "game/rules/IdleRewards.h"
#include "game/rules/LessonStars.h"

namespace {

void Log(const char* event) { LogManager::inst().Log("AdventureView", event); }
}  // namespace

UIAdventure* AdventureView::InitUI() {
    // The idle fight starts with the game, behind the first tab.
    NotifyCenter::GlobalCenter().SendNotifiaction(NotifyType::ShowHangScene);
    // The tab is part of UIMain, so it is looked up there and not created; without a main frame
    // the result is null.
    UIMain* frame = GetParentUI<UIMain>();
    return frame ? frame->adventure : nullptr;
}

// The stored stage id is tried first. When the table has no row for it, as once the last stage is
// won, the row numbered GetMaxLesson stands in, so the tab still has a stage to show.
const config::Lesson& AdventureView::CurrentLesson() {
    const auto& lessons = Config::inst().lessonHash;
    if (const auto* lesson = lessons.Find(Data::inst().user().currentLesson)) return *lesson;
    return lessons[std::to_string(GameUtils::GetMaxLesson())];
}

// Standing on stage n means n - 1 was won, held to the highest stage. With 20 stages, a current
// stage of 8 gives "7" and one of 25 gives "20"; stage 1 gives 0 and therefore an empty string, as
// does an id that is not a number.
std::string AdventureView::LastWonLesson() {
    const auto current = engine::text::ParseInt(Data::inst().user().currentLesson);
    if (!current) return {};
    const std::int32_t won = std::min(*current - 1, GameUtils::GetMaxLesson());
    return won >= 1 ? std::to_string(won) : std::string();
}

void AdventureView::FillEarnings(engine::ui::GList& list, const config::Lesson& lesson) {
    const auto& things = Config::inst().thingHash;
    list.SetItemRenderer([&lesson, &things](int index, engine::ui::GObject& item) {
        // The row's items and the hourly rates count from 1 while the list counts from 0, so index
        // 0 shows item 1 with rate 1.
        const std::string& id = lesson.GetString("item", index + 1);
        item.SetIcon(GameUtils::GetItemIcon(id, things[id].thingsType));
        item.SetText(GameUtils::GetWithCount(IdleRewards::HourlyRate(lesson, index + 1)));
    });
    list.SetNumItems(IdleRewards::kItems);
    list.SetItemRenderer(nullptr);  // the renderer holds the caller's row only for this call
}

void AdventureView::BeforeData() {
    ui->onAddedToStage.Add([] {
        Log("ShowSub");
        NotifyCenter::GlobalCenter().SendNotifiaction(NotifyType::ShowHangScene);
    });
    ui->onRemovedFromStage.Add([] {
        Log("HideSub");
        NotifyCenter::GlobalCenter().SendNotifiaction(NotifyType::HideHangScene);
    });
    ui->packBtn->onClick.Set([this] {
        Log("packBtn");
        uiManager().OpenWindow("BackPackView");
    });
    ui->gainBtn->onClick.Set([this] {
        Log("ClickGainBtn");
        uiManager().OpenWindow("OnHookBenefitView");
    });
    ui->battleBtn->onClick.Set([this] { ClickBattleBtn(); });
    ui->RewardItemList->SetItemRenderer([this](int index, engine::ui::GObject& item) {
        auto* icon = dynamic_cast<IconThing*>(&item);
        // The ids are read when an item is drawn, so a new stage needs no new renderer. An index
        // past them leaves the item as it is.
        if (!icon || index < 0 || index >= static_cast<int>(_rewardIdList.size())) return;
        const std::string& id = _rewardIdList[static_cast<size_t>(index)];
        icon->InitWithThingId(id, config().thingHash[id].thingsType, -1);
    });
    ui->RewardItemList->onClickItem.Set([this](engine::ui::EventContext& ctx) { ClickRewardItem(ctx); });
}

void AdventureView::SetData() {
    // The labels, drops and earnings below all read this copy, so they describe the same stage.
    _curLessonCfg = CurrentLesson();
    ui->lessonLab->SetVar("lesson", _curLessonCfg.id).FlushVars();
    ui->lessonNameLab->SetText(_curLessonCfg.name);
    ui->desLab->SetText(_curLessonCfg.desc);
    // The ids must be replaced before the count is set, because the renderer looks them up by
    // index and would otherwise draw the previous stage's drops.
    _rewardIdList = config::SplitIds(_curLessonCfg.showDrop);
    ui->RewardItemList->SetNumItems(static_cast<int>(_rewardIdList.size()));
    ui->heroIcon->SetURL("Icons/Lesson/" + _curLessonCfg.lessonid);
    FillEarnings(*ui->earningsList, _curLessonCfg);
    ShowIdleTime();
    ShowBestStars();
}

void AdventureView::ShowBestStars() {
    const std::string won = LastWonLesson();
    const bool any = !won.empty();
    for (engine::ui::GObject* part : {static_cast<engine::ui::GObject*>(ui->bestBg),
                                      static_cast<engine::ui::GObject*>(ui->bestLab),
                                      static_cast<engine::ui::GObject*>(ui->bestStar1),
                                      static_cast<engine::ui::GObject*>(ui->bestStar2),
                                      static_cast<engine::ui::GObject*>(ui->bestStar3)})
        part->SetVisible(any);
    // Before the first victory there is no stage to name or rate, so the hidden parts keep their
    // old contents.
    if (!any) return;
    ui->bestLab->SetVar("lesson", won).FlushVars();
    // The stars not earned are grey, so the row still reads out of three.
    const std::int32_t best = LessonStars::Best(won);
    // With a best of 2 the three tests give false, false and true: two bright stars and a grey
    // third.
    ui->bestStar1->SetGrayed(best < 1);
    ui->bestStar2->SetGrayed(best < 2);
    ui->bestStar3->SetGrayed(best < 3);
}

// The cap is tested first, so a wait that meets both limits reads as "full": under a cap of 1
// hour, exactly one hour is "full" and not "ready". Under a cap of 8, 59 minutes give "none" and
// seven hours "ready". A cap of 0 or less rules out "full".
const char* AdventureView::GainState(std::int32_t idleSeconds, std::int32_t capHours) {
    if (capHours > 0 && idleSeconds >= capHours * IdleRewards::kSecondsPerHour) return "full";
    if (idleSeconds >= IdleRewards::kSecondsPerHour) return "ready";
    return "none";
}

void AdventureView::TimeProgress() {
    ViewCore::TimeProgress();
    ShowIdleTime();
}

void AdventureView::ShowIdleTime() {
    const std::int32_t cap = config().constant.MaxbenefitTime;
    const std::int32_t idle = IdleRewards::IdleTime(GameUtils::NowUtc(), data().user().onHookReceiveTime, cap);
    ui->gainState->SetSelectedPage(GainState(idle, cap));
    const std::string time = GameUtils::FormatLeftWords(idle);
    // Both labels get the same text whichever page was selected, so neither shows an old time when
    // the state changes.
    for (engine::ui::GTextField* lab : {ui->gainTimeLab, ui->gainFullLab})
        lab->SetVar("time", time).FlushVars();
}

void AdventureView::ClickRewardItem(engine::ui::EventContext& ctx) {
    // The thing comes from the clicked icon itself, so no index into _rewardIdList is needed; an
    // item of another class is ignored.
    const auto* icon = dynamic_cast<const IconThing*>(ctx.data);
    if (!icon) return;
    ThingDetailView::Open(icon->thingCfg.id, icon->thingCfg.thingsType);
}

void AdventureView::ClickBattleBtn() {
    Log("ClickBattleBtn");
    const std::string& current = data().user().currentLesson;
    // The current stage lies one past the last when all are won: with 20 stages, 20 < 21 shows the
    // tip and opens no battle. An id that is not a number counts as 0 and passes this test.
    if (GameUtils::GetMaxLesson() < engine::text::ParseInt(current).value_or(0)) {
        uiManager().Alert(config().tips.alreadyPassed);
        return;
    }
    uiManager().OpenFull<BattleMainView>(BattleMainView::Args{.battleType = BattleType::CommonLesson, .battleId = current});
}
