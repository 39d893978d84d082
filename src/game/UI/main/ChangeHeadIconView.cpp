/*
 * Lets the player pick a hero portrait as head icon. The choice starts as the user's current icon
 * and lives in the view: a tap changes it and redraws the list, while the user record is changed
 * only through the account rules on confirm. Closing without confirming thus drops the choice.
 */
#include "game/UI/main/ChangeHeadIconView.h"

#include "engine/ui/GList.h"
#include "game/UI/common/CommonBayWindowTipsView.h"
#include "game/base/LogManager.h"
#include "game/base/Params.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/rules/AccountActions.h"
#include "game/UI/main/TouXiangXiang.h"
#include "game/UI/main/UITouXiangXiang.h"
#include "game/view/UIManager.h"

UIChangeHeadIcon* ChangeHeadIconView::InitUI() {
    return static_cast<UIChangeHeadIcon*>(Own(UIChangeHeadIcon::CreateInstance()));
}

void ChangeHeadIconView::BeforeData() {
    ui->confirmBtn->onClick.Set([this] { ClickConfirmBtn(); });
    // The hero table is copied once here, and the row count and the renderer both use this copy,
    // so their indexes agree.
    _heroCfgList = Config::inst().heroHash.Values();
    _headId = data().user().headId;
}

void ChangeHeadIconView::SetData() {
    ui->headList->SetItemRenderer([this](int index, engine::ui::GObject& item) { HeadListItemRender(index, item); });
    ui->headList->SetNumItems(static_cast<int>(_heroCfgList.size()));
    ui->headList->onClickItem.Set([this](engine::ui::EventContext& ctx) { ClickHeadItem(ctx); });
}

void ChangeHeadIconView::HeadListItemRender(int index, engine::ui::GObject& item) {
    auto* head = dynamic_cast<UITouXiangXiang*>(&item);
    if (!head || index < 0 || index >= static_cast<int>(_heroCfgList.size())) return;
    TouXiangXiang::InitHead(*head, _heroCfgList[static_cast<size_t>(index)], _headId);
}

void ChangeHeadIconView::ClickHeadItem(engine::ui::EventContext& ctx) {
    const auto* head = dynamic_cast<const UITouXiangXiang*>(ctx.data);
    if (!head) return;
    // A locked kind cannot become the head: the player does not own it.
    if (head->selectController && head->selectController->SelectedPage() == "lock") return;
    _headId = TouXiangXiang::HeroIdOf(*head);
    // Redraws all rows, since the previously chosen head has to change its look along with the new
    // one.
    SetData();
}

void ChangeHeadIconView::ClickConfirmBtn() {
    LogManager::inst().Log("ChangeHeadIconView", "changeHead");
    if (auto changed = AccountActions::ChangeHeadIcon(_headId); !changed) {
        uiManager().Show(changed.refusal);
        return;
    }
    // The manager is fetched before the window closes, so that nothing after CloseCurrent reaches
    // through this view; the success tip then opens in its place.
    UIManager& manager = uiManager();
    manager.CloseCurrent();
    manager.OpenWindow<CommonBayWindowTipsView>(CommonBayWindowTipsView::Args{.tips = Config::inst().tips.setHeadSuccess});
}
