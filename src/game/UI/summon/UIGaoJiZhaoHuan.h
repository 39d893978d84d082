#pragma once
// The advanced summon's entry button "高级召唤" of the package "summon"; the same children as
// the normal one, driven by the advanced timer.
#include <memory>

#include "engine/ui/Controller.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GTextField.h"
#include "engine/ui/UIPackage.h"

class UIGaoJiZhaoHuan : public engine::ui::GButton {
public:
    static constexpr const char* kPackage = "summon";
    static constexpr const char* kComponent = "高级召唤";
    static std::unique_ptr<UIGaoJiZhaoHuan> CreateInstance() {
        return engine::ui::UIPackage::CreateObjectAs<UIGaoJiZhaoHuan>(kPackage, kComponent);
    }

    engine::ui::Controller* isFree = nullptr;
    engine::ui::Controller* branch = nullptr;
    engine::ui::GTextField* timeLab = nullptr;

    void InitSuperSummon();

protected:
    void OnConstructed() override;
};
