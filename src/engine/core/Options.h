#pragma once
// What the command line chose. Parsed in main.cpp; read by the application and the game.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Options {
    bool headless = false;
    std::string script;          // "-" = standard input
    std::string storePath;       // empty = the XDG default
    int windowW = 540, windowH = 960;
    bool windowSizeGiven = false;  // --window: this size wins over the remembered one
    bool measureStart = false;     // --measure-start: say when the first frame is shown, then quit
    bool gles = false;             // ask for an OpenGL ES 3.0 context (the phones' API)
    std::optional<uint64_t> seed;
    std::optional<int64_t> clockStart;  // virtual clock start, epoch seconds
    double tzHours = 0;
    bool dev = false;
    std::optional<std::string> visitLogHost;
    std::string resourceDir;
    // Folders below the resource folder whose files are addressed by bare names too.
    std::vector<std::string> resourceSubRoots;
    // The product as the composition root names it: the prefix of the engine's lines and the
    // folder of the saves (productName), the window's title.
    std::string productName;
    std::string windowTitle;
    std::string packageId;  // the application package identifier of the visit log
    std::string version;
    std::string purchaseInit = "ok";  // how the sandbox store answers initialisation
};

// The options of the running program.
const Options& CurrentOptions();
void SetCurrentOptions(const Options& o);

}  // namespace engine
