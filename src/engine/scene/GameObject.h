#pragma once
// Scene objects: a tree of named objects with a local transform, each holding components.
// A parent owns its children; destroying an object ends its components (and the routines
// and tweens they host) at the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Renderer;

class Component {
public:
    virtual ~Component() = default;
    GameObject& Owner() const { return *owner_; }

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    virtual void OnDestroy() {}
    // Called when the object (or an ancestor) becomes active/inactive.
    virtual void OnEnable() {}
    virtual void OnDisable() {}

    // Drawable components draw in the world pass, ordered by sorting order, then tree order.
    virtual bool Drawable() const { return false; }
    virtual int SortingOrder() const { return 0; }
    virtual void Draw(Renderer&) {}

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
    bool started_ = false;
};

class GameObject {
public:
    explicit GameObject(std::string name = {});
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    GameObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    GameObject& AddChild(std::unique_ptr<GameObject> child);
    GameObject& CreateChild(std::string name);
    std::unique_ptr<GameObject> DetachChild(GameObject* child);
    GameObject* Find(std::string_view path);  // "a/b/c" by names

    // Local transform.
    Vec2 position{};
    Vec2 scale{1, 1};
    float rotation = 0;  // degrees, counter-clockwise
    Affine LocalMatrix() const;
    Affine WorldMatrix() const;
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 p);

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    template <typename T, typename... A>
    T& AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Marks this object for destruction at the end of the frame (its parent then drops it).
    void Destroy();
    bool Destroying() const { return destroying_; }

    // Per-frame walk, called by the scene on the root.
    void Tick(float dt);
    // One step of this subtree's own time, unscaled (how a clocked subtree advances, and how
    // code runs it ahead without drawing).
    void Step(float dt);

    // The subtree's own clock. `timeScale` multiplies the frame's time for everything below
    // (routines, tweens, armatures alike); with `fixedStep` set, the subtree advances in steps
    // of exactly that many seconds, as many as the scaled time allows, so what happens in it
    // does not depend on the frame rate or the scale.
    float timeScale = 1;
    float fixedStep = 0;
    // Removes children marked for destruction (recursively).
    void Reap();
    // Collects drawable components of active objects in tree order.
    void CollectDrawables(std::vector<Component*>& out);

private:
    void Attach(std::unique_ptr<Component> c);
    void NotifyActive(bool active);
    void EndComponents();

    std::string name_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool destroying_ = false;
    bool ended_ = false;
    float clockLeft_ = 0;  // scaled time not yet stepped (with fixedStep)
};

// A template builds an object tree (the engine's prefab).
using Template = std::function<std::unique_ptr<GameObject>()>;

}  // namespace engine
