/*
 * Thin glue that lets an armature live on a game object: frame time goes in through Update, and
 * Draw passes on the owner's world matrix.
 */
#include "engine/anim/ArmatureComponent.h"

namespace engine {

ArmatureComponent::ArmatureComponent(std::unique_ptr<Armature> armature)
    : armature_(std::move(armature)) {
    // The other methods dereference the pointer unchecked, so null is replaced here.
    if (!armature_) armature_ = std::make_unique<Armature>(nullptr, nullptr);
}

std::unique_ptr<GameObject> ArmatureComponent::CreateObject(std::string name,
                                                            std::string_view skeletonResource,
                                                            std::string_view atlasResource,
                                                            float scale) {
    // Built first, so a failed load returns before any object exists.
    auto armature = Armature::Create(skeletonResource, atlasResource, scale);
    if (!armature) return nullptr;
    auto object = std::make_unique<GameObject>(std::move(name));
    object->AddComponent<ArmatureComponent>(std::move(armature));
    return object;
}

void ArmatureComponent::Update(float dt) { armature_->Advance(dt); }

void ArmatureComponent::Draw(Renderer& renderer) { armature_->Draw(renderer, Owner().WorldMatrix()); }

}  // namespace engine
