#pragma once
// A result card "招募英雄" of the package "summon": dealt face down, then turned over to show
// the hero's portrait in its quality frame with its quality's tag (stars are kept for
// awakening). A hero new to the roster gets a gold halo, rays of light and a "new" ribbon; pieces of a hero already owned get none of
// them and say so. A purple or orange card turns over a flash of its colour, with the brighter
// card sound, and counts as turned only once the flash is over.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/ui/Controller.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GImage.h"
#include "engine/ui/GList.h"
#include "engine/ui/Transition.h"
#include "engine/ui/UIPackage.h"
#include "game/UI/hashicons/IconHero.h"
#include "game/rules/GetThingItem.h"

class UIZhaoMuYingXiong : public engine::ui::GComponent {
public:
    static constexpr const char* kPackage = "summon";
    static constexpr const char* kComponent = "招募英雄";
    static std::unique_ptr<UIZhaoMuYingXiong> CreateInstance() {
        return engine::ui::UIPackage::CreateObjectAs<UIZhaoMuYingXiong>(kPackage, kComponent);
    }

    // Face down again with `data` behind it; nothing behind it when data is null.
    void InitHeroInfo(const GetThingItem* data);
    // Turns the card over, then runs the action if there is one.
    void PlayAnimation(std::function<void()> action = {});

    // The quality's rank, one more than its place in green, blue, purple, orange (2 ... 5).
    static int RarityStars(std::string_view quality);
    // Purple or orange: the two top qualities.
    bool IsRare() const;

    // False once filled, true once turned over.
    bool isPlaying = false;
    // A new hero's rays behind the card; off where cards stand close enough for them to cross
    // the neighbours (the gold halo stays).
    bool showBurst = true;

    engine::ui::Controller* kind = nullptr;
    IconHero* heroItem = nullptr;
    engine::ui::GImage* backIcon = nullptr;
    engine::ui::Transition* rollingCard = nullptr;
    engine::ui::Transition* rareFlash = nullptr;

protected:
    void OnConstructed() override;

private:
    // The parts of the face that the turn-over brings in, hidden while the card is face down.
    void HideFaceMarks();
};
