#pragma once
// The head-icon window: every hero kind, owned ones selectable; confirming makes the selected
// hero's portrait the profile's head icon.
#include <string>
#include <vector>

#include "engine/ui/EventContext.h"
#include "game/config/Hero.h"
#include "game/UI/main/UIChangeHeadIcon.h"
#include "game/view/BaseView.h"

namespace engine::ui {
class GObject;
}

class ChangeHeadIconView : public BaseView<UIChangeHeadIcon> {
public:
    const char* ClassName() const override { return "ChangeHeadIconView"; }

protected:
    UIChangeHeadIcon* InitUI() override;
    void BeforeData() override;
    void SetData() override;

private:
    void HeadListItemRender(int index, engine::ui::GObject& item);
    void ClickHeadItem(engine::ui::EventContext& ctx);
    void ClickConfirmBtn();

    std::string _headId;
    std::vector<config::Hero> _heroCfgList;
};
