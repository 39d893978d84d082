/*
 * Connects the battle controls to the running WarSceneLogic, which is looked up again through
 * Current() for each action and may be absent. Install makes a beginning battle open the view,
 * BeforeData hooks the buttons and the notification that the scene is going, and SetData fills the
 * title, speed and fighters once. After that Update redraws the fighters from the battle's state
 * each frame until the battle is finished. A retreat pauses the battle and opens a question;
 * Update lifts the pause once this view is on top again. The HideWarScene notification closes the
 * view.
 */
#include "game/UI/battle/WarHudView.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Controller.h"
#include "engine/ui/GImage.h"
#include "engine/ui/GLoader.h"
#include "engine/ui/GTextField.h"
#include "engine/ui/StringSource.h"
#include "game/base/LogManager.h"
#include "game/base/NotifyCenter.h"
#include "game/base/Params.h"
#include "game/battle/BattleSpeed.h"
#include "game/battle/WarSceneLogic.h"
#include "game/config/Config.h"
#include "game/rules/GameUtils.h"
#include "game/rules/LessonDungeon.h"
#include "game/view/UIManager.h"

namespace {

// Used both to split a stage's name and to join the region to its number, so the two places must
// share it.
constexpr std::string_view kNameSeparator = " · ";

// The dungeon's name as the dungeon screen writes it.
std::string DungeonName(BattleType type) {
    const char* key = "";
    switch (type) {
        case BattleType::ResourceLesson: key = "lesson/LessonDetail/titleResource"; break;
        case BattleType::EquipLesson: key = "lesson/LessonDetail/titleEquip"; break;
        case BattleType::ExperienceLesson: key = "lesson/LessonDetail/titleExperience"; break;
        case BattleType::BreachLesson: key = "lesson/LessonDetail/titleBreach"; break;
        case BattleType::CommonLesson: break;
    }
    const std::string* text = engine::ui::StringSource::Get(key);
    // A missing text gives an empty name instead of a null dereference.
    return text ? *text : std::string();
}

}  // namespace

void WarHudView::Install() {
    // The handler is set on the class and not on one battle, so a single call covers the battles
    // that begin afterwards.
    WarSceneLogic::onBegin = [](WarSceneLogic&) { UIManager::inst().OpenFull("WarHudView"); };
}

std::string WarHudView::SpeedTitle(int speed) { return "×" + std::to_string(BattleSpeed::Valid(speed)); }

UIWarHud* WarHudView::InitUI() { return static_cast<UIWarHud*>(Own(UIWarHud::CreateInstance())); }

void WarHudView::BeforeData() {
    // The centre keeps a callback to this object, so Dispose has to take it out again before the
    // view goes away.
    NotifyCenter::GlobalCenter().AddObserver(NotifyType::HideWarScene, NotifyCallback(this, &WarHudView::OnHideWarScene));
    _observing = true;
    ui->speedBtn->onClick.Set([this] { ClickSpeedBtn(); });
    ui->skipBtn->onClick.Set([this] { ClickSkipBtn(); });
    ui->leaveBtn->onClick.Set([this] { ClickLeaveBtn(); });
}

void WarHudView::Dispose() {
    // The callback is built anew from the same object and method, which is how the centre can find
    // the one to remove. The flag skips this for a view that never registered and on a second
    // Dispose.
    if (_observing) NotifyCenter::GlobalCenter().RemoveObserver(NotifyCallback(this, &WarHudView::OnHideWarScene));
    _observing = false;
    ViewCore::Dispose();
}

void WarHudView::SetData() {
    const WarSceneLogic* war = WarSceneLogic::Current();
    // Without a battle the labels and the fighter bar are left as they are.
    if (!war) return;
    FillTitle(*war);
    ui->speedBtn->SetText(SpeedTitle(war->speed()));
    FillHeroes(*war);
}

void WarHudView::FillTitle(const WarSceneLogic& war) {
    const BattleType type = war.type();
    const bool dungeon = LessonDungeon::IsDungeon(type);
    ui->kind->SetSelectedPage(dungeon ? "dungeon" : "stage");
    std::string name;
    if (dungeon) {
        ui->dungeonLab->SetVar("level", LessonDungeon::Row(type, war.battleId).id);
        ui->dungeonLab->FlushVars();
        name = DungeonName(type);
    } else {
        const config::Lesson& lesson = Config::inst().lessonHash[war.battleId];
        // A stage's name is "region · place": the region goes up beside the number.
        name = lesson.name;
        std::string region;
        // "Forest · Old Mill" gives the region "Forest" and the name "Old Mill". A name without
        // the separator is kept whole and the region stays empty. The separator's size is in
        // bytes, as substr expects, so the multi-byte dot is skipped completely.
        if (const size_t cut = name.find(kNameSeparator); cut != std::string::npos) {
            region = name.substr(0, cut);
            name = name.substr(cut + kNameSeparator.size());
        }
        // A row without an id falls back to the battle's own id, so the label still has a number
        // to show.
        ui->stageLab->SetVar("lesson", lesson.id.empty() ? war.battleId : lesson.id);
        ui->stageLab->FlushVars();
        if (!region.empty()) ui->stageLab->SetText(ui->stageLab->Text() + std::string(kNameSeparator) + region);
    }
    ui->nameLab->SetVar("name", name);
    ui->nameLab->FlushVars();
}

void WarHudView::FillHeroes(const WarSceneLogic& war) {
    // Five fixed places in the order of myActors: place i shows fighter i, and a missing fighter
    // leaves a gap without moving the others up.
    UIWarHeroItem* items[] = {ui->hero1, ui->hero2, ui->hero3, ui->hero4, ui->hero5};
    for (size_t i = 0; i < 5; ++i) {
        UIWarHeroItem* item = items[i];
        const SoldierAction* f = war.myActors[i];
        if (!f || !f->heroData) {
            // The page alone is switched; the icon, frame and hit points keep their former
            // contents.
            item->state->SetSelectedPage("empty");
            continue;
        }
        const FighterHud* hud = f->hud();
        const float maxHp = hud ? hud->maxHp : 0.0f;
        // A blow can take hit points below zero; the bar and the label both read 0 then.
        const float hp = std::max(0.0f, f->hp());
        item->state->SetSelectedPage(f->isDead ? "dead" : "alive");
        const std::string& heroId = f->heroData->heroId;
        item->icon->SetIcon(GameUtils::GetItemIcon(heroId, GameUtils::THINGS_TYPE_HERO));
        const std::string color = Config::inst().thingHash[heroId].color;
        // A hero without a colour gets the white frame. If the package has no sprite of that name,
        // the frame keeps the one it has.
        if (const auto* sprite = engine::ui::UIPackage::GetItemByURL("ui://common/frame_" + (color.empty() ? "white" : color)))
            item->frame->SetSprite(sprite);
        // Without a hud maxHp is 0, and the test avoids dividing by it. With 0.4 of 200 hit points
        // left, the bar is at 0.002 and the label reads 1.
        item->hpBar->SetFillAmount(maxHp > 0 ? std::clamp(hp / maxHp, 0.0f, 1.0f) : 0.0f);
        // Hit points as the fighter's bar has them, rounded up so a living fighter never reads 0.
        item->hpLab->SetVar("hp", std::to_string(static_cast<long>(std::ceil(hp))));
        item->hpLab->FlushVars();
    }
}

void WarHudView::Update() {
    ViewCore::Update();
    const WarSceneLogic* war = WarSceneLogic::Current();
    if (!war || war->finished()) return;
    auto& stack = uiManager().openedViewStack();
    // While the retreat question is open it is the last view in the stack, so this view being last
    // again means that the question has closed.
    const bool onTop = !stack.empty() && stack.back().get() == this;
    // The question was answered "no" (closed without confirming): the battle goes on.
    if (_asking && onTop) {
        _asking = false;
        // war points to a const battle here, so the pause is lifted through a fresh Current().
        WarSceneLogic::Current()->Pause(false);
    }
    // Until the battle clock has started, the values filled in by SetData stand.
    if (war->battleTime() > 0) FillHeroes(*war);
}

void WarHudView::ClickSpeedBtn() {
    LogManager::inst().Log(ClassName(), "ClickSpeedBtn");
    WarSceneLogic* war = WarSceneLogic::Current();
    if (!war) return;
    war->SetSpeed(BattleSpeed::Next(war->speed()));
    // Read back from the battle after the change, so the title shows the speed it really holds.
    ui->speedBtn->SetText(SpeedTitle(war->speed()));
}

void WarHudView::ClickSkipBtn() {
    LogManager::inst().Log(ClassName(), "ClickSkipBtn");
    if (WarSceneLogic* war = WarSceneLogic::Current()) war->Skip();
}

void WarHudView::ClickLeaveBtn() {
    LogManager::inst().Log(ClassName(), "ClickLeaveBtn");
    WarSceneLogic* war = WarSceneLogic::Current();
    // A battle that is already closing is neither paused nor asked about again.
    if (!war || war->closing()) return;
    // Paused before the question opens, so no fighting goes on while the player decides. _asking
    // marks the pause as this view's own, for Update to lift.
    war->Pause(true);
    _asking = true;
    // The answer comes later, when the battle may be gone, so the action captures nothing and
    // looks the battle up again.
    uiManager().Confirm(config().tips.leaveBattle, [] {
        if (WarSceneLogic* w = WarSceneLogic::Current()) w->Leave();
    });
}

bool WarHudView::Back() {
    ClickLeaveBtn();
    return true;
}

void WarHudView::OnHideWarScene(const Params*) { CloseSelf(); }

void WarHudView::CloseSelf() {
    auto& stack = uiManager().openedViewStack();
    // CloseCurrent closes whichever view is on top, so this check keeps it from closing another
    // one.
    if (!stack.empty() && stack.back().get() == this) uiManager().CloseCurrent();
}
