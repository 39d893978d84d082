#include "engine/app/App.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "engine/app/Keyboard.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/net/HttpClient.h"
#include "engine/purchase/SandboxStore.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Textures.h"
#include "engine/render/WorldPass.h"
#include "engine/scene/Scene.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Root.h"

namespace engine {
namespace {
constexpr float kDesignW = 720.0f, kDesignH = 1280.0f;
constexpr float kScriptFrame = 1.0f / 60.0f;
App* g_current = nullptr;

Key FromSdl(SDL_Keycode k) {
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE: return Key::Escape;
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

bool ParseSeconds(const DriverCommand& c, double& out, std::string& err) {
    if (c.words.size() != 1) {
        err = "expects one number of seconds";
        return false;
    }
    const std::string& w = c.words[0];
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(out) || out < 0) {
        err = "not a number of seconds: '" + w + "'";
        return false;
    }
    return true;
}
}  // namespace

App::App() { g_current = this; }

App::~App() {
    driver_.reset();
    uiRoot_.reset();
    scene_.reset();
    Textures::Clear();
    SetMainRenderer(nullptr);
    renderer_.reset();
    SetMainAudio(nullptr);
    audio_.reset();
    if (glContext_) SDL_GL_DeleteContext(glContext_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlVideo_) SDL_Quit();
    if (HasMainStore() && &MainStore() == store_.get()) SetMainStore(nullptr);
    if (g_current == this) g_current = nullptr;
}

App* App::Current() { return g_current; }

bool App::Init(const Options& options) {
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

    std::string err;
    fs::path storePath = options.storePath.empty() ? PrefStore::DefaultPath(options.productName) : fs::path(options.storePath);
    store_ = PrefStore::Open(storePath, &err);
    if (!store_) {
        say() << err << '\n';
        return false;
    }
    SetMainStore(store_.get());
    if (!OpenSandbox(storePath)) return false;

    if (!options.headless) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            say() << "cannot start the video system: " << SDL_GetError()
                      << " (use --headless, or SDL_VIDEODRIVER=offscreen without a display)\n";
            return false;
        }
        sdlVideo_ = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window_ = SDL_CreateWindow(options.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.windowW, options.windowH,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            say() << "cannot open a window: " << SDL_GetError() << '\n';
            return false;
        }
        glContext_ = SDL_GL_CreateContext(window_);
        if (!glContext_) {
            say() << "cannot create an OpenGL 3.3 context: " << SDL_GetError() << '\n';
            return false;
        }
        // Scripted runs go as fast as they can; played ones wait for the display.
        SDL_GL_SetSwapInterval(scripted ? 0 : 1);
        auto gl = std::make_unique<GLRenderer>();
        if (!gl->Ok()) {
            say() << "OpenGL renderer failed: " << gl->Error() << '\n';
            return false;
        }
        renderer_ = std::move(gl);
        SDL_StartTextInput();
    } else {
        renderer_ = std::make_unique<NullRenderer>();
    }
    SetMainRenderer(renderer_.get());

    audio_ = std::make_unique<Audio>(options.headless || scripted);
    SetMainAudio(audio_.get());

    scene_ = std::make_unique<Scene>();
    Scene::SetMain(scene_.get());
    uiRoot_ = std::make_unique<ui::Root>();
    ui::Root::SetMain(uiRoot_.get());
    return true;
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

void App::PollEvents() {
    if (!sdlVideo_) return;
    SDL_Event e;
    int vx, vy, vw, vh;
    Letterbox(vx, vy, vw, vh);
    int winW = 1, winH = 1, drawW = 1, drawH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    SDL_GL_GetDrawableSize(window_, &drawW, &drawH);
    auto toDesign = [&](int mx, int my) {
        // Window points to drawable pixels, then through the letterbox (GL's y is bottom-up,
        // the letterbox is symmetric so the top offset equals the bottom one).
        float px = mx * static_cast<float>(drawW) / winW, py = my * static_cast<float>(drawH) / winH;
        return Vec2{(px - vx) * kDesignW / vw, (py - vy) * kDesignH / vh};
    };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_KEYDOWN:
                if (!e.key.repeat) {
                    Key k = FromSdl(e.key.keysym.sym);
                    Keyboard::Press(k);
                    uiRoot_->HandleKey(k);
                } else {
                    uiRoot_->HandleKey(FromSdl(e.key.keysym.sym));
                }
                break;
            case SDL_TEXTINPUT: uiRoot_->HandleTextInput(e.text.text); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                PointerEvent p;
                p.type = e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up;
                p.pos = toDesign(e.button.x, e.button.y);
                p.id = e.button.button;
                uiRoot_->HandlePointer(p);
                break;
            }
            case SDL_MOUSEMOTION: {
                PointerEvent p;
                p.type = PointerEvent::Type::Move;
                p.pos = toDesign(e.motion.x, e.motion.y);
                uiRoot_->HandlePointer(p);
                break;
            }
            case SDL_MOUSEWHEEL: {
                PointerEvent p;
                p.type = PointerEvent::Type::Wheel;
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                p.pos = toDesign(mx, my);
                p.wheel = static_cast<float>(e.wheel.y);
                uiRoot_->HandlePointer(p);
                break;
            }
            default: break;
        }
    }
}

void App::Render() {
    int w = options_.windowW, h = options_.windowH;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    renderer_->BeginFrame(w, h, Color::Hex(0x120c08));
    int vx, vy, vw, vh;
    Letterbox(vx, vy, vw, vh);
    renderer_->SetViewport(vx, vy, vw, vh);
    DrawWorld(*scene_, *renderer_, kDesignW / kDesignH);
    renderer_->SetProjection(0, kDesignW, kDesignH, 0);
    renderer_->SetColorMatrix(ColorMatrix::Identity());
    uiRoot_->Draw(*renderer_);
    renderer_->EndFrame();
}

void App::Frame(float dt) {
    scene_->Update(dt);
    uiRoot_->Update(dt);
    MainHttp().Poll();
    if (sandbox_) sandbox_->Poll();
    Render();
    if (window_) SDL_GL_SwapWindow(window_);
    Keyboard::EndFrame();
    ++frames_;
}

bool App::Screenshot(const std::string& path, std::string& error) {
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
        if (!ParseSeconds(c, s, err)) return DriverReply::Fail("wait " + err);
        DriverReply r;
        r.framesAfter = static_cast<int>(std::lround(s * 60.0));
        return r;
    });
    d.Register("jump", [](const DriverCommand& c) {
        double s;
        std::string err;
        if (!ParseSeconds(c, s, err)) return DriverReply::Fail("jump " + err);
        MainClock().Advance(s);
        DriverReply r;
        r.fields["utc"] = static_cast<int64_t>(MainClock().NowUtc());
        r.framesAfter = 1;
        return r;
    });
    d.Register("key", [](const DriverCommand& c) {
        if (c.words.size() != 1) return DriverReply::Fail("key expects one key name (F1, F2, Escape, ...)");
        Key k = KeyFromName(c.words[0]);
        if (k == Key::Unknown) return DriverReply::Fail("unknown key '" + c.words[0] + "'");
        Keyboard::Press(k);
        if (auto* root = ui::Root::Main()) root->HandleKey(k);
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
        return r;
    });
    d.Register("screenshot", [this](const DriverCommand& c) {
        if (c.rest.empty()) return DriverReply::Fail("screenshot expects a file name");
        std::string err;
        if (!Screenshot(c.rest, err)) return DriverReply::Fail(err);
        DriverReply r;
        r.fields["file"] = c.rest;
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

int App::Run(GameHooks& game) {
    game.Boot();
    if (driver_) RegisterEngineCommands(game);

    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    const auto frameBudget = std::chrono::microseconds(16667);
    while (!quit_) {
        float dt;
        if (driver_) {
            if (!driver_->BeforeFrame()) break;
            if (driver_->RestartRequested()) Restart(game);
            dt = kScriptFrame;
            MainClock().Advance(dt);
        } else {
            auto now = clock::now();
            dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
            last = now;
        }
        PollEvents();
        if (quit_) break;
        auto start = clock::now();
        Frame(dt);
        if (!driver_) {
            // Sleep out the rest of the frame: vsync paces a real display, but a driver may
            // accept the swap interval and never wait (offscreen), and that must not spin.
            auto spent = clock::now() - start;
            if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
        }
    }
    game.Shutdown();
    MainHttp().Drain(500);
    return driver_ && driver_->Failed() ? 1 : 0;
}

}  // namespace engine
