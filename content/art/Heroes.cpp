/*
 * Builds the hero list from the JSON tables under the resource folder, then paints and writes one
 * armature for each hero. ReadHeroes makes the list that MakeHeroes takes. Both lean on the
 * built-in roster: the first for its ids when no table can be read, the second for finding each
 * hero's look.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Art.h"
#include "Figure.h"

namespace art {
namespace {
nlohmann::ordered_json ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) return {};
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions switched off, malformed text comes back as a discarded value, turned here
    // into the same null that a missing file gives.
    auto j = nlohmann::ordered_json::parse(ss.str(), nullptr, false);
    return j.is_discarded() ? nlohmann::ordered_json{} : j;
}
}  // namespace

std::vector<HeroInfo> ReadHeroes(const std::string& res) {
    auto heroes = ReadJson(res + "/Configs/Hero.json");
    auto heights = ReadJson(res + "/Heros/hero_height.json");
    auto remote = ReadJson(res + "/Heros/hero_remote.json");
    std::vector<HeroInfo> out;
    if (!heroes.is_object()) {
        std::fprintf(stderr, "content_art: no hero table at %s/Configs/Hero.json; using the roster\n", res.c_str());
        for (const auto& l : RosterLooks()) out.push_back({l.id, 1.8f, false});
        return out;
    }
    for (auto& [id, row] : heroes.items()) {
        HeroInfo h{id, 1.8f, false};
        // A height of the wrong type counts as missing, so 1.8 stays.
        if (heights.is_object() && heights.contains(id) && heights[id].is_number()) h.height = heights[id].get<float>();
        if (remote.is_object() && remote.contains(id) && remote[id].is_boolean()) h.ranged = remote[id].get<bool>();
        out.push_back(h);
    }
    return out;
}

bool MakeHeroes(const std::string& res, const std::vector<HeroInfo>& heroes) {
    auto roster = RosterLooks();
    std::filesystem::create_directories(res + "/Armatures");
    bool ok = true;
    for (const auto& h : heroes) {
        Look look = LookFor(h.id, roster);
        // Painted at twice the scene's resolution: the hero panel shows the figures twice as big.
        Rig rig = BuildFigure(look, h.height * 100, h.ranged, 2);
        // A failed write is remembered while the loop goes on to the next hero.
        if (!rig.Write(res + "/Armatures", h.id, 2)) {
            std::fprintf(stderr, "content_art: cannot write the armature of %s\n", h.id.c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace art
