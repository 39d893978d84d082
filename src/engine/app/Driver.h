#pragma once
// The automation driver: plays a script, one command a line, answering one JSON object a line
// on standard output. The engine knows wait, jump, key, dump store, screenshot, restart and
// quit; the game and the UI layer register the rest under their names ("click", "dump state"),
// each a table of commands: name, arguments, usage, handler.
#include <cstdint>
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
    bool unsaved = false;  // the store refused the command's commit: said, and the script goes on

    static DriverReply Fail(std::string message) {
        DriverReply r;
        r.ok = false;
        r.error = std::move(message);
        return r;
    }
};

using DriverHandler = std::function<DriverReply(const DriverCommand&)>;

// What a command takes after its name: a number of words, or the rest of the line (a file name
// may hold blanks). The driver checks it before the handler runs.
struct DriverArgs {
    size_t min = 0, max = SIZE_MAX;  // words
    bool text = false;               // the rest of the line, not empty
    static DriverArgs Any() { return {}; }
    static DriverArgs Exactly(size_t n) { return {n, n, false}; }
    static DriverArgs AtLeast(size_t n) { return {n, SIZE_MAX, false}; }
    static DriverArgs Text() { return {0, SIZE_MAX, true}; }
};

// One line of a command table: a command that is given the wrong arguments fails with
// "NAME expects USAGE" and its handler never runs.
struct DriverCommandSpec {
    std::string name;
    DriverArgs args;
    std::string usage;
    DriverHandler handler;
};

class Driver {
public:
    explicit Driver(std::unique_ptr<std::istream> in, std::ostream& out);

    // Registers a command; a name of two words ("dump state") is matched before one word.
    void Register(DriverCommandSpec command);
    void Register(std::vector<DriverCommandSpec> table);
    // A command that checks its own arguments.
    void Register(const std::string& name, DriverHandler h);
    void Unregister(const std::string& name);

    // Called by the main loop before a frame. Executes commands until one asks for frames.
    // Returns false when the script has ended (quit, end of input, or a failure).
    bool BeforeFrame();
    bool Failed() const { return failed_; }
    bool RestartRequested() { return std::exchange(restart_, false); }

    static Driver* Current();  // the driver of the running program, or nothing

private:
    // The command a line names and how many of its words the name takes; nothing when unknown.
    const DriverCommandSpec* Find(const std::vector<std::string>& words, size_t& used) const;
    // Runs one line's command (its arguments checked first); a failure names the line.
    DriverReply Execute(const std::string& line, const std::vector<std::string>& words);
    void Answer(const DriverReply& r);
    std::unique_ptr<std::istream> in_;
    std::ostream& out_;
    std::map<std::string, DriverCommandSpec> commands_;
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
// A script line longer than this is refused: a script is text, and /dev/zero is not.
inline constexpr std::size_t kMaxScriptLineBytes = 64 * 1024;
inline constexpr double kMaxJumpSeconds = 100 * 365.25 * 86400;
// The one argument of `c` as seconds from 0 to `max`; false with the reason in `err`.
bool ParseSeconds(const DriverCommand& c, double max, double& out, std::string& err);

}  // namespace engine
