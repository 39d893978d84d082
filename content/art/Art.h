#pragma once
// The generators behind content_art, one per kind of content. Each writes into the resource
// folder `res` and returns false (after saying why on stderr) when it cannot.
#include <string>
#include <vector>

namespace art {

struct HeroInfo {
    std::string id;
    float height = 1.8f;  // scene units
    bool ranged = false;
};
// The heroes of the content (Configs/Hero.json) with their heights and ranged flags
// (Heros/hero_height.json, Heros/hero_remote.json).
std::vector<HeroInfo> ReadHeroes(const std::string& res);

bool MakeHeroes(const std::string& res, const std::vector<HeroInfo>& heroes);
bool MakeEffects(const std::string& res);
bool MakeIcons(const std::string& res, const std::vector<HeroInfo>& heroes);
bool MakeBackdrops(const std::string& res);
bool MakeMusic(const std::string& res);
// The sound effects, one WAV each (Music/sfx_*.wav).
bool MakeSounds(const std::string& res);
// The program's icon at 64, 128 and 256 pixels (AppIcon/emberline_N.png).
bool MakeAppIcon(const std::string& res);

}  // namespace art
