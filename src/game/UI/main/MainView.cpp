/*
 * Runs the main frame: the top bar, the tab pages and the red dots. BeforeData wires the buttons
 * once and subscribes to record changes, while SetData refills the top bar from the user record.
 * Dots have two sources: a saved record queues a full ShowRedDots, and TimeProgress rechecks the
 * ones that change with the clock. The subscription holds a pointer to this view, so it has to end
 * before the view does.
 */
#include "game/UI/main/MainView.h"

#include <algorithm>

#include "engine/ui/Controller.h"
#include "engine/ui/GImage.h"
#include "engine/ui/GTextField.h"
#include "game/view/UIManager.h"
#include "game/UI/hashicons/CommonItemShow.h"
#include "game/base/LogUtils.h"
#include "game/config/Config.h"
#include "game/data/Data.h"
#include "game/data/DataNotification.h"
#include "game/rules/BattleLineUp.h"
#include "game/rules/GameUtils.h"
#include "game/rules/HeroUtils.h"
#include "game/rules/RedDots.h"

// The page string serves twice: it is the controller's page name and the name of the child that
// ShowTabPage looks up. The view string must match a name registered with UIManager. Renaming one
// side alone breaks the tab.
const std::vector<MainView::Tab>& MainView::Tabs() {
    static const std::vector<Tab> tabs{{"adventure", "AdventureView"},
                                       {"hero", "HeroView"},
                                       {"market", "MarketView"},
                                       {"lesson", "LessonView"},
                                       {"summon", "SummonView"}};
    return tabs;
}

UIMain* MainView::InitUI() { return static_cast<UIMain*>(Own(UIMain::CreateInstance())); }

// A view that cannot be made is left out, so this list can be shorter than Tabs() and its indexes
// need not match.
std::vector<std::unique_ptr<IView>> MainView::SubViews() {
    std::vector<std::unique_ptr<IView>> tabs;
    for (const Tab& tab : Tabs())
        if (auto view = UIManager::MakeView(tab.view)) tabs.push_back(std::move(view));
    return tabs;
}

void MainView::BeforeData() {
    _diamondItem = ui->diamondItem;
    _goldItem = ui->goldItem;
    // Switched on before the first amount is set; Update then drives the counting for these two
    // items.
    for (CommonItemShow* item : {_diamondItem, _goldItem})
        item->countUp = true;
    _diamondItem->InitWitnItemId(GameUtils::DIAMOND, false);
    _goldItem->InitWitnItemId(GameUtils::GOLD, false);
    ui->settingsBtn->onClick.Set([this] { uiManager().OpenWindow("SettingsView"); });
    ui->tasksBtn->onClick.Set([this] { uiManager().OpenWindow("DailyTaskView"); });
    ui->achievementBtn->onClick.Set([this] { uiManager().OpenWindow("AchievementsView"); });
    ui->tab->onChanged.Add([this] {
        ShowTabPage();
        ComingSoonTip();
    });
    // onChanged only answers later changes, so the starting tab is checked by hand.
    ShowTabPage();
    DataNotification::Inst().AddObservers({"User", "Hero", "UserThingItem", "EquipItem", "MarketInfo", "DailyTask",
                                           "PlayStats"},
                                          DataChangeCallback(this, &MainView::DotDataChange));
    // Remembers that there is a subscription to remove.
    _dotObserver = true;
    ShowRedDots();
}

// Covers a view destroyed without Dispose. After a Dispose the flag is already down and this does
// nothing.
MainView::~MainView() { StopDotObserver(); }

void MainView::Dispose() {
    StopDotObserver();
    ViewCore::Dispose();
}

void MainView::StopDotObserver() {
    if (!_dotObserver) return;
    _dotObserver = false;
    // The callback is built anew from the same object and method that were registered; that pair
    // is what identifies the observer, so both places must name the same method.
    DataNotification::Inst().RemoveObserver(DataChangeCallback(this, &MainView::DotDataChange));
}

void MainView::DotDataChange(const std::string&) {
    // The record type is ignored: whichever record changed, all dots are worked out again. The
    // fixed key "RedDots" lets several saves share one handler.
    RegisterDataHandler("RedDots", [this] { ShowRedDots(); });
}

void MainView::ShowRedDots() {
    const RedDots::Tabs tabs = RedDots::ReadTabs();
    ui->heroTab->redDot->SetVisible(tabs.hero);
    ui->adventureTab->redDot->SetVisible(tabs.adventure);
    ui->marketTab->redDot->SetVisible(tabs.market);
    ui->lessonTab->redDot->SetVisible(tabs.lesson);
    ui->summonTab->redDot->SetVisible(tabs.summon);
    ui->tasksBtn->redDot->SetVisible(RedDots::Tasks());
    ui->achievementBtn->redDot->SetVisible(RedDots::Achievements());
}

// The hero and achievement dots are missing here because they wait for a saved record.
void MainView::ShowTimedDots() {
    ui->adventureTab->redDot->SetVisible(RedDots::IdleReady());
    ui->marketTab->redDot->SetVisible(RedDots::FreeRefresh());
    ui->lessonTab->redDot->SetVisible(RedDots::LessonTab());
    ui->summonTab->redDot->SetVisible(RedDots::SummonTab());
    // A new day brings fresh tasks without a save.
    ui->tasksBtn->redDot->SetVisible(RedDots::Tasks());
}

void MainView::TimeProgress() {
    ViewCore::TimeProgress();
    ShowTimedDots();
}

void MainView::Update() {
    ViewCore::Update();
    for (CommonItemShow* item : {_diamondItem, _goldItem})
        item->CountUp();
}

void MainView::SetData() {
    const data::User& user = data().user();
    ui->username->SetText(user.name);
    ui->level->SetVar("level", std::to_string(user.level())).FlushVars();
    _diamondItem->InitWitnItemId(GameUtils::DIAMOND, true);
    _goldItem->InitWitnItemId(GameUtils::GOLD, true);
    ui->expImage->SetFillAmount(ExpFill(user.exp));
    ui->headIcon->SetIcon("Icons/HeroHeads/long/" + user.headId);
    // SetData runs again with each user change; Set keeps a single handler where adding one would
    // stack them.
    ui->headIcon->onClick.Set([this] { ClickHeadIcon(); });
    ui->power->SetText(GetPower());
}

// Works from total experience. With rows costing 0, 100 and 200 and 150 experience, reached stops
// at 100; if the 200 row is the next level, the bar shows 50 / 200 = 0.25. The rows have to come
// in level order for the sum to be right.
float MainView::ExpFill(std::int32_t exp) {
    const auto& levels = Config::inst().playLevelHash;
    const std::int32_t maxLevel = GameUtils::GetMaxPlayLevel();
    const std::int32_t level = GameUtils::GetPlayLevel(exp);
    // At the top there is no next row to measure against.
    if (level == maxLevel) return 1.0f;
    const config::PlayLevel& next = levels[std::to_string(std::min(maxLevel, level + 1))];
    std::int64_t reached = 0;
    for (const auto& row : levels.Values())
        if (exp >= reached + row.costExp) reached += row.costExp;
    // A next level that costs nothing is already earned.
    if (next.costExp <= 0) return 1.0f;
    // The clamp keeps the fill within the bar even if the level and the summed costs disagree.
    return std::clamp(static_cast<float>(exp - reached) / static_cast<float>(next.costExp), 0.0f, 1.0f);
}

std::string MainView::GetPower() {
    std::int32_t power = 0;
    // Empty places in the line-up are null and add nothing.
    for (const auto& hero : BattleLineUp::Read(BattleType::CommonLesson))
        if (hero) power += HeroUtils::GetHeroPower(hero->id);
    return GameUtils::GetWithCount(power);
}

void MainView::ClickHeadIcon() {
    LogUtils::D("点击了头像");
    uiManager().OpenWindow("ChangeHeadIconView");
}

void MainView::ComingSoonTip() {
    for (const Tab& tab : Tabs())
        if (ui->tab->SelectedPage() == tab.page && UIManager::IsComingSoon(tab.view)) uiManager().ShowComingSoon();
}

void MainView::ShowTabPage() {
    // A page whose package has no such component yet stands as an empty stand-in.
    const auto* page = dynamic_cast<const engine::ui::GComponent*>(ui->GetChild(ui->tab->SelectedPage()));
    // Two cases count as not built: no component of that name, or one without a package item
    // behind it.
    ui->comingSoon->SetVisible(page == nullptr || page->SourceItem() == nullptr);
}
