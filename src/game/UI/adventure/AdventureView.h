#pragma once
// The adventure tab: the window onto the idle fight, the current stage with its drops and idle
// earnings, and the backpack, idle-reward and stage-battle buttons. The idle scene runs while
// the tab is on screen and stops when it is taken off.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/EventContext.h"
#include "game/view/BaseView.h"
#include "game/UI/adventure/UIAdventure.h"
#include "game/config/Lesson.h"

namespace engine::ui {
class GList;
}

class AdventureView : public BaseView<UIAdventure> {
public:
    const char* ClassName() const override { return "AdventureView"; }
    std::vector<std::string> DataInterests() override { return {"User", "LessonStar"}; }

    void ClickBattleBtn();
    void TimeProgress() override;

    // The collect button's state for `idleSeconds` waiting under a cap of `capHours`: "none"
    // below an hour, "ready" from an hour on, "full" once the cap is reached.
    static const char* GainState(std::int32_t idleSeconds, std::int32_t capHours);

    // The stage shown and fought: the current one, or the last when every stage is won.
    static const config::Lesson& CurrentLesson();
    // The stage whose best stars the tab shows: the last one won (the highest once every stage
    // is won); empty before the first victory.
    static std::string LastWonLesson();
    // Fills a list with the four idle earnings of a stage, each an icon with its hourly amount.
    static void FillEarnings(engine::ui::GList& list, const config::Lesson& lesson);

    config::Lesson _curLessonCfg;
    std::vector<std::string> _rewardIdList;

protected:
    UIAdventure* InitUI() override;
    void BeforeData() override;
    void SetData() override;

private:
    void ClickRewardItem(engine::ui::EventContext& ctx);
    void ShowIdleTime();
    void ShowBestStars();
};
