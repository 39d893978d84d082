#pragma once
// A group: its members are siblings that name it. Hiding the group hides them, moving it moves
// them. It draws nothing and takes no touches.
#include <vector>

#include "engine/ui/GObject.h"

namespace engine::ui {

class GGroup : public GObject {
public:
    ObjectKind Kind() const override { return ObjectKind::Group; }
    std::vector<GObject*> Members() const;
    // Sets the group's rectangle to the bounds of its members.
    void UpdateBounds();
    GObject* HitTest(const Affine&, Vec2) override { return nullptr; }

protected:
    void OnMoved(Vec2 delta) override;
    void OnShownChanged() override;
};

}  // namespace engine::ui
