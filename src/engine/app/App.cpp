#include "engine/app/App.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

#include "engine/app/Keyboard.h"
#include "engine/app/WindowSettings.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/StartMarks.h"
#include "engine/net/HttpClient.h"
#include "engine/purchase/SandboxStore.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Textures.h"
#include "engine/render/WorldPass.h"
#include "engine/scene/Scene.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/FontManager.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Root.h"
#include "engine/ui/TextureCache.h"

namespace engine {
namespace {
constexpr float kDesignW = 720.0f, kDesignH = 1280.0f;
constexpr float kScriptFrame = 1.0f / 60.0f;
// While only scenery moves (nobody touches the game, the UI stands still) a window draws at a
// calmer rate; any input or UI motion brings the full rate back at once.
constexpr float kCalmFrame = 1.0f / 20.0f;
constexpr float kInputHold = 0.5f;  // seconds of full rate after the last input
App* g_current = nullptr;

// Mesa's GL driver is one large library (every DRI driver name is a link to it); loading it
// takes tens of milliseconds that the window would otherwise wait for. Loaded beside the store
// and the video system's start, the window finds it there. Nothing happens elsewhere.
void PreloadGlDriver() {
    void* glx = ::dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_GLOBAL);
    if (!glx) return;
    Dl_info info{};
    void* sym = ::dlsym(glx, "__glx_Main");
    if (!sym || !::dladdr(sym, &info) || !info.dli_fname) return;
    std::filesystem::path dir = std::filesystem::path(info.dli_fname).parent_path() / "dri";
    if (const char* env = std::getenv("LIBGL_DRIVERS_PATH"); env && *env)
        dir = std::string(env).substr(0, std::string(env).find(':'));
    std::error_code ec;
    const auto driver = dir / "swrast_dri.so";
    if (std::filesystem::is_regular_file(driver, ec)) ::dlopen(driver.c_str(), RTLD_NOW | RTLD_GLOBAL);
}

// SDL's video start asks the session's message bus for input methods and the screensaver. A
// session without one (a bare X server, a kiosk) makes libdbus "autolaunch" one: a fork of this
// whole process and an exec of dbus-launch on every start, tens of milliseconds, and at best a
// bus that nothing else is on. Where the session has none, the game goes without; the per-user
// bus of systemd is named, as libdbus would find it itself.
void AvoidBusAutolaunch() {
    if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS"); bus && *bus) return;
    std::error_code ec;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
        const std::filesystem::path socket = std::filesystem::path(run) / "bus";
        if (std::filesystem::exists(socket, ec)) {
            ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket.string()).c_str(), 0);
            return;
        }
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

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

App::App() { g_current = this; }

App::~App() {
    if (preload_.joinable()) preload_.join();
    JoinPrepare();
    driver_.reset();
    uiRoot_.reset();
    scene_.reset();
    Textures::Clear();
    ui::TextureCache::Main().ExpectDrawing(false);
    SetMainRenderer(nullptr);
    renderer_.reset();
    SetMainAudio(nullptr);
    audio_.reset();
    if (glContext_) SDL_GL_DeleteContext(glContext_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlVideo_ || sdlEvents_) SDL_Quit();
    if (HasMainStore() && &MainStore() == store_.get()) SetMainStore(nullptr);
    if (g_current == this) g_current = nullptr;
}

App* App::Current() { return g_current; }

void App::JoinPrepare() {
    if (prepare_.empty()) return;
    for (std::thread& t : prepare_)
        if (t.joinable()) t.join();
    prepare_.clear();
    StartMark("prepared");
}

bool App::Init(const Options& options, GameHooks* game) {
    options_ = options;
    SetCurrentOptions(options);

    namespace fs = std::filesystem;
    std::error_code ec;
    // A broken install is told once, in a line that starts with the product's name.
    auto say = [&]() -> std::ostream& { return std::cerr << options.productName << ": "; };
    if (options.resourceDir.empty() || !fs::is_directory(options.resourceDir, ec)) {
        say() << "resource folder not found: '" << options.resourceDir
                  << "' (run from a build of the checkout, or pass --resources DIR)\n";
        return false;
    }
    // Some data sits in its own folder but is addressed by bare names (armatures: "3101_ske").
    std::vector<fs::path> roots{fs::absolute(options.resourceDir)};
    for (const std::string& sub : options.resourceSubRoots)
        if (fs::is_directory(roots[0] / sub, ec)) roots.push_back(roots[0] / sub);
    MainResources().SetRoots(roots);

    const bool scripted = !options.script.empty();
    if (scripted) {
        int64_t start = options.clockStart.value_or(
            static_cast<int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count()));
        SetMainClock(Clock::Virtual(start, options.tzHours));
    } else {
        SetMainClock(Clock());
    }
    if (options.seed) MainRandom().Seed(*options.seed);

    if (scripted) {
        std::unique_ptr<std::istream> in;
        if (options.script == "-") {
            in = std::make_unique<std::istream>(std::cin.rdbuf());
        } else {
            auto f = std::make_unique<std::ifstream>(options.script);
            if (!*f) {
                say() << "cannot read the script file '" << options.script << "'\n";
                return false;
            }
            in = std::move(f);
        }
        driver_ = std::make_unique<Driver>(std::move(in), std::cout);
    }

    // Warnings and errors (repaired saves among them) are kept in the XDG state folder too;
    // debug lines only for developers.
    log::SetMinimum(options.dev ? log::Level::Debug : log::Level::Info);
    log::SetFile(log::DefaultFile(), options.dev ? log::Level::Debug : log::Level::Warn);

    StartMark("init");
    // Before any other thread runs: the environment is not safe to change beside readers.
    if (!options.headless) AvoidBusAutolaunch();
    // Fonts and the game's tables are read meanwhile: neither needs the store or the window.
    ui::TextureCache::Main().ExpectDrawing(!options.headless);
    std::vector<std::function<void()>> tasks{[] { ui::FontManager::Main().Prepare(); }};
    if (game)
        for (auto& task : game->Prepare()) tasks.push_back(std::move(task));
    for (auto& task : tasks)
        prepare_.emplace_back([task = std::move(task)] {
            try {
                task();
            } catch (const std::exception& e) {
                log::Error(std::string("start-up: preparing failed: ") + e.what());
            }
        });
    if (!options.headless) {
        StartDecodeWorkers();  // before the driver's loading holds up new threads
        preload_ = std::thread([] {
            PreloadGlDriver();
            StartMark("gl_driver_loaded");
        });
    }
    std::string err;
    fs::path storePath = options.storePath.empty() ? PrefStore::DefaultPath(options.productName) : fs::path(options.storePath);
    store_ = PrefStore::Open(storePath, &err);
    if (!store_) {
        say() << err << '\n';
        return false;
    }
    SetMainStore(store_.get());
    if (!OpenSandbox(storePath)) return false;
    StartMark("store_open");
    // Done before the video system starts: it switches the process's locale for a moment, and
    // the workers parse numbers.
    JoinPrepare();

    if (!options.headless) {
        // With a game the window opens at the first frame's drawing, after the game has booted
        // and built its first screen: Mesa's GL driver loads meanwhile instead of holding up the
        // video system's start (both need the dynamic loader).
        windowPending_ = game != nullptr;
        if (!windowPending_ && !OpenWindow(scripted)) return false;
    } else {
        // No display, but SDL's event queue still runs, so that events put into it reach the
        // game as a window's would. Signals keep their default meaning without a window.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        sdlEvents_ = SDL_Init(SDL_INIT_EVENTS) == 0;
        renderer_ = std::make_unique<NullRenderer>();
    }
    SetMainRenderer(renderer_.get());  // none yet while the window is pending

    audio_ = std::make_unique<Audio>(options.headless || scripted);
    SetMainAudio(audio_.get());

    scene_ = std::make_unique<Scene>();
    Scene::SetMain(scene_.get());
    uiRoot_ = std::make_unique<ui::Root>();
    ui::Root::SetMain(uiRoot_.get());
    StartMark("engine_ready");
    return true;
}

bool App::OpenPendingWindow() {
    if (!windowPending_) return true;
    windowPending_ = false;
    StartMark("first_update_done");
    {
        // The GL driver is most likely still loading (the video system's start waits for it):
        // a rehearsal of the first frame decodes its pictures and rasterises its glyphs
        // meanwhile, so that the first real frame finds them ready.
        RehearsalRenderer warm;
        Render(warm);
        ui::TextureCache::Main().Forget(warm);
        ui::GlyphAtlas::Main().Forget(warm);
    }
    StartMark("first_frame_laid_out");
    if (!OpenWindow(!options_.script.empty())) {
        windowFailed_ = true;
        quit_ = true;
        return false;
    }
    SetMainRenderer(renderer_.get());
    return true;
}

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
    redraw_ = true;  // any change to the window may have spoilt what it shows
    SetBackground();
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

void App::Render() { Render(*renderer_); }

void App::Render(Renderer& r) {
    int w = options_.windowW, h = options_.windowH;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    r.BeginFrame(w, h, Color::Hex(0x120c08));
    int vx, vy, vw, vh;
    Letterbox(vx, vy, vw, vh);
    r.SetViewport(vx, vy, vw, vh);
    // The UI is recorded first: a screen that hides the whole world saves drawing it.
    uiRoot_->Draw(r, [&] { DrawWorld(*scene_, r, kDesignW / kDesignH); });
    r.EndFrame();
}

void App::Frame(float dt) {
    scene_->Update(dt);
    uiRoot_->Update(dt);
    // Endless loops (a glow, the idle fight) are scenery; a finite animation, a scroll or a
    // recent input keeps the full rate.
    calm_ = window_ && scene_->Scenery() && !uiRoot_->Moved() && sinceInput_ >= kInputHold;
    MainHttp().Poll();
    if (sandbox_) sandbox_->Poll();
    if (!OpenPendingWindow()) return;
    // A minimised window shows nothing, so nothing is drawn; a window draws a frame only when
    // it differs from the one on screen (a dry run through the renderer tells). Headless, the
    // null renderer always runs: it only counts.
    if (!window_) {
        Render();
        ++drawn_;
    } else if (!minimized_) {
        renderer_->SetDry(true);
        Render();
        renderer_->SetDry(false);
        const uint64_t h = renderer_->FrameHash();
        if (redraw_ || h != shownHash_) {
            if (drawn_ == 0) StartMark("frame_recorded");
            Render();
            if (drawn_ == 0) StartMark("frame_drawn");
            SDL_GL_SwapWindow(window_);
            shownHash_ = h;
            redraw_ = false;
            ++drawn_;
        }
    }
    if (options_.measureStart && drawn_ == 1 && !quit_) {
        // The wall clock, so that a caller can subtract the moment it started the program.
        if (window_) glFinish();
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch()).count();
        std::cout << "{\"first_frame_ns\":" << ns << ",\"marks\":{";
        const char* sep = "";
        for (const auto& [name, at] : StartMarks()) {
            std::cout << sep << '"' << name << "\":" << at;
            sep = ",";
        }
        std::cout << "}}" << std::endl;
        quit_ = true;
    }
    sinceInput_ += dt;
    Keyboard::EndFrame();
    ++frames_;
}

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
    redraw_ = true;  // the back buffer was read out of turn: draw the next frame afresh
    if (!WritePng(path, px, w, h)) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

void App::Restart(GameHooks& game) {
    game.Shutdown();
    scene_->Clear();
    uiRoot_ = std::make_unique<ui::Root>();
    ui::Root::SetMain(uiRoot_.get());
    game.Boot();
}

void App::RegisterEngineCommands(GameHooks& game) {
    Driver& d = *driver_;
    d.Register("wait", [](const DriverCommand& c) {
        double s;
        std::string err;
        if (!ParseSeconds(c, kMaxWaitSeconds, s, err)) return DriverReply::Fail("wait " + err);
        DriverReply r;
        r.framesAfter = static_cast<int>(std::lround(s * 60.0));
        return r;
    });
    d.Register("jump", [](const DriverCommand& c) {
        double s;
        std::string err;
        if (!ParseSeconds(c, kMaxJumpSeconds, s, err)) return DriverReply::Fail("jump " + err);
        MainClock().Advance(s);
        DriverReply r;
        r.fields["utc"] = static_cast<int64_t>(MainClock().NowUtc());
        r.framesAfter = 1;
        return r;
    });
    d.Register("key", [this](const DriverCommand& c) {
        if (c.words.size() != 1) return DriverReply::Fail("key expects one key name (F1, F2, Escape, ...)");
        Key k = KeyFromName(c.words[0]);
        if (k == Key::Unknown) return DriverReply::Fail("unknown key '" + c.words[0] + "'");
        KeyDown(k);
        DriverReply r;
        r.framesAfter = 1;
        return r;
    });
    d.Register("dump store", [](const DriverCommand&) {
        DriverReply r;
        auto store = nlohmann::ordered_json::object();
        for (auto& [k, v] : MainStore().All()) {
            if (std::holds_alternative<int64_t>(v)) store[k] = std::get<int64_t>(v);
            else store[k] = std::get<std::string>(v);
        }
        r.fields["store"] = std::move(store);
        r.fields["commits"] = PrefStore::Commits();  // the crash sweep counts its crash points by it
        return r;
    });
    d.Register("screenshot", [this](const DriverCommand& c) {
        if (c.rest.empty()) return DriverReply::Fail("screenshot expects a file name");
        std::string err;
        if (!Screenshot(c.rest, err)) return DriverReply::Fail(err);
        DriverReply r;
        r.fields["file"] = c.rest;
        r.fields["gl"] = glVersion_;  // which API drew it: "OpenGL ES 3.x ..." under --gles
        return r;
    });
    d.Register("restart", [](const DriverCommand&) {
        DriverReply r;
        r.restart = true;
        return r;
    });
    d.Register("quit", [](const DriverCommand&) {
        DriverReply r;
        r.quit = true;
        return r;
    });
    RegisterPurchaseCommands(d);
    game.RegisterCommands(d);
}

void App::Start(GameHooks& game) {
    {
        StoreTransaction boot(*store_);
        game.Boot();
    }
    StartMark("game_booted");
    if (driver_) RegisterEngineCommands(game);
}

void App::Pump(float dt) {
    // Whatever a frame does is one commit (Run's frame scope joins this one).
    StoreTransaction frame(*store_);
    PollEvents();
    if (rememberHold_ > 0) --rememberHold_;
    else if (rememberWindow_) RememberWindow();
    if (!quit_) Frame(dt);
}

float App::FrameBudget() const {
    // In the background a few frames a second keep the game going at next to no cost.
    if (driver_) return 1.0f / 60.0f;
    return Background() ? 0.25f : calm_ ? kCalmFrame : 1.0f / 60.0f;
}

int App::Finish(GameHooks& game) {
    SaveWindow();
    game.Shutdown();
    MainHttp().Shutdown(100);  // what is on its way gets 100 ms; what waits is dropped
    return windowFailed_ || (driver_ && driver_->Failed()) ? 1 : 0;
}

int App::Run(GameHooks& game) {
    Start(game);
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (!quit_) {
        float dt;
        // One player action, one commit: whatever a frame does (its input, the clicks' work,
        // a battle's end) is committed once, when the frame is over. A frame that writes
        // nothing costs nothing. Driver commands commit on their own, before their answer.
        std::optional<StoreTransaction> frame;
        if (driver_) {
            if (!driver_->BeforeFrame()) break;
            frame.emplace(*store_);
            if (driver_->RestartRequested()) Restart(game);
            dt = kScriptFrame;
            MainClock().Advance(dt);
        } else {
            frame.emplace(*store_);
            // The game's time is the wall's: a slow background frame is a long one. The cap
            // only keeps a stall (a debugger, a suspended laptop) from being one giant step.
            auto now = clock::now();
            dt = std::min(std::max(0.1f, 2 * FrameBudget()), std::chrono::duration<float>(now - last).count());
            last = now;
        }
        auto start = clock::now();
        Pump(dt);
        frame.reset();
        if (!driver_ && !quit_) {
            // Sleep out the rest of the frame: vsync paces a real display, but a driver may
            // accept the swap interval and never wait (offscreen), and that must not spin.
            const auto budget = std::chrono::duration_cast<clock::duration>(std::chrono::duration<float>(FrameBudget()));
            auto spent = clock::now() - start;
            if (spent < budget) {
                // Waiting on the event queue: a key, a click or the window coming back wakes
                // the loop at once instead of at the end of a long background frame.
                const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(budget - spent).count();
                if (sdlEvents_ && ms > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
                else std::this_thread::sleep_for(budget - spent);
            }
        }
    }
    return Finish(game);
}

}  // namespace engine
