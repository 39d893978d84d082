/*
 * Moves an account through the guide by a step number kept in its GuideState. Listen registers
 * OnAction, which tests a published action against the step Current gives; when Ends accepts it,
 * the step number rises, passes over what AlreadyDone finds in the account, and is saved. Current
 * also guards Report, End and OnAction, so they do nothing to the state before an account is
 * loaded or once the guide is over. The hero stored at the summon step decides later whether the
 * line-up step is asked for.
 */
#include "game/rules/Guide.h"

#include <algorithm>
#include <string>

#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/rules/ActionCommit.h"
#include "game/rules/ActionEvents.h"
#include "game/rules/BattleType.h"

namespace {

// Indexed by the numeric value of Step, so the order here must follow the enum.
constexpr std::string_view kNames[data::GuideState::kSteps] = {
    "startBattle", "collectIdle", "freeSummon", "lineUp", "levelUp", "wearEquip", "tryDungeon",
};

// The id of the registered listener; 0 means none, which Listen relies on.
int& ListenerId() {
    static int id = 0;
    return id;
}

bool InAnyLineUp(const data::User& user, std::int32_t heroRow) {
    for (const auto& [type, places] : user.battleLineUp)
        for (const auto& [place, row] : places)
            if (row == heroRow) return true;
    return false;
}

// Whether the account already shows the step done, so the guide need not ask for it. Idle
// collection leaves no trace of its own and is always asked for.
bool AlreadyDone(Guide::Step step, const data::GuideState& state) {
    Data& d = Data::inst();
    const auto& heroes = d.heroes().list();
    switch (step) {
        case Guide::Step::StartBattle:
            return !d.lessonStar().stars.empty() || d.user().currentLesson != Config::inst().constant.initLessonId;
        case Guide::Step::CollectIdle: return false;
        // One hero is what the account has before any summon, so a second one shows the step done.
        case Guide::Step::FreeSummon: return heroes.size() > 1;
        // Without a new hero there is nothing to place.
        case Guide::Step::LineUp: return state.hero == 0 || InAnyLineUp(d.user(), state.hero);
        case Guide::Step::LevelUp:
            return std::any_of(heroes.begin(), heroes.end(), [](const auto& h) { return h && h->level > 1; });
        // Nothing to wear is nothing to ask for; a piece worn already is the step done.
        case Guide::Step::WearEquip: {
            const auto& pieces = d.equipItems().list();
            // PieceToWear gives 0 both when there are no pieces and when all are worn. The second
            // test covers an account with one piece worn and another still free.
            return Guide::PieceToWear() == 0 ||
                   std::any_of(pieces.begin(), pieces.end(), [](const auto& e) { return e && e->heroId != 0; });
        }
        case Guide::Step::TryDungeon: {
            const data::User& u = d.user();
            return u.resourceLessonLevel > 1 || u.equipLessonLevel > 1 || u.experienceLessonLevel > 1 ||
                   u.breachLessonLevel > 1;
        }
    }
    return false;
}

// The newest hero row when the account owns more than its first.
std::int32_t NewestHero() {
    // Relies on the list keeping its newest row last.
    const auto& heroes = Data::inst().heroes().list();
    if (heroes.size() < 2 || !heroes.back()) return 0;
    return heroes.back()->id;
}

// Tells whether this action completes the step. A line-up is not ended by placing the hero but by
// starting a battle while it stands in some line-up.
bool Ends(Guide::Step step, const ActionEvent& e, const data::GuideState& state) {
    const std::string stage = std::to_string(static_cast<int>(BattleType::CommonLesson));
    switch (step) {
        case Guide::Step::StartBattle: return e.kind == ActionKind::BattleStarted;
        case Guide::Step::CollectIdle: return e.kind == ActionKind::IdleCollected;
        case Guide::Step::FreeSummon: return e.kind == ActionKind::NormalSummon || e.kind == ActionKind::SuperSummon;
        case Guide::Step::LineUp:
            return e.kind == ActionKind::BattleStarted && InAnyLineUp(Data::inst().user(), state.hero);
        case Guide::Step::LevelUp: return e.kind == ActionKind::HeroLevelUp;
        case Guide::Step::WearEquip: return e.kind == ActionKind::EquipWorn;
        case Guide::Step::TryDungeon:
            // The detail of a started battle is compared as text with the number of CommonLesson,
            // so a battle with another detail counts as a dungeon try.
            return (e.kind == ActionKind::BattleStarted && e.detail != stage) || e.kind == ActionKind::DungeonCleared;
    }
    return false;
}

}  // namespace

std::optional<Guide::Step> Guide::Current() {
    // HasInst comes first so that no data is touched before it exists.
    if (!Data::HasInst() || Data::userIdentify == 0) return std::nullopt;
    const data::GuideState& state = Data::inst().guideState();
    if (state.Over() || state.step < 0) return std::nullopt;
    return static_cast<Step>(state.step);
}

std::string_view Guide::Name(Step step) {
    const auto i = static_cast<std::size_t>(step);
    // A negative step becomes a huge index here and gets the empty name too.
    return i < std::size(kNames) ? kNames[i] : std::string_view{};
}

std::int32_t Guide::PieceToWear() {
    if (!Data::HasInst()) return 0;
    for (const auto& piece : Data::inst().equipItems().list())
        if (piece && piece->heroId == 0) return piece->id;
    return 0;
}

std::int32_t Guide::NewHero() { return Data::HasInst() ? Data::inst().guideState().hero : 0; }

nlohmann::ordered_json Guide::Report() {
    const auto step = Current();
    if (!step) return nullptr;
    return std::string(Name(*step));
}

void Guide::Listen() {
    // Without this, a second Listen would have OnAction run twice for one action.
    if (ListenerId() != 0) ActionEvents::Forget(ListenerId());
    ListenerId() = ActionEvents::Listen(&Guide::OnAction);
}

void Guide::OnAction(const ActionEvent& event) {
    const auto step = Current();
    if (!step) return;
    data::GuideState& state = Data::inst().guideState();
    if (!Ends(*step, event, state)) return;
    // Must come before the loop below: with hero still 0, AlreadyDone would pass LineUp over.
    if (*step == Step::FreeSummon) state.hero = NewestHero();
    // For example, a summon at step 2 leads to 3; if the new hero already stands in a line-up the
    // loop goes on to 4, and if some hero is above level 1, to 5.
    ++state.step;
    while (!state.Over() && AlreadyDone(static_cast<Step>(state.step), state)) ++state.step;
    state.Save();
}

ActionOutcome Guide::End() {
    if (!Current()) return ActionOutcome::Done();
    ActionCommit commit;
    data::GuideState& state = Data::inst().guideState();
    // One past the last step index, so no step is left to show.
    state.step = data::GuideState::kSteps;
    state.Save();
    return commit.Finish(ActionOutcome::Done());
}
