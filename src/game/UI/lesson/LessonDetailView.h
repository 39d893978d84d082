#pragma once
// A dungeon's detail screen: a strip of three consecutive levels around the one shown, the
// rewards of the player's own level, the challenges left with a button to buy one more, and the
// way to the line-up. The player may fight any level from 1 up to their own.
#include <tuple>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/EventContext.h"
#include "game/view/BaseView.h"
#include "game/base/ParamKeys.h"
#include "game/UI/lesson/UILessonDetail.h"
#include "game/rules/BattleType.h"

class LessonDetailView : public BaseView<UILessonDetail, LessonDetailView> {
public:
    struct Args {
        ViewArgs::Required<BattleType> battleType;  // the dungeon kind; another kind shows the resource dungeon
        static constexpr auto Fields() {
            return std::tuple{ViewArgs::Field(&Args::battleType, "battleType", ParamKey::battle_type)};
        }
    };

    const char* ClassName() const override { return "LessonDetailView"; }
    std::vector<std::string> DataInterests() override { return {"User"}; }
    void TimeProgress() override;

    void AfterLevel();
    void NextLevel();
    void AddSurplusNum();
    void ToBattleView();

    BattleType battleType = BattleType::ResourceLesson;
    std::int32_t userLessonLevel = 1;
    std::int32_t currentShowLevel = 1;
    std::string battleId;
    std::string rewardPreThingIds;

protected:
    UILessonDetail* InitUI() override;
    void BeforeData() override;
    void SetData() override;

private:
    void SetLessonLevelData(std::int32_t level);
    void ShowSurplusNum();
    // The highest level the strip may show: the player's own, at most the table's last.
    std::int32_t HighestShownLevel() const;
    std::int32_t SurplusNum();
    void ClickRewardItem(engine::ui::EventContext& ctx);

    std::vector<std::string> rewardIds_;
    std::int32_t shownSurplus_ = -1;
};
