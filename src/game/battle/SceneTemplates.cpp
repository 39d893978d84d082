#include "game/battle/SceneTemplates.h"

#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "game/battle/HangSceneLogic.h"
#include "game/battle/WarSceneLogic.h"

namespace {
constexpr const char* kShadow = "Sprites/shadow";
constexpr const char* kRing = "Sprites/ring";
constexpr const char* kSpeedLine = "HangSceneBg/speedLine";
}  // namespace

std::unique_ptr<engine::GameObject> MakeWarScene() {
    auto scene = std::make_unique<engine::GameObject>("WarScene");
    auto& logic = scene->AddComponent<WarSceneLogic>();
    logic.shadow = engine::Textures::Load(kShadow);
    logic.ring = engine::Textures::Load(kRing);
    return scene;
}

std::unique_ptr<engine::GameObject> MakeHangScene() {
    auto scene = std::make_unique<engine::GameObject>("HangScene");
    // The speed lines are drawn over the figures while the hero flies; a build without the
    // picture keeps the object, so the scene's logic is the same.
    auto& speedLine = scene->CreateChild("speedLine");
    if (engine::MainResources().Resolve(kSpeedLine, engine::Resources::ImageExtensions()))
        speedLine.AddComponent<engine::Sprite>(kSpeedLine).sortingOrder = 50;
    scene->AddComponent<HangSceneLogic>().shadow = engine::Textures::Load(kShadow);
    return scene;
}
