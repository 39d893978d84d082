/*
 * Runs the summon tab, whose two entry buttons both end in OpenSummon with a different kind.
 * TimeProgress refreshes the buttons' timers, and showing, hiding and clicking are logged under
 * one page name.
 */
#include "game/UI/summon/SummonView.h"

#include <memory>

#include "game/UI/summon/NormalSummonView.h"
#include "game/UI/main/UIMain.h"
#include "game/UI/summon/UIGaoJiZhaoHuan.h"
#include "game/UI/summon/UIPuTongZhaoHuan.h"
#include "game/base/LogManager.h"
#include "game/base/Params.h"
#include "game/view/UIManager.h"

namespace {
void Log(const char* event) { LogManager::inst().Log("SummonView", event); }
}  // namespace

UISummon* SummonView::InitUI() {
    // The panel is taken from the main frame and not created here, so this view does not own it.
    // Without a frame the result is null.
    UIMain* frame = GetParentUI<UIMain>();
    return frame ? frame->summon : nullptr;
}

void SummonView::BeforeData() {
    ui->onAddedToStage.Add([] { Log("ShowSub"); });
    ui->onRemovedFromStage.Add([] { Log("HideSub"); });
    ui->normalSummonBtn->onClick.Set([this] { ClickNorMalSummonBtn(); });
    ui->superSummonBtn->onClick.Set([this] { ClickSuperSummonBtn(); });
}

void SummonView::TimeProgress() {
    // Both buttons are brought up to date before the base class does its own step.
    ui->superSummonBtn->InitSuperSummon();
    ui->normalSummonBtn->InitNormalSummon();
    BaseView<UISummon>::TimeProgress();
}

void SummonView::ClickNorMalSummonBtn() {
    Log("ClickNorMalSummonBtn");
    OpenSummon(SummonType::NorMal);
}

void SummonView::ClickSuperSummonBtn() {
    Log("ClickSuperSummonBtn");
    OpenSummon(SummonType::Super);
}

void SummonView::OpenSummon(SummonType type) {
    uiManager().OpenFull<NormalSummonView>(NormalSummonView::Args{.summonType = type});
}
