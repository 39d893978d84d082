// Ten armatures of the shipped heroes, animated and drawn to the null renderer: the cost of a
// battle's figures per frame. An armature's step only moves its time on; its pose is worked out
// when it is drawn, so the update is measured with the pose a drawn frame computes. Update and
// pose of the ten should stay well under 0.3 ms; "per_armature" is one figure's share.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Armature.h"
#include "engine/core/Resources.h"
#include "engine/render/Renderer.h"

namespace {

// The destructor's body clears the main renderer first, then the figures go, then the renderer,
// because members are destroyed in reverse order. Keep `renderer` declared above `figures`.
struct Battle {
    engine::NullRenderer renderer;
    std::vector<std::unique_ptr<engine::Armature>> figures;

    Battle() {
        std::filesystem::path res = std::filesystem::path(EMBERLINE_SOURCE_DIR) / "resources";
        engine::MainResources().SetRoots({res, res / "Armatures"});
        engine::SetMainRenderer(&renderer);
        const char* ids[] = {"3101", "3102", "3103", "3104", "3105", "3201", "3202", "3301", "3401", "3403"};
        const char* anims[] = {"idle", "attack", "skill1", "flightcontinued", "death"};
        int i = 0;
        for (const char* id : ids) {
            auto a = engine::Armature::Create(std::string(id) + "_ske", std::string(id) + "_tex", 0.01f);
            // A missing armature is passed over here; the benchmarks notice it by finding fewer
            // than ten figures.
            if (!a) continue;
            a->Play(anims[i++ % 5], 0);
            // `i` has already moved on in the line above, so the first figure is tested with 1 and
            // stays unflipped. With all ten present each animation is played twice, once each way:
            // idle by the first (1) and the sixth (6).
            a->SetFlipX(i % 2 == 0);
            figures.push_back(std::move(a));
        }
    }
    ~Battle() { engine::SetMainRenderer(nullptr); }
};

// Seconds per armature and frame (the iteration's time over the ten).
void PerArmature(benchmark::State& state, const Battle& b) {
    state.counters["per_armature"] = benchmark::Counter(static_cast<double>(b.figures.size()),
                                                        benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}

void BM_AnimUpdate(benchmark::State& state) {
    Battle b;
    if (b.figures.size() != 10) {
        state.SkipWithError("the hero armatures are missing from resources/Armatures");
        return;
    }
    for (auto _ : state) {
        for (auto& f : b.figures) {
            f->Advance(1.0f / 60);
            // Asking for a bone works out the whole pose, as drawing does, and nothing more.
            benchmark::DoNotOptimize(f->BoneMatrix(0));
        }
        benchmark::ClobberMemory();
    }
    PerArmature(state, b);
}
BENCHMARK(BM_AnimUpdate)->Unit(benchmark::kMicrosecond);

void BM_AnimUpdateAndDraw(benchmark::State& state) {
    Battle b;
    if (b.figures.size() != 10) {
        state.SkipWithError("the hero armatures are missing from resources/Armatures");
        return;
    }
    for (auto _ : state) {
        b.renderer.BeginFrame(720, 1280, {});
        int slot = 0;
        for (auto& f : b.figures) {
            f->Advance(1.0f / 60);
            f->Draw(b.renderer, engine::Affine::Translate(-2.5f + (slot % 2) * 5.0f, 1.5f - 1.5f * (slot / 2)));
            ++slot;
        }
        b.renderer.EndFrame();
    }
    state.counters["drawCalls"] = b.renderer.FrameDrawCalls();
    PerArmature(state, b);
}
BENCHMARK(BM_AnimUpdateAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
