#pragma once
// The UI root: every UI object on screen hangs under it. The main loop hands it pointer, text
// and key events, updates it once a frame and draws it after the world, in design pixels.
#include <memory>
#include <string_view>

#include "engine/core/Input.h"

namespace engine {
class Renderer;
}

namespace engine::ui {

class Root {
public:
    Root();
    ~Root();
    Root(const Root&) = delete;
    Root& operator=(const Root&) = delete;

    void HandlePointer(const PointerEvent& e);
    void HandleTextInput(std::string_view utf8);
    void HandleKey(Key key);
    void Update(float dt);
    // Projection is already set to 0..720 x 0..1280, y down.
    void Draw(Renderer& r);

    static Root* Main();           // the running program's root, or nothing
    static void SetMain(Root* r);  // set by the application
};

}  // namespace engine::ui
