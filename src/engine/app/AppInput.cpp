// Input: keys, the mouse, the wheel and fingers from SDL's queue, in design pixels, to the UI.
#include "engine/app/App.h"

#include <SDL.h>

#include <algorithm>

#include "engine/app/Keyboard.h"
#include "engine/ui/Root.h"

namespace engine {
namespace {
Key FromSdl(SDL_Keycode k) {
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_TAB: return Key::Tab;
        case SDLK_SPACE: return Key::Space;
        default: return Key::Unknown;
    }
}
}  // namespace

Vec2 App::ToDesign(float mx, float my) const {
    // Window points to drawable pixels, then through the letterbox (GL's y is bottom-up, the
    // letterbox is symmetric so the top offset equals the bottom one).
    int vx, vy, vw, vh;
    Letterbox(vx, vy, vw, vh);
    int winW = options_.windowW, winH = options_.windowH, drawW = winW, drawH = winH;
    if (window_) {
        SDL_GetWindowSize(window_, &winW, &winH);
        SDL_GL_GetDrawableSize(window_, &drawW, &drawH);
    }
    float px = mx * static_cast<float>(drawW) / std::max(1, winW), py = my * static_cast<float>(drawH) / std::max(1, winH);
    return Vec2{(px - vx) * kDesignW / std::max(1, vw), (py - vy) * kDesignH / std::max(1, vh)};
}

int App::FingerTouch(int64_t device, int64_t finger, bool down) {
    auto key = std::make_pair(device, finger);
    if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
    if (!down) return -1;  // a finger we never saw go down
    // The smallest free id from 1 (0 is the mouse), so the UI root keeps a handful of touches.
    int id = 1;
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [k, v] : fingers_) taken = taken || v == id;
        if (!taken) break;
    }
    fingers_[key] = id;
    return id;
}

void App::KeyDown(Key k, bool repeat) {
    sinceInput_ = 0;
    if (k == Key::F11 && !repeat) {
        ToggleFullscreen();
        return;
    }
    const bool typing = uiRoot_->WantsTextInput();
    if (!repeat) Keyboard::Press(k);
    uiRoot_->HandleKey(k);
    // Escape first leaves a text input; only then does it go back.
    if (!repeat && !typing && (k == Key::Escape || k == Key::Back)) Keyboard::Press(Key::Back);
}

void App::PollEvents() {
    if (!sdlEvents_) return;
    SDL_Event e;
    auto pointer = [&](PointerEvent::Type type, Vec2 pos, int id) {
        PointerEvent p;
        p.type = type;
        p.pos = pos;
        p.id = id;
        uiRoot_->HandlePointer(p);
    };
    while (SDL_PollEvent(&e)) {
        if (e.type != SDL_WINDOWEVENT) sinceInput_ = 0;
        switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_WINDOWEVENT: HandleWindowEvent(&e); break;
            case SDL_KEYDOWN: {
                const SDL_Keycode sym = e.key.keysym.sym;
                if (!e.key.repeat && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)) {
                    ToggleFullscreen();
                    break;
                }
                KeyDown(FromSdl(sym), e.key.repeat != 0);
                break;
            }
            case SDL_TEXTINPUT: uiRoot_->HandleTextInput(e.text.text); break;
            // The mouse is one finger: a left press, its moves and its release are one touch (0).
            // SDL's mouse copies of finger events are skipped: the finger is already a touch.
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                mouse_ = ToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                pointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up, mouse_, 0);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                mouse_ = ToDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                pointer(PointerEvent::Type::Move, mouse_, 0);
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                PointerEvent p;
                p.type = PointerEvent::Type::Wheel;
#if SDL_VERSION_ATLEAST(2, 26, 0)
                p.pos = ToDesign(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY));
#else
                p.pos = mouse_;
#endif
                p.wheel = static_cast<float>(e.wheel.y) * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
                uiRoot_->HandlePointer(p);
                break;
            }
            // Fingers, as phones send them: each its own touch, positions in 0..1 of the window.
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse, already handled
                const bool down = e.type == SDL_FINGERDOWN;
                const int id = FingerTouch(e.tfinger.touchId, e.tfinger.fingerId, down);
                if (id < 0) break;
                int winW = options_.windowW, winH = options_.windowH;
                if (window_) SDL_GetWindowSize(window_, &winW, &winH);
                Vec2 pos = ToDesign(e.tfinger.x * winW, e.tfinger.y * winH);
                pointer(down ? PointerEvent::Type::Down
                             : e.type == SDL_FINGERUP ? PointerEvent::Type::Up : PointerEvent::Type::Move,
                        pos, id);
                if (e.type == SDL_FINGERUP) fingers_.erase({e.tfinger.touchId, e.tfinger.fingerId});
                break;
            }
            default: break;
        }
    }
}

}  // namespace engine
