#pragma once
// A component with a title (its child text "title") and an icon (its child loader "icon").
#include "engine/ui/GComponent.h"

namespace engine::ui {

class GTextField;
class GLoader;

class GLabel : public GComponent {
public:
    ObjectKind Kind() const override { return ObjectKind::Label; }

    std::string Text() const override;
    void SetText(std::string_view text) override;
    std::string Icon() const override;
    void SetIcon(std::string_view url) override;
    Color GetColor() const override;
    void SetColor(Color c) override;  // the title's colour

    GTextField* TitleField() const;
    GLoader* IconLoader() const;
    // Template variables of the title.
    GLabel& SetVar(const std::string& name, const std::string& value);
    void FlushVars();

protected:
    void SetupOverrides(const Json& e, const BuildContext& ctx) override;
};

}  // namespace engine::ui
