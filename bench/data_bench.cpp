// Cost of the player data's writes as the game does them, on a store file: one save of the User
// record, and one row added to a list of 100, 1,000 and 10,000 rows (the id list is rewritten
// whole on every add). Loading a list at start-up is shown beside them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchStore.h"
#include "engine/store/PrefStore.h"
#include "game/data/Data.h"
#include "game/data/DataKey.h"
#include "game/data/DataList.h"
#include "game/data/RecordJson.h"

namespace {
namespace fs = std::filesystem;

constexpr std::int32_t kAccount = 4711;

// A fresh store file, made the game's store for the benchmark's lifetime.
class StoreFile {
public:
    StoreFile() : file_("data") { Data::userIdentify = kAccount; }
    ~StoreFile() { Data::userIdentify = 0; }
    engine::PrefStore& Store() { return file_.Store(); }

private:
    BenchStore file_;
};

// Writes `rows` equipment rows and their id list straight into the store.
void FillEquipment(engine::PrefStore& store, int rows) {
    std::string list = "[";
    for (int id = 1; id <= rows; ++id) {
        data::EquipItem item(BaseListData::Unnumbered{});
        item.id = id;
        item.equipId = "2" + std::to_string(id % 40);
        item.level = id % 60;
        store.SetString(DataKey::Row(kAccount, data::EquipItem::Type, id), RecordJson::Dump(item.ToJson()));
        list += (id > 1 ? "," : "") + std::to_string(id);
    }
    store.SetString(DataKey::List(kAccount, data::EquipItem::Type), list + "]");
    store.SetInt(DataKey::Sequence(kAccount, data::EquipItem::Type), rows);
}

void BM_UserSave(benchmark::State& state) {
    StoreFile f;
    data::User user;
    user.name = "Player1234";
    user.currentLesson = "57";
    user.headId = "3201";
    user.lessonRefreshTime = "2026-3-7";
    user.exp = 123456;
    for (const char* kind : {"CommonLesson", "ResourceLesson", "EquipLesson", "ExperienceLesson", "BreachLesson"}) {
        for (int place = 1; place <= 5; ++place) user.battleLineUp[kind][std::to_string(place)] = place * 3;
    }
    for (auto _ : state) {
        ++user.diamond;  // SQLite skips writing a value that did not change
        user.Save();
    }
}
BENCHMARK(BM_UserSave)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DataListAdd(benchmark::State& state) {
    StoreFile f;
    FillEquipment(f.Store(), static_cast<int>(state.range(0)));
    auto items = DataList<data::EquipItem>::GetList();
    for (auto _ : state) {
        auto item = std::make_shared<data::EquipItem>();
        item->equipId = "2001";
        item->level = 1;
        items.Add(item);
        state.PauseTiming();  // back to the same length for the next add
        items.Remove(*item);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DataListAdd)->Arg(100)->Arg(1000)->Arg(10000)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DataListLoad(benchmark::State& state) {
    StoreFile f;
    FillEquipment(f.Store(), static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(DataList<data::EquipItem>::GetList().count());
}
BENCHMARK(BM_DataListLoad)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
