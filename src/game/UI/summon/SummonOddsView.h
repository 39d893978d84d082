#pragma once
// The published odds of a summon kind: every hero's chance of a single pick (weight / total
// weight), grouped by quality with each quality's total, from the very group the draw screen
// draws from. Opened with "summonType" and, from the draw screen, "groupItem".
#include <string>
#include <vector>

#include "game/UI/summon/UISummonOdds.h"
#include "game/rules/RandGroupItem.h"
#include "game/rules/SummonType.h"
#include "game/view/BaseView.h"

class NormalSummonView;

class SummonOddsView : public BaseView<UISummonOdds> {
public:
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
