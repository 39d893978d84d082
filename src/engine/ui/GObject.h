#pragma once
// The base of every UI object: name, place in the tree, transform, looks, gears and events.
// Positions are in the parent's coordinates (y down), the top-left corner of the object before
// scale and rotation, which turn about the pivot (0..1 of the size).
#include <any>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Gear.h"
#include "engine/ui/Signal.h"

namespace engine::ui {

class GComponent;
class GGroup;
class Controller;
class DrawList;
class Root;
struct BuildContext;
using Json = nlohmann::ordered_json;

enum class ObjectKind {
    Image, MovieClip, Graph, Text, RichText, Input, Loader, Loader3D, Group,
    Component, Button, Label, List, ProgressBar, Slider
};
const char* KindName(ObjectKind kind);

// How a child follows its parent's resizing: stretch with it, or keep its distance to the right
// or bottom edge, or stay centred.
enum Relation : unsigned {
    kRelWidth = 1, kRelHeight = 2, kRelRight = 4, kRelBottom = 8, kRelCenterX = 16, kRelCenterY = 32
};

class GObject {
public:
    GObject();
    virtual ~GObject();
    GObject(const GObject&) = delete;
    GObject& operator=(const GObject&) = delete;

    virtual ObjectKind Kind() const = 0;
    template <typename T>
    T* As() {
        return dynamic_cast<T*>(this);
    }
    // Components and everything built on them (buttons, labels, lists, bars, sliders).
    virtual bool IsComponent() const { return false; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The tree. A loader's content has the loader as container and no parent.
    GComponent* Parent() const { return parent_; }
    GObject* Container() const { return container_; }
    std::unique_ptr<GObject> RemoveFromParent();
    // Takes the object off its parent and frees it once the current event or frame is over,
    // so a handler may dispose the object that called it.
    void Dispose();
    static void FlushDisposed();
    bool OnStage() const { return onStage_; }
    Root* FindRoot() const;

    // Geometry.
    Vec2 Position() const { return pos_; }
    float X() const { return pos_.x; }
    float Y() const { return pos_.y; }
    void SetPosition(float x, float y);
    void SetPosition(Vec2 p) { SetPosition(p.x, p.y); }
    Vec2 Size() const { return size_; }
    float Width() const { return size_.x; }
    float Height() const { return size_.y; }
    void SetSize(float w, float h);
    void SetSize(Vec2 s) { SetSize(s.x, s.y); }
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(float px, float py) { pivot_ = {px, py}; }
    Vec2 Scale() const { return scale_; }
    void SetScale(float sx, float sy) { scale_ = {sx, sy}; }
    float Rotation() const { return rotation_; }
    void SetRotation(float degrees) { rotation_ = degrees; }
    float Alpha() const { return alpha_; }
    void SetAlpha(float a);
    void Center(const GObject& within);  // places this in the middle of `within`'s size

    // Displayed: its own flag, its display gear and its group all show it (ancestors aside).
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    bool Displayed() const;
    bool Touchable() const { return touchable_; }
    void SetTouchable(bool t) { touchable_ = t; }
    // Greyed objects are drawn desaturated and take no touches (nor do their children).
    bool Grayed() const { return grayed_; }
    virtual void SetGrayed(bool g);

    bool Draggable() const { return draggable_; }
    void SetDraggable(bool d) { draggable_ = d; }
    void StartDrag(int touchId = 0);  // follows that touch from now on, as if dragged
    void StopDrag();
    bool Dragging() const;

    // Colour filter: applied to this object and everything inside it when drawn.
    const std::optional<ColorMatrix>& ColorFilter() const { return filter_; }
    void SetColorFilter(std::optional<ColorMatrix> m) { filter_ = std::move(m); }

    unsigned Relations() const { return relations_; }
    void SetRelations(unsigned r) { relations_ = r; }

    GGroup* Group() const { return group_; }
    void SetGroup(GGroup* g);

    // Generic text, icon and colour (what a button's title, a label's icon... mean).
    virtual std::string Text() const { return {}; }
    virtual void SetText(std::string_view) {}
    virtual std::string Icon() const { return {}; }
    virtual void SetIcon(std::string_view) {}
    virtual Color GetColor() const { return {}; }
    virtual void SetColor(Color) {}

    Gear* GetGear(GearKind kind) const { return gears_[static_cast<size_t>(kind)].get(); }
    Gear& AddGear(GearKind kind, std::string controller);
    void ApplyGears(const std::string& controller);

    // Transforms. World = root coordinates.
    Affine LocalMatrix() const;
    Affine WorldMatrix() const;
    virtual Affine ChildSpace(const Affine& world) const { return world; }
    Vec2 LocalToGlobal(Vec2 p) const { return WorldMatrix().Apply(p); }
    Vec2 GlobalToLocal(Vec2 p) const { return WorldMatrix().Inverse().Apply(p); }
    Rect GlobalRect() const;  // bounding box on the root
    bool IsAncestorOf(const GObject* other) const;  // true for itself too

    Signal onClick;
    Signal onTouchBegin;
    Signal onTouchEnd;
    Signal onDragStart;
    Signal onDragMove;
    Signal onDragEnd;
    Signal onAddedToStage;
    Signal onRemovedFromStage;
    Signal onChanged;  // sliders, inputs, check buttons

    std::any userData;

    // ---- toolkit internals ----
    virtual void Update(float dt);
    void DrawTree(DrawList& dl, const Affine& parentSpace, float parentAlpha);
    // The deepest touchable object under `p` (root coordinates), or nothing.
    virtual GObject* HitTest(const Affine& parentSpace, Vec2 p);
    // Reads the element's properties from a package description.
    virtual void Setup(const Json& e, const BuildContext& ctx);
    // Built-in reaction to a click, before the onClick handlers; `from` is the child on the path.
    virtual void HandleClick(EventContext&, GObject* /*from*/) {}
    // A controller of the parent changed page (radio buttons follow their controller).
    virtual void HandleControllerChanged(const Controller&) {}
    // Pointer capture (sliders): true takes the touch's moves and its end.
    virtual bool CaptureBegin(EventContext&, GObject* /*target*/) { return false; }
    virtual void CaptureMove(EventContext&) {}
    virtual void CaptureEnd(EventContext&) {}
    void RefreshStage();
    // Where a path lookup continues below this object (a component, or a loader's content).
    virtual GComponent* PathContainer() { return nullptr; }
    // Sets up the gears an element describes ("gears": {...}); after Setup, once in a parent.
    void SetupGears(const Json& e);
    void SetContainer(GObject* c) { container_ = c; }
    const std::shared_ptr<GObject*>& SelfCell() const;

protected:
    virtual void Draw(DrawList&, const Affine& /*world*/, float /*alpha*/) {}
    virtual bool HitLocal(Vec2 l) const;
    virtual void OnSizeChanged(Vec2 /*old*/) {}
    virtual void OnMoved(Vec2 /*delta*/) {}
    virtual void OnShownChanged() {}
    virtual void OnStageChanged(bool) {}
    virtual void ForEachChild(const std::function<void(GObject&)>&) {}
    // Setters call this so an active gear remembers values set from code.
    void GearPropertyChanged(GearKind kind);
    bool ApplyingGear() const { return applyingGear_ > 0; }

private:
    friend class GComponent;
    friend class Gear;
    friend class GGroup;
    std::string name_;
    GComponent* parent_ = nullptr;
    GObject* container_ = nullptr;
    GGroup* group_ = nullptr;
    Vec2 pos_{}, size_{}, pivot_{}, scale_{1, 1};
    float rotation_ = 0;
    float alpha_ = 1;
    bool visible_ = true;
    bool gearShown_ = true;
    bool touchable_ = true;
    bool grayed_ = false;
    bool draggable_ = false;
    unsigned relations_ = 0;
    bool onStage_ = false;
    int applyingGear_ = 0;
    std::optional<ColorMatrix> filter_;
    std::array<std::unique_ptr<Gear>, kGearKinds> gears_;
    mutable std::shared_ptr<GObject*> self_;
};

}  // namespace engine::ui
