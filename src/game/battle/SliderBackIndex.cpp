#include "game/battle/SliderBackIndex.h"

#include <string>

#include "engine/render/Sprite.h"

void SliderBackIndex::Start() {
    const std::string picture = folder + "/" + std::to_string(index);
    auto makeCopy = [&](const char* name, bool mirrored) {
        auto& copy = Owner().CreateChild(name);
        auto& sprite = copy.AddComponent<engine::Sprite>(picture);
        sprite.sortingOrder = 10 - index;
        sprite.flipX = mirrored;
        // The road (1) and the sky (4) are painted to their edges; the middle layers are not.
        sprite.opaque = index == 1 || index == 4;
        copy.scale = {scale, scale};
        return &copy;
    };
    spriteObj1 = makeCopy("slide1", false);
    const engine::Vec2 drawn = spriteObj1->GetComponent<engine::Sprite>()->size * scale;
    // A centred picture with a resource offset of 0 has its top edge 6.4 units up.
    y = (offsetY + 640.0f) / 100.0f - 0.5f * drawn.y;
    spriteObj1->position = {0, y};

    spriteObj2 = makeCopy("slide2", true);
    offsetX = drawn.x;
    spriteObj2->position = {offsetX - kOverlap, y};
    Stop();
}

void SliderBackIndex::Update(float dt) {
    if (!spriteObj1 || !spriteObj2) return;
    // Without a picture there is nothing to wrap, and a zero width would wrap every frame.
    if (offsetX > kOverlap) {
        if (spriteObj1->position.x <= -offsetX) spriteObj1->position = {spriteObj2->position.x + offsetX - kOverlap, y};
        if (spriteObj2->position.x <= -offsetX) spriteObj2->position = {spriteObj1->position.x + offsetX - kOverlap, y};
    }
    spriteObj1->position = spriteObj1->position + velocity * dt;
    spriteObj2->position = spriteObj2->position + velocity * dt;
}
