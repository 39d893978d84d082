#pragma once
// A button: a label that reacts to the finger. Its own controller "button" (pages "up", "down"
// and optionally "selected") shows the state; without one it shrinks a little while pressed.
// Check buttons toggle; radio buttons select a page of a controller of their parent (tabs).
// A greyed button takes no touches.
#include <functional>
#include <string>

#include "engine/ui/GLabel.h"

namespace engine::ui {

enum class ButtonMode { Common, Check, Radio };

class GButton : public GLabel {
public:
    ObjectKind Kind() const override { return ObjectKind::Button; }

    ButtonMode Mode() const { return mode_; }
    void SetMode(ButtonMode m) { mode_ = m; }
    bool Selected() const { return selected_; }
    void SetSelected(bool s);
    // Radio and tab buttons: the parent's controller and the page this button stands for.
    void SetRelatedController(std::string controller, std::string page);
    const std::string& RelatedController() const { return related_; }
    const std::string& RelatedPage() const { return relatedPage_; }
    bool Pressed() const { return pressed_; }

    // Root: the finger is down on it / left it.
    void SetPressed(bool p);
    void HandleClick(EventContext& ctx, GObject* from) override;
    void HandleControllerChanged(const Controller& c) override;

    // Called once for every click that reaches a button (the game plays its tap there).
    static void SetPressHook(std::function<void()> hook);
    static void NotePress();

protected:
    void ConstructExtra(const Json& desc, const BuildContext& ctx) override;
    void SetupOverrides(const Json& e, const BuildContext& ctx) override;

private:
    void ShowState();
    ButtonMode mode_ = ButtonMode::Common;
    bool selected_ = false;
    bool pressed_ = false;
    bool scaleOnDown_ = true;
    std::string related_, relatedPage_;
};

}  // namespace engine::ui
