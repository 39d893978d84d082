// Start-up: the install checked, the clock and the script, the store, the workers that prepare
// the first screen meanwhile, and the window left for the first frame's drawing.
#include "engine/app/App.h"

#include <SDL.h>
#include <dlfcn.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/core/CrashReport.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/StartMarks.h"
#include "engine/purchase/SandboxStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/Textures.h"
#include "engine/scene/Scene.h"
#include "engine/store/PrefStore.h"
#include "engine/store/StoreBackups.h"
#include "engine/ui/FontManager.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Root.h"
#include "engine/ui/TextureCache.h"

namespace engine {
namespace {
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
}  // namespace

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
            std::error_code ec;
            if (std::filesystem::is_directory(options.script, ec)) {
                say() << "cannot read the script file '" << options.script << "': it is a folder\n";
                return false;
            }
            auto f = std::make_unique<std::ifstream>(options.script, std::ios::binary);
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
    // A crash leaves a report beside the log, and the next start tells of it once. Set before
    // any thread starts: the alternate stack is the main thread's.
    CrashReport::TellUnseen(log::DefaultFile().parent_path());
    CrashReport::Install(log::DefaultFile().parent_path(), options.productName, options.version);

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
    // The first start of each local day keeps a copy of the store (while the workers prepare).
    if (storePath != ":memory:") {
        std::string why;
        const auto today = StoreBackups::DateOf(static_cast<int64_t>(MainClock().NowLocal()));
        switch (StoreBackups::MakeDaily(*store_, today, &why)) {
            case StoreBackups::Daily::Made: log::Debug("made the backup of " + today + " of the preference store"); break;
            case StoreBackups::Daily::Failed: log::Warn("no backup of the preference store today: " + why); break;
            case StoreBackups::Daily::AlreadyMade: break;
        }
    }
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

}  // namespace engine
