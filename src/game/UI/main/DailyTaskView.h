#pragma once
// The day's tasks: each with its count toward its target, its rewards and a claim button, and
// the activity chests along a bar of the points the day's claims earned. Claims and chests go
// through DailyTasks; the window only shows their outcome.
#include <string>
#include <vector>

#include "game/UI/main/UIDailyTask.h"
#include "game/view/BaseView.h"

namespace engine::ui {
class GObject;
}
class UIHuoYueBaoXiang;

class DailyTaskView : public BaseView<UIDailyTask> {
public:
    const char* ClassName() const override { return "DailyTaskView"; }
    std::vector<std::string> DataInterests() override { return {"DailyTask"}; }

    std::vector<std::string> _taskIds;  // window order

protected:
    UIDailyTask* InitUI() override;
    void BeforeData() override;
    void SetData() override;

private:
    void TaskRender(int index, engine::ui::GObject& item);
    void ShowChests();
    void ClickTask(const std::string& taskId);
    void ClickChest(std::size_t index);
    std::vector<UIHuoYueBaoXiang*> Chests();
};
