/*
 * Builds the texts of the sandbox purchase dialog. Each text is looked up by key, with an English
 * fallback, and the message then has its price and item marks filled in from the product.
 */
#include "engine/app/SandboxQuestion.h"

#include <string_view>

#include "engine/ui/StringSource.h"

namespace engine {
namespace {

std::string Text(std::string_view key, const char* english) {
    const std::string* t = ui::StringSource::Get(key);
    return t && !t->empty() ? *t : english;
}

// Each "{name}" once; the values are never expanded again.
std::string Fill(std::string text, std::string_view name, const std::string& value) {
    const std::string mark = "{" + std::string(name) + "}";
    // Replaces the first mark it finds; a text without one comes back unchanged.
    if (const size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
    return text;
}

}  // namespace

SandboxQuestion SandboxQuestionFor(const purchase::Product& p) {
    const std::string what = p.metadata.title.empty() ? p.definition.id : p.metadata.title;
    SandboxQuestion q;
    q.title = Text("sandbox/question/title", "Sandbox store");
    q.message = p.metadata.price.empty()
                    ? Text("sandbox/question/messageNoPrice", "Sandbox store, no real money: buy '{item}'?")
                    : Fill(Text("sandbox/question/message", "Sandbox store, no real money: buy '{item}' for {price}?"),
                           "price", p.metadata.price);
    // The item goes in after the price, so a title that happens to contain "{price}" is shown as
    // it stands.
    q.message = Fill(q.message, "item", what);
    q.pay = Text("sandbox/question/pay", "Pay");
    q.cancel = Text("sandbox/question/cancel", "Cancel");
    q.decline = Text("sandbox/question/decline", "Decline");
    return q;
}

}  // namespace engine
