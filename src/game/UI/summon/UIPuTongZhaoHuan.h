#pragma once
// The normal summon's entry button "普通召唤" of the package "summon": its banner, and either
// the ready free draw or the time left until it.
#include <cstdint>
#include <memory>

#include "engine/ui/Controller.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GTextField.h"
#include "engine/ui/UIPackage.h"

class UIPuTongZhaoHuan : public engine::ui::GButton {
public:
    static constexpr const char* kPackage = "summon";
    static constexpr const char* kComponent = "普通召唤";
    static std::unique_ptr<UIPuTongZhaoHuan> CreateInstance() {
        return engine::ui::UIPackage::CreateObjectAs<UIPuTongZhaoHuan>(kPackage, kComponent);
    }

    engine::ui::Controller* isFree = nullptr;
    engine::ui::Controller* branch = nullptr;
    engine::ui::GTextField* timeLab = nullptr;

    // Page "free" from the timer's own second on, else "notFree" with the time left.
    void InitNormalSummon();
    // The indicator of a free draw whose timer is `readyAt`; shared by both entry buttons.
    static void ShowFreeState(engine::ui::Controller* isFree, engine::ui::GTextField* timeLab, std::int64_t readyAt);

protected:
    void OnConstructed() override;
};
