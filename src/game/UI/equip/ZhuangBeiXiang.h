#pragma once
// A candidate of the change window's list (component "装备项"): the piece's icon, level and
// stars, marked when it is the selected one. The generated component class only binds the
// children, so the item's state is kept in its user data.
#include <cstdint>
#include <memory>
#include <string>

class UIZhuangBeiXiang;
namespace data {
class EquipItem;
}

class ZhuangBeiXiang {
public:
    std::shared_ptr<data::EquipItem> _equipItem;
    int equipIndex = -1;

    static void InitWithIndex(UIZhuangBeiXiang& item, const std::shared_ptr<data::EquipItem>& equipItem, int index,
                              int _selectIndex);
    // The state of an item; an item never filled has no piece and index -1.
    static ZhuangBeiXiang Of(const UIZhuangBeiXiang& item);

    // What the item shows, so a refresh redraws only what changed.
    std::string shownKind;
    std::int32_t shownLevel = 0, shownStar = 0;
    bool shownSelected = false;
};
