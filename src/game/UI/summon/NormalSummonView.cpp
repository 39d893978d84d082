/*
 * Runs the draw screen for one summon kind, fixed when the window opens together with the group
 * that draws and odds share. A button click goes through AskAndDraw, which refuses, draws for free
 * or asks for the price; Draw then commits the summon and playSummonAnimation shows the cards.
 * SetData refreshes balances, prices and the guarantee when data changes, while TimeProgress
 * follows the free draw's timer. Update walks through the ten cards using _summonTenIndex, and the
 * button group stays hidden from the deal until the last turn.
 */
#include "game/UI/summon/NormalSummonView.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "game/UI/common/ConfirmView.h"
#include "game/UI/summon/SummonOddsView.h"
#include "game/UI/summon/SummonTexts.h"
#include "game/UI/hashicons/CommonCostItem.h"
#include "game/UI/hashicons/CommonItemShow.h"
#include "game/UI/hashicons/CostCue.h"
#include "game/UI/summon/UIZhaoMuYingXiong.h"
#include "game/base/LogManager.h"
#include "game/base/LogUtils.h"
#include "game/base/Params.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/rules/GameUtils.h"
#include "game/rules/SummonActions.h"
#include "game/rules/SummonUtils.h"
#include "game/view/UIManager.h"

namespace {
void Log(const char* event) { LogManager::inst().Log("NormalSummonView", event); }

const std::string kDiamond = std::to_string(GameUtils::DIAMOND);
}  // namespace

UINormalSummon* NormalSummonView::InitUI() { return static_cast<UINormalSummon*>(Own(UINormalSummon::CreateInstance())); }

void NormalSummonView::BeforeData() {
    // Any kind other than Super is treated as NorMal, so the rest of the view has only two cases
    // to handle.
    curSummonType = *args().summonType == SummonType::Super ? SummonType::Super : SummonType::NorMal;
    // The one group both the draws and the published odds use.
    groupItem = SummonUtils::BuildGroup(curSummonType);
    ui->oneBtn->onClick.Set([this] { ClickOneBtn(); });
    ui->tenBtn->onClick.Set([this] { ClickTenBtn(); });
    ui->oddsBtn->onClick.Set([this] { ClickOddsBtn(); });
    ui->historyBtn->onClick.Set([this] { ClickHistoryBtn(); });
    ui->summonControl->SetSelectedPage(curSummonType == SummonType::Super ? "superSummon" : "normalSummon");
    _diamondItem = ui->diamondItem;
    _goldItem = ui->goldItem;
    _diamondItem->InitWitnItemId(GameUtils::DIAMOND, false);
    _goldItem->InitWitnItemId(GameUtils::GOLD, false);
    _tenHeroItem = {ui->summonTen1, ui->summonTen2, ui->summonTen3, ui->summonTen4, ui->summonTen5,
                    ui->summonTen6, ui->summonTen7, ui->summonTen8, ui->summonTen9, ui->summonTen10};
    for (UIZhaoMuYingXiong* card : _tenHeroItem)
        card->showBurst = false;
}

std::int32_t NormalSummonView::Cost(int times) const { return SummonActions::Cost(curSummonType, times); }

void NormalSummonView::SetData() {
    _diamondItem->InitWitnItemId(GameUtils::DIAMOND, true);
    _goldItem->InitWitnItemId(GameUtils::GOLD, true);
    ShowCues();
    // The guarantee's count moves with every advanced card: the draw's commit changes User.
    const std::int32_t pity = config().constant.superSummonPity;
    // A guarantee of zero or less in the config switches the label off, and the normal kind never
    // shows it.
    const bool guaranteed = curSummonType == SummonType::Super && pity > 0;
    ui->pityLab->SetVisible(guaranteed);
    if (guaranteed) {
        const std::int32_t misses = std::clamp(data().user().superSummonMisses, 0, pity);
        // Counts the draw that is guaranteed as well: with a pity of 10 and 3 misses it shows 8,
        // and with 10 misses it shows 1. The clamp keeps the number between 1 and pity + 1 even if
        // the stored count is out of range.
        ui->pityLab->SetVar("count", std::to_string(pity + 1 - misses)).FlushVars();
    }
}

void NormalSummonView::ShowCues() {
    // Remembered here so that TimeProgress can tell when the free state has flipped since the cues
    // were last drawn.
    _shownFree = SummonActions::FreeNow(curSummonType);
    CostCue::Cost(ui->normalCostItem, kDiamond, Cost(1));
    CostCue::Cost(ui->superSummonItem, kDiamond, Cost(10));
    CostCue::Button(ui->oneBtn, SummonActions::CanSummon(curSummonType, SummonActions::kOne, groupItem));
    CostCue::Button(ui->tenBtn, SummonActions::CanSummon(curSummonType, SummonActions::kTen, groupItem));
}

void NormalSummonView::TimeProgress() {
    const data::User& user = data().user();
    const std::int64_t timer = curSummonType == SummonType::Super ? user.superSummonTime : user.normalSummonTime;
    const std::int64_t remaining = timer - GameUtils::NowUtc();
    // The draw is free from the very second the timer names: a timer of 100 leaves 1 second at 99
    // and is free at 100.
    const bool free = remaining < 1;
    // The cues are redrawn only when the free state changes, not on each tick; balance changes
    // reach them through SetData.
    if (free != _shownFree) ShowCues();
    ui->timeLab->SetVisible(!free);
    ui->freeLab->SetVisible(free);
    ui->normalCostItem->SetVisible(!free);
    if (!free)
        ui->timeLab->SetVar("time", GameUtils::FormatLeftWords(remaining, true)).FlushVars();
    ViewCore::TimeProgress();
}

// Fills `results` only on success; after a refusal the caller's list is untouched and no animation
// should start.
bool NormalSummonView::Draw(int times, std::vector<GetThingItem>& results) {
    auto drawn = SummonActions::Summon(curSummonType, times, groupItem);
    if (!drawn) {
        uiManager().Show(drawn.refusal);
        return false;
    }
    results = std::move(drawn.change.things);
    return true;
}

void NormalSummonView::ClickOneBtn() {
    Log("ClickOneBtn");
    LogUtils::D("召唤一次");
    AskAndDraw(1);
}

void NormalSummonView::ClickTenBtn() {
    Log("ClickTenBtn");
    LogUtils::D("召唤十次");
    AskAndDraw(10);
}

void NormalSummonView::AskAndDraw(int times) {
    // Shared by the free path and the confirmation's OK. The paid path runs it later, when the
    // balance may have changed, so Draw still has to handle a refusal of its own.
    auto draw = [this, times] {
        std::vector<GetThingItem> results;
        if (Draw(times, results)) playSummonAnimation(results);
    };
    // What would be refused speaks at once, and the free draw takes nothing: neither asks.
    if (ActionOutcome can = SummonActions::CanSummon(curSummonType, times, groupItem); !can) {
        uiManager().Show(can.refusal);
        return;
    }
    // Only the single draw can be free; a ten-fold draw goes on to the confirmation even while the
    // timer has run out.
    if (times == SummonActions::kOne && SummonActions::FreeNow(curSummonType)) {
        draw();
        return;
    }
    const std::int32_t cost = Cost(times);
    auto vars = std::make_shared<Params>();
    (*vars)["diamond"] = std::to_string(cost);
    (*vars)["kind"] = SummonTexts::KindName(curSummonType);
    (*vars)["cards"] = std::to_string(times);
    ConfirmView::AskSpend(cost, ConfirmView::Args{.tips = SummonTexts::Get(times == SummonActions::kTen ? "askTen" : "askOne"),
                                                  .varDict = std::move(vars),
                                                  .okAction = draw});
}

void NormalSummonView::ClickOddsBtn() {
    Log("ClickOddsBtn");
    // The odds window receives its own copy of the group, so it does not depend on this view's
    // member.
    uiManager().OpenWindow<SummonOddsView>(
        SummonOddsView::Args{.summonType = curSummonType, .groupItem = std::make_shared<RandGroupItem>(groupItem)});
}

void NormalSummonView::ClickHistoryBtn() {
    Log("ClickHistoryBtn");
    uiManager().OpenWindow("SummonHistoryView");
}

// The close button's visibility doubles as the "cards are turning" state: hidden means true, which
// keeps the window open.
bool NormalSummonView::Back() { return !ui->closeBtn->Visible(); }

void NormalSummonView::ShowBtnGroup(bool show) {
    ui->btnGroup->SetVisible(show);
    ui->closeBtn->SetVisible(show);
}

void NormalSummonView::playSummonAnimation(const std::vector<GetThingItem>& list) {
    // Must come before the buttons are hidden, since with no card to turn nothing would bring them
    // back.
    if (list.empty()) return;
    ShowBtnGroup(false);
    if (list.size() == 1) {
        ui->summonState->SetSelectedPage("oneSuccess");
        ui->summonOne->InitHeroInfo(&list[0]);
        auto turn = [this] {
            // The buttons return from the card's own completion callback; the single draw does not
            // use the index that Update follows.
            ui->summonOne->PlayAnimation([this] { ShowBtnGroup(true); });
        };
        ui->oneDealCard->Play(turn);
        return;
    }
    ui->summonState->SetSelectedPage("tenSuccess");
    // Cards without a result are given null: with 7 results, the cards at 7, 8 and 9 get none.
    // Results past the tenth are not shown.
    for (int i = 0; i < kTenCards; ++i)
        _tenHeroItem[i]->InitHeroInfo(i < static_cast<int>(list.size()) ? &list[i] : nullptr);
    auto turnFirst = [this] {
        // Restarts the walk only once the deal has ended. After an earlier ten-fold draw the index
        // rests at 10, so Update stays idle while the new cards are being dealt.
        _summonTenIndex = 0;
        _tenHeroItem[0]->PlayAnimation();
    };
    ui->tenDealCard->Play(turnFirst);
}

void NormalSummonView::Update() {
    ViewCore::Update();
    // One card at a time, each in the frame after the one before has finished turning.
    if (_summonTenIndex >= kTenCards) return;
    UIZhaoMuYingXiong* card = _tenHeroItem[_summonTenIndex];
    if (!card->isPlaying) return;
    // The index moves on before the next card starts, so each card is started once. Passing card 9
    // makes it 10, which brings the buttons back and stops the walk until the next ten-fold deal.
    ++_summonTenIndex;
    if (_summonTenIndex < kTenCards) {
        _tenHeroItem[_summonTenIndex]->PlayAnimation();
    } else {
        ShowBtnGroup(true);
    }
}
