#pragma once
// The achievements window: the milestones that can be claimed, the next one of each kind with
// its progress, and those claimed; its second tab lists the account's lifetime totals.
#include <string>
#include <vector>

#include "game/UI/main/UIAchievements.h"
#include "game/rules/Achievements.h"
#include "game/view/BaseView.h"

namespace engine::ui {
class GObject;
}

class AchievementsView : public BaseView<UIAchievements> {
public:
    const char* ClassName() const override { return "AchievementsView"; }
    std::vector<std::string> DataInterests() override { return {"PlayStats", "User", "Hero"}; }

    // A total the page shows as hours and minutes rather than a number.
    static bool IsTime(std::string_view name);
    // A total's name in the player's language.
    static std::string TotalName(std::string_view name);

    std::vector<Achievements::Entry> _shown;

protected:
    UIAchievements* InitUI() override;
    void BeforeData() override;
    void SetData() override;

private:
    void GoalItemRender(int index, engine::ui::GObject& item);
    void StatItemRender(int index, engine::ui::GObject& item);
    void ClickClaim(const std::string& id);
};
