#include "game/UI/summon/UIZhaoMuYingXiong.h"

#include <algorithm>
#include <memory>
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
    rareFlash = GetTransition("rareFlash");
}

int UIZhaoMuYingXiong::RarityStars(std::string_view quality) {
    if (quality == GameUtils::QUALITY_ORANGE) return 5;
    if (quality == GameUtils::QUALITY_PURPLE) return 4;
    if (quality == GameUtils::QUALITY_BLUE) return 3;
    // Green and any unlisted quality end here.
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
    if (rareFlash && rareFlash->Playing()) rareFlash->Stop(false, false);
    if (auto* flash = GetChild("rareFlash")) flash->SetVisible(false);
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

bool UIZhaoMuYingXiong::IsRare() const {
    return RarityStars(heroItem ? heroItem->_heroConfig.quality : "") >= 4;
}

void UIZhaoMuYingXiong::PlayAnimation(std::function<void()> action) {
    const bool rare = IsRare();
    SoundCue::Play(rare ? SoundCue::cardRare : SoundCue::card);
    // The card counts as turned once its turn and, for a rare one, its flash are both over, so
    // the next card and the summary wait for the flash.
    auto pending = std::make_shared<int>(rare && rareFlash ? 2 : 1);
    auto done = [this, pending, action = std::move(action)] {
        if (--*pending > 0) return;
        isPlaying = true;
        // A new hero's light keeps turning while the card is shown.
        if (auto* spin = GetTransition("glowSpin"); spin && kind && kind->SelectedPage() == "hero") spin->Play(0, 0);
        if (action) action();
    };
    if (rare && rareFlash) {
        if (auto* flash = GetChild("rareFlash")) {
            const bool orange = heroItem && heroItem->_heroConfig.quality == GameUtils::QUALITY_ORANGE;
            flash->SetColor(orange ? engine::Color::Hex(0xFFD27A) : engine::Color::Hex(0xE6BFFF));
        }
        // Drawn over the neighbouring cards, which would hide most of the flash.
        if (engine::ui::GComponent* parent = Parent()) {
            int top = parent->GetChildIndex(*this);
            for (int i = 0; i < parent->NumChildren(); ++i)
                if (dynamic_cast<UIZhaoMuYingXiong*>(parent->GetChildAt(i))) top = std::max(top, i);
            parent->SetChildIndex(*this, top);
        }
        rareFlash->SetToStart();
        rareFlash->Play(done);
    }
    if (!rollingCard) {
        done();
        return;
    }
    rollingCard->Play(std::move(done));
}
