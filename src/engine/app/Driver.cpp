/*
 * Runs a script that steers the game, one command a line, and answers each with one line of JSON.
 * The game calls BeforeFrame, which reads on until a command asks for frames or a restart, or the
 * script ends; each line is split into words, matched to a registered command and run inside a
 * store transaction. A failure ends the script, except when the store refused to commit. Commands
 * must be registered before the line that uses them is read.
 */
#include "engine/app/Driver.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>

#include "engine/core/Text.h"
#include "engine/store/PrefStore.h"

namespace engine {
namespace {
Driver* g_current = nullptr;

}  // namespace

// Blanks part words unless they stand inside double quotes, and the quotes themselves are dropped.
// For example, a "b c"d "" gives three words: a, then b cd, then an empty one. There is no escape
// for a quote, and an unclosed one runs to the end of the line.
std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    // any records that a word has begun, even with no characters yet; without it, "" would be
    // lost.
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && std::isspace(static_cast<unsigned char>(c))) {
            if (any) out.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (any) out.push_back(cur);
    return out;
}

// Callers may use out only when this returns true: a number that is refused for its range has
// already been written there.
bool ParseSeconds(const DriverCommand& c, double max, double& out, std::string& err) {
    if (c.words.size() != 1) {
        err = "expects one number of seconds";
        return false;
    }
    const std::string& w = c.words[0];
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    // The whole word must be consumed, so "1.5x" is refused although 1.5 parses. from_chars also
    // reads "inf" and "nan", which the isfinite test turns away.
    if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(out) || out < 0) {
        err = "not a number of seconds: '" + w + "'";
        return false;
    }
    if (out > max) {
        char bound[32];
        std::snprintf(bound, sizeof bound, "%.0f", max);
        err = "takes at most " + std::string(bound) + " seconds, not " + w;
        return false;
    }
    return true;
}

Driver::Driver(std::unique_ptr<std::istream> in, std::ostream& out) : in_(std::move(in)), out_(out) {
    g_current = this;
}

Driver* Driver::Current() { return g_current; }

void Driver::Register(DriverCommandSpec command) {
    // The key is a copy because the stored spec keeps its own name, which Execute prints when the
    // arguments do not fit. Registering a name again replaces the earlier command.
    std::string name = command.name;
    commands_[std::move(name)] = std::move(command);
}

void Driver::Register(std::vector<DriverCommandSpec> table) {
    for (DriverCommandSpec& command : table) Register(std::move(command));
}

void Driver::Register(const std::string& name, DriverHandler h) {
    Register({name, DriverArgs::Any(), "", std::move(h)});
}

void Driver::Unregister(const std::string& name) { commands_.erase(name); }

void Driver::Answer(const DriverReply& r) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["ok"] = r.ok;
    if (!r.ok) j["error"] = r.error;
    for (auto& [k, v] : r.fields.items()) j[k] = v;
    // The replace handler puts a substitute character in place of invalid UTF-8, where the default
    // would throw. The flush lets a program reading the answers see each one before the next
    // command runs.
    out_ << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
}

// The two-word name is tried first, so "dump purchases" is found ahead of a plain "dump" that
// would take "purchases" as its argument. words must not be empty; BeforeFrame skips such lines.
const DriverCommandSpec* Driver::Find(const std::vector<std::string>& words, size_t& used) const {
    if (words.size() >= 2) {
        if (auto it = commands_.find(words[0] + " " + words[1]); it != commands_.end()) {
            used = 2;
            return &it->second;
        }
    }
    if (auto it = commands_.find(words[0]); it != commands_.end()) {
        used = 1;
        return &it->second;
    }
    return nullptr;
}

DriverReply Driver::Execute(const std::string& line, const std::vector<std::string>& words) {
    const std::string at = "line " + std::to_string(lineNo_) + ": ";
    size_t used = 0;
    const DriverCommandSpec* command = Find(words, used);
    if (!command) return DriverReply::Fail(at + "unknown command '" + line.substr(0, line.find(' ')) + "'");

    DriverCommand cmd;
    cmd.line = lineNo_;
    cmd.words.assign(words.begin() + static_cast<long>(used), words.end());
    // The rest of the line after the command's own words, blanks kept.
    size_t pos = 0;
    // With two blanks between the words of "dump  purchases  x" and used at 2, pos goes to 4, then
    // to 15, and the trimmed rest is "x".
    for (size_t i = 0; i < used; ++i) {
        pos = line.find(words[i], pos) + words[i].size();
    }
    cmd.rest = text::Trim(line.substr(std::min(pos, line.size())));

    const DriverArgs& args = command->args;
    // A command that takes text needs a rest that is not blank; for others the count of words must
    // lie within min and max, both included.
    const bool fits = args.text ? !cmd.rest.empty() : cmd.words.size() >= args.min && cmd.words.size() <= args.max;
    if (!fits) return DriverReply::Fail(at + command->name + " expects " + command->usage);
    DriverReply r;
    // Counted before the transaction and compared after its scope has closed, since a refusal can
    // only show once the commit has been tried.
    const int64_t refusals = HasMainStore() ? MainStore().Refusals() : 0;
    {
        // The command's work is one commit, made before the answer says it is done.
        std::optional<StoreTransaction> tx;
        if (HasMainStore()) tx.emplace();
        r = command->handler(cmd);
    }
    // The store refused what the command did: the game took it back whole, so the answer says
    // so and the script goes on (the next try may be kept).
    if (r.ok && HasMainStore() && MainStore().Refusals() != refusals) {
        r.ok = false;
        // Tells BeforeFrame to go on with the script in spite of ok being false.
        r.unsaved = true;
        r.error = "not saved: the preference store refused to commit (" + MainStore().LastRefusal() + ")";
        r.fields["saved"] = false;
    }
    // Errors that already carry a line number keep it, so the prefix is not doubled.
    if (!r.ok && r.error.rfind("line ", 0) != 0) r.error = at + r.error;
    return r;
}

namespace {

// End means that no byte was left: a last line without a newline is still a Line.
enum class LineRead { Line, End, TooLong, NotText };

// One line of at most kMaxScriptLineBytes, without reading past it: a stream without newlines
// (a device, a binary file) would otherwise be read whole into memory.
LineRead ReadScriptLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buf = in.rdbuf();
    for (;;) {
        const int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            return line.empty() ? LineRead::End : LineRead::Line;
        }
        if (c == '\n') return LineRead::Line;
        if (c == '\0') return LineRead::NotText;
        // Tested after the newline, so a line of exactly kMaxScriptLineBytes passes and one byte
        // more is TooLong.
        if (line.size() == kMaxScriptLineBytes) return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
}

}  // namespace

// Returns true when a frame should run now and false once the script is over; after that every
// call returns false.
bool Driver::BeforeFrame() {
    if (finished_) return false;
    if (pendingFrames_ > 0) {
        --pendingFrames_;
        return true;
    }
    std::string raw;
    for (LineRead read; (read = ReadScriptLine(*in_, raw)) != LineRead::End;) {
        ++lineNo_;
        if (read != LineRead::Line) {
            Answer(DriverReply::Fail("line " + std::to_string(lineNo_) +
                                     (read == LineRead::TooLong
                                          ? ": longer than " + std::to_string(kMaxScriptLineBytes) + " bytes; a script is text, one command a line"
                                          : ": holds a NUL byte; a script is text, one command a line")));
            failed_ = finished_ = true;
            return false;
        }
        std::string line = text::Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        const auto words = SplitWords(line);
        if (words.empty()) continue;
        const DriverReply r = Execute(line, words);
        Answer(r);
        if (!r.ok && !r.unsaved) {
            failed_ = finished_ = true;
            return false;
        }
        if (r.quit) {
            finished_ = true;
            return false;
        }
        if (r.restart) {
            restart_ = true;
            return true;
        }
        if (r.framesAfter > 0) {
            // This return already grants one frame. With framesAfter at 3, pendingFrames_ becomes
            // 2, the next two calls count it down, and the one after reads the script again. At 0
            // the next command runs within this same call.
            pendingFrames_ = r.framesAfter - 1;
            return true;
        }
    }
    finished_ = true;  // end of the script: as quit
    return false;
}

}  // namespace engine
