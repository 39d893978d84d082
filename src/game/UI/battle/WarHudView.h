#pragma once
// The controls over a running battle: which stage or dungeon level is fought, the speed (x1,
// x2, x4), a skip that plays the rest at once and shows the result, a retreat that asks first
// and counts as a defeat, and a bar of the player's fighters with their hit points.
// It opens when the battle scene begins and closes when the scene goes.
#include <string>

#include "game/UI/battle/UIWarHud.h"
#include "game/view/BaseView.h"

class WarSceneLogic;

class WarHudView : public BaseView<UIWarHud> {
public:
    const char* ClassName() const override { return "WarHudView"; }
    bool LiveBeneath() const override { return true; }
    // Back asks to retreat, as the retreat button does; the controls stay.
    bool Back() override;
    void Update() override;
    void Dispose() override;

    // Makes every battle scene open this view when it begins.
    static void Install();
    // The speed button's title for a speed.
    static std::string SpeedTitle(int speed);

    void ClickSpeedBtn();
    void ClickSkipBtn();
    void ClickLeaveBtn();

protected:
    UIWarHud* InitUI() override;
    void BeforeData() override;
    void SetData() override;

private:
    void FillTitle(const WarSceneLogic& war);
    void FillHeroes(const WarSceneLogic& war);
    void OnHideWarScene(const class Params* p);
    void CloseSelf();

    bool _asking = false;  // the retreat question is open over the battle
    bool _observing = false;
};
