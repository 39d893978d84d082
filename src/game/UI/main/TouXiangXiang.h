#pragma once
// What a head item does: the generated component class only binds the children.
#include <string>

class UITouXiangXiang;
namespace config {
class Hero;
}

class TouXiangXiang {
public:
    // Shows the hero kind; "select" for the chosen head, "unSelect" for another owned kind,
    // "lock" for a kind the player does not own.
    static void InitHead(UITouXiangXiang& item, const config::Hero& cfg, const std::string& headId);
    // The hero id an item shows (its heroCfg's id); empty for an item never filled.
    static std::string HeroIdOf(const UITouXiangXiang& item);
};
