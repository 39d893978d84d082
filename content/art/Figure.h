#pragma once
// The heroes' figures: a look (build, head, outfit, weapon, palette) becomes painted parts on a
// shared humanoid skeleton with the animations the battle and idle scenes play.
#include <string>
#include <vector>

#include "Canvas.h"
#include "Rig.h"

namespace art {

enum class Build { Slim, Normal, Heavy };
enum class Head {
    Spiky, KettleBeard, Hood, GnomeHat, Bandana, Ponytail, BraidCirclet, FeatherCap, StarHat,
    FoxEars, HornedHelm, Tousled, Crescent, VisorHelm, NightHood, ElfLong, BunFlowers, FlameHair,
    WingedHelm, AntlerCrown
};
enum class Weapon { Sword, Longsword, Mace, Hammer, Axe, Club, Spear, Arrow, Staff, Wand, Dagger };
enum class Offhand { None, Buckler, TowerShield, RoundShield, KiteShield, SpikedShield, Book, Dagger, Bow, Longbow, Recurve };
enum class Outfit { Tunic, Robe, Armour, Leathers, Bark };

struct Palette {
    Col skin, hair, main, second, trim, metal, leather, boots, glow;
};

struct Look {
    std::string id;
    Build build = Build::Normal;
    Head head = Head::Spiky;
    Weapon weapon = Weapon::Sword;
    Offhand offhand = Offhand::None;
    Outfit outfit = Outfit::Tunic;
    Palette pal;
    bool cape = false;
    bool pauldrons = false;
    float legs = 1;   // leg length factor (tall figures)
    float heads = 1;  // head size factor
};

// The hand-made looks of the roster, by hero id; an id without one gets a look made from it.
std::vector<Look> RosterLooks();
Look LookFor(const std::string& id, const std::vector<Look>& roster);

// A figure `heightPx` skeleton pixels tall (head or hat top), facing right, feet at the origin.
// `ranged` names its blows as shots rather than strikes. The parts are painted `atlasScale`
// pixels per skeleton pixel (write the rig with the same scale).
Rig BuildFigure(const Look& look, float heightPx, bool ranged, float atlasScale = 1);

// Head-and-shoulders portrait of the look, for the hero icons (`w` x `h` pixels).
Image Portrait(const Look& look, int w, int h, bool halfBody);

}  // namespace art
