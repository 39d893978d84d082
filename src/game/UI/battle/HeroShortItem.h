#pragma once
// The short hero item (component "英雄列表项短"): a hero's icon with its level, marked when the
// hero stands in the line-up. The line-up screen's list and its slots both show heroes so.
#include <cstdint>
#include <string>

class UIYingXiongLieBiaoXiangDuan;

class HeroShortItem {
public:
    // Icon of the hero (or enemy) id as a thing of type "hero", and {level}.
    static void Show(UIYingXiongLieBiaoXiangDuan& item, const std::string& heroId, std::int32_t level);
    // The player's hero at `index` of the hero list; an index beyond the list does nothing.
    static void InitWithIndex(UIYingXiongLieBiaoXiangDuan& item, int index);
    static void IsBattleHero(UIYingXiongLieBiaoXiangDuan& item, bool isLineUp);
    static bool IsLineUp(const UIYingXiongLieBiaoXiangDuan& item);
};
