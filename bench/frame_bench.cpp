// One frame of the main loop with nothing in the scene: the engine's own cost per frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/app/App.h"

static void BM_EmptyFrame(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path tmp = fs::temp_directory_path() / "ember-bench-frame";
    fs::create_directories(tmp);
    engine::Options o;
    o.headless = true;
    o.resourceDir = EMBERLINE_SOURCE_DIR "/resources";
    o.resourceSubRoots = {"Armatures"};
    o.storePath = (tmp / "prefs.sqlite").string();
    engine::App app;
    if (!app.Init(o)) {
        state.SkipWithError("app init failed");
        return;
    }
    for (auto _ : state) app.Frame(1.0f / 60.0f);
    fs::remove_all(tmp);
}
BENCHMARK(BM_EmptyFrame);

BENCHMARK_MAIN();
