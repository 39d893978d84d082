#pragma once
// The items of the hero tab's two lists: a hero slot ("英雄列表项", one per hero kind, filled
// from the front with the owned heroes in stored order) and a stack of hero pieces ("碎片列表项").
#include <string>

class UIYingXiongLieBiaoXiang;
class UISuiPianLieBiaoXiang;
namespace data {
class UserThingItem;
}

class HeroListItem {
public:
    // Slot `index`: the owned hero at that position of the hero list, else an empty slot.
    static void InitWithIndex(UIYingXiongLieBiaoXiang& item, int index);
    static bool IsBlank(const UIYingXiongLieBiaoXiang& item);
    // An occupied slot opens the hero panel for the hero at `index`; an empty one does nothing.
    static void ClickEvent(const UIYingXiongLieBiaoXiang& item, int index);

    // A stack of pieces; none leaves the item as it was.
    static void InitWithIndex(UISuiPianLieBiaoXiang& item, const data::UserThingItem* thingItem);
    // Opens the item detail window for the stack.
    static void ClickEvent(const data::UserThingItem& thingItem);
};
