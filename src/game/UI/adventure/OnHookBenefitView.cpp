#include "game/UI/adventure/OnHookBenefitView.h"

#include <algorithm>
#include <memory>

#include "engine/ui/GButton.h"
#include "engine/ui/GList.h"
#include "engine/ui/GRichTextField.h"
#include "engine/ui/GTextField.h"
#include "game/view/UIManager.h"
#include "game/UI/adventure/AdventureView.h"
#include "game/UI/hashicons/IconThing.h"
#include "game/UI/main/ThingDetailView.h"
#include "game/base/LogManager.h"
#include "game/base/Params.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/rules/GameUtils.h"

namespace {
constexpr int kEarnings = 4;
}  // namespace

UIOnHookBenefit* OnHookBenefitView::InitUI() {
    return static_cast<UIOnHookBenefit*>(Own(UIOnHookBenefit::CreateInstance()));
}

void OnHookBenefitView::BeforeData() {
    if (ui && ui->comfirmBtn) ui->comfirmBtn->onClick.Set([this] { ClickComfirmBtn(); });

    data::User& user = data().user();
    const std::int64_t now = GameUtils::NowUtc();
    const std::int64_t cap = static_cast<std::int64_t>(config().constant.MaxbenefitTime) * 3600;
    // A clock set back gives no idle time rather than a negative one.
    const std::int64_t idle = std::max<std::int64_t>(0, now - user.onHookReceiveTime);
    _totalTime = static_cast<std::int32_t>(std::min(idle, cap));
    // The timer restarts whatever happens to the window: idle time beyond the cap is lost.
    user.onHookReceiveTime = now;
    user.Save();

    if (ui && ui->onHookTimeLab) ui->onHookTimeLab->SetVar("time", GameUtils::FormatLeftTime(_totalTime)).FlushVars();
    if (ui && ui->capLab) ui->capLab->SetVar("hours", std::to_string(config().constant.MaxbenefitTime)).FlushVars();

    const config::Lesson* lesson = config().lessonHash.Find(user.currentLesson);
    if (!lesson) return;  // every stage won: nothing is earned
    _curLessonCfg = *lesson;

    const auto& things = config().thingHash;
    for (int k = 1; k <= kEarnings; ++k) {
        const std::string& id = _curLessonCfg.GetString("item", k);
        const config::Thing& thing = things[id];
        const float earned = _curLessonCfg.GetFloat("efficiency", k) * static_cast<float>(_totalTime);
        const std::int32_t amount = std::max<std::int32_t>(1, static_cast<std::int32_t>(earned));
        _thingList.push_back({id, amount, thing.thingsType});
        GameUtils::AddThingsItem(id, amount, thing.thingsType);
    }

    if (!ui) return;
    if (ui->benefitList) {
        ui->benefitList->SetItemRenderer([this](int index, engine::ui::GObject& item) {
            auto* icon = dynamic_cast<IconThing*>(&item);
            if (!icon || index < 0 || index >= static_cast<int>(_thingList.size())) return;
            const GetThingItem& line = _thingList[static_cast<size_t>(index)];
            icon->InitWithThingId(line.thingId, line.thingType, line.thingNum);
        });
        ui->benefitList->onClickItem.Set([this](engine::ui::EventContext& ctx) { ClickBenefitItem(ctx); });
        ui->benefitList->SetNumItems(static_cast<int>(_thingList.size()));
    }
    if (ui->earningsList) AdventureView::FillEarnings(*ui->earningsList, _curLessonCfg);
}

void OnHookBenefitView::ClickBenefitItem(engine::ui::EventContext& ctx) {
    LogManager::inst().Log("OnHookBenefitView", "ClickBenefitItem");
    const auto* icon = dynamic_cast<const IconThing*>(ctx.data);
    if (!icon) return;
    ThingDetailView::Open(icon->thingCfg.id, icon->thingCfg.thingsType);
}

void OnHookBenefitView::ClickComfirmBtn() {
    LogManager::inst().Log("OnHookBenefitView", "ClickComfirmBtn");
    // Taken before closing: closing disposes this view.
    auto params = std::make_shared<Params>();
    (*params)["thingItemList"] = _thingList;
    UIManager& manager = UIManager::inst();
    manager.CloseCurrent();
    manager.OpenWindow("GetThingView", params);
}
