#pragma once
// Records the reports the rules and the battle send on the bus (they open no view), in order,
// with a copy of their parameters and the store's commit count at that moment, so tests see
// what the screens are asked to show and whether it was asked inside an action's commit.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/PrefStore.h"
#include "game/base/NotifyCenter.h"
#include "game/base/Params.h"

struct Report {
    NotifyType type;
    Params params;
    std::int64_t commits = 0;  // engine::PrefStore::Commits() when it was sent
};

class ReportLog {
public:
    ReportLog() = default;
    ReportLog(const ReportLog&) = delete;
    ReportLog& operator=(const ReportLog&) = delete;
    ~ReportLog() { Stop(); }

    // Listens for these types on the bus as it is now (call it after the bus was reset).
    void Listen(std::initializer_list<NotifyType> types) {
        for (NotifyType type : types) {
            ears_.push_back(std::make_unique<Ear>(Ear{this, type}));
            NotifyCenter::GlobalCenter().AddObserver(type, NotifyCallback(ears_.back().get(), &Ear::On));
        }
    }
    void Stop() {
        for (auto& ear : ears_) NotifyCenter::GlobalCenter().RemoveObserver(NotifyCallback(ear.get(), &Ear::On));
        ears_.clear();
    }

    std::vector<Report> reports;

    std::vector<Report> Of(NotifyType type) const {
        std::vector<Report> out;
        for (const auto& r : reports)
            if (r.type == type) out.push_back(r);
        return out;
    }

private:
    struct Ear {
        ReportLog* log;
        NotifyType type;
        void On(const Params* p) { log->reports.push_back({type, p ? *p : Params{}, engine::PrefStore::Commits()}); }
    };
    std::vector<std::unique_ptr<Ear>> ears_;
};
