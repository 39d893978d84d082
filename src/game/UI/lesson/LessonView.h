#pragma once
// The dungeon tab of the main frame: the four daily dungeons, each with the challenges left
// today, each leading to its detail screen. It also gives every dungeon its two challenges back
// on a new calendar day.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/view/BaseView.h"
#include "game/UI/lesson/UILesson.h"
#include "game/rules/BattleType.h"

namespace data {
class User;
}

class LessonView : public BaseView<UILesson> {
public:
    const char* ClassName() const override { return "LessonView"; }
    std::vector<std::string> DataInterests() override { return {"User"}; }
    void TimeProgress() override;

protected:
    UILesson* InitUI() override;
    void BeforeData() override;
    void SetData() override;

private:
    void OpenDetail(BattleType type);
    // The challenges shown: a refill made by another screen in memory shows here at the next tick.
    std::array<std::int32_t, 4> Counts();
    std::array<std::int32_t, 4> shown_{-1, -1, -1, -1};
};
