#include "game/rules/ActionCommit.h"

#include "game/base/NotifyCenter.h"
#include "game/base/ParamKeys.h"
#include "game/base/Params.h"
#include "game/config/Config.h"
#include "game/data/Data.h"

namespace {
int g_open = 0;  // actions open, the outer ones included
}  // namespace

ActionCommit::ActionCommit() {
    outermost_ = g_open++ == 0;
    // Rules run without a store in some tools; there is nothing to commit then.
    if (!engine::HasMainStore()) return;
    store_ = &engine::MainStore();
    refusals_ = store_->Refusals();
    store_->Begin();
}

ActionCommit::~ActionCommit() { Close(); }

bool ActionCommit::Close() {
    if (closed_) return saved_;
    closed_ = true;
    --g_open;
    if (!store_) return saved_;
    store_->End();
    if (!outermost_) return saved_;
    // The frame's or the command's scope is still open: commit now, between whole actions.
    if (store_->Depth() > 0) store_->CommitNow();
    if (store_->Refusals() != refusals_) {
        saved_ = false;
        Data::Rollback();
    }
    return saved_;
}

bool ActionCommit::CloseOrReport() {
    if (closed_) return saved_;
    if (Close()) return true;
    Params tip;
    tip[ParamKey::tips] = NotSaved().tip;
    NotifyCenter::GlobalCenter().SendNotifiaction(NotifyType::ShowTips, tip);
    return false;
}

Refusal ActionCommit::NotSaved() {
    // Never a silent refusal, even with tables that lack the text.
    const std::string& tip = Config::inst().tips.notSaved;
    return Refusal{tip.empty() ? std::string(kNotSavedFallback) : tip, nullptr};
}

bool ActionCommit::IsNotSaved(const ActionOutcome& outcome) {
    return !outcome.done && outcome.refusal.tip == NotSaved().tip;
}
