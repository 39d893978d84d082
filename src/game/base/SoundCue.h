#pragma once
// Asks for a sound effect on the bus (NotifyType::PlaySound, with its name under "sound"): the
// battle and the screens say what happened, the audio manager plays it. The names are the clips
// under resources/Music/ (content/art/Sounds.cpp makes them).
#include <string_view>

class SoundCue {
public:
    static constexpr std::string_view tap = "sfx_tap";
    static constexpr std::string_view hit = "sfx_hit";
    static constexpr std::string_view crit = "sfx_crit";
    static constexpr std::string_view fall = "sfx_fall";
    static constexpr std::string_view victory = "sfx_victory";
    static constexpr std::string_view defeat = "sfx_defeat";
    static constexpr std::string_view reward = "sfx_reward";
    static constexpr std::string_view levelUp = "sfx_levelup";
    static constexpr std::string_view evolve = "sfx_evolve";
    static constexpr std::string_view wake = "sfx_wake";
    static constexpr std::string_view card = "sfx_card";
    static constexpr std::string_view cardRare = "sfx_card_rare";
    static constexpr std::string_view buy = "sfx_buy";
    static constexpr std::string_view refuse = "sfx_refuse";

    static void Play(std::string_view name);
};
