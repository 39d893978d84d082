/*
 * Keeps a tree of objects, each owning its children and components, and walks it for time,
 * transforms, activity and drawing. Time alternates between Tick, which scales or slices it by the
 * object's own clock, and Step, which updates components first and then ticks the children.
 * Destroy only sets a flag that the walks respect; the memory goes when an ancestor's Reap reaches
 * the object.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <numbers>

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, so routines hosted below end before their parents' components.
    children_.clear();
    EndComponents();
}

// Runs from the destructor body, so each OnDestroy still finds its sibling components alive.
void GameObject::EndComponents() {
    if (ended_) return;
    ended_ = true;
    for (auto& c : components_) c->OnDestroy();
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

GameObject& GameObject::CreateChild(std::string name) {
    return AddChild(std::make_unique<GameObject>(std::move(name)));
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    auto out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    return out;
}

// Takes the first live child matching each name and never backtracks to a later namesake. An empty
// path returns this object, and a missing name gives null.
GameObject* GameObject::Find(std::string_view path) {
    GameObject* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        GameObject* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == part && !c->destroying_) {
                next = c.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return cur;
}

Affine GameObject::LocalMatrix() const {
    // The rightmost factor applies first: scale, then rotate, then translate.
    return Affine::Translate(position.x, position.y) *
           Affine::Rotate(rotation * std::numbers::pi_v<float> / 180.0f) *
           Affine::Scale(scale.x, scale.y);
}

Affine GameObject::WorldMatrix() const {
    return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec2 GameObject::WorldPosition() const { return WorldMatrix().Apply({0, 0}); }

void GameObject::SetWorldPosition(Vec2 p) {
    // position is local, so the world point is taken back through the parent's matrix.
    position = parent_ ? parent_->WorldMatrix().Inverse().Apply(p) : p;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    // Under an inactive ancestor both readings are false, so the flag changes without notifying
    // anyone.
    bool was = ActiveInHierarchy();
    active_ = active;
    bool now = ActiveInHierarchy();
    if (was != now) NotifyActive(now);
}

void GameObject::NotifyActive(bool active) {
    for (auto& c : components_) active ? c->OnEnable() : c->OnDisable();
    for (auto& ch : children_)
        if (ch->active_) ch->NotifyActive(active);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    // Owner and list entry are set before Awake, which may therefore use Owner() and look up
    // siblings.
    c->owner_ = this;
    components_.push_back(std::move(c));
    components_.back()->Awake();
}

void GameObject::Destroy() { destroying_ = true; }

void GameObject::Tick(float dt) {
    if (!active_ || destroying_) return;
    if (fixedStep <= 0) {
        Step(dt * timeScale);
        return;
    }
    // With fixedStep 0.02 and 0.05 s of scaled time, two steps run and about 0.01 stays for the
    // next frame.
    clockLeft_ += dt * timeScale;
    // A frame of 1/60 s summed in floats falls a hair short of a 1/60 s step: allow for it.
    while (clockLeft_ >= fixedStep * 0.999f && active_ && !destroying_) {
        clockLeft_ -= fixedStep;
        Step(fixedStep);
    }
}

void GameObject::Step(float dt) {
    if (!active_ || destroying_) return;
    // Index loops: a component or child may add siblings while it runs.
    for (size_t i = 0; i < components_.size(); ++i) {
        // The raw pointer stays good if the vector grows, since only the owning pointers move.
        Component* c = components_[i].get();
        if (!c->started_) {
            c->started_ = true;
            c->Start();
            if (!active_ || destroying_) return;
        }
        c->Update(dt);
        if (!active_ || destroying_) return;
    }
    // Going through Tick multiplies nested scales: 0.5 inside 0.5 runs at a quarter speed.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->Tick(dt);
}

void GameObject::Reap() {
    for (size_t i = 0; i < children_.size();) {
        if (children_[i]->destroying_) {
            // The child leaves the list before its destructor runs, and i stays put because the
            // next sibling slides into its place.
            auto dead = std::move(children_[i]);
            children_.erase(children_.begin() + static_cast<long>(i));
            dead.reset();
        } else {
            children_[i]->Reap();
            ++i;
        }
    }
}

void GameObject::CollectDrawables(std::vector<Component*>& out) {
    if (!active_ || destroying_) return;
    for (auto& c : components_)
        if (c->Drawable()) out.push_back(c.get());
    for (auto& ch : children_) ch->CollectDrawables(out);
}

}  // namespace engine
