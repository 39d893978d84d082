#pragma once
// A container: children in drawing order, controllers, transitions, optional clipping and
// scrolling. Components built from a package item call OnConstructed() once they are complete,
// which is where a registered subclass binds its fields to its children.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/GObject.h"

namespace engine::ui {

class Controller;
class Transition;
class ScrollPane;
class Root;
struct PackageItem;

enum class Overflow { Visible, Hidden, Scroll };
enum class ScrollDirection { Vertical, Horizontal, Both };

class GComponent : public GObject {
public:
    GComponent();
    ~GComponent() override;

    ObjectKind Kind() const override { return ObjectKind::Component; }
    bool IsComponent() const override { return true; }

    GObject& AddChild(std::unique_ptr<GObject> child);
    GObject& AddChildAt(std::unique_ptr<GObject> child, int index);
    template <typename T>
    T& Add(std::unique_ptr<T> child) {
        T& ref = *child;
        AddChild(std::move(child));
        return ref;
    }
    std::unique_ptr<GObject> RemoveChild(GObject& child);
    std::unique_ptr<GObject> RemoveChildAt(int index);
    void RemoveChildren();
    int NumChildren() const { return static_cast<int>(children_.size()); }
    GObject* GetChildAt(int index) const;
    int GetChildIndex(const GObject& child) const;  // -1 when not a child
    void SetChildIndex(GObject& child, int index);

    // A direct child by name (the first one), or nothing.
    GObject* GetChild(std::string_view name) const;
    template <typename T>
    T* GetChild(std::string_view name) const {
        return dynamic_cast<T*>(GetChild(name));
    }
    // "a/b/c": names through nested components (and a loader's content); a number picks the
    // child at that index when no child has that name, so "list/2" is the third list item.
    GObject* GetChildByPath(std::string_view path) const;
    GComponent* PathContainer() override { return this; }

    Controller& AddController(std::string name);
    Controller* GetController(std::string_view name) const;
    int NumControllers() const { return static_cast<int>(controllers_.size()); }
    Controller* GetControllerAt(int index) const;

    Transition& AddTransition(std::string name);
    Transition* GetTransition(std::string_view name) const;
    int NumTransitions() const { return static_cast<int>(transitions_.size()); }
    Transition* GetTransitionAt(int index) const;

    // Opaque components catch touches over their whole rectangle, not only on their children.
    bool Opaque() const { return opaque_; }
    void SetOpaque(bool o) { opaque_ = o; }
    Overflow GetOverflow() const { return overflow_; }
    void SetOverflow(Overflow o, ScrollDirection dir = ScrollDirection::Vertical);
    ScrollPane* GetScrollPane() const { return scroll_.get(); }
    // Union of the displayed children's rectangles, in content coordinates.
    Rect ContentBounds() const;

    // The package item this component was built from, if any.
    const PackageItem* SourceItem() const { return item_; }
    virtual void OnConstructed() {}
    // Builds the inside of the component from its package description.
    virtual void ConstructFromItem(const PackageItem& item);

    // ---- toolkit internals ----
    void ApplyController(Controller& c);
    void Update(float dt) override;
    Affine ChildSpace(const Affine& world) const override;
    GObject* HitTest(const Affine& parentSpace, Vec2 p) override;
    void Setup(const Json& e, const BuildContext& ctx) override;
    Root* StageRoot() const { return stageRoot_; }
    void MakeStage(Root* root);

protected:
    void Draw(DrawList& dl, const Affine& world, float alpha) override;
    void DrawChildren(DrawList& dl, const Affine& childSpace, float alpha);
    void ForEachChild(const std::function<void(GObject&)>& fn) override;
    void OnSizeChanged(Vec2 old) override;
    // Reads the parts of the description particular to a kind (buttons, lists...).
    virtual void ConstructExtra(const Json& /*desc*/, const BuildContext& /*ctx*/) {}
    // Elements of a component instance that override its inside (a button's title...).
    virtual void SetupOverrides(const Json& /*e*/, const BuildContext& /*ctx*/) {}
    void ChildrenChanged();

    std::vector<std::unique_ptr<GObject>> children_;
    std::vector<std::unique_ptr<Controller>> controllers_;
    std::vector<std::unique_ptr<Transition>> transitions_;
    std::unique_ptr<ScrollPane> scroll_;
    bool opaque_ = true;
    Overflow overflow_ = Overflow::Visible;
    const PackageItem* item_ = nullptr;
    Root* stageRoot_ = nullptr;
};

}  // namespace engine::ui
