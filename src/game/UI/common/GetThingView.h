/*
 * Declares a view that needs a single argument, the reward lines, and draws one list row for each.
 * The base calls InitUI, BeforeData and SetData; the rows are then filled through the private
 * renderer.
 */
#pragma once
// The list of items just received; the callers have granted them already.
#include <tuple>
#include <vector>

#include "engine/ui/GObject.h"
#include "game/view/BaseView.h"
#include "game/base/ParamKeys.h"
#include "game/UI/common/UIHuoDeDaoJu.h"
#include "game/rules/GetThingItem.h"

class GetThingView : public BaseView<UIHuoDeDaoJu, GetThingView> {
public:
    struct Args {
        ViewArgs::Required<std::vector<GetThingItem>> thingItemList;
        static constexpr auto Fields() {
            return std::tuple{ViewArgs::Field(&Args::thingItemList, "thingItemList", ParamKey::thingItemList)};
        }
    };

    const char* ClassName() const override { return "GetThingView"; }

protected:
    UIHuoDeDaoJu* InitUI() override;
    void BeforeData() override;
    void SetData() override;

private:
    // Called by the list for each row, with the index of its line in _thingItemList.
    void ThingListItemRender(int index, engine::ui::GObject& item);

    // The view's own copy of the argument, which must be filled before the list is given its item
    // count.
    std::vector<GetThingItem> _thingItemList;
};
