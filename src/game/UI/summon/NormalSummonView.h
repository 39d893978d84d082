#pragma once
// The draw screen of either summon kind: a single draw (free when its timer has run out, else
// paid) and a ten-fold draw (always paid). Results are dealt face down and turned over one after
// another; the draw and close buttons stay hidden until the last card has turned, so no second
// draw can start over a running one.
//
// A draw is SummonActions::Summon on the group this screen publishes its odds from.
#include <tuple>
#include <array>
#include <string>
#include <vector>

#include "game/UI/summon/UINormalSummon.h"
#include "game/rules/GetThingItem.h"
#include "game/rules/RandGroupItem.h"
#include "game/rules/SummonType.h"
#include "game/view/BaseView.h"
#include "game/base/ParamKeys.h"

class CommonItemShow;
class UIZhaoMuYingXiong;

class NormalSummonView : public BaseView<UINormalSummon, NormalSummonView> {
public:
    struct Args {
        ViewArgs::Required<SummonType> summonType;
        static constexpr auto Fields() {
            return std::tuple{ViewArgs::Field(&Args::summonType, "summonType", ParamKey::summonType)};
        }
    };

    static constexpr int kTenCards = 10;

    const char* ClassName() const override { return "NormalSummonView"; }
    std::vector<std::string> DataInterests() override { return {"User"}; }
    void Update() override;
    // While the cards are dealt and turned the back key does nothing, as the hidden close
    // button does: the player stays until the last card has turned.
    bool Back() override;
    void TimeProgress() override;

    void ClickOneBtn();
    void ClickTenBtn();
    void ClickOddsBtn();
    void ClickHistoryBtn();
    void playSummonAnimation(const std::vector<GetThingItem>& list);
    void ShowBtnGroup(bool show);

    SummonType curSummonType = SummonType::NorMal;
    RandGroupItem groupItem;
    CommonItemShow* _diamondItem = nullptr;
    CommonItemShow* _goldItem = nullptr;
    std::array<UIZhaoMuYingXiong*, kTenCards> _tenHeroItem{};
    int _summonTenIndex = 0;

protected:
    UINormalSummon* InitUI() override;
    void BeforeData() override;
    void SetData() override;

private:
    // The draw of either button, after the player has agreed to its price (SpendConfirm).
    void AskAndDraw(int times);
    // The draw of either button; false, with the refusal shown, when nothing changed.
    bool Draw(int times, std::vector<GetThingItem>& results);
    std::int32_t Cost(int times) const;
    // Both buttons and their prices as the draws' query answers them now.
    void ShowCues();
    // The free single draw as last styled: the cues follow it when its timer runs out.
    bool _shownFree = false;
};
