#pragma once
// Listens on the notification bus for what the screens send: scene switches, the start of the
// game and visit-log records, in the order they came.
#include <string>
#include <utility>
#include <vector>

#include "game/base/NotifyCenter.h"
#include "game/base/Params.h"

class BusRecorder {
public:
    BusRecorder() {
        auto& bus = NotifyCenter::GlobalCenter();
        bus.AddObserver(NotifyType::ShowHangScene, NotifyCallback(this, &BusRecorder::OnShowHang));
        bus.AddObserver(NotifyType::HideHangScene, NotifyCallback(this, &BusRecorder::OnHideHang));
        bus.AddObserver(NotifyType::StartGame, NotifyCallback(this, &BusRecorder::OnStartGame));
        bus.AddObserver(NotifyType::SendLog, NotifyCallback(this, &BusRecorder::OnSendLog));
    }
    ~BusRecorder() {
        auto& bus = NotifyCenter::GlobalCenter();
        for (auto method : {&BusRecorder::OnShowHang, &BusRecorder::OnHideHang, &BusRecorder::OnStartGame,
                            &BusRecorder::OnSendLog})
            bus.RemoveObserver(NotifyCallback(this, method));
    }
    BusRecorder(const BusRecorder&) = delete;
    BusRecorder& operator=(const BusRecorder&) = delete;

    // "ShowHangScene", "HideHangScene", "StartGame" and "page/event" for each visit-log record.
    std::vector<std::string> events;
    void Clear() { events.clear(); }
    bool Logged(const std::string& pageAndEvent) const {
        for (const auto& e : events)
            if (e == pageAndEvent) return true;
        return false;
    }

private:
    void OnShowHang(const Params*) { events.push_back("ShowHangScene"); }
    void OnHideHang(const Params*) { events.push_back("HideHangScene"); }
    void OnStartGame(const Params*) { events.push_back("StartGame"); }
    void OnSendLog(const Params* p) { events.push_back(p ? p->GetString("page") + "/" + p->GetString("event") : "/"); }
};
