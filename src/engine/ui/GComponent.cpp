/*
 * Keeps a list of owned children and passes layout, updates, hit tests and drawing down to them.
 * ConstructFromItem builds a component from its description in a fixed order, and Setup lays one
 * instance's values over it. The order of children_ is the drawing order, so HitTest walks it
 * backwards to try the topmost first. ChildSpace adds the scroll offset for both drawing and hit
 * tests, which keeps touches in line with the picture.
 */
#include "engine/ui/GComponent.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/ui/BuildContext.h"
#include "engine/ui/Controller.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/GGroup.h"
#include "engine/ui/PackageItem.h"
#include "engine/ui/ScrollPane.h"
#include "engine/ui/StringSource.h"
#include "engine/ui/Transition.h"
#include "engine/ui/UIJson.h"
#include "engine/ui/UIObjectFactory.h"
#include "engine/ui/UIPackage.h"

namespace engine::ui {

std::string BuildContext::TextKey(const std::string& element) const {
    return (package ? package->Name() : std::string()) + "/" + item + "/" + element;
}

GComponent::GComponent() = default;
GComponent::~GComponent() = default;

GObject& GComponent::AddChild(std::unique_ptr<GObject> child) {
    return AddChildAt(std::move(child), NumChildren());
}

// Takes ownership; the returned reference stays good because the object itself does not move when
// the vector grows. An index out of range is clamped, so -1 means the bottom.
GObject& GComponent::AddChildAt(std::unique_ptr<GObject> child, int index) {
    GObject& ref = *child;
    if (ref.parent_) ref.parent_->RemoveChild(ref).release();  // cannot happen with unique owners
    index = std::clamp(index, 0, NumChildren());
    ref.parent_ = this;
    ref.container_ = this;
    children_.insert(children_.begin() + index, std::move(child));
    ref.RefreshStage();
    ChildrenChanged();
    return ref;
}

// Hands ownership back to the caller, and the child is destroyed if the result is dropped; null
// when it is not a child.
std::unique_ptr<GObject> GComponent::RemoveChild(GObject& child) {
    int i = GetChildIndex(child);
    if (i < 0) return nullptr;
    return RemoveChildAt(i);
}

std::unique_ptr<GObject> GComponent::RemoveChildAt(int index) {
    if (index < 0 || index >= NumChildren()) return nullptr;
    auto it = children_.begin() + index;
    std::unique_ptr<GObject> out = std::move(*it);
    children_.erase(it);
    // Members point at their group without owning it, so a removed group is cleared from its
    // former members; otherwise their pointers would dangle once the group is destroyed.
    if (out->Kind() == ObjectKind::Group) {
        for (auto& c : children_)
            if (c->group_ == out.get()) c->SetGroup(nullptr);
    }
    out->group_ = nullptr;
    out->parent_ = nullptr;
    out->container_ = nullptr;
    out->RefreshStage();
    ChildrenChanged();
    return out;
}

void GComponent::RemoveChildren() {
    while (!children_.empty()) RemoveChildAt(NumChildren() - 1);
}

GObject* GComponent::GetChildAt(int index) const {
    if (index < 0 || index >= NumChildren()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

int GComponent::GetChildIndex(const GObject& child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == &child) return static_cast<int>(i);
    return -1;
}

// The index is the place in the finished list: moving a in a, b, c to 2 gives b, c, a. Order does
// not affect ContentBounds, so the scroll pane needs no notice.
void GComponent::SetChildIndex(GObject& child, int index) {
    int cur = GetChildIndex(child);
    if (cur < 0) return;
    index = std::clamp(index, 0, NumChildren() - 1);
    if (index == cur) return;
    auto p = std::move(children_[static_cast<size_t>(cur)]);
    children_.erase(children_.begin() + cur);
    children_.insert(children_.begin() + index, std::move(p));
}

GObject* GComponent::GetChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->Name() == name) return c.get();
    return nullptr;
}

GObject* GComponent::GetChildByPath(std::string_view path) const {
    const GComponent* cur = this;
    GObject* found = nullptr;
    // Empty segments are skipped, so "a//b" equals "a/b", and an empty path gives null. A segment
    // after an object without a path container fails.
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (seg.empty()) continue;
        if (!cur) return nullptr;
        found = cur->GetChild(seg);
        if (!found) {
            int index = -1;
            auto r = std::from_chars(seg.data(), seg.data() + seg.size(), index);
            if (r.ec == std::errc() && r.ptr == seg.data() + seg.size()) found = cur->GetChildAt(index);
        }
        if (!found) return nullptr;
        cur = found->PathContainer();
    }
    return found;
}

Controller& GComponent::AddController(std::string name) {
    controllers_.push_back(std::make_unique<Controller>(this, std::move(name)));
    return *controllers_.back();
}

Controller* GComponent::GetController(std::string_view name) const {
    for (auto& c : controllers_)
        if (c->Name() == name) return c.get();
    return nullptr;
}

Controller* GComponent::GetControllerAt(int index) const {
    if (index < 0 || index >= NumControllers()) return nullptr;
    return controllers_[static_cast<size_t>(index)].get();
}

Transition& GComponent::AddTransition(std::string name) {
    transitions_.push_back(std::make_unique<Transition>(*this, std::move(name)));
    return *transitions_.back();
}

Transition* GComponent::GetTransition(std::string_view name) const {
    for (auto& t : transitions_)
        if (t->Name() == name) return t.get();
    return nullptr;
}

Transition* GComponent::GetTransitionAt(int index) const {
    if (index < 0 || index >= NumTransitions()) return nullptr;
    return transitions_[static_cast<size_t>(index)].get();
}

// Setting Scroll again keeps the existing pane and only updates its direction; any other mode
// destroys the pane, so pointers from GetScrollPane die with it.
void GComponent::SetOverflow(Overflow o, ScrollDirection dir) {
    overflow_ = o;
    if (o == Overflow::Scroll) {
        if (!scroll_) scroll_ = std::make_unique<ScrollPane>(*this);
        scroll_->SetDirection(dir);
    } else {
        scroll_.reset();
    }
}

Rect GComponent::ContentBounds() const {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (auto& c : children_) {
        if (!c->Displayed() || c->Kind() == ObjectKind::Group) continue;
        // Edges use the scaled size: x 10, width 100 and scale 0.5 give a right edge of 60. With
        // no displayed child the result is a zero rectangle at the origin.
        float cx0 = c->X(), cy0 = c->Y(), cx1 = c->X() + c->Width() * c->Scale().x,
              cy1 = c->Y() + c->Height() * c->Scale().y;
        if (!any) {
            x0 = cx0, y0 = cy0, x1 = cx1, y1 = cy1;
            any = true;
        } else {
            x0 = std::min(x0, cx0), y0 = std::min(y0, cy0);
            x1 = std::max(x1, cx1), y1 = std::max(y1, cy1);
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void GComponent::ChildrenChanged() {
    if (scroll_) scroll_->SetContentDirty();
}

// Shifts each related child by the change in size, from where it is now. When the width grows from
// 200 to 260, a child at x 100 goes to 160 with kRelRight or 130 with kRelCenterX, and kRelWidth
// widens it from 50 to 110. Positions are rounded, sizes are not.
void GComponent::OnSizeChanged(Vec2 old) {
    float dw = Width() - old.x, dh = Height() - old.y;
    for (auto& c : children_) {
        unsigned r = c->relations_;
        if (!r) continue;
        float x = c->X(), y = c->Y(), w = c->Width(), h = c->Height();
        if (r & kRelWidth) w += dw;
        if (r & kRelHeight) h += dh;
        if (r & kRelRight) x += dw;
        if (r & kRelBottom) y += dh;
        if (r & kRelCenterX) x += dw / 2;
        if (r & kRelCenterY) y += dh / 2;
        c->SetSize(w, h);
        c->SetPosition(std::round(x), std::round(y));
    }
    if (scroll_) scroll_->SetContentDirty();
}

void GComponent::ApplyController(Controller& c) {
    // Counts by index and reads the size anew each time: this stays usable if a handler changes
    // children_, where an iterator would not.
    for (size_t i = 0; i < children_.size(); ++i) {
        children_[i]->ApplyGears(c.Name());
        children_[i]->HandleControllerChanged(c);
    }
}

void GComponent::Update(float dt) {
    for (size_t i = 0; i < transitions_.size(); ++i) transitions_[i]->Update(dt);
    if (scroll_) scroll_->Update(dt);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->Update(dt);
}

// Scrolling moves the content the other way: with Pos() at y 30, a child at y 50 appears at 20.
Affine GComponent::ChildSpace(const Affine& world) const {
    if (!scroll_) return world;
    Vec2 p = scroll_->Pos();
    if (p.x == 0 && p.y == 0) return world;
    return world * Affine::Translate(-p.x, -p.y);
}

// p and parentSpace share one outer space, and the inverse of world brings p into local
// coordinates. A hidden, untouchable or greyed component shuts out its whole subtree.
GObject* GComponent::HitTest(const Affine& parentSpace, Vec2 p) {
    if (!Displayed() || !Touchable() || Grayed()) return nullptr;
    Affine world = parentSpace * LocalMatrix();
    Vec2 l = world.Inverse().Apply(p);
    bool inside = HitLocal(l);
    // Clipped content cannot be touched outside the rectangle; with visible overflow, children
    // that stick out still can.
    if (overflow_ != Overflow::Visible && !inside) return nullptr;
    Affine cs = ChildSpace(world);
    for (size_t i = children_.size(); i-- > 0;)
        if (GObject* h = children_[i]->HitTest(cs, p)) return h;
    return opaque_ && inside ? this : nullptr;
}

void GComponent::Draw(DrawList& dl, const Affine& world, float alpha) {
    bool clip = overflow_ != Overflow::Visible;
    if (clip) {
        Vec2 a = world.Apply({0, 0}), b = world.Apply({Width(), Height()});
        dl.PushClip({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
    }
    DrawChildren(dl, ChildSpace(world), alpha);
    if (clip) dl.PopClip();
}

void GComponent::DrawChildren(DrawList& dl, const Affine& cs, float alpha) {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->DrawTree(dl, cs, alpha);
}

void GComponent::ForEachChild(const std::function<void(GObject&)>& fn) {
    for (size_t i = 0; i < children_.size(); ++i) fn(*children_[i]);
}

void GComponent::MakeStage(Root* root) {
    stageRoot_ = root;
    onStage_ = true;
}

namespace {
Overflow ParseOverflow(const std::string& s) {
    if (s == "hidden") return Overflow::Hidden;
    if (s == "scroll") return Overflow::Scroll;
    return Overflow::Visible;
}
ScrollDirection ParseDirection(const std::string& s) {
    if (s == "horizontal") return ScrollDirection::Horizontal;
    if (s == "both") return ScrollDirection::Both;
    return ScrollDirection::Vertical;
}
}  // namespace

void GComponent::ConstructFromItem(const PackageItem& item) {
    // Kept as a plain pointer, so the item has to outlive the component.
    item_ = &item;
    if (!item.desc) return;
    const Json& d = *item.desc;
    BuildContext ctx{item.owner, item.name};
    SetName(item.name);
    // Size is set before the children are built, so their relations do not react to it and the
    // described positions stand.
    SetSize(js::Pair(d, "size", {100, 100}));
    SetPivot(js::Pair(d, "pivot", {0, 0}).x, js::Pair(d, "pivot", {0, 0}).y);
    opaque_ = js::Bool(d, "opaque", true);
    SetOverflow(ParseOverflow(js::Str(d, "overflow", "visible")), ParseDirection(js::Str(d, "scroll", "vertical")));

    // Controllers come before children because a child's setup may look them up, as
    // GButton::SetRelatedController does. Pages are added before the selection, which refers to
    // them by index or name.
    if (const Json* cs = js::Get(d, "controllers"); cs && cs->is_array()) {
        for (auto& cd : *cs) {
            Controller& c = AddController(js::Str(cd, "name"));
            if (const Json* pages = js::Get(cd, "pages"); pages && pages->is_array())
                for (auto& p : *pages)
                    if (p.is_string()) c.AddPage(p.get<std::string>());
            if (const Json* sel = js::Get(cd, "selected")) {
                if (sel->is_number()) c.SetSelectedIndex(sel->get<int>());
                else if (sel->is_string()) c.SetSelectedPage(sel->get<std::string>());
            }
        }
    }

    std::vector<std::pair<GObject*, std::string>> grouped;
    if (const Json* els = js::Get(d, "children"); els && els->is_array()) {
        for (auto& e : *els) {
            if (!e.is_object()) continue;
            auto child = UIObjectFactory::NewElement(e, ctx);
            if (!child) continue;
            // Added before Setup, so that the child can reach its parent while it reads its
            // values.
            GObject& c = AddChild(std::move(child));
            c.Setup(e, ctx);
            c.SetupGears(e);
            std::string g = js::Str(e, "group");
            if (!g.empty()) grouped.emplace_back(&c, std::move(g));
        }
    }
    // Groups are tied up only now because an element may name a group that comes later in the
    // list. A name that is missing or belongs to another kind leaves the object without a group.
    for (auto& [obj, gname] : grouped)
        if (auto* g = dynamic_cast<GGroup*>(GetChild(gname))) obj->SetGroup(g);

    if (const Json* ts = js::Get(d, "transitions"); ts && ts->is_array())
        for (auto& td : *ts) AddTransition(js::Str(td, "name")).Setup(td);

    // Runs once children and controllers exist, since a subclass may look them up; GButton's
    // version shows its first state through its "button" controller.
    ConstructExtra(d, ctx);

    const std::string& branch = UIPackage::Branch();
    if (Controller* b = GetController("branch"); b && !branch.empty() && b->HasPage(branch))
        b->SetSelectedPage(branch);
    // Every controller is applied after the branch page is chosen, so children agree with the
    // final pages before transitions start and OnConstructed sees the finished component.
    for (auto& c : controllers_) ApplyController(*c);
    for (auto& t : transitions_) t->AutoPlay();
    OnConstructed();
}

void GComponent::Setup(const Json& e, const BuildContext& ctx) {
    GObject::Setup(e, ctx);
    if (const Json* o = js::Get(e, "opaque"); o && o->is_boolean()) opaque_ = o->get<bool>();
    // Chooses pages for this instance by name or index; controllers the component lacks are
    // skipped.
    if (const Json* pages = js::Get(e, "controllers"); pages && pages->is_object()) {
        for (auto it = pages->begin(); it != pages->end(); ++it) {
            Controller* c = GetController(it.key());
            if (!c) continue;
            if (it.value().is_string()) c->SetSelectedPage(it.value().get<std::string>());
            else if (it.value().is_number()) c->SetSelectedIndex(it.value().get<int>());
        }
    }
    SetupOverrides(e, ctx);
}

}  // namespace engine::ui
