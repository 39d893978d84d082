#pragma once
// What the command line chose. Parsed in main.cpp; read by the application and the game.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct Options {
    bool headless = false;
    std::string script;          // "-" = standard input
    std::string storePath;       // empty = the XDG default
    int windowW = 540, windowH = 960;
    std::optional<uint64_t> seed;
    std::optional<int64_t> clockStart;  // virtual clock start, epoch seconds
    double tzHours = 0;
    bool dev = false;
    std::optional<std::string> visitLogHost;
    std::string resourceDir;
    std::string packageId = "app.emberline";
    std::string version;
    std::string purchaseInit = "ok";  // how the sandbox store answers initialisation
};

// The options of the running program.
const Options& CurrentOptions();
void SetCurrentOptions(const Options& o);

}  // namespace engine
