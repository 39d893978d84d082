// Cost of one preference write and one read, as the game does them: a 1 KB JSON-sized text
// under one key, committed before the call returns.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchStore.h"
#include "engine/store/PrefStore.h"

namespace {
namespace fs = std::filesystem;

class StoreFile {
public:
    StoreFile() : file_("store", false) {}
    engine::PrefStore& Store() { return file_.Store(); }

private:
    BenchStore file_;
};

const std::string kText(1024, 't');

void BM_StoreSetText1K(benchmark::State& state) {
    StoreFile f;
    std::string text = kText;
    int n = 0;
    for (auto _ : state) {
        // A few keys in turn, like the rows of a list being saved one after another. Each
        // text differs from the last: SQLite skips writing a value that did not change.
        const std::string count = std::to_string(n++);
        text.replace(0, count.size(), count);
        if (!f.Store().SetString("data1:Hero:" + std::to_string(n & 15), text)) {
            state.SkipWithError("the store refused a write");
            break;
        }
    }
}
BENCHMARK(BM_StoreSetText1K);

void BM_StoreGetText1K(benchmark::State& state) {
    StoreFile f;
    f.Store().SetString("data1:User", kText);
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.Store().GetString("data1:User"));
    }
}
BENCHMARK(BM_StoreGetText1K);

}  // namespace

BENCHMARK_MAIN();
