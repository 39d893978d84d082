#pragma once
// The main frame: the player's head, name, level, experience, power and currencies on top, the
// five tabs below. The tabs are sub-views made by class name, so a tab whose screen is not
// built yet shows a placeholder page and, when chosen, the "coming soon" tip. Each tab wears a red
// dot while something inside it can be done: refreshed when a record it depends on is saved,
// and the ones that ripen with time (idle rewards, free draws, refills) once a second.
#include <string>
#include <vector>

#include "game/view/BaseView.h"
#include "game/UI/main/UIMain.h"

class CommonItemShow;

class MainView : public BaseView<UIMain> {
public:
    const char* ClassName() const override { return "MainView"; }
    std::vector<std::string> DataInterests() override { return {"User"}; }
    ~MainView() override;
    void Dispose() override;
    void TimeProgress() override;

    // The power of the stage line-up, shortened for display.
    std::string GetPower();
    void ClickHeadIcon();
    // Rolls the top bar's gold and diamonds up as they grow.
    void Update() override;
    // The experience bar's fill: 1 at the highest level, else the share of the next level
    // already earned.
    static float ExpFill(std::int32_t exp);

    // A tab: the page of the `tab` controller and the view that fills it.
    struct Tab {
        const char* page;
        const char* view;
    };
    static const std::vector<Tab>& Tabs();

    CommonItemShow* _diamondItem = nullptr;
    CommonItemShow* _goldItem = nullptr;

protected:
    UIMain* InitUI() override;
    std::vector<std::unique_ptr<IView>> SubViews() override;
    void BeforeData() override;
    void SetData() override;

private:
    // Shows the placeholder while the current tab has no page of its own.
    void ShowTabPage();
    // A tab whose screen is only announced answers with the "coming soon" tip.
    void ComingSoonTip();
    // The records the tabs' dots depend on; their saves queue one refresh of all five.
    void DotDataChange(const std::string& dataType);
    void ShowRedDots();
    void ShowTimedDots();
    void StopDotObserver();
    bool _dotObserver = false;
};
