#include "game/manager/GuideHand.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/app/Keyboard.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GGraph.h"
#include "engine/ui/GList.h"
#include "engine/ui/GTextField.h"
#include "engine/ui/Root.h"
#include "engine/ui/StringSource.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/base/SoundCue.h"
#include "game/manager/AudioManager.h"
#include "game/manager/UiCommands.h"
#include "game/rules/Guide.h"
#include "game/UI/battle/HeroShortItem.h"
#include "game/UI/battle/UIYingXiongLieBiaoXiangDuan.h"
#include "game/view/UIManager.h"

namespace {

using engine::ui::GComponent;
using engine::ui::GGraph;
using engine::ui::GObject;
using engine::ui::GTextField;

constexpr const char* kLayerName = "guideHand";
constexpr float kHandW = 70, kHandH = 104;
constexpr float kBannerW = 460, kBannerH = 84, kSkipW = 124;
constexpr float kBob = 12;  // pixels the hand moves towards its target and back, once a second

std::string& Pointed() {
    static std::string path;
    return path;
}

// The index in the line-up's hero list of the hero the guide's summon drew, or -1.
int NewHeroIndex() {
    const std::int32_t row = Guide::NewHero();
    const auto& heroes = Data::inst().heroes().list();
    for (std::size_t i = 0; i < heroes.size(); ++i)
        if (heroes[i] && heroes[i]->id == row) return static_cast<int>(i);
    return -1;
}

// Where the step is done, then the ways there, nearest first: the hand points at the first one
// a finger can reach now.
std::vector<std::string> Route(Guide::Step step) {
    switch (step) {
        case Guide::Step::StartBattle:
            return {"BattleMainView/startChangeBtn", "MainView/adventure/battleBtn", "MainView/adventureTab"};
        case Guide::Step::CollectIdle:
            return {"MainView/adventure/gainBtn", "MainView/adventureTab"};
        case Guide::Step::FreeSummon:
            return {"NormalSummonView/oneBtn", "MainView/summon/normalSummonBtn", "MainView/summonTab"};
        case Guide::Step::LineUp: {
            std::vector<std::string> route;
            const int index = NewHeroIndex();
            const std::string item = "BattleMainView/heroList/" + std::to_string(index);
            std::string error;
            auto* card = dynamic_cast<UIYingXiongLieBiaoXiangDuan*>(game::ResolveUiPath(item, error, false));
            // Once the new hero stands in the line-up, the battle is what is left to start.
            if (index >= 0 && !(card && HeroShortItem::IsLineUp(*card))) route.push_back(item);
            route.insert(route.end(), {"BattleMainView/startChangeBtn", "MainView/adventure/battleBtn",
                                       "MainView/adventureTab"});
            return route;
        }
        case Guide::Step::LevelUp: return {"HeroPanelView/levelUpBtn", "MainView/hero/heroList/0", "MainView/heroTab"};
        case Guide::Step::WearEquip: {
            // The slot the first piece nobody wears goes into.
            std::int32_t slot = 1;
            for (const auto& piece : Data::inst().equipItems().list())
                if (piece && piece->id == Guide::PieceToWear())
                    slot = std::clamp(Config::inst().equipInfoHash[piece->equipId].equipType, 1, 4);
            return {"ChangeEquipView/wearBtn", "EquipDetailView/changeBtn", "HeroPanelView/equipItem" + std::to_string(slot),
                    "MainView/hero/heroList/0", "MainView/heroTab"};
        }
        case Guide::Step::TryDungeon:
            return {"BattleMainView/startChangeBtn", "LessonDetailView/startChange",
                    "MainView/lesson/lessonScroller/breachBtn", "MainView/lessonTab"};
    }
    return {};
}

// Whether a finger could press `o` now: shown, not greyed, and the first thing under its centre
// (the guide's own layer aside).
bool Reachable(GObject& o, engine::ui::Root& root) {
    if (!o.OnStage() || !o.Displayed()) return false;
    for (const GObject* p = &o; p; p = p->Parent())
        if (p->Grayed() || !p->Touchable()) return false;
    const engine::Rect r = o.GlobalRect();
    const engine::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    if (centre.x < 0 || centre.y < 0 || centre.x > engine::ui::Root::kWidth || centre.y > engine::ui::Root::kHeight)
        return false;
    GObject* hit = root.HitTest(centre);
    return hit && o.IsAncestorOf(hit);
}

// Whether a tap at `p` would reach something that answers taps (a button, a list's item, anything
// with a click handler); the guide's layer must be untouchable while this asks.
bool ControlAt(engine::ui::Root& root, engine::Vec2 p) {
    for (GObject* o = root.HitTest(p); o && o != &root.Stage(); o = o->Parent()) {
        if (o == &root.ModalLayer()) return true;  // a tap beside a window closes it
        if (o->Kind() == engine::ui::ObjectKind::Button || !o->onClick.Empty() || o->Draggable()) return true;
        if (o->Parent() && o->Parent()->Kind() == engine::ui::ObjectKind::List) return true;
    }
    return false;
}

// Whether the rectangle covers nothing that answers taps, probed on a grid.
bool Clear(engine::ui::Root& root, engine::Rect r) {
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 2; ++j)
            if (ControlAt(root, {r.x + r.w * static_cast<float>(i) / 4, r.y + r.h * static_cast<float>(j) / 2}))
                return false;
    return true;
}

GGraph& Shape(GComponent& parent, engine::ui::ShapeType shape, float x, float y, float w, float h,
              engine::Color fill, float radius = 8) {
    auto g = std::make_unique<GGraph>();
    g->SetShape(shape);
    g->SetPosition(x, y);
    g->SetSize(w, h);
    g->SetFill(fill);
    g->SetCornerRadius(radius);
    g->SetStroke(3, {0.27f, 0.16f, 0.08f, 1});
    g->SetTouchable(false);
    return static_cast<GGraph&>(parent.AddChild(std::move(g)));
}

std::unique_ptr<GTextField> Label(float size, engine::Color color) {
    auto t = std::make_unique<GTextField>();
    engine::ui::TextFormat f;
    f.size = size;
    f.color = color;
    f.align = engine::ui::AlignH::Center;
    f.valign = engine::ui::AlignV::Middle;
    t->SetFormat(f);
    t->SetAutoSize(engine::ui::AutoSize::Shrink);
    t->SetSingleLine(false);
    return t;
}

std::string TextOf(std::string_view key) {
    const std::string* text = engine::ui::StringSource::Get(key);
    return text ? *text : std::string();
}

}  // namespace

const std::string& GuideHand::TargetPath() { return Pointed(); }

void GuideHand::Build() {
    engine::ui::Root* root = engine::ui::Root::Main();
    if (!root) return;
    auto layer = std::make_unique<GComponent>();
    layer->SetName(kLayerName);
    layer->SetSize(engine::ui::Root::kWidth, engine::ui::Root::kHeight);
    layer->SetOpaque(false);
    layer->SetVisible(false);
    layer_ = static_cast<GComponent*>(&root->AddChild(std::move(layer)));

    // A hand of our own shapes, the fingertip at (0, 0) and pointing up; turned for pointing down.
    auto hand = std::make_unique<GComponent>();
    hand->SetName("hand");
    hand->SetSize(kHandW, kHandH);
    hand->SetTouchable(false);
    hand_ = static_cast<GComponent*>(&layer_->AddChild(std::move(hand)));
    const engine::Color skin{1.0f, 0.86f, 0.70f, 1}, cuff{0.85f, 0.36f, 0.18f, 1};
    Shape(*hand_, engine::ui::ShapeType::RoundRect, 23, 0, 24, 62, skin, 12);  // the pointing finger
    Shape(*hand_, engine::ui::ShapeType::RoundRect, 8, 40, 58, 50, skin, 18);  // palm and folded fingers
    Shape(*hand_, engine::ui::ShapeType::Ellipse, 0, 48, 24, 30, skin);  // thumb
    Shape(*hand_, engine::ui::ShapeType::RoundRect, 12, 86, 50, 18, cuff, 6);  // sleeve

    auto banner = std::make_unique<GComponent>();
    banner->SetName("banner");
    banner->SetSize(kBannerW, kBannerH);
    banner->SetOpaque(false);
    banner_ = static_cast<GComponent*>(&layer_->AddChild(std::move(banner)));
    GGraph& back = Shape(*banner_, engine::ui::ShapeType::RoundRect, 0, 0, kBannerW, kBannerH,
                         {0.17f, 0.11f, 0.07f, 0.92f}, 16);
    back.SetStroke(3, {0.93f, 0.72f, 0.36f, 1});
    auto text = Label(24, {1, 0.95f, 0.85f, 1});
    text->SetName("text");
    text->SetPosition(14, 6);
    text->SetSize(kBannerW - kSkipW - 28, kBannerH - 12);
    text->SetTouchable(false);
    text_ = static_cast<GTextField*>(&banner_->AddChild(std::move(text)));

    // The skip button: the only part of the guide that takes a touch.
    auto skip = std::make_unique<GComponent>();
    skip->SetName("skipBtn");
    skip->SetPosition(kBannerW - kSkipW - 8, 14);
    skip->SetSize(kSkipW, kBannerH - 28);
    skip->SetOpaque(true);
    GComponent& skipBtn = static_cast<GComponent&>(banner_->AddChild(std::move(skip)));
    skip_ = &skipBtn;
    Shape(skipBtn, engine::ui::ShapeType::RoundRect, 0, 0, kSkipW, kBannerH - 28, {0.45f, 0.30f, 0.18f, 1}, 12);
    auto skipLabel = Label(20, {1, 1, 1, 1});
    skipLabel->SetSize(kSkipW - 8, kBannerH - 32);
    skipLabel->SetPosition(4, 2);
    skipLabel->SetTouchable(false);
    skipText_ = static_cast<GTextField*>(&skipBtn.AddChild(std::move(skipLabel)));
    skipBtn.onClick.Set([] {
        // A tap as on any button; the guide's going is the visible change.
        if (AudioManager::inst) AudioManager::inst->PlaySound(std::string(SoundCue::tap));
        UIManager::inst().Show(Guide::End().refusal);
    });
}

void GuideHand::Hide() {
    Pointed().clear();
    if (layer_) layer_->SetVisible(false);
}

void GuideHand::OnDestroy() {
    Pointed().clear();
    engine::ui::Root* root = engine::ui::Root::Main();
    if (root && layer_ && root->Stage().GetChildIndex(*layer_) >= 0) root->Stage().RemoveChild(*layer_);
    layer_ = nullptr;
}

void GuideHand::Update(float dt) {
    engine::ui::Root* root = engine::ui::Root::Main();
    const std::optional<Guide::Step> step = Guide::Current();
    if (!root || !step || !UIManager::inst().Initialised()) return Hide();
    if (!layer_) Build();
    if (!layer_) return;

    // The back key on the bare main frame, with the hand showing, ends the guide; over an open
    // view it goes on closing that view (this runs before the view manager takes the key).
    if (engine::Keyboard::WentDown(engine::Key::Back) && layer_->Visible() &&
        UIManager::inst().openedViewStack().empty()) {
        UIManager::inst().Show(Guide::End().refusal);
        return Hide();
    }

    GComponent& stage = root->Stage();
    if (stage.GetChildIndex(*layer_) != stage.NumChildren() - 1) stage.SetChildIndex(*layer_, stage.NumChildren() - 1);

    // What the hand covers never counts as covering the target.
    layer_->SetTouchable(false);
    GObject* target = nullptr;
    std::string path;
    std::vector<std::string> route = Route(*step);
    // Under a result or a screen that hides every way on, the way on is that view's way out.
    // Never a question's or a battle's: the hand must not urge a player to retreat or refuse.
    static const std::set<std::string> kWaysOut{"SummarySuccessView", "SummaryDefeatedView", "OnHookBenefitView",
                                                 "NormalSummonView",   "HeroPanelView",       "EquipDetailView",
                                                 "ChangeEquipView",    "LessonDetailView",    "GetThingView"};
    if (const auto& stack = UIManager::inst().openedViewStack(); !stack.empty()) {
        const std::string top = stack.back()->ClassName();
        if (kWaysOut.contains(top)) route.insert(route.end(), {top + "/closeBtn", top + "/comfirmBtn"});
    }
    for (const std::string& candidate : route) {
        std::string error;
        GObject* o = game::ResolveUiPath(candidate, error, false);
        if (o && Reachable(*o, *root)) {
            target = o;
            path = candidate;
            break;
        }
    }
    if (!target) {
        layer_->SetTouchable(true);
        return Hide();
    }

    const std::string key = "guide/Hand/" + std::string(Guide::Name(*step));
    if (std::string line = TextOf(key); line != text_->Text()) text_->SetText(line);
    if (std::string skip = TextOf("guide/Hand/skip"); skip != skipText_->Text()) skipText_->SetText(skip);
    Pointed() = path;
    layer_->SetVisible(true);
    Place(*target, dt);
    PlaceSkip(*root);
    layer_->SetTouchable(true);
}

void GuideHand::PlaceSkip(engine::ui::Root& root) {
    // The skip button must never lie over something else a finger wants: the banner goes where
    // the button covers no control, tried beside the hand first, then ever farther; with no
    // such place it shows without the button (the back key still ends the guide).
    const engine::Vec2 at = banner_->Position();
    const auto skipRect = [](float x, float y) {
        return engine::Rect{x + kBannerW - kSkipW - 8, y + 14, kSkipW, kBannerH - 28};
    };
    if (Clear(root, skipRect(at.x, at.y))) {
        skip_->SetVisible(true);
        return;
    }
    // The place found last, while it stays clear; a full search at most twice a second.
    if (foundY_ >= 0 && Clear(root, skipRect(at.x, foundY_))) {
        banner_->SetPosition(at.x, foundY_);
        skip_->SetVisible(true);
        return;
    }
    skip_->SetVisible(false);
    if (searchWait_ > 0) {
        --searchWait_;
        return;
    }
    std::vector<float> ys;
    for (float y = 120; y < engine::ui::Root::kHeight - kBannerH; y += 55) ys.push_back(y);
    // Nearest to the hand first, so the line stays by what it speaks of.
    std::stable_sort(ys.begin(), ys.end(), [&](float a, float b) { return std::abs(a - at.y) < std::abs(b - at.y); });
    foundY_ = -1;
    for (const float y : ys) {
        if (!Clear(root, skipRect(at.x, y))) continue;
        foundY_ = y;
        banner_->SetPosition(at.x, y);
        skip_->SetVisible(true);
        return;
    }
    searchWait_ = 30;
}

void GuideHand::Place(const GObject& target, float dt) {
    time_ = std::fmod(time_ + dt, 1.0f);
    const engine::Rect r = target.GlobalRect();
    // Below a target in the upper part of the screen, pointing up; above one lower down.
    const bool down = r.y + r.h / 2 > engine::ui::Root::kHeight * 0.55f;
    if (down != pointsDown_) {
        pointsDown_ = down;
        hand_->SetPivot(0.5f, 0.5f);
        hand_->SetRotation(down ? 180.0f : 0.0f);
    }
    const float bob = kBob * (0.5f - 0.5f * std::cos(time_ * 2 * 3.14159265f));
    const float cx = r.x + r.w / 2;
    // The fingertip rests just inside the target's edge nearest the hand.
    const float tipY = down ? r.y + std::min(18.0f, r.h / 3) - bob : r.y + r.h - std::min(18.0f, r.h / 3) + bob;
    const float handX = cx - kHandW / 2;
    hand_->SetPosition(handX, down ? tipY - kHandH : tipY);

    float bannerY = down ? tipY - kHandH - kBannerH - 6 + bob : tipY + kHandH + 6 - bob;
    bannerY = std::clamp(bannerY, 8.0f, engine::ui::Root::kHeight - kBannerH - 8);
    const float bannerX = std::clamp(cx - kBannerW / 2, 8.0f, engine::ui::Root::kWidth - kBannerW - 8);
    banner_->SetPosition(bannerX, bannerY);
}
