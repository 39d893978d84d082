// The window: opened with its GL context where the player left it, full screen and back, its
// place remembered, the letterbox of the design size inside it, and what its events say.
#include "engine/app/App.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cmath>
#include <iostream>

#include "engine/app/WindowSettings.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/StartMarks.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Textures.h"

namespace engine {

bool App::OpenWindow(bool scripted) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << options_.productName << ": cannot start the video system: " << SDL_GetError()
                  << " (use --headless, or SDL_VIDEODRIVER=offscreen without a display)\n";
        return false;
    }
    sdlVideo_ = sdlEvents_ = true;
    StartMark("video_started");
    if (preload_.joinable()) preload_.join();
    if (options_.gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // A played game opens where the player left it; a script always gets the same window.
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = options_.windowW, h = options_.windowH;
    bool fullscreen = false;
    rememberWindow_ = !scripted;
    if (rememberWindow_) {
        if (auto place = LoadWindowPlace(WindowSettingsPath(options_.productName))) {
            if (!options_.windowSizeGiven) {
                w = place->w;
                h = place->h;
            }
            fullscreen = place->fullscreen;
            // Only where a display still shows most of its title bar: screens come and go.
            SDL_Rect want{place->x, place->y, w, std::min(h, 48)};
            for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
                SDL_Rect b, cut;
                if (SDL_GetDisplayUsableBounds(d, &b) == 0 && SDL_IntersectRect(&want, &b, &cut) &&
                    cut.w * 2 >= std::min(w, b.w)) {
                    x = place->x;
                    y = place->y;
                    break;
                }
            }
        }
    }
    window_ = SDL_CreateWindow(options_.windowTitle.c_str(), x, y, w, h,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        std::cerr << options_.productName << ": cannot open a window: " << SDL_GetError() << '\n';
        return false;
    }
    SDL_GetWindowPosition(window_, &placeX_, &placeY_);
    SDL_GetWindowSize(window_, &placeW_, &placeH_);
    StartMark("window_created");
    if (auto icon = MainResources().LoadBytes("AppIcon/emberline_128", Resources::ImageExtensions())) {
        std::vector<uint8_t> px;
        int iw = 0, ih = 0;
        if (DecodeImage(*icon, px, iw, ih))
            if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), iw, ih, 32, iw * 4, SDL_PIXELFORMAT_RGBA32)) {
                SDL_SetWindowIcon(window_, s);
                SDL_FreeSurface(s);
            }
    }
    glContext_ = SDL_GL_CreateContext(window_);
    StartMark("gl_context");
    if (!glContext_) {
        std::cerr << options_.productName << ": cannot create an " << (options_.gles ? "OpenGL ES 3.0" : "OpenGL 3.3")
                  << " context: " << SDL_GetError() << '\n';
        return false;
    }
    // Scripted runs go as fast as they can; played ones wait for the display.
    SDL_GL_SetSwapInterval(scripted ? 0 : 1);
    auto gl = std::make_unique<GLRenderer>(options_.gles ? GLRenderer::Api::GLES3 : GLRenderer::Api::GL33);
    if (!gl->Ok()) {
        std::cerr << options_.productName << ": OpenGL renderer failed: " << gl->Error() << '\n';
        return false;
    }
    renderer_ = std::move(gl);
    StartMark("gl_renderer");
    if (const auto* v = glGetString(GL_VERSION)) glVersion_ = reinterpret_cast<const char*>(v);
    if (fullscreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_StartTextInput();
    return true;
}

bool App::Fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void App::ToggleFullscreen() {
    if (!window_) return;
    // The plain window's place is kept from before: leaving full screen goes back to it, and the
    // size changes still on their way are not taken for the player's own for a moment.
    if (!Fullscreen()) {
        RememberWindow();
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, placeW_, placeH_);
        SDL_SetWindowPosition(window_, placeX_, placeY_);
    }
    rememberHold_ = 30;
}

void App::RememberWindow() {
    // Only a plain window's geometry: a full or maximised one would come back as the desktop.
    if (!window_ || (SDL_GetWindowFlags(window_) &
                     (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0)
        return;
    SDL_GetWindowPosition(window_, &placeX_, &placeY_);
    SDL_GetWindowSize(window_, &placeW_, &placeH_);
}

void App::SaveWindow() {
    if (!window_ || !rememberWindow_) return;
    if (rememberHold_ == 0) RememberWindow();
    WindowPlace p{placeX_, placeY_, placeW_, placeH_, Fullscreen()};
    if (!SaveWindowPlace(WindowSettingsPath(options_.productName), p)) log::Warn("cannot remember the window in " + WindowSettingsPath(options_.productName).string());
}

void App::Letterbox(int& x, int& y, int& w, int& h) const {
    int ww = options_.windowW, wh = options_.windowH;
    if (window_) SDL_GL_GetDrawableSize(window_, &ww, &wh);
    float s = std::min(ww / kDesignW, wh / kDesignH);
    w = static_cast<int>(std::lround(kDesignW * s));
    h = static_cast<int>(std::lround(kDesignH * s));
    x = (ww - w) / 2;
    y = (wh - h) / 2;
}

void App::SetBackground() {
    if (audio_ && audio_->Paused() != Background()) audio_->SetPaused(Background());
}

void App::HandleWindowEvent(const void* ev) {
    const SDL_WindowEvent& w = static_cast<const SDL_Event*>(ev)->window;
    if (window_ && w.windowID != SDL_GetWindowID(window_)) return;
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: minimized_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED: minimized_ = false; break;
        default: break;
    }
    shown_.Spoil();  // any change to the window may have spoilt what it shows
    SetBackground();
}

}  // namespace engine
