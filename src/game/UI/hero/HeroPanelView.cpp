/*
 * Shows one owned hero and starts the actions that raise it. BeforeData finds the hero, binds the
 * buttons and registers for ShowWakeEffect; SetData then works out config rows, labels, button
 * states and dots anew at each refresh. A level-up is done from here through HeroActions, while
 * evolving and waking up are left to windows of their own; the wake-up window reports success
 * through the notification that ShowWakeUpOrEvolveEffect receives. Dispose and the destructor both
 * take back the registrations, because those were made with this panel's address.
 */
#include "game/UI/hero/HeroPanelView.h"

#include <memory>
#include <string>

#include "engine/anim/Armature.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/ArmatureHost.h"
#include "engine/ui/GTextField.h"
#include "engine/ui/Transition.h"
#include "game/UI/equip/ChangeEquipView.h"
#include "game/UI/equip/EquipDetailView.h"
#include "game/UI/hero/HeroEquipSlot.h"
#include "game/rules/RedDots.h"
#include "game/UI/hero/HeroEvolveView.h"
#include "game/UI/hero/HeroWakeUpView.h"
#include "game/UI/hero/HeroStars.h"
#include "game/UI/hashicons/CommonCostItem.h"
#include "game/UI/hashicons/CostCue.h"
#include "game/UI/hashicons/CommonItemShow.h"
#include "game/UI/hashicons/IconHeroQuality.h"
#include "game/base/LogManager.h"
#include "game/base/LogUtils.h"
#include "game/base/NotifyCenter.h"
#include "game/base/ParamKeys.h"
#include "game/base/Params.h"
#include "game/base/SoundCue.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/data/EquipItem.h"
#include "game/rules/EQUIP_TYPE.h"
#include "game/rules/EquipUtils.h"
#include "game/rules/GameUtils.h"
#include "game/rules/HeroActions.h"
#include "game/rules/HeroUtils.h"
#include "game/view/UIManager.h"

namespace {
constexpr float kFigureScale = 0.02f;
constexpr float kLevelUpEffectScale = 0.01f;
constexpr const char* kLevelUpEffect = "UIEffect/uiEffect_powerupRole/uiEffect_powerupRole";

void Log(const char* event) { LogManager::inst().Log("HeroPanelView", event); }

// Lets callers ask first whether a skeleton exists, so a missing one is skipped without an attempt
// to build it.
bool HasResource(const std::string& logical) {
    return engine::MainResources().Resolve(logical, engine::Resources::TextExtensions()).has_value();
}
}  // namespace

// Covers a panel destroyed without Dispose; after a Dispose the observer is already gone and the
// flag keeps it from being removed twice.
HeroPanelView::~HeroPanelView() { StopListening(); }

UIHeroPanel* HeroPanelView::InitUI() { return static_cast<UIHeroPanel*>(Own(UIHeroPanel::CreateInstance())); }

void HeroPanelView::BeforeData() {
    // An id that matches no record leaves _heroData null. The buttons then stay unbound and no
    // observer is added, and SetData and the click handlers return early.
    for (const auto& hero : data().heroes().list())
        if (hero->id == args().heroRowId) _heroData = hero;
    if (!_heroData) return;
    const std::string& heroId = _heroData->heroId;
    _heroMaxLevel = HeroUtils::GetHeroMaxLevel(heroId);

    ui->levelUpBtn->onClick.Set([this] { ClockLevelUpBtn(); });
    ui->evolveBtn->onClick.Set([this] { ClickEvolveBtn(); });
    ui->trainUpBtn->onClick.Set([this] { ClickTrainUpBtn(); });
    UIYingXiongZhuangBeiKuang* slots[] = {ui->equipItem1, ui->equipItem2, ui->equipItem3, ui->equipItem4};
    // Equipment slots count from 1 to 4 while the array starts at 0. n is captured by value, so
    // each handler keeps its own slot number.
    for (int n = 1; n <= 4; ++n)
        if (slots[n - 1]) slots[n - 1]->onClick.Set([this, n] { ClickEquip(n); });

    const config::Hero& heroCfg = config().heroHash[heroId];
    ui->heroName->SetText(heroCfg.name);
    ui->heroType->SetText(heroCfg.type);
    ui->heroQuality->InitWithHeroQuality(heroId);
    LoadFigure();

    // SetData writes through these three pointers, so they must be set before the first refresh.
    // They run against the widget numbers: gold is item3, the evolve card item1.
    goldItem = ui->item3;
    expCardItem = ui->item2;
    evolveCardItem = ui->item1;
    goldItem->InitWitnItemId(GameUtils::GOLD, false);
    expCardItem->InitWitnItemId(GameUtils::EXP_CARD, false);
    evolveCardItem->InitWitnItemId(GameUtils::EVOLVE_CARD, false);

    NotifyCenter::GlobalCenter().AddObserver(NotifyType::ShowWakeEffect, NotifyCallback(this, &HeroPanelView::ShowWakeUpOrEvolveEffect));
    // Remembered so that StopListening removes the observer once, and only if it was added; the
    // early return above skips the registration.
    _listening = true;
    ui->wakeUpEffect->SetVisible(false);
}

void HeroPanelView::LoadFigure() {
    const std::string heroId = _heroData->heroId;
    // A hero without a skeleton stands as no figure, quietly.
    if (heroId.empty() || !HasResource(heroId + "_ske")) return;
    std::shared_ptr<engine::Armature> figure = engine::Armature::Create(heroId + "_ske", heroId + "_tex", kFigureScale);
    if (!figure) return;
    figure->Play("idle", 0);
    // The panel keeps its own reference beside the host, and the pointer is moved, so the next
    // line must use the member.
    _heroArmature = std::move(figure);
    engine::ui::HostArmature(*ui->heroPos, _heroArmature);
}

void HeroPanelView::SetData() {
    if (!_heroData) return;
    const data::Hero& hero = *_heroData;
    const Config& cfg = config();
    // The row of the present level holds the price of leaving it: at level 7 the costs come from
    // row "7".
    _levelUpCfg = cfg.heroLevelHash[std::to_string(hero.level)];
    _isEnoughHeroLevelUpItem = GameUtils::isEnoughThingItem(_levelUpCfg.costID1, _levelUpCfg.num1, false) &&
                               GameUtils::isEnoughThingItem(_levelUpCfg.costID2, _levelUpCfg.num2, false);
    _evolveCfg = cfg.heroEvolveHash[std::to_string(hero.evolveLevel)];
    _isEnoughHeroEvolveItem = GameUtils::isEnoughThingItem(_evolveCfg.costID1, _evolveCfg.num1, false) &&
                              GameUtils::isEnoughThingItem(_evolveCfg.costID2, _evolveCfg.num2, false);
    // Wake-up rows are indexed by star count, starting at 0 stars. A hero without rows gets a star
    // cap of 0.
    const auto& wakeUps = cfg.heroWakeUpHashList[hero.heroId];
    _wakeUpCfg = wakeUps[hero.star];
    _curMaxLevel = wakeUps.Empty() ? 0 : _wakeUpCfg.level;

    ui->levelLab->SetVar("heroLevel", std::to_string(hero.level) + "/" + std::to_string(_curMaxLevel)).FlushVars();
    ui->attackLab->SetText(std::to_string(HeroUtils::GetHeroAttack(hero.id)));
    ui->hpLab->SetText(std::to_string(HeroUtils::GetHeroHp(hero.id)));
    ui->defenceLab->SetText(std::to_string(HeroUtils::GetHeroArmor(hero.id)));
    ui->speedLab->SetText(std::to_string(HeroUtils::GetHeroSpeed(hero.heroId)));
    ui->powerLab->SetText(GameUtils::GetWithCount(HeroUtils::GetHeroPower(hero.id)));
    goldItem->InitWitnItemId(GameUtils::GOLD, true);
    expCardItem->InitWitnItemId(GameUtils::EXP_CARD, true);
    evolveCardItem->InitWitnItemId(GameUtils::EVOLVE_CARD, true);

    // Each button is bright exactly when its action's query says yes; a grey one still takes the
    // tap, which shows why not.
    std::string page;
    // The page follows from the numbers, with only TYPE_FULL taken from heroUpType. With a gate of
    // 20, level 19 shows "levelUp" and level 20 shows "evolve". The full page leaves the two cost
    // items as they were.
    if (hero.heroUpType == data::HERO_UP_TYPE::TYPE_FULL) {
        page = "full";
        CostCue::Button(ui->levelUpBtn, HeroActions::CanLevelUp(hero.id));
    } else if (hero.level < hero.evolveLevel) {
        page = "levelUp";
        CostCue::Button(ui->levelUpBtn, HeroActions::CanLevelUp(hero.id));
        CostCue::Cost(ui->costItem1, _levelUpCfg.costID1, _levelUpCfg.num1);
        CostCue::Cost(ui->costItem2, _levelUpCfg.costID2, _levelUpCfg.num2);
    } else {
        page = "evolve";
        // At a gate that equals the star cap the hero needs a star first: the button is off.
        const bool gateAtCap = hero.evolveLevel == _curMaxLevel;
        ui->evolveBtn->SetGrayed(gateAtCap);
        CostCue::Button(ui->evolveBtn, HeroActions::CanEvolve(hero.id));
        CostCue::Cost(ui->costItem1, _evolveCfg.costID1, _evolveCfg.num1);
        CostCue::Cost(ui->costItem2, _evolveCfg.costID2, _evolveCfg.num2);
    }
    // The wake-up button opens its window, whose own button takes the pieces.
    CostCue::Button(ui->trainUpBtn, HeroActions::CanWakeUp(hero.id));
    ui->heroUpType->SetSelectedPage(page);
    // On the first refresh _shownPage is still empty, so opening the panel plays no transition;
    // later it plays only when the page differs, as when a level-up reaches the gate.
    if (!_shownPage.empty() && page != _shownPage && ui->pageChange) ui->pageChange->Play();
    _shownPage = page;

    // With six rows the stars run from 0 to 5: at 4 stars 5 < 6 leaves one more to gain, at 5
    // stars 6 < 6 fails and the page is "full".
    const bool moreStars = static_cast<std::size_t>(hero.star) + 1 < wakeUps.Count();
    ui->heroStarController->SetSelectedPage(moreStars ? "notFull" : "full");
    HeroStars::Fill(*ui->heroStarList, GameUtils::GetHeroMaxStar(hero.heroId), hero.star);

    UIYingXiongZhuangBeiKuang* slots[] = {ui->equipItem1, ui->equipItem2, ui->equipItem3, ui->equipItem4};
    for (int n = 1; n <= 4; ++n)
        if (slots[n - 1]) HeroEquipSlot::InitWithEquipData(*slots[n - 1], EquipUtils::GetEquipItem(hero.id, n));
    ShowRedDots();
}

void HeroPanelView::ShowRedDots() {
    const std::int32_t id = _heroData->id;
    ui->levelUpDot->SetVisible(RedDots::LevelUp(id));
    ui->evolveDot->SetVisible(RedDots::Evolve(id));
    ui->wakeUpDot->SetVisible(RedDots::WakeUp(id));
    // Read once and shared by the four slot checks below.
    const RedDots::Spares spares = RedDots::ReadSpares();
    UIYingXiongZhuangBeiKuang* slots[] = {ui->equipItem1, ui->equipItem2, ui->equipItem3, ui->equipItem4};
    for (int n = 1; n <= 4; ++n)
        slots[n - 1]->redDot->SetVisible(RedDots::EquipSlot(id, static_cast<EQUIP_TYPE>(n), spares));
}

// On success this only plays the effects. The new level and values reach the labels through the
// refresh that DataInterests asks for on "Hero".
void HeroPanelView::ClockLevelUpBtn() {
    Log("ClockLevelUpBtn");
    LogUtils::D("升级");
    if (!_heroData) return;
    const auto outcome = HeroActions::LevelUp(_heroData->id);
    if (!outcome) {
        uiManager().Show(outcome.refusal);
        return;
    }
    SoundCue::Play(SoundCue::levelUp);
    ShowLevelUpEffect();
    ShowRise(outcome.change.before, outcome.change.after);
}

void HeroPanelView::ClickEvolveBtn() {
    Log("ClickEvolveBtn");
    LogUtils::D("突破");
    if (!_heroData) return;
    // At the top level there is no further stage, and at the star cap a star must come first. Both
    // cases return without a message. _curMaxLevel is the cap as of the last SetData.
    if (_heroData->evolveLevel == _heroMaxLevel || _heroData->evolveLevel == _curMaxLevel) return;
    uiManager().OpenWindow<HeroEvolveView>(HeroEvolveView::Args{.heroRowId = _heroData->id});
}

void HeroPanelView::ClickTrainUpBtn() {
    Log("ClickTrainUpBtn");
    if (!_heroData) return;
    const auto& wakeUps = config().heroWakeUpHashList[_heroData->heroId];
    // The same test as moreStars in SetData, turned round. A hero without rows also ends here,
    // since 0 + 1 >= 0.
    if (static_cast<std::size_t>(_heroData->star) + 1 >= wakeUps.Count()) {
        uiManager().Alert(config().tips.heroStarMax);
        return;
    }
    uiManager().OpenWindow<HeroWakeUpView>(HeroWakeUpView::Args{.heroRowId = _heroData->id});
}

void HeroPanelView::ClickEquip(int slot) {
    Log("ClickEquip");
    LogUtils::D("点击了装备：{0}", {slot});
    if (!_heroData) return;
    // A worn piece opens its details; an empty slot goes on to the choice of a piece, with -1 in
    // place of a worn piece's record id.
    if (const data::EquipItem* piece = EquipUtils::GetEquipItem(_heroData->id, slot)) {
        uiManager().OpenWindow<EquipDetailView>(EquipDetailView::Args{.equipRowId = piece->id});
        return;
    }
    uiManager().OpenWindow<ChangeEquipView>(ChangeEquipView::Args{.equipPos = slot, .heroRowId = _heroData->id, .equipRowId = -1});
}

// The transition plays at each level-up, whether or not the skeleton effect exists. The armature
// is built on first use, and a failed build is remembered so that later level-ups don't search for
// it again.
void HeroPanelView::ShowLevelUpEffect() {
    ui->levelUp->Play();
    if (_levelUpEffectMissing) return;
    if (!_levelUpEffectData) {
        if (HasResource(std::string(kLevelUpEffect) + "_ske"))
            _levelUpEffectData = engine::Armature::Create(std::string(kLevelUpEffect) + "_ske", std::string(kLevelUpEffect) + "_tex", kLevelUpEffectScale);
        if (!_levelUpEffectData) {
            _levelUpEffectMissing = true;
            return;
        }
        engine::ui::HostArmature(*ui->levelUpEffect, _levelUpEffectData);
        // Added inside the build branch, so the listener is registered once and not again at each
        // level-up.
        _levelUpEffectData->AddListener(engine::AnimationEventKind::Complete,
                                        engine::Armature::Listener(this, &HeroPanelView::LevelUpEffectComplete));
    }
    // LevelUpEffectComplete hides the host after each run, so it has to be shown again before
    // playing.
    ui->levelUpEffect->SetVisible(true);
    _levelUpEffectData->Play("newAnimation", 1);
}

void HeroPanelView::LevelUpEffectComplete(const engine::AnimationEvent&) {
    ui->levelUpEffect->SetVisible(false);
}

// Null params count as an evolve: the effect plays, but no risen values are shown.
void HeroPanelView::ShowWakeUpOrEvolveEffect(const Params* params) {
    if (Disposed()) return;
    const bool isWakeUp = params && params->GetBool("isWakeUp");
    ui->effectController->SetSelectedPage(isWakeUp ? "wakeUp" : "evolve");
    ui->wakeUpEffect->SetVisible(true);
    // The clip is rewound first, so a second effect starts from its beginning.
    ui->wakeUpMovieClip->SetFrame(0);
    ui->wakeUpMovieClip->PlayOnce([this] { WakeUpEffectComplete(); });
    if (!params) return;
    const auto* before = params->GetObject(ParamKey::valuesBefore).As<HeroActions::Values>();
    const auto* after = params->GetObject(ParamKey::valuesAfter).As<HeroActions::Values>();
    // Both sets of values are needed for a comparison. HeroWakeUpView sends only isWakeUp.
    if (before && after) ShowRise(*before, *after);
}

// Lays out just the values that grew and sizes the background to fit. If attack, armor and power
// rise but hit points don't, the rows stand at y 42, 80 and 118 and the background is 42 + 3 * 38
// + 6 = 162 high.
void HeroPanelView::ShowRise(const HeroActions::Values& before, const HeroActions::Values& after) {
    UIShuXingTiSheng& panel = *ui->risePanel;
    struct Row {
        engine::ui::GTextField *cap, *lab, *up;
        std::int32_t from, to;
        bool counted;  // shown as the power line is, 12.3K
    };
    // The order here is the order from top to bottom.
    const Row rows[] = {{panel.attackCap, panel.attackLab, panel.attackUp, before.attack, after.attack, false},
                        {panel.hpCap, panel.hpLab, panel.hpUp, before.hp, after.hp, false},
                        {panel.defenceCap, panel.defenceLab, panel.defenceUp, before.armor, after.armor, false},
                        {panel.powerCap, panel.powerLab, panel.powerUp, before.power, after.power, true}};
    constexpr float kTop = 42, kStep = 38, kBottom = 6;
    int shown = 0;
    for (const Row& row : rows) {
        const bool rose = row.to > row.from;
        // Rows are hidden as well as shown, because the panel is reused and may still show rows
        // from the last rise.
        for (engine::ui::GTextField* t : {row.cap, row.lab, row.up}) t->SetVisible(rose);
        if (!rose) continue;
        auto text = [&](std::int32_t v) { return row.counted ? GameUtils::GetWithCount(v) : std::to_string(v); };
        row.lab->SetText(text(row.from) + " → " + text(row.to));
        // Rows that rose close up under one another.
        const float y = kTop + kStep * static_cast<float>(shown++);
        for (engine::ui::GTextField* t : {row.cap, row.lab, row.up}) t->SetPosition(t->X(), y);
    }
    // With nothing risen the transition is not started, so no empty panel appears.
    if (shown == 0) return;
    panel.bg->SetSize(panel.bg->Width(), kTop + kStep * static_cast<float>(shown) + kBottom);
    ui->rise->Play();
}

void HeroPanelView::WakeUpEffectComplete() {
    ui->wakeUpMovieClip->Stop();
    ui->wakeUpEffect->SetVisible(false);
}

// May be called repeatedly: Dispose and the destructor both do. The observer is removed with the
// same object and method it was added with. The armature is shared, so its listeners are dropped
// too; otherwise it could call back into a panel that is gone.
void HeroPanelView::StopListening() {
    if (_listening) {
        NotifyCenter::GlobalCenter().RemoveObserver(NotifyCallback(this, &HeroPanelView::ShowWakeUpOrEvolveEffect));
        _listening = false;
    }
    if (_levelUpEffectData) _levelUpEffectData->RemoveListeners(this);
}

// Callbacks are cut first, then both hosts are cleared while ui is still at hand, and the base
// class is disposed last.
void HeroPanelView::Dispose() {
    StopListening();
    // A panel whose component could not be built has none to clear.
    if (ui) {
        engine::ui::ClearArmature(*ui->heroPos);
        engine::ui::ClearArmature(*ui->levelUpEffect);
    }
    ViewCore::Dispose();
}
