#pragma once
// What a handler learns about the event it is called for. Events bubble from the object the
// finger touched up through its parents; any handler may stop that.
#include "engine/core/Math.h"

namespace engine::ui {

class GObject;

struct EventContext {
    GObject* sender = nullptr;     // the object whose handler is running
    GObject* initiator = nullptr;  // the deepest object under the finger
    GObject* data = nullptr;       // the item, for a list's item click
    Vec2 pos{};                    // pointer position in root coordinates (720 x 1280, y down)
    int touchId = 0;

    void StopPropagation() { stopped_ = true; }
    bool Stopped() const { return stopped_; }
    // Drag start: keep the object from being dragged.
    void PreventDefault() { defaultPrevented_ = true; }
    bool DefaultPrevented() const { return defaultPrevented_; }

private:
    bool stopped_ = false;
    bool defaultPrevented_ = false;
};

}  // namespace engine::ui
