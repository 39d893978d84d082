#pragma once
// Puts an armature into the scene: advanced every frame with its object and drawn in the world
// pass at the object's world transform, ordered by the armature's sorting order.
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/Armature.h"
#include "engine/scene/GameObject.h"

namespace engine {

class ArmatureComponent : public Component {
public:
    explicit ArmatureComponent(std::unique_ptr<Armature> armature);

    // An object named `name` carrying the armature built from the two resources; nothing when the
    // armature cannot be built.
    static std::unique_ptr<GameObject> CreateObject(std::string name,
                                                    std::string_view skeletonResource,
                                                    std::string_view atlasResource, float scale);

    Armature& Get() { return *armature_; }
    const Armature& Get() const { return *armature_; }
    Armature* operator->() { return armature_.get(); }

    void Update(float dt) override;
    bool Drawable() const override { return armature_->Visible(); }
    int SortingOrder() const override { return armature_->SortingOrder(); }
    void Draw(Renderer& renderer) override;

private:
    std::unique_ptr<Armature> armature_;
};

}  // namespace engine
