#pragma once
// A reference to a UI object that becomes empty when the object is destroyed. The root keeps
// its touch targets this way, since a handler may dispose them between two pointer events.
#include <memory>

namespace engine::ui {

class GObject;

class WeakRef {
public:
    WeakRef() = default;
    explicit WeakRef(const GObject* object);
    GObject* Get() const { return cell_ ? *cell_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { cell_.reset(); }

private:
    std::shared_ptr<GObject*> cell_;
};

}  // namespace engine::ui
