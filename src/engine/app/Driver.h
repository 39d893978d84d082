#pragma once
// The automation driver: plays a script, one command a line, answering one JSON object a line
// on standard output. The engine knows wait, jump, key, dump store, screenshot, restart and
// quit; the game and the UI layer register the rest under their names ("click", "dump state").
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct DriverCommand {
    std::vector<std::string> words;  // the words after the command's name
    std::string rest;                // the line after the command's name, untouched
    int line = 0;
};

struct DriverReply {
    bool ok = true;
    std::string error;
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();  // merged into the answer
    int framesAfter = 0;   // frames to run before the next command
    bool quit = false;
    bool restart = false;

    static DriverReply Fail(std::string message) {
        DriverReply r;
        r.ok = false;
        r.error = std::move(message);
        return r;
    }
};

using DriverHandler = std::function<DriverReply(const DriverCommand&)>;

class Driver {
public:
    explicit Driver(std::unique_ptr<std::istream> in, std::ostream& out);

    // Registers a command; a name of two words ("dump state") is matched before one word.
    void Register(const std::string& name, DriverHandler h);
    void Unregister(const std::string& name);

    // Called by the main loop before a frame. Executes commands until one asks for frames.
    // Returns false when the script has ended (quit, end of input, or a failure).
    bool BeforeFrame();
    bool Failed() const { return failed_; }
    bool RestartRequested() { return std::exchange(restart_, false); }

    static Driver* Current();  // the driver of the running program, or nothing

private:
    void Answer(const DriverReply& r);
    std::unique_ptr<std::istream> in_;
    std::ostream& out_;
    std::map<std::string, DriverHandler> handlers_;
    int pendingFrames_ = 0;
    int lineNo_ = 0;
    bool finished_ = false;
    bool failed_ = false;
    bool restart_ = false;
};

// Splits a line into words on blanks; "quoted words" keep their blanks.
std::vector<std::string> SplitWords(const std::string& line);

// The bounds of `wait` (one day of frames) and `jump` (a hundred years).
inline constexpr double kMaxWaitSeconds = 86400;
inline constexpr double kMaxJumpSeconds = 100 * 365.25 * 86400;
// The one argument of `c` as seconds from 0 to `max`; false with the reason in `err`.
bool ParseSeconds(const DriverCommand& c, double max, double& out, std::string& err);

}  // namespace engine
