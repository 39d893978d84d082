/*
 * Shows one kind of lesson dungeon, lets the player step through its levels, buy challenges and
 * start a battle. SetData settles the kind first, then the player's level and the level on show,
 * and everything after it depends on these. The arrows change currentShowLevel and go through
 * SetLessonLevelData, which also sets battleId, so the battle that starts is the one for the level
 * in the centre. shownSurplus_ holds the challenge count last displayed, and TimeProgress compares
 * against it to notice changes.
 */
#include "game/UI/lesson/LessonDetailView.h"

#include "game/UI/common/ConfirmView.h"

#include <algorithm>
#include <memory>

#include "engine/ui/Controller.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GList.h"
#include "engine/ui/GRichTextField.h"
#include "game/UI/battle/BattleMainView.h"
#include "game/view/UIManager.h"
#include "game/UI/hashicons/CostCue.h"
#include "game/UI/lesson/LessonView.h"
#include "game/UI/lesson/RewardPreview.h"
#include "game/UI/lesson/UIJiangLiYuLan.h"
#include "game/base/LogManager.h"
#include "game/base/ParamKeys.h"
#include "game/base/Params.h"
#include "game/config/Config.h"
#include "game/config/IdList.h"
#include "game/data/Data.h"
#include "game/rules/DungeonActions.h"
#include "game/rules/GameUtils.h"
#include "game/rules/LessonDungeon.h"

namespace {

void ShowLevelItem(UIGuanKaXianShiTuBiao* item, bool beyondPlayer, std::int32_t level) {
    if (!item) return;
    if (item->lockStatus) item->lockStatus->SetSelectedPage(beyondPlayer ? "unlock" : "lock");
    if (item->levelNameLab) {
        item->levelNameLab->SetVar("level", std::to_string(level));
        item->levelNameLab->FlushVars();
    }
}

void Show(engine::ui::GObject* o, bool visible) {
    if (o) o->SetVisible(visible);
}

// The page of the `dungeonType` controller that names the kind.
const char* PageName(BattleType type) {
    switch (type) {
        case BattleType::ResourceLesson: return "resource";
        case BattleType::EquipLesson: return "equip";
        case BattleType::ExperienceLesson: return "experience";
        case BattleType::BreachLesson: return "breach";
        case BattleType::CommonLesson: break;
    }
    // Reached only by kinds without a page of their own; SetData replaces those that aren't
    // dungeons before it asks.
    return "";
}

}  // namespace

UILessonDetail* LessonDetailView::InitUI() {
    return static_cast<UILessonDetail*>(Own(UILessonDetail::CreateInstance()));
}

void LessonDetailView::BeforeData() {
    ui->addSurplusNumBtn->onClick.Set([this] { AddSurplusNum(); });
    ui->startChange->onClick.Set([this] { ToBattleView(); });
    ui->leftBtn->onClick.Set([this] { AfterLevel(); });
    ui->rightBtn->onClick.Set([this] { NextLevel(); });
    engine::ui::GList* list = ui->rewardPreLookList;
    list->SetItemRenderer([this](int index, engine::ui::GObject& item) {
        // Reads rewardIds_ by index, so SetData must fill that vector before it sets the item
        // count.
        if (auto* preview = dynamic_cast<UIJiangLiYuLan*>(&item))
            RewardPreview::InitWithId(*preview, rewardIds_[static_cast<size_t>(index)]);
    });
    list->onClickItem.Set([this](engine::ui::EventContext& ctx) { ClickRewardItem(ctx); });
}

void LessonDetailView::SetData() {
    const BattleType asked = BattleTypeOf(static_cast<std::int32_t>(*args().battleType));
    // A kind that isn't a dungeon falls back to the resource lesson. The lookups of level and
    // remaining challenges are dereferenced unchecked and rely on this.
    battleType = LessonDungeon::IsDungeon(asked) ? asked : BattleType::ResourceLesson;
    data::User& user = data().user();
    userLessonLevel = *LessonDungeon::Level(user, battleType);
    // Each full refresh returns to the highest level the player may enter, even after stepping
    // left.
    currentShowLevel = HighestShownLevel();
    ShowSurplusNum();
    ui->dungeonType->SetSelectedPage(PageName(battleType));

    ui->costItem1->InitWitnItemId(GameUtils::DIAMOND, false);
    ui->costItem2->InitWitnItemId(GameUtils::GOLD, false);

    const config::DungeonConfig& row = LessonDungeon::RowOfLevel(battleType, currentShowLevel);
    rewardPreThingIds = row.awardShow;
    battleId = row.id;
    rewardIds_ = config::SplitIds(rewardPreThingIds);
    engine::ui::GList* list = ui->rewardPreLookList;
    list->SetNumItems(static_cast<int>(rewardIds_.size()));
    // The fit must come before the next lines, which read the list's new width and height. A frame
    // at x 100 that is 400 wide puts a 300 wide list at 100 + (400 - 300) / 2 = 150.
    list->ResizeToFit();
    // Few rewards sit in the middle of their frame.
    list->SetPosition(ui->rewardPreLookBg->X() + (ui->rewardPreLookBg->Width() - list->Width()) / 2, list->Y());
    ui->rewardPreLookBg->SetSize(ui->rewardPreLookBg->Width(), list->Height() + 20);

    SetLessonLevelData(currentShowLevel);
}

void LessonDetailView::TimeProgress() {
    // The refill runs before the comparison, so restored challenges show up in the same call.
    // SetData stores the new count, and the next call finds no difference.
    data::User& user = data().user();
    // Past midnight the challenges come back even while this screen stays open.
    if (LessonDungeon::RefillDue(user)) LessonDungeon::DailyRefill(user);
    if (SurplusNum() != shownSurplus_) SetData();
}

// Shows a level with its two neighbours. For a player at level 5 looking at level 5, level 4
// counts as reached, while level 6 is beyond the player and turns the right arrow brown.
void LessonDetailView::SetLessonLevelData(std::int32_t level) {
    battleId = LessonDungeon::RowOfLevel(battleType, level).id;
    ShowLevelItem(ui->centerLessonItem, userLessonLevel < level, level);
    ShowLevelItem(ui->leftLessonItem, userLessonLevel < level - 1, level - 1);
    ShowLevelItem(ui->rightLessonItem, userLessonLevel < level + 1, level + 1);
    ui->leftArrowColor->SetSelectedPage(userLessonLevel < level - 1 ? "brown" : "white");
    ui->rightArrowColor->SetSelectedPage(userLessonLevel < level + 1 ? "brown" : "white");
    // Levels start at 1, so the first one has no left neighbour and that whole side is hidden.
    const bool left = level > 1;
    Show(ui->leftLessonItem, left);
    Show(ui->leftLineImg, left);
    Show(ui->leftBtn, left);
    // The right end follows the table: there is nothing to show past its highest level.
    const bool right = level < LessonDungeon::MaxLevel(battleType);
    Show(ui->rightLessonItem, right);
    Show(ui->rightLineImg, right);
    Show(ui->rightBtn, right);
}

void LessonDetailView::AfterLevel() {
    LogManager::inst().Log(ClassName(), "AfterLevel");
    // Keeps the level from falling below 1, whatever the button's visibility.
    if (currentShowLevel <= 1) return;
    --currentShowLevel;
    SetLessonLevelData(currentShowLevel);
}

void LessonDetailView::NextLevel() {
    LogManager::inst().Log(ClassName(), "NextLevel");
    // The right arrow stays visible up to the table's highest level, but stepping stops at the
    // player's own: with level 5 of 10, a tap at 5 brings the message instead of level 6.
    if (currentShowLevel < HighestShownLevel()) {
        ++currentShowLevel;
        SetLessonLevelData(currentShowLevel);
        return;
    }
    uiManager().Alert(config().tips.pleaseCompleteLastLesson);
}

void LessonDetailView::AddSurplusNum() {
    LogManager::inst().Log(ClassName(), "AddSurplusNum");
    // The price is passed twice: here as text under the diamond key, and below as the amount to
    // spend.
    auto varDict = std::make_shared<Params>();
    (*varDict)[ParamKey::diamond] = std::to_string(LessonDungeon::kChallengePrice);
    // Runs only as the confirm window's okAction. A refusal leaves the display alone; a success
    // redraws the count, which also updates shownSurplus_ and spares TimeProgress a full refresh
    // that would reset the level on show.
    auto buy = [this] {
        if (auto bought = DungeonActions::BuyAttempts(battleType); !bought) {
            uiManager().Show(bought.refusal);
            return;
        }
        ShowSurplusNum();
    };
    ConfirmView::AskSpend(LessonDungeon::kChallengePrice,
                          ConfirmView::Args{.tips = config().tips.lessonChallengeNum, .varDict = std::move(varDict), .okAction = buy});
}

void LessonDetailView::ToBattleView() {
    LogManager::inst().Log(ClassName(), "ToBattleView");
    // Only checks that a challenge is left; none is deducted here.
    if (SurplusNum() < 1) {
        uiManager().Alert(config().tips.battleTimesShortage);
        return;
    }
    uiManager().OpenFull<BattleMainView>(BattleMainView::Args{.battleType = battleType, .battleId = battleId});
}

void LessonDetailView::ShowSurplusNum() {
    // Stored before it is drawn, so the member matches the label.
    shownSurplus_ = SurplusNum();
    ui->surplusNumLab->SetText(std::to_string(shownSurplus_) + "/" + std::to_string(LessonDungeon::kDailyChallenges));
    CostCue::Button(ui->addSurplusNumBtn, DungeonActions::CanBuyAttempts(battleType));
}

std::int32_t LessonDetailView::HighestShownLevel() const {
    // Clamped at both ends: level 12 in a table of 10 gives 10, and level 0 gives 1.
    return std::max(1, std::min(userLessonLevel, LessonDungeon::MaxLevel(battleType)));
}

std::int32_t LessonDetailView::SurplusNum() { return *LessonDungeon::SurplusNum(data().user(), battleType); }

void LessonDetailView::ClickRewardItem(engine::ui::EventContext& ctx) {
    if (auto* preview = dynamic_cast<UIJiangLiYuLan*>(ctx.data)) RewardPreview::ShowDetail(*preview);
}
