// The roster's looks: every hero a silhouette (build, head, weapon) and a palette of its own.
#include <cstdint>

#include "Figure.h"

namespace art {
namespace {

// Element glows.
const uint32_t kFire = 0xFF8A3D, kEarth = 0xA6E05A, kWind = 0x7DF0D0, kWater = 0x6CC6FF, kLight = 0xFFE58A;

Palette Pal(uint32_t skin, uint32_t hair, uint32_t main, uint32_t second, uint32_t trim, uint32_t metal,
            uint32_t leather, uint32_t boots, uint32_t glow) {
    return {Hex(skin), Hex(hair), Hex(main), Hex(second), Hex(trim), Hex(metal), Hex(leather), Hex(boots), Hex(glow)};
}

Look L(const char* id, Build b, Head h, Weapon w, Offhand o, Outfit f, Palette p, bool cape = false,
       bool pauldrons = false, float legs = 1, float heads = 1) {
    Look l;
    l.id = id;
    l.build = b;
    l.head = h;
    l.weapon = w;
    l.offhand = o;
    l.outfit = f;
    l.pal = p;
    l.cape = cape;
    l.pauldrons = pauldrons;
    l.legs = legs;
    l.heads = heads;
    return l;
}

}  // namespace

std::vector<Look> RosterLooks() {
    using B = Build;
    using H = Head;
    using W = Weapon;
    using O = Offhand;
    using F = Outfit;
    return {
        // Tilly: a young fire-haired swordswoman with a buckler.
        L("3101", B::Normal, H::Spiky, W::Sword, O::Buckler, F::Tunic,
          Pal(0xF6D2B4, 0xE0672E, 0xC8412F, 0x6B4A3A, 0xF2C14E, 0xB8C2CC, 0x7A4E2E, 0x5A3A28, kFire), false, false, 0.95f, 1.05f),
        // Bram: a bearded shield-wall in an iron cap.
        L("3102", B::Heavy, H::KettleBeard, W::Mace, O::TowerShield, F::Armour,
          Pal(0xE8B48E, 0x8A5A2E, 0x6E7F3A, 0x4E5A2E, 0xD9A441, 0x9AA3A8, 0x6A4428, 0x4A3222, kEarth), false, true, 0.9f),
        // Wren: a small hooded archer.
        L("3103", B::Slim, H::Hood, W::Arrow, O::Bow, F::Leathers,
          Pal(0xF6D2B4, 0xC98F4A, 0x5E9E4A, 0x7A5A3A, 0xE8D8A0, 0xB8C2CC, 0x8A5A34, 0x5A3A28, kWind), false, false, 0.85f, 1.1f),
        // Moss: a white-bearded hedge wizard with a living orb.
        L("3104", B::Slim, H::GnomeHat, W::Staff, O::None, F::Robe,
          Pal(0xF0C8A8, 0xF2EDE4, 0x5E8A4A, 0x8A5A34, 0xE0C060, 0xB8C2CC, 0x6A4428, 0x4A3222, kEarth), false, false, 0.8f, 1.1f),
        // Juniper: a masked knife-dancer with an orange bandana.
        L("3105", B::Slim, H::Bandana, W::Dagger, O::Dagger, F::Leathers,
          Pal(0xC98A62, 0x3A2A2A, 0x2F7F7A, 0xE07A3A, 0x2F5F5A, 0xB8C2CC, 0x5A3A2E, 0x3A2A24, kWind)),
        // Olwen: a red-haired fire student with wand and book.
        L("3106", B::Slim, H::Ponytail, W::Wand, O::Book, F::Robe,
          Pal(0xFCE0CC, 0xD2402A, 0xE07B2F, 0x7A2E2A, 0xF6D36A, 0xB8C2CC, 0x6A3A2A, 0x4A2A22, kFire)),
        // Aria: the crimson knight with the ember longsword.
        L("3201", B::Normal, H::BraidCirclet, W::Longsword, O::KiteShield, F::Armour,
          Pal(0xF6D2B4, 0xA0462A, 0xB8322E, 0xC8403A, 0xF2C14E, 0xE6E0D4, 0x6A3A2A, 0x5A2E24, kFire), true),
        // Corvin: a sunlit longbowman with a plumed cap.
        L("3202", B::Normal, H::FeatherCap, W::Arrow, O::Longbow, F::Leathers,
          Pal(0xE8B48E, 0xF2D27A, 0xF4EEDC, 0x3F5A8A, 0xE2B548, 0xB8C2CC, 0x9A6A3A, 0x6A4A2A, kLight)),
        // Maribel: a tide witch under a starry hat.
        L("3203", B::Slim, H::StarHat, W::Staff, O::None, F::Robe,
          Pal(0xFCE0CC, 0x5A8FD8, 0x3A5FB8, 0x2A3F7A, 0xF2D27A, 0xB8C2CC, 0x5A3A2E, 0x3A2A3A, kWater)),
        // Fennick: a fox-eared scamp with two knives.
        L("3204", B::Slim, H::FoxEars, W::Dagger, O::Dagger, F::Leathers,
          Pal(0xF6D2B4, 0xE08A3A, 0x4FA58A, 0x6A4A3A, 0xF6E6C8, 0xB8C2CC, 0x8A5A34, 0x5A3A28, kWind), false, false, 0.85f, 1.1f),
        // Greta: a horned shieldmaiden with a war hammer.
        L("3205", B::Heavy, H::HornedHelm, W::Hammer, O::RoundShield, F::Armour,
          Pal(0xF6D2B4, 0xF0C860, 0x7A5A3A, 0x5A4A2E, 0xC8A040, 0xA8B0B4, 0x6A4428, 0x4A3222, kEarth)),
        // Rowan: a cloaked ranger of the green roads.
        L("3206", B::Normal, H::Tousled, W::Arrow, O::Bow, F::Leathers,
          Pal(0xC98A62, 0x6A4A2E, 0x3F6A4A, 0x8A4A32, 0xE8D8A0, 0xB8C2CC, 0x7A5230, 0x4A3222, kWind), true),
        // Selene: the silver-haired moon mage.
        L("3301", B::Slim, H::Crescent, W::Staff, O::None, F::Robe,
          Pal(0xFCE0CC, 0xE6E8F2, 0x5A4AA8, 0x3A2F7A, 0xE6E8F2, 0xB8C2CC, 0x3A2F5A, 0x2A2240, 0x9FD8FF), true),
        // Thorne: a visored axeman behind a spiked shield.
        L("3302", B::Heavy, H::VisorHelm, W::Axe, O::SpikedShield, F::Armour,
          Pal(0xE8B48E, 0x3A2A2A, 0x4A3A5A, 0x8A2E2E, 0xC8A040, 0x7A8690, 0x4A3430, 0x2E2428, kEarth), false, true, 1.05f),
        // Isolde: a night-hooded blade with glowing eyes.
        L("3303", B::Slim, H::NightHood, W::Dagger, O::Dagger, F::Leathers,
          Pal(0xF6D2B4, 0x1E2540, 0x3A4A7E, 0x26305A, 0x8AD8F0, 0xB8C2CC, 0x4A3E52, 0x2E2A40, kWater), true, false, 1.05f),
        // Caspian: a long-haired elven archer with a recurve bow.
        L("3304", B::Slim, H::ElfLong, W::Arrow, O::Recurve, F::Leathers,
          Pal(0xE8C8A8, 0x2E4A5A, 0x2F8F8A, 0x1F5A5A, 0xE2C46A, 0xB8C2CC, 0x6A4A2E, 0x3A2A24, kWind), true, false, 1.1f),
        // Marigold: a flower-crowned priestess of the sun.
        L("3305", B::Normal, H::BunFlowers, W::Staff, O::None, F::Robe,
          Pal(0xF6D2B4, 0xF2C24A, 0xF0B83A, 0xE86A7A, 0xFFF2C8, 0xB8C2CC, 0x8A5A34, 0x6A4A2A, kLight)),
        // Ignis: the towering fire sorcerer, hair ablaze.
        L("3401", B::Normal, H::FlameHair, W::Staff, O::None, F::Robe,
          Pal(0xB8704E, 0xFF7A2A, 0x7A1E1E, 0x3A1E1E, 0xF2B03A, 0xB8C2CC, 0x4A2222, 0x2A1A1A, kFire), true, false, 1.25f),
        // Aurelia: the golden winged lancer.
        L("3402", B::Normal, H::WingedHelm, W::Spear, O::None, F::Armour,
          Pal(0xF6D2B4, 0xF6E08A, 0xF4EEDC, 0xFBF6EA, 0xE2B548, 0xF2D27A, 0x9A6A3A, 0x8A5A2A, kLight), true, true, 1.1f),
        // Oakhart: an old oak walking, antlers of branches and a club of root.
        L("3403", B::Heavy, H::AntlerCrown, W::Club, O::RoundShield, F::Bark,
          Pal(0x8A6040, 0x5C9A3A, 0x6A4A2E, 0x4E331E, 0x8BD35A, 0x8A8A7A, 0x5A3A22, 0x4E331E, kEarth), false, false, 1.15f, 1.05f),
    };
}

Look LookFor(const std::string& id, const std::vector<Look>& roster) {
    for (const auto& l : roster)
        if (l.id == id) return l;
    // A hero the roster does not know yet: a look drawn from its id, so it is stable.
    uint64_t seed = 1469598103934665603ull;
    for (char c : id) seed = (seed ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    Rng r(seed);
    Look l = roster[static_cast<size_t>(r.Int(0, static_cast<int>(roster.size())))];
    l.id = id;
    l.pal.main = Hex(static_cast<uint32_t>(r.Next() & 0xFFFFFF));
    l.pal.second = Darker(l.pal.main, 0.4f);
    l.head = static_cast<Head>(r.Int(0, 20));
    return l;
}

}  // namespace art
