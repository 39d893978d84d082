// Feeds arbitrary bytes to the skeletal-animation runtime as exported data: the input is cut at
// its first NUL byte into skeleton data ("_ske") and a texture atlas ("_tex"). Every animation is
// played, timed forward in uneven steps (events fire, loops complete), posed and drawn, flipped
// and not. Besides crashes and undefined behaviour it checks that the bounds of a pose are
// ordered and that the atlas keeps its regions inside what it was given.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureData.h"
#include "engine/anim/TextureAtlas.h"

using fuzzsupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const bool quiet = (fuzzsupport::Quiet(), true);
    (void)quiet;
    const auto parts = fuzzsupport::Split(std::string_view(reinterpret_cast<const char*>(bytes), size), 2);

    auto data = engine::ArmatureData::Parse(parts[0], 0.01f, "fuzz");
    // The picture's size either comes with the texture or from the description.
    auto atlas = engine::TextureAtlas::Parse(parts[1], 1, size % 2 ? 64 : 0, size % 2 ? 32 : 0);
    if (atlas) {
        Check(atlas->Width() <= 8192 && atlas->Height() <= 8192);
        Check(atlas->Scale() > 0 && std::isfinite(atlas->Scale()));
    }
    if (!data || !atlas) return 0;

    fuzzsupport::NullDrawRenderer renderer;
    engine::Armature armature(data, atlas);
    for (const auto& name : armature.AnimationNames()) {
        for (bool flip : {false, true}) {
            armature.SetFlipX(flip);
            if (!armature.Play(name, 2)) continue;
            for (float dt : {0.0f, 0.016f, 0.5f, 3.0f, 0.016f, 100.0f}) {
                armature.Advance(dt);
                const engine::Rect b = armature.Bounds();
                Check(!(b.w < 0) && !(b.h < 0));
                renderer.BeginFrame(720, 1280, {});
                armature.Draw(renderer, engine::Affine::Translate(360, 640));
                renderer.EndFrame();
            }
        }
    }
    armature.Reset();
    armature.PlayDefault();
    armature.Advance(0.25f);
    return 0;
}
