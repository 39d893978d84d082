/*
 * Packs a page and event name with the package id and sends them through the global notification
 * centre. The reporter is built on first use; after Reset, the next inst() builds another and
 * reads the package id again.
 */
#include "game/base/LogManager.h"

#include "engine/core/Options.h"
#include "game/base/NotifyCenter.h"
#include "game/base/ParamKeys.h"
#include "game/base/Params.h"

namespace {
std::unique_ptr<LogManager>& Instance() {
    static std::unique_ptr<LogManager> inst;
    return inst;
}
}  // namespace

LogManager::LogManager() : _packageId(engine::CurrentOptions().packageId) {}

LogManager& LogManager::inst() {
    auto& p = Instance();
    if (!p) p.reset(new LogManager());
    return *p;
}

void LogManager::Reset() { Instance().reset(); }

void LogManager::Log(const std::string& page, const std::string& eventName) {
    Params p;
    p[ParamKey::packageId] = _packageId;
    p[ParamKey::page] = page;
    p[ParamKey::event] = eventName;
    NotifyCenter::GlobalCenter().SendNotifiaction(NotifyType::SendLog, &p);
}
