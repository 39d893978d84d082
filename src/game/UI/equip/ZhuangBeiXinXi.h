#pragma once
// The equipment info card (component "装备信息"): a piece's icon, name in its quality's colour,
// level, stars, attack and hit points.
#include <cstdint>

class UIZhuangBeiXinXi;

class ZhuangBeiXinXi {
public:
    // Shows the player's piece with record id `id`; a missing piece leaves the card as it is.
    static void InitWithId(UIZhuangBeiXinXi& card, std::int32_t id);
};
