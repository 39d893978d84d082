#pragma once
// What the view manager and the panel drivers know of a view.
#include <memory>

#include "engine/ui/GObject.h"

class Params;

namespace engine::ui {
class GComponent;
}

class IView {
public:
    virtual ~IView() = default;
    virtual void Init(std::shared_ptr<Params> viewParams) = 0;
    virtual engine::ui::GComponent* GetUI() = 0;
    virtual void Update() = 0;
    virtual void BeforeClose() = 0;
    virtual void BeforeOpen() = 0;
    virtual void Dispose() = 0;
    virtual void TimeProgress() = 0;
    virtual void Visible(bool isVisible) = 0;
    virtual bool isWindow() const = 0;
    virtual void isWindow(bool value) = 0;
    virtual bool closable() const = 0;
    virtual void closable(bool value) = 0;
    virtual void SetParent(IView* view) = 0;

    // The view's class name, as the visit log and the automation driver name it.
    virtual const char* ClassName() const = 0;
    // A view through which a moving scene shows (a battle's HUD): what lies under the dimming
    // layer beneath it is drawn afresh every frame instead of kept as a still picture.
    virtual bool LiveBeneath() const { return false; }
    // A full view that lies over another screen's controls rather than its own scene (a battle's
    // result, shown over the main frame): it dims them as a window does, so it reads alone.
    virtual bool DimsBeneath() const { return isWindow(); }
    // The back key's own meaning for the view (the battle's controls ask to retreat). False when
    // it has none: the view then goes as its close button or a tap outside would take it.
    virtual bool Back() { return false; }
    // Takes the view's arguments out of its opening bag, before Init. False, after one line
    // naming the view and the argument, when a required one is missing or of the wrong type:
    // the view is then not opened.
    virtual bool TakeArgs(const Params& params) {
        (void)params;
        return true;
    }
    // False after Init when the view could not be built (its package lacks its component or a
    // required child, said in one line): it is not opened, and nothing refreshes it.
    virtual bool Built() const { return true; }
    // A component the view made and nobody holds yet; whoever puts it on screen takes it.
    virtual std::unique_ptr<engine::ui::GObject> TakeUI() { return nullptr; }
};
