#pragma once
// The backpack: every item stack the player holds, with its count; a stack opens its detail.
#include "engine/ui/EventContext.h"
#include "game/view/BaseView.h"
#include "game/UI/main/UIBackPack.h"

namespace engine::ui {
class GObject;
}

class BackPackView : public BaseView<UIBackPack> {
public:
    const char* ClassName() const override { return "BackPackView"; }

protected:
    UIBackPack* InitUI() override;
    void BeforeData() override;
    void SetData() override;

private:
    void PackListItemRender(int index, engine::ui::GObject& item);
    void _clickPackItem(engine::ui::EventContext& ctx);
};
