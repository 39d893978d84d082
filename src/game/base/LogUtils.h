#pragma once
// The game's debug and error lines, and a formatter that never fails. The lines go to the
// engine's log (standard error and the log file; debug lines only with --dev) unless a tool or
// test sets a listener of its own to take them.
//
// FormatStr follows composite formatting: {index[,alignment][:format]} with {{ and }} for
// braces. Numbers take the usual standard formats (D, X, N, F, E, G, P, R with an optional
// precision) and custom ones made of 0 # . , % ; and quoted literals ("00", "0.0", "#,##0").
// Any fault (bad braces, an index without an argument, an unknown format) returns the text as
// it was given.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using LogArg = std::variant<std::int32_t, std::int64_t, float, double, std::string>;

class LogUtils {
public:
    enum class Kind { Debug, Error };
    using Listener = std::function<void(Kind kind, std::string_view line)>;

    static void D(std::string_view message);
    static void D(std::string_view format, const std::vector<LogArg>& args);
    static void E(std::string_view message);
    static void E(std::string_view format, const std::vector<LogArg>& args);

    static std::string FormatStr(std::string_view text, const std::vector<LogArg>& args);

    // Null (the default) gives the lines back to the engine's log.
    static void SetListener(Listener listener);
    static bool HasListener();

private:
    static Listener& CurrentListener();
};
