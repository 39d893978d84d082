// The loop: one frame of the scene and the UI, drawn only when it differs from the one on
// screen, one commit a frame, the driver's pace or the wall's, and the game's restart.
#include "engine/app/App.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <thread>

#include "engine/app/Keyboard.h"
#include "engine/core/Log.h"
#include "engine/core/StartMarks.h"
#include "engine/net/HttpClient.h"
#include "engine/purchase/SandboxStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldPass.h"
#include "engine/scene/Scene.h"
#include "engine/store/PrefStore.h"
#include "engine/store/StoreBackups.h"
#include "engine/ui/Root.h"

namespace engine {
namespace {
constexpr float kScriptFrame = 1.0f / 60.0f;
// While only scenery moves (nobody touches the game, the UI stands still) a window draws at a
// calmer rate; any input or UI motion brings the full rate back at once.
constexpr float kCalmFrame = 1.0f / 20.0f;
constexpr float kInputHold = 0.5f;  // seconds of full rate after the last input
}  // namespace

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
        if (shown_.NeedsDrawing(h)) {
            if (drawn_ == 0) StartMark("frame_recorded");
            Render();
            if (drawn_ == 0) StartMark("frame_drawn");
            SDL_GL_SwapWindow(window_);
            shown_.Drawn(h);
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

void App::Restart(GameHooks& game) {
    game.Shutdown();
    scene_->Clear();
    uiRoot_ = std::make_unique<ui::Root>();
    ui::Root::SetMain(uiRoot_.get());
    game.Boot();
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
    int status = windowFailed_ || (driver_ && driver_->Failed()) ? 1 : 0;
    if (!restoreAtExit_.empty()) {
        const auto now = static_cast<int64_t>(MainClock().NowLocal());
        std::string message;
        if (StoreBackups::Restore(*store_, restoreAtExit_, StoreBackups::DateOf(now), StoreBackups::TimeOf(now),
                                  &message)) {
            log::Info(message);
        } else {
            log::Error(message);
            status = 1;
        }
    }
    return status;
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
