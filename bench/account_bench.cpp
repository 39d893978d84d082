// An account's export and import on a store file: the document of an account with 236 rows (the
// size of the senior account) and with 10,000 equipment rows, and the check and one-commit
// import of that document (replacing the copy the previous run made).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchStore.h"
#include "engine/store/PrefStore.h"
#include "game/data/AccountTransfer.h"
#include "game/data/Data.h"
#include "game/data/DataKey.h"
#include "game/data/RecordJson.h"

namespace {
namespace fs = std::filesystem;

// The name entry for Ann holds this number as text, and the User record, the rows and the id list
// are keyed by it, so all of them must use the same value to belong to one account.
constexpr std::int32_t kAccount = 4711;

// Relies on BenchStore's default of becoming the main store, since the AccountTransfer calls below
// are passed a name but no store.
class StoreFile {
public:
    explicit StoreFile(int rows) : file_("account") {
        engine::PrefStore& store = file_.Store();
        // Groups the thousands of writes below and ends with the constructor, before a benchmark
        // reads the account.
        engine::StoreTransaction tx(store);
        store.SetString(DataKey::UserName("Ann"), std::to_string(kAccount));
        store.SetString(DataKey::One(kAccount, "User"), R"({"name":"Ann","money":100,"exp":5000,"currentLesson":"12"})");
        std::string list = "[";
        for (int id = 1; id <= rows; ++id) {
            const std::string row = R"({"id":)" + std::to_string(id) + R"(,"equipId":"2031","heroId":0,"star":3,"level":40})";
            store.SetString(DataKey::Row(kAccount, "EquipItem", id), row);
            // The comma goes before each id but the first: three rows give [1,2,3], and none would
            // give [].
            list += (id > 1 ? "," : "") + std::to_string(id);
        }
        store.SetString(DataKey::List(kAccount, "EquipItem"), list + "]");
    }

private:
    BenchStore file_;
};

void BM_Export(benchmark::State& state) {
    StoreFile file(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        AccountTransfer::Json doc;
        benchmark::DoNotOptimize(AccountTransfer::Export("Ann", doc));
    }
}
BENCHMARK(BM_Export)->Arg(236)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CheckAndImport(benchmark::State& state) {
    StoreFile file(static_cast<int>(state.range(0)));
    AccountTransfer::Json doc;
    AccountTransfer::Export("Ann", doc);
    // The text is made once, ahead of the loop, so neither the export nor the dump counts towards
    // the check and import being timed.
    const std::string text = doc.dump();
    for (auto _ : state) {
        AccountTransfer::Parsed parsed;
        if (!AccountTransfer::Check(text, parsed)) state.SkipWithError("the document was refused");
        if (!AccountTransfer::Import(parsed, "Copy", true)) state.SkipWithError("the import failed");
    }
}
BENCHMARK(BM_CheckAndImport)->Arg(236)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
