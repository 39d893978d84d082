#include "game/UI/summon/UIZhaoMuYingXiong.h"

#include <string>

#include "game/UI/hashicons/IconHeroQuality.h"
#include "game/base/SoundCue.h"
#include "game/rules/GameUtils.h"

namespace {
constexpr const char* kFaceMarks[] = {"glow", "halo", "shine", "rarity", "newTag", "newLab", "ownedBg", "ownedLab"};
}  // namespace

void UIZhaoMuYingXiong::OnConstructed() {
    engine::ui::GComponent::OnConstructed();
    kind = GetController("kind");
    heroItem = GetChild<IconHero>("heroItem");
    backIcon = GetChild<engine::ui::GImage>("backIcon");
    rollingCard = GetTransition("rollingCard");
}

int UIZhaoMuYingXiong::RarityStars(std::string_view quality) {
    if (quality == GameUtils::QUALITY_ORANGE) return 5;
    if (quality == GameUtils::QUALITY_PURPLE) return 4;
    if (quality == GameUtils::QUALITY_BLUE) return 3;
    return 2;
}

void UIZhaoMuYingXiong::HideFaceMarks() {
    for (const char* name : kFaceMarks)
        if (auto* mark = GetChild(name)) mark->SetVisible(false);
}

void UIZhaoMuYingXiong::InitHeroInfo(const GetThingItem* data) {
    isPlaying = false;
    // A card dealt again mid-turn starts face down.
    if (rollingCard && rollingCard->Playing()) rollingCard->Stop(false, false);
    if (auto* spin = GetTransition("glowSpin")) spin->Stop(false, false);
    HideFaceMarks();
    if (backIcon) {
        backIcon->SetVisible(true);
        backIcon->SetScale(1, 1);
    }
    if (heroItem) heroItem->SetScale(0, 1);
    // The turn-over fades the light in; its size says whether there is room for it.
    if (auto* glow = GetChild("glow")) glow->SetScale(showBurst ? 1.0f : 0.0f, showBurst ? 1.0f : 0.0f);
    if (!data) return;
    const bool isPiece = data->thingType == GameUtils::THINGS_TYPE_HEROPIECE;
    if (heroItem) heroItem->InitWithName(data->thingId, isPiece ? 0 : 1, isPiece, data->thingNum);
    if (kind) kind->SetSelectedPage(isPiece ? "piece" : "hero");
    // Rarity is the quality's own tag, never stars: stars are a hero's awakening.
    if (auto* rarity = GetChild<IconHeroQuality>("rarity")) rarity->InitWithHeroQuality(data->thingId);
}

void UIZhaoMuYingXiong::PlayAnimation(std::function<void()> action) {
    SoundCue::Play(RarityStars(heroItem ? heroItem->_heroConfig.quality : "") >= 4 ? SoundCue::cardRare : SoundCue::card);
    auto done = [this, action = std::move(action)] {
        isPlaying = true;
        // A new hero's light keeps turning while the card is shown.
        if (auto* spin = GetTransition("glowSpin"); spin && kind && kind->SelectedPage() == "hero") spin->Play(0, 0);
        if (action) action();
    };
    if (!rollingCard) {
        done();
        return;
    }
    rollingCard->Play(std::move(done));
}
