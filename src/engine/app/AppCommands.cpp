// The engine's own driver commands, one line of the table each; the purchase store's are in
// AppPurchases.cpp, the game adds its own.
#include "engine/app/App.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/store/PrefStore.h"

namespace engine {
namespace {

// Turns driver commands into actions and replies. Waiting, restarting and quitting are only
// requested through the reply's fields, while a clock jump, a key press or a screenshot happens
// inside the handler. App::Start registers the table once the game has booted, and only when a
// driver exists.
DriverReply Wait(const DriverCommand& c) {
    double s;
    std::string err;
    if (!ParseSeconds(c, kMaxWaitSeconds, s, err)) return DriverReply::Fail("wait " + err);
    DriverReply r;
    // Run steps 1/60 s per frame under the driver, so seconds become frames, rounded to the
    // nearest: 1.5 gives 90, 0.01 gives 1 and 0.005 gives 0.
    r.framesAfter = static_cast<int>(std::lround(s * 60.0));
    return r;
}

DriverReply Jump(const DriverCommand& c) {
    double s;
    std::string err;
    if (!ParseSeconds(c, kMaxJumpSeconds, s, err)) return DriverReply::Fail("jump " + err);
    // Only the clock leaps; the frame requested below still passes the ordinary 1/60 s step to the
    // scene and UI, so whatever counts dt doesn't skip ahead.
    MainClock().Advance(s);
    DriverReply r;
    r.fields["utc"] = static_cast<int64_t>(MainClock().NowUtc());
    r.framesAfter = 1;
    return r;
}

DriverReply DumpStore(const DriverCommand&) {
    DriverReply r;
    auto store = nlohmann::ordered_json::object();
    for (auto& [k, v] : MainStore().All()) {
        // Integers stay JSON numbers; any other value must hold a string, or std::get throws.
        if (std::holds_alternative<int64_t>(v)) store[k] = std::get<int64_t>(v);
        else store[k] = std::get<std::string>(v);
    }
    r.fields["store"] = std::move(store);
    r.fields["commits"] = PrefStore::Commits();  // the crash sweep counts its crash points by it
    return r;
}

DriverReply RestartGame(const DriverCommand&) {
    DriverReply r;
    r.restart = true;
    return r;
}

DriverReply Quit(const DriverCommand&) {
    DriverReply r;
    r.quit = true;
    return r;
}

}  // namespace

DriverReply App::KeyCommand(const DriverCommand& c) {
    // Reading the first word unchecked relies on the Exactly(1) rule in the command's table entry.
    Key k = KeyFromName(c.words[0]);
    if (k == Key::Unknown) return DriverReply::Fail("unknown key '" + c.words[0] + "'");
    // Takes the same path as a window key, so Escape also counts as Back unless a text input wants
    // it, and F11 toggles full screen.
    KeyDown(k);
    DriverReply r;
    r.framesAfter = 1;
    return r;
}

DriverReply App::ScreenshotCommand(const DriverCommand& c) {
    std::string err;
    if (!Screenshot(c.rest, err)) return DriverReply::Fail(err);
    DriverReply r;
    r.fields["file"] = c.rest;
    r.fields["gl"] = glVersion_;  // which API drew it: "OpenGL ES 3.x ..." under --gles
    return r;
}

void App::RegisterEngineCommands(GameHooks& game) {
    using A = DriverArgs;
    Driver& d = *driver_;
    // The key and screenshot lambdas capture this App, so they must not run after it is gone; the
    // destructor resets the driver early.
    d.Register({
        {"wait", A::Exactly(1), "one number of seconds", Wait},
        {"jump", A::Exactly(1), "one number of seconds", Jump},
        {"key", A::Exactly(1), "one key name (F1, F2, Escape, ...)", [this](const DriverCommand& c) { return KeyCommand(c); }},
        {"dump store", A::Any(), "", DumpStore},
        {"screenshot", A::Text(), "a file name", [this](const DriverCommand& c) { return ScreenshotCommand(c); }},
        {"restart", A::Any(), "", RestartGame},
        {"quit", A::Any(), "", Quit},
    });
    RegisterPurchaseCommands(d);
    // Restart doesn't come through here again, so handlers the game adds must keep working across
    // its Shutdown and next Boot.
    game.RegisterCommands(d);
}

}  // namespace engine
