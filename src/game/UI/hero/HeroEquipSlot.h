#pragma once
// One equipment slot of the hero panel ("英雄装备框"): the worn piece with its level and stars,
// or the empty slot.
namespace data {
class EquipItem;
}
class UIYingXiongZhuangBeiKuang;

class HeroEquipSlot {
public:
    static void InitWithEquipData(UIYingXiongZhuangBeiKuang& slot, const data::EquipItem* equipData);
};
