// A fresh store file in a temporary folder of its own, removed with it; while it lives it is the
// game's store, unless the benchmark measures the store alone.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/PrefStore.h"

class BenchStore {
public:
    explicit BenchStore(const std::string& name, bool mainStore = true)
        : dir_(std::filesystem::temp_directory_path() / ("emberline-" + name + "-bench-" + std::to_string(::getpid()))),
          main_(mainStore) {
        std::filesystem::remove_all(dir_);
        std::string error;
        store_ = engine::PrefStore::Open(dir_ / "prefs.sqlite", &error);
        if (!store_) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        if (main_) engine::SetMainStore(store_.get());
    }
    ~BenchStore() {
        if (main_) engine::SetMainStore(nullptr);
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;
    engine::PrefStore& Store() { return *store_; }

private:
    std::filesystem::path dir_;
    bool main_;
    std::unique_ptr<engine::PrefStore> store_;
};
