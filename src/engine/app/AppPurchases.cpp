// The application's side of the sandbox purchase store: where its ledger lives, who answers a
// purchase, and the driver's commands that answer for the person under a script.
#include <SDL.h>

#include <iostream>

#include "engine/app/App.h"
#include "engine/app/SandboxQuestion.h"
#include "engine/purchase/SandboxStore.h"

namespace engine {
using purchase::SandboxStore;

namespace {
// A window's person answers in a dialog that cannot be taken for a real store's.
SandboxStore::Answer AskInWindow(SDL_Window* window, const purchase::Product& p) {
    // The buttons and the box below only borrow c_str() pointers into q, so q must stay alive and
    // unchanged until SDL_ShowMessageBox returns.
    const SandboxQuestion q = SandboxQuestionFor(p);
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, q.pay.c_str()},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, q.cancel.c_str()},
        {0, 2, q.decline.c_str()},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = window;
    box.title = q.title.c_str();
    box.message = q.message.c_str();
    box.numbuttons = 3;
    box.buttons = buttons;
    // Starts as the Cancel button's id. The last return sends every id but 0 and 2 to Cancel, so a
    // dialog closed without a button being pressed never counts as a payment.
    int chosen = 1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) return SandboxStore::Answer::Cancel;
    if (chosen == 0) return SandboxStore::Answer::Pay;
    return chosen == 2 ? SandboxStore::Answer::Decline : SandboxStore::Answer::Cancel;
}
}  // namespace

bool App::OpenSandbox(const std::filesystem::path& storePath) {
    std::string err;
    sandbox_ = SandboxStore::OpenFor(storePath, &err);
    if (!sandbox_) {
        std::cerr << options_.productName << ": " << err << '\n';
        return false;
    }
    // A mode that ParseInitMode does not recognise falls back to Ok rather than stopping the
    // start.
    sandbox_->SetInitMode(SandboxStore::ParseInitMode(options_.purchaseInit).value_or(SandboxStore::InitMode::Ok));
    // Under a script the driver answers; a window without one asks its person.
    if (options_.script.empty() && !options_.headless) {
        // The lambda reads window_ when a purchase is asked about, not now: Init calls this before
        // any window is open. It also holds this, so the App must outlive its use.
        sandbox_->SetAsker([this](const purchase::Product& p) { return AskInWindow(window_, p); });
    }
    // Both registrations get a plain pointer to the one object that sandbox_ owns, so it must not
    // be replaced while they are in use.
    purchase::SetMainSandbox(sandbox_.get());
    purchase::SetMainPurchaseService(sandbox_.get());
    return true;
}

void App::RegisterPurchaseCommands(Driver& d) {
    d.Register({
        {"purchase", DriverArgs::AtLeast(1),
         "answers: pay, cancel, decline, pending, duplicate, unavailable, signature or unknown",
         [this](const DriverCommand& c) { return QueuePurchaseAnswers(c); }},
        {"dump purchases", DriverArgs::Any(), "", [this](const DriverCommand&) { return DumpPurchases(); }},
    });
}

DriverReply App::QueuePurchaseAnswers(const DriverCommand& c) {
    // Every word is parsed before anything is queued, so one bad word leaves the queue as it was:
    // "pay pending foo" fails on "foo" and queues neither of the first two.
    std::vector<SandboxStore::Answer> answers;
    for (const std::string& w : c.words) {
        auto a = SandboxStore::ParseAnswer(w);
        if (!a) return DriverReply::Fail("unknown purchase answer '" + w + "'");
        answers.push_back(*a);
    }
    sandbox_->QueueAnswers(answers);
    return DriverReply();
}

DriverReply App::DumpPurchases() const {
    DriverReply r;
    auto rows = nlohmann::ordered_json::array();
    // Each ledger entry becomes one object, with its keys in the order written here. An empty
    // ledger still yields "purchases": [], so a script can count on the field being there.
    for (const auto& e : sandbox_->Ledger())
        rows.push_back({{"id", e.id},
                        {"product", e.product},
                        {"state", e.state},
                        {"receipt", e.receipt},
                        {"account", e.account},
                        {"price", e.price},
                        {"paidAt", e.paidAt}});
    r.fields["purchases"] = std::move(rows);
    return r;
}

}  // namespace engine
