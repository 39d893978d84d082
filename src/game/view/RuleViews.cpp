/*
 * Turns reports on the global bus into calls on the view manager. Listen and Stop register and
 * remove the same six handlers, all bound to one static object, so a removal names exactly what
 * was added. Most handlers copy selected keys of the report into a fresh bag and open a view with
 * it; the purchase pair opens and closes a waiting panel instead.
 */
#include "game/view/RuleViews.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "game/base/NotifyCenter.h"
#include "game/base/ParamKeys.h"
#include "game/base/Params.h"
#include "game/view/UIManager.h"

namespace {
// The view's own bag with the given keys of the report, their values as sent.
std::shared_ptr<Params> Copy(const Params* p, std::initializer_list<std::string_view> keys) {
    // The view gets a bag of its own, so it never shares the sender's. A key the report lacks is
    // left out rather than stored empty: a summary report without fallen yields only battleType
    // and cfgId. A null report gives an empty bag, not a null pointer.
    auto out = std::make_shared<Params>();
    if (!p) return out;
    for (std::string_view key : keys)
        if (p->Contains(key)) (*out)[key] = p->GetObject(key);
    return out;
}

RuleViews& Views() {
    static RuleViews views;  // no state: the delegates need an object to name
    return views;
}
}  // namespace

// Each callback must repeat the object and method used in Listen; a handler added there needs its
// line here too.
void RuleViews::Stop() {
    auto& bus = NotifyCenter::GlobalCenter();
    RuleViews& views = Views();
    bus.RemoveObserver(NotifyCallback(&views, &RuleViews::OnShowTips));
    bus.RemoveObserver(NotifyCallback(&views, &RuleViews::OnShowLessonDetail));
    bus.RemoveObserver(NotifyCallback(&views, &RuleViews::OnShowSummary));
    bus.RemoveObserver(NotifyCallback(&views, &RuleViews::OnPurchaseStarted));
    bus.RemoveObserver(NotifyCallback(&views, &RuleViews::OnPurchaseAnswered));
    bus.RemoveObserver(NotifyCallback(&views, &RuleViews::OnShowGetThings));
}

void RuleViews::Listen() {
    RuleViews& views = Views();
    auto& bus = NotifyCenter::GlobalCenter();
    bus.AddObserver(NotifyType::ShowTips, NotifyCallback(&views, &RuleViews::OnShowTips));
    bus.AddObserver(NotifyType::ShowLessonDetail, NotifyCallback(&views, &RuleViews::OnShowLessonDetail));
    bus.AddObserver(NotifyType::ShowSummary, NotifyCallback(&views, &RuleViews::OnShowSummary));
    bus.AddObserver(NotifyType::PurchaseStarted, NotifyCallback(&views, &RuleViews::OnPurchaseStarted));
    bus.AddObserver(NotifyType::PurchaseAnswered, NotifyCallback(&views, &RuleViews::OnPurchaseAnswered));
    bus.AddObserver(NotifyType::ShowGetThings, NotifyCallback(&views, &RuleViews::OnShowGetThings));
}

void RuleViews::OnShowTips(const Params* p) {
    // A tip has no content without its report, so a null one shows nothing, while the other
    // handlers go on with a null report.
    if (!p) return;
    UIManager::inst().Show(Refusal{p->GetString(ParamKey::tips), p->GetObject<std::shared_ptr<Params>>(ParamKey::varDict)});
}

void RuleViews::OnShowLessonDetail(const Params* p) {
    UIManager::inst().OpenFull("LessonDetailView", Copy(p, {ParamKey::battle_type}));
}

void RuleViews::OnShowSummary(const Params* p) {
    // A missing report counts as a defeat, as p is tested before isWin is read.
    const bool isWin = p && p->GetBool(ParamKey::isWin);
    UIManager::inst().OpenFull(isWin ? "SummarySuccessView" : "SummaryDefeatedView",
                               Copy(p, {ParamKey::battleType, ParamKey::cfgId, ParamKey::fallen}));
}

void RuleViews::OnPurchaseStarted(const Params*) { UIManager::inst().OpenWindow("LoadingPanel"); }

void RuleViews::OnPurchaseAnswered(const Params*) {
    // Only the top of the stack is examined, so a loading panel lying under another view stays
    // open.
    auto& stack = UIManager::inst().openedViewStack();
    // Wrapped in std::string to compare the text; two const char pointers would compare addresses.
    if (!stack.empty() && std::string(stack.back()->ClassName()) == "LoadingPanel") UIManager::inst().CloseCurrent();
}

void RuleViews::OnShowGetThings(const Params* p) {
    UIManager::inst().OpenWindow("GetThingView", Copy(p, {ParamKey::thingItemList}));
}
