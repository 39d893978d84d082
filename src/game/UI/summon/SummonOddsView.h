#pragma once
// The published odds of a summon kind: every hero's chance of a single pick (weight / total
// weight), grouped by quality with each quality's total, from the very group the draw screen
// draws from. Opened with "summonType" and, from the draw screen, "groupItem".
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "game/UI/summon/UISummonOdds.h"
#include "game/rules/RandGroupItem.h"
#include "game/rules/SummonType.h"
#include "game/view/BaseView.h"
#include "game/base/ParamKeys.h"

class NormalSummonView;

class SummonOddsView : public BaseView<UISummonOdds, SummonOddsView> {
public:
    struct Args {
        ViewArgs::Required<SummonType> summonType;
        // The group the draw screen draws from; without it the kind's group is built afresh.
        std::shared_ptr<RandGroupItem> groupItem = nullptr;
        static constexpr auto Fields() {
            return std::tuple{ViewArgs::Field(&Args::summonType, "summonType", ParamKey::summonType),
                               ViewArgs::Field(&Args::groupItem, "groupItem", "groupItem")};
        }
    };

    const char* ClassName() const override { return "SummonOddsView"; }

    // A chance as shown: percent with two decimals ("10.68%").
    static std::string Percent(double chance);

    // One line of the list: a quality's heading or one of its heroes.
    struct Row {
        bool isQuality = false;
        std::string quality;
        std::string heroId;
        double chance = 0;
    };
    std::vector<Row> _rows;
    SummonType curSummonType = SummonType::NorMal;
    RandGroupItem groupItem;

protected:
    UISummonOdds* InitUI() override;
    void BeforeData() override;
    void SetData() override;

private:
    void OddsItemRender(int index, engine::ui::GObject& item);
};
