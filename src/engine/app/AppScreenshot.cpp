// A screenshot: the frame drawn now, read back and written as a PNG.
#include "engine/app/App.h"

#include <SDL.h>

#include "engine/render/Renderer.h"
#include "engine/render/Textures.h"

namespace engine {

bool App::Screenshot(const std::string& path, std::string& error) {
    if (!OpenPendingWindow()) {
        error = "no window could be opened";
        return false;
    }
    if (renderer_->IsNull()) {
        error = "screenshot needs a GL renderer: run with a window or with SDL_VIDEODRIVER=offscreen, not --headless";
        return false;
    }
    Render();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (!renderer_->ReadPixels(px, w, h)) {
        error = "could not read the frame's pixels";
        return false;
    }
    if (window_) SDL_GL_SwapWindow(window_);
    shown_.Spoil();  // the back buffer was read out of turn: draw the next frame afresh
    if (!WritePng(path, px, w, h)) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace engine
