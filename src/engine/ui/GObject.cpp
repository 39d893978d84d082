/*
 * Keeps the state common to all UI objects and carries changes through the tree. Setters store a
 * value, call a hook for subclasses and then let the matching gear record it, unless a gear is
 * what caused the change. Visibility, group and display gear combine into one displayed state,
 * from which RefreshStage derives stage membership down the tree. Drawing and hit testing go the
 * same way, each level multiplying its local matrix onto the space it was given. Disposed objects
 * wait in a shared list until FlushDisposed.
 */
#include "engine/ui/GObject.h"

#include <algorithm>
#include <numbers>
#include <vector>

#include "engine/ui/BuildContext.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GGroup.h"
#include "engine/ui/Root.h"
#include "engine/ui/UIJson.h"
#include "engine/ui/WeakRef.h"

namespace engine::ui {
namespace {
// Owns disposed objects until the next flush. Being a function static, it is created on first use.
std::vector<std::unique_ptr<GObject>>& Graveyard() {
    static std::vector<std::unique_ptr<GObject>> g;
    return g;
}
}  // namespace

const char* KindName(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Image: return "image";
        case ObjectKind::MovieClip: return "movieclip";
        case ObjectKind::Graph: return "graph";
        case ObjectKind::Text: return "text";
        case ObjectKind::RichText: return "richtext";
        case ObjectKind::Input: return "input";
        case ObjectKind::Loader: return "loader";
        case ObjectKind::Loader3D: return "loader3d";
        case ObjectKind::Group: return "group";
        case ObjectKind::Component: return "component";
        case ObjectKind::Button: return "button";
        case ObjectKind::Label: return "label";
        case ObjectKind::List: return "list";
        case ObjectKind::ProgressBar: return "progressbar";
        case ObjectKind::Slider: return "slider";
    }
    return "object";
}

// Shares the object's cell instead of pointing at the object, so the reference can still be asked
// after the object is gone. A null object leaves the cell unset.
WeakRef::WeakRef(const GObject* object) {
    if (object) cell_ = object->SelfCell();
}

GObject::GObject() = default;

GObject::~GObject() {
    // Weak references may outlive the object; clearing the shared cell is what tells them it is
    // gone.
    if (self_) *self_ = nullptr;
}

const std::shared_ptr<GObject*>& GObject::SelfCell() const {
    // The cell is made on first request, so objects nobody refers to weakly pay no allocation. It
    // holds a mutable pointer, hence the cast in a const method.
    if (!self_) self_ = std::make_shared<GObject*>(const_cast<GObject*>(this));
    return self_;
}

std::unique_ptr<GObject> GObject::RemoveFromParent() {
    if (!parent_) return nullptr;
    return parent_->RemoveChild(*this);
}

void GObject::Dispose() {
    // Without a parent nothing happens: ownership lies elsewhere, as with a loader's content, and
    // there is nothing to hand over.
    if (auto self = RemoveFromParent()) Graveyard().push_back(std::move(self));
}

void GObject::FlushDisposed() {
    while (!Graveyard().empty()) {
        // The list is moved out before it is destroyed because a destructor may dispose further
        // objects. Those land in the emptied list and the outer loop takes them in the next round.
        auto dead = std::move(Graveyard());
        Graveyard().clear();
        dead.clear();
    }
}

// Climbs by container, not parent, so it also gets out of a loader's content. The result is null
// when the topmost object is not a component.
Root* GObject::FindRoot() const {
    const GObject* o = this;
    while (o->container_) o = o->container_;
    if (!o->IsComponent()) return nullptr;
    return static_cast<const GComponent*>(o)->StageRoot();
}

void GObject::SetPosition(float x, float y) {
    Vec2 delta{x - pos_.x, y - pos_.y};
    if (delta.x == 0 && delta.y == 0) return;
    pos_ = {x, y};
    // The new position is already stored when the hook runs, so overrides get the shift as an
    // argument. An unchanged position returns earlier and triggers neither hook nor gear.
    OnMoved(delta);
    GearPropertyChanged(GearKind::XY);
}

void GObject::SetSize(float w, float h) {
    // Negative sizes become 0 before the comparison, so asking for -5 on an object of width 0
    // counts as no change.
    w = std::max(0.0f, w);
    h = std::max(0.0f, h);
    if (w == size_.x && h == size_.y) return;
    Vec2 old = size_;
    size_ = {w, h};
    OnSizeChanged(old);
    GearPropertyChanged(GearKind::Size);
}

void GObject::SetAlpha(float a) {
    alpha_ = std::clamp(a, 0.0f, 1.0f);
    GearPropertyChanged(GearKind::Look);
}

void GObject::SetGrayed(bool g) {
    grayed_ = g;
    GearPropertyChanged(GearKind::Look);
}

void GObject::Center(const GObject& within) {
    SetPosition(std::round((within.Width() - Width()) / 2), std::round((within.Height() - Height()) / 2));
}

void GObject::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    // Stage membership is brought up to date first, so OnShownChanged sees the final state.
    RefreshStage();
    OnShownChanged();
}

bool GObject::Displayed() const {
    if (!visible_ || !gearShown_) return false;
    // Groups can be nested, so the question passes up through them; one hidden group hides all its
    // members.
    return !group_ || group_->Displayed();
}

void GObject::SetGroup(GGroup* g) {
    if (g == group_) return;
    group_ = g;
    RefreshStage();
}

void GObject::StartDrag(int touchId) {
    if (Root* r = FindRoot()) r->StartDrag(*this, touchId);
}

void GObject::StopDrag() {
    if (Root* r = FindRoot()) r->StopDrag(*this);
}

bool GObject::Dragging() const {
    Root* r = FindRoot();
    return r && r->IsDragging(*this);
}

// There is one slot per kind: adding a gear again frees the earlier one, and references to that
// gear become invalid.
Gear& GObject::AddGear(GearKind kind, std::string controller) {
    auto& slot = gears_[static_cast<size_t>(kind)];
    slot = std::make_unique<Gear>(*this, kind, std::move(controller));
    slot->Capture();
    return *slot;
}

void GObject::ApplyGears(const std::string& controller) {
    // While this is above zero, GearPropertyChanged ignores the setters, so values a gear applies
    // are not recorded as if code had set them. It is a counter because a setter may lead to
    // another ApplyGears on this object, and the inner call must not lift the block early.
    ++applyingGear_;
    for (auto& g : gears_) {
        if (!g || g->ControllerName() != controller) continue;
        // The display gear writes its own flag and leaves visible_ alone, so what code chose with
        // SetVisible survives page changes.
        if (g->Kind() == GearKind::Display) {
            bool shown = g->Shows();
            if (shown != gearShown_) {
                gearShown_ = shown;
                RefreshStage();
                OnShownChanged();
            }
        } else {
            g->Apply();
        }
    }
    --applyingGear_;
}

void GObject::GearPropertyChanged(GearKind kind) {
    if (applyingGear_ > 0) return;
    if (auto& g = gears_[static_cast<size_t>(kind)]) g->Capture();
}

Affine GObject::LocalMatrix() const {
    // With no rotation and unit scale the two pivot shifts cancel out, so a plain translation
    // gives the same result.
    if (rotation_ == 0 && scale_.x == 1 && scale_.y == 1) return Affine::Translate(pos_.x, pos_.y);
    float px = pivot_.x * size_.x, py = pivot_.y * size_.y;
    // Read from the right: the pivot moves to the origin, scale and rotation act there, then it
    // moves to its place in the parent. At position (10, 0), size 100x50, pivot (0.5, 0.5) and
    // scale 2, the top-left corner goes to (-50, -25), then (-100, -50), and ends at (-40, -25).
    return Affine::Translate(pos_.x + px, pos_.y + py) *
           Affine::Rotate(rotation_ * std::numbers::pi_v<float> / 180.0f) *
           Affine::Scale(scale_.x, scale_.y) * Affine::Translate(-px, -py);
}

Affine GObject::WorldMatrix() const {
    if (!container_) return LocalMatrix();
    // ChildSpace lets a container put an extra transform of its own between itself and its
    // content; by default it adds none.
    return container_->ChildSpace(container_->WorldMatrix()) * LocalMatrix();
}

Rect GObject::GlobalRect() const {
    Affine m = WorldMatrix();
    // All four corners are needed, since under rotation any of them can be the outermost: a 100x50
    // object turned by 90 degrees covers 50x100.
    Vec2 c[4] = {m.Apply({0, 0}), m.Apply({size_.x, 0}), m.Apply({size_.x, size_.y}),
                 m.Apply({0, size_.y})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool GObject::IsAncestorOf(const GObject* other) const {
    for (const GObject* o = other; o; o = o->container_)
        if (o == this) return true;
    return false;
}

void GObject::Update(float) {}

void GObject::DrawTree(DrawList& dl, const Affine& parentSpace, float parentAlpha) {
    if (!Displayed()) return;
    float a = parentAlpha * alpha_;
    // Returning here skips everything inside the object too, because Draw is what goes on to the
    // content. Alpha multiplies down the tree, so 0.5 within 0.5 gives 0.25.
    if (a <= 0.001f) return;
    Affine world = parentSpace * LocalMatrix();
    bool pushed = false;
    if (grayed_ || filter_) {
        ColorMatrix m = filter_ ? *filter_ : ColorMatrix::Identity();
        if (grayed_) m = m * ColorMatrix::Grayscale();
        dl.PushColorMatrix(m);
        pushed = true;
    }
    dl.Split();
    Draw(dl, world, a);
    // Popped only after Draw, so the matrix covers the whole content; each push needs its pop or
    // later objects would be tinted as well.
    if (pushed) dl.PopColorMatrix();
    dl.ObjectDrawn(static_cast<const GObject*>(this));
}

bool GObject::HitLocal(Vec2 l) const {
    // The right and bottom edges are excluded, so two objects side by side never both claim the
    // shared edge, and an empty object is never hit.
    return l.x >= 0 && l.y >= 0 && l.x < size_.x && l.y < size_.y;
}

GObject* GObject::HitTest(const Affine& parentSpace, Vec2 p) {
    if (!Displayed() || !touchable_ || grayed_) return nullptr;
    Affine world = parentSpace * LocalMatrix();
    // The point is taken back into local coordinates instead of being tested against a bounding
    // box, so a rotated object is hit only within its real outline.
    return HitLocal(world.Inverse().Apply(p)) ? this : nullptr;
}

// Being on stage needs a container on stage and the object itself displayed. If the answer is
// unchanged, the walk stops here and the children are not visited.
void GObject::RefreshStage() {
    bool now = container_ && container_->onStage_ && Displayed();
    if (now == onStage_) return;
    // Must be set before the children are visited, as they read this flag from their container.
    onStage_ = now;
    EventContext ctx;
    ctx.sender = this;
    // Going on, an object is told before its children; going off, the children are told first,
    // while the signals and hooks of their container have yet to run.
    if (now) {
        onAddedToStage.Call(ctx);
        OnStageChanged(true);
        ForEachChild([](GObject& c) { c.RefreshStage(); });
    } else {
        ForEachChild([](GObject& c) { c.RefreshStage(); });
        onRemovedFromStage.Call(ctx);
        OnStageChanged(false);
    }
}

void GObject::Setup(const Json& e, const BuildContext&) {
    // Current values serve as the defaults, so a key missing from the description leaves its
    // property as it was.
    name_ = js::Str(e, "name", name_);
    Vec2 p = js::Pair(e, "xy", pos_);
    pos_ = p;
    Vec2 s = js::Pair(e, "size", size_);
    // Size goes through the setter so that subclasses can adapt. The other properties are written
    // directly, so reading them raises no move hooks or stage events.
    if (s.x != size_.x || s.y != size_.y) SetSize(s);
    pivot_ = js::Pair(e, "pivot", pivot_);
    scale_ = js::Pair(e, "scale", scale_);
    rotation_ = js::Num(e, "rotation", rotation_);
    alpha_ = std::clamp(js::Num(e, "alpha", alpha_), 0.0f, 1.0f);
    visible_ = js::Bool(e, "visible", visible_);
    touchable_ = js::Bool(e, "touchable", touchable_);
    grayed_ = js::Bool(e, "grayed", grayed_);
    draggable_ = js::Bool(e, "draggable", draggable_);
    if (const Json* rel = js::Get(e, "relations"); rel && rel->is_array()) {
        static constexpr std::pair<const char*, unsigned> kRel[] = {
            {"width", kRelWidth},   {"height", kRelHeight},   {"size", kRelWidth | kRelHeight},
            {"right", kRelRight},   {"bottom", kRelBottom},   {"centerX", kRelCenterX},
            {"centerY", kRelCenterY}, {"center", kRelCenterX | kRelCenterY}};
        // A given array replaces the earlier relations as a whole, so an empty one clears them.
        // Names combine as bits: "width" and "bottom" give 1 | 8 = 9, and unknown names are
        // ignored.
        relations_ = 0;
        for (auto& r : *rel)
            if (r.is_string())
                for (auto [n, f] : kRel)
                    if (r.get<std::string>() == n) relations_ |= f;
    }
}

}  // namespace engine::ui

namespace engine::ui {

// Has to follow Setup, because AddGear captures the object's properties as they stand at that
// moment. Entries without a controller name are skipped.
void GObject::SetupGears(const Json& e) {
    const Json* g = js::Get(e, "gears");
    if (!g || !g->is_object()) return;
    static constexpr std::pair<const char*, GearKind> kKinds[] = {
        {"display", GearKind::Display}, {"xy", GearKind::XY},     {"size", GearKind::Size},
        {"look", GearKind::Look},       {"text", GearKind::Text}, {"icon", GearKind::Icon},
        {"color", GearKind::Color}};
    for (auto [key, kind] : kKinds) {
        const Json* d = js::Get(*g, key);
        if (!d || !d->is_object()) continue;
        std::string ctrl = js::Str(*d, "controller");
        if (ctrl.empty()) continue;
        Gear& gear = AddGear(kind, ctrl);
        const Json* pages = js::Get(*d, "pages");
        if (!pages) continue;
        if (kind == GearKind::Display) {
            std::vector<std::string> shown;
            if (pages->is_array())
                for (auto& p : *pages)
                    if (p.is_string()) shown.push_back(p.get<std::string>());
            gear.SetDisplayPages(std::move(shown));
            continue;
        }
        if (!pages->is_object()) continue;
        for (auto it = pages->begin(); it != pages->end(); ++it) {
            // Each page starts from the gear's default, so it may list only what differs: a look
            // page with just an alpha keeps the default greyed flag.
            GearValue v = gear.Default();
            const Json& val = it.value();
            switch (kind) {
                case GearKind::XY: v.xy = js::PairOf(val).value_or(v.xy); break;
                case GearKind::Size: v.size = js::PairOf(val).value_or(v.size); break;
                case GearKind::Look:
                    v.alpha = js::Num(val, "alpha", v.alpha);
                    v.grayed = js::Bool(val, "grayed", v.grayed);
                    break;
                case GearKind::Text:
                    if (val.is_string()) v.text = val.get<std::string>();
                    break;
                case GearKind::Icon:
                    if (val.is_string()) v.icon = val.get<std::string>();
                    break;
                case GearKind::Color:
                    if (val.is_string()) v.color = js::ParseColor(val.get<std::string>()).value_or(v.color);
                    break;
                case GearKind::Display: break;
            }
            gear.SetPageValue(it.key(), std::move(v));
        }
    }
}

}  // namespace engine::ui
