/*
 * Lets a driver script work and inspect the UI through slash-separated paths such as
 * "MainView/heroTab". Handlers that take a path turn it into an object with ResolveUiPath, then
 * act through the Root's pointer and text input or read state into the reply. A failure names the
 * command and the reason. GuideHand shares the resolver and passes false for scrolling, so its
 * lookups never move a list under the player.
 */
#include "game/manager/UiCommands.h"

#include <charconv>

#include "engine/core/Text.h"
#include "engine/app/Driver.h"
#include "engine/ui/Controller.h"
#include "engine/ui/Dump.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GGraph.h"
#include "engine/ui/GList.h"
#include "engine/ui/GTextInput.h"
#include "engine/ui/Root.h"
#include "game/view/UIManager.h"

namespace game {
namespace {
using engine::DriverCommand;
using engine::DriverReply;
using engine::ui::GObject;

std::vector<std::string> Split(const std::string& path) { return engine::text::SplitNonEmpty(path, '/'); }

// Text that does not parse becomes -1 and so is no index; n is overwritten either way.
bool IsIndex(const std::string& s, int& n) {
    const auto v = engine::text::ParseInt(s);
    n = v.value_or(-1);
    return n >= 0;
}

// Goes from the top of the view stack down, then through the panel roots, so of two open views
// with one class name the later one answers. The pointer is borrowed from the view manager.
IView* FindView(const std::string& className) {
    auto& stack = UIManager::inst().openedViewStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (className == (*it)->ClassName()) return it->get();
    for (IView* v : UIManager::inst().panelRoots())
        if (className == v->ClassName()) return v;
    return nullptr;
}

// A rect at (100, 200) of 80 by 40 gives (140, 220).
engine::Vec2 Centre(const GObject& o) {
    engine::Rect r = o.GlobalRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

DriverReply NeedRoot() { return DriverReply::Fail("no UI root (the game has not started)"); }

// Why a finger could not press `o`, or empty when it can.
std::string Unclickable(GObject& o, engine::ui::Root& root) {
    if (!o.OnStage()) return "is not on screen";
    if (!o.Displayed()) return "is hidden";
    // One greyed or untouchable ancestor is enough to block the press, so the walk starts at the
    // object and climbs to the top.
    for (const GObject* p = &o; p; p = p->Parent()) {
        if (p->Grayed()) return "is greyed";
        if (!p->Touchable()) return "is not touchable";
    }
    GObject* hit = root.HitTest(Centre(o));
    if (!hit) return "is not under the finger at its centre";
    if (hit == &root.ModalLayer()) return "is covered by the modal layer";
    // A hit on a descendant counts as a hit on the object, as with a label inside a button.
    if (!o.IsAncestorOf(hit)) return "is covered by '" + hit->Name() + "'";
    return {};
}
}  // namespace

// The first part picks the start ("#modal", "#guide" or an open view's class name) and each later
// part goes one level down. In "MainView/hero/heroList/0" the last part is an item index if
// heroList is a list, else a child's name. On failure the result is null and `error` holds the
// reason.
GObject* ResolveUiPath(const std::string& path, std::string& error, bool scrollIntoView) {
    auto parts = Split(path);
    auto* root = engine::ui::Root::Main();
    // A path without parts and a missing Root share this message.
    if (parts.empty() || !root) {
        error = "empty path";
        return nullptr;
    }
    GObject* cur = nullptr;
    if (parts[0] == "#modal") {
        cur = &root->ModalLayer();
    } else if (parts[0] == "#guide") {
        cur = root->Stage().GetChild("guideHand");
    } else if (IView* v = FindView(parts[0])) {
        cur = v->GetUI();
    }
    // Also reached by "#guide" before the hand's layer is built, and by a view that has no UI
    // object.
    if (!cur) {
        error = "no open view '" + parts[0] + "'";
        return nullptr;
    }
    std::string walked = parts[0];
    for (size_t i = 1; i < parts.size(); ++i) {
        auto* comp = dynamic_cast<engine::ui::GComponent*>(cur);
        GObject* next = nullptr;
        int index = 0;
        // With 3 items, "2" is the last one and "3" fails. A part that is not a number falls
        // through to the lookup by child name.
        if (auto* list = dynamic_cast<engine::ui::GList*>(cur); list && IsIndex(parts[i], index)) {
            if (index >= list->NumItems()) {
                error = "'" + walked + "' has " + std::to_string(list->NumItems()) + " items, so no item " + parts[i];
                return nullptr;
            }
            // An item out of a virtual list's view has no object yet: scroll it into view.
            if (!list->GetItem(index) && scrollIntoView) list->ScrollToView(index);
            // Asked for again because the scroll may just have made the object; without scrolling,
            // an item that has none ends in the error below.
            next = list->GetItem(index);
        } else if (comp) {
            next = comp->GetChild(parts[i]);
        }
        if (!next) {
            error = "'" + walked + "' has no " + (comp ? "child" : "children, so no") + " '" + parts[i] + "'";
            return nullptr;
        }
        cur = next;
        walked += "/" + parts[i];
    }
    return cur;
}

namespace {

DriverReply Click(const DriverCommand& c) {
    auto* root = engine::ui::Root::Main();
    if (!root) return NeedRoot();
    std::string err;
    GObject* o = ResolveUiPath(c.words[0], err);
    if (!o) return DriverReply::Fail("click " + c.words[0] + ": " + err);
    if (o == &root->ModalLayer()) {
        // A tap on the dimmed area: somewhere the top view does not cover.
        if (!root->ModalShown()) return DriverReply::Fail("click #modal: the modal layer is not shown");
        // The points lie near the screen's edges, and the first one where the hit test gives the
        // modal layer itself takes the press and release.
        for (engine::Vec2 p : {engine::Vec2{8, 8}, {712, 8}, {8, 1272}, {712, 1272}, {360, 8}, {360, 1272}}) {
            if (root->HitTest(p) != o) continue;
            for (auto t : {engine::PointerEvent::Type::Down, engine::PointerEvent::Type::Up}) {
                engine::PointerEvent e;
                e.type = t;
                e.pos = p;
                root->HandlePointer(e);
            }
            DriverReply r;
            r.framesAfter = 1;
            return r;
        }
        return DriverReply::Fail("click #modal: the top view covers the whole dimmed area");
    }
    // Checked before the tap so that the reply can say what is in the way.
    if (auto why = Unclickable(*o, *root); !why.empty())
        return DriverReply::Fail("click " + c.words[0] + ": the object " + why);
    if (!root->Click(*o)) return DriverReply::Fail("click " + c.words[0] + ": the tap did not reach it");
    DriverReply r;
    r.framesAfter = 1;
    return r;
}

DriverReply Drag(const DriverCommand& c) {
    auto* root = engine::ui::Root::Main();
    if (!root) return NeedRoot();
    std::string err;
    GObject* from = ResolveUiPath(c.words[0], err);
    if (!from) return DriverReply::Fail("drag " + c.words[0] + ": " + err);
    GObject* to = ResolveUiPath(c.words[1], err);
    if (!to) return DriverReply::Fail("drag " + c.words[1] + ": " + err);
    // Checked after both paths are resolved, since resolving the second may scroll a list that
    // holds the first. Only the start must be pressable; the end just lends its centre.
    if (auto why = Unclickable(*from, *root); !why.empty())
        return DriverReply::Fail("drag " + c.words[0] + ": the object " + why);
    root->Drag(*from, Centre(*to));
    DriverReply r;
    r.framesAfter = 1;
    return r;
}

// Where an object is on screen, in design pixels: what a tool driving a real pointer needs.
DriverReply Where(const DriverCommand& c) {
    std::string err;
    // Without a Root the resolver itself returns null, so no separate check is needed.
    GObject* o = ResolveUiPath(c.words[0], err);
    if (!o) return DriverReply::Fail("where " + c.words[0] + ": " + err);
    if (!o->OnStage()) return DriverReply::Fail("where " + c.words[0] + ": the object is not on screen");
    engine::Rect r = o->GlobalRect();
    engine::Vec2 m = Centre(*o);
    DriverReply reply;
    reply.fields["rect"] = {r.x, r.y, r.w, r.h};
    reply.fields["centre"] = {m.x, m.y};
    return reply;
}

DriverReply Type(const DriverCommand& c) {
    auto* root = engine::ui::Root::Main();
    if (!root) return NeedRoot();
    std::string err;
    GObject* o = ResolveUiPath(c.words[0], err);
    if (!o) return DriverReply::Fail("type " + c.words[0] + ": " + err);
    auto* input = dynamic_cast<engine::ui::GTextInput*>(o);
    if (!input) return DriverReply::Fail("type " + c.words[0] + ": not a text input");
    if (!o->Displayed()) return DriverReply::Fail("type " + c.words[0] + ": the input is hidden");
    // Cut from the raw rest of the line and not joined from the words, so spaces inside the text
    // survive.
    std::string text = c.rest.substr(std::min(c.rest.size(), c.rest.find(c.words[0]) + c.words[0].size()));
    // When nothing but spaces is left, the search returns npos and the erase empties the text.
    text.erase(0, text.find_first_not_of(' '));
    // One pair of outer quotes is taken off, which lets a text begin with spaces; a lone quote is
    // shorter than two characters and stays.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    // HandleTextInput names no target, so the focus must be set first; clearing the input makes
    // the new text replace the old.
    root->SetFocus(input);
    input->SetText("");
    root->HandleTextInput(text);
    DriverReply r;
    // Read back from the input, so the reply shows what it holds and not what was sent.
    r.fields["text"] = input->Text();
    r.framesAfter = 1;
    return r;
}

DriverReply Expect(const DriverCommand& c) {
    std::string err;
    GObject* o = ResolveUiPath(c.words[0], err);
    if (!o) return DriverReply::Fail("expect " + c.words[0] + ": " + err);
    const std::string& key = c.words[1];
    std::string want;
    // The words from the third on are joined by single spaces: "Start now" arrives as two words
    // and is compared as one value. With no value given, the expected text is empty.
    for (size_t i = 2; i < c.words.size(); ++i) want += (i > 2 ? " " : "") + c.words[i];
    std::string got;
    if (key == "text") {
        got = engine::ui::ShownText(*o);
    } else if (key == "visible") {
        got = o->Displayed() ? "true" : "false";
    } else if (key == "grayed") {
        got = o->Grayed() ? "true" : "false";
    } else if (key == "drawnGrey") {
        got = engine::ui::DrawnGrey(*o) ? "true" : "false";
    } else if (key == "color") {
        got = engine::ui::HexColor(o->GetColor());
    } else if (key == "items") {
        auto* list = dynamic_cast<engine::ui::GList*>(o);
        if (!list) return DriverReply::Fail("expect " + c.words[0] + ": not a list");
        got = std::to_string(list->NumItems());
    } else if (key.rfind("page.", 0) == 0) {
        // The prefix "page." is five characters, so "page.tab" looks up the controller "tab". An
        // object that is no component gets the same failure as an unknown controller.
        auto* comp = dynamic_cast<engine::ui::GComponent*>(o);
        auto* ctl = comp ? comp->GetController(key.substr(5)) : nullptr;
        if (!ctl) return DriverReply::Fail("expect " + c.words[0] + ": no controller '" + key.substr(5) + "'");
        got = ctl->SelectedPage();
    } else {
        return DriverReply::Fail("expect: unknown key '" + key + "' (text, visible, grayed, drawnGrey, color, items, page.CONTROLLER)");
    }
    // Everything is compared as exact text: an item count of 3 matches "3" but not "03".
    if (got != want)
        return DriverReply::Fail("expect " + c.words[0] + " " + key + ": wanted '" + want + "', found '" + got + "'");
    return DriverReply{};
}

DriverReply DumpUi(const DriverCommand& c) {
    auto* root = engine::ui::Root::Main();
    if (!root) return NeedRoot();
    DriverReply r;
    // Without a path the whole stage is dumped.
    if (c.words.empty()) {
        r.fields["ui"] = engine::ui::DumpNode(root->Stage());
        return r;
    }
    std::string err;
    GObject* o = ResolveUiPath(c.words[0], err);
    if (!o) return DriverReply::Fail("dump ui " + c.words[0] + ": " + err);
    r.fields["ui"] = engine::ui::DumpNode(*o);
    return r;
}

// Roots are listed only while displayed; the stack is listed whole, bottom view first.
DriverReply DumpViews(const DriverCommand&) {
    DriverReply r;
    auto roots = nlohmann::ordered_json::array();
    for (IView* v : UIManager::inst().panelRoots()) {
        auto* ui = v->GetUI();
        if (ui && ui->Displayed()) roots.push_back(v->ClassName());
    }
    auto stack = nlohmann::ordered_json::array();
    for (auto& v : UIManager::inst().openedViewStack()) stack.push_back(v->ClassName());
    r.fields["roots"] = roots;
    r.fields["stack"] = stack;
    return r;
}

}  // namespace

void RegisterUiCommands(engine::Driver& d) {
    using A = engine::DriverArgs;
    // The handlers index c.words without checking its size and rely on these counts, so lowering
    // one needs a check in its handler. DumpUi accepts any count and tests for an empty list
    // itself.
    d.Register({
        {"click", A::Exactly(1), "one PATH", Click},
        {"drag", A::Exactly(2), "PATH PATH", Drag},
        {"where", A::Exactly(1), "one PATH", Where},
        {"type", A::AtLeast(1), "PATH TEXT", Type},
        {"expect", A::AtLeast(2), "PATH KEY VALUE", Expect},
        {"dump ui", A::Any(), "", DumpUi},
        {"dump views", A::Any(), "", DumpViews},
    });
}

}  // namespace game
