// UI toolkit costs: building a component of 200 children from its package description, and one
// frame (update and draw on the null renderer) of a full screen holding a list of 20 items.
// Targets: a frame under 0.5 ms and under 50 draw calls.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GList.h"
#include "engine/ui/GProgressBar.h"
#include "engine/ui/GTextField.h"
#include "engine/ui/Root.h"
#include "engine/ui/UIPackage.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Builds the JSON text of a package with three components: Big, a grid of 200 mixed children; Row,
// the list's item; and Screen, which holds the list. The child names level, bar and list are
// looked up again in BM_FrameOfScreenWithList20, so a rename here has to be made there too.
std::string BenchPackage() {
    std::string big;
    for (int i = 0; i < 200; ++i) {
        // The comma goes before each entry but the first, since JSON allows none after the last.
        if (!big.empty()) big += ",\n";
        // Ten columns 70 apart and rows 60 apart: i = 37 lands at (490, 180), and the last, i =
        // 199, at (630, 1140), still inside Big's 720 x 1280.
        int x = (i % 10) * 70, y = (i / 10) * 60;
        std::string xy = "[" + std::to_string(x) + ", " + std::to_string(y) + "]";
        // The four kinds take turns, so Big gets 50 of each; i = 37 gives 37 % 4 = 1, a text.
        switch (i % 4) {
            case 0: big += R"({"type": "image", "name": "i)" + std::to_string(i) + R"(", "src": "frame_small", "xy": )" + xy + R"(, "size": [64, 56]})"; break;
            case 1: big += R"({"type": "text", "name": "t)" + std::to_string(i) + R"(", "text": "Lv.{level} 英雄", "xy": )" + xy + R"(, "fontSize": 20})"; break;
            case 2: big += R"({"type": "graph", "name": "g)" + std::to_string(i) + R"(", "shape": "roundRect", "fill": "#4a2d18", "xy": )" + xy + R"(, "size": [60, 50]})"; break;
            default: big += R"({"type": "component", "name": "b)" + std::to_string(i) + R"(", "src": "ui://common/星星列表项", "xy": )" + xy + "}"; break;
        }
    }
    return R"({"name": "bench", "atlas": "UI/common_atlas", "components": {
      "Big": {"size": [720, 1280], "children": [)" + big + R"(]},
      "Row": {"kind": "button", "size": [660, 110], "children": [
        {"type": "image", "name": "bg", "src": "frame_small", "size": [660, 110]},
        {"type": "image", "name": "slot", "src": "item_bg", "xy": [10, 5], "size": [100, 100]},
        {"type": "image", "name": "frame", "src": "frame_orange", "xy": [10, 5], "size": [100, 100]},
        {"type": "text", "name": "title", "text": "英雄名字", "xy": [124, 10], "fontSize": 26, "color": "#3a2616", "bold": true},
        {"type": "text", "name": "level", "text": "Lv.{level}", "xy": [124, 46], "fontSize": 20, "color": "#3a2616"},
        {"type": "component", "name": "bar", "src": "ui://common/进度条", "xy": [124, 74], "size": [300, 26]},
        {"type": "component", "name": "go", "src": "ui://common/通用尖按钮蓝", "xy": [500, 18], "size": [140, 72], "title": "升级"}]},
      "Screen": {"size": [720, 1280], "children": [
        {"type": "image", "name": "bg", "src": "panel_dark", "size": [720, 1280]},
        {"type": "component", "name": "head", "src": "ui://common/全屏标题", "xy": [0, 20], "title": "英雄"},
        {"type": "list", "name": "list", "item": "Row", "xy": [30, 130], "size": [660, 1000], "lineGap": 8},
        {"type": "component", "name": "ok", "src": "ui://common/通用大按钮黄", "xy": [250, 1160], "title": "确定"}]}
    }})";
}

struct Setup {
    Setup() {
        MainResources().SetRoots({std::string(EMBERLINE_SOURCE_DIR) + "/resources"});
        UIPackage::AddPackage("UI/common");
        UIPackage::AddPackageFromText("bench", BenchPackage());
    }
};
// The benchmark library may call a benchmark function several times while it settles the iteration
// count; the function-local static loads the packages on the first call alone, ahead of the timed
// loops.
void Once() { static Setup s; }

void BM_BuildComponentOf200Children(benchmark::State& state) {
    Once();
    for (auto _ : state) {
        // The handle leaves scope within the loop, so letting go of the component is timed along
        // with building it.
        auto c = UIPackage::CreateObject("bench", "Big");
        benchmark::DoNotOptimize(c.get());
    }
}
BENCHMARK(BM_BuildComponentOf200Children)->Unit(benchmark::kMicrosecond);

void BM_FrameOfScreenWithList20(benchmark::State& state) {
    Once();
    Root root;
    auto screen = UIPackage::CreateObjectAs<GComponent>("bench", "Screen");
    auto* list = screen->GetChild<GList>("list");
    list->SetItemRenderer([](int i, GObject& item) {
        // The casts are unchecked and rest on Row's description: a component with a text named
        // level and a bar named bar. Row 7 shows level 21 and a bar value of 35.
        auto& row = static_cast<GComponent&>(item);
        row.SetText("英雄 " + std::to_string(i));
        static_cast<GTextField*>(row.GetChild("level"))->SetVar("level", std::to_string(i * 3)).FlushVars();
        static_cast<GProgressBar*>(row.GetChild("bar"))->SetValue(i * 5);
    });
    // Twenty rows of 110 with gaps of 8 come to 2352, more than twice the list's height of 1000.
    list->SetNumItems(20);
    root.AddChild(std::move(screen));
    NullRenderer r;
    int calls = 0;
    for (auto _ : state) {
        root.Update(1.0f / 60);
        r.BeginFrame(720, 1280, {});
        root.Draw(r);
        r.EndFrame();
        // Overwritten each pass, so the reported counter is the last frame's count, not a sum or
        // an average.
        calls = r.FrameDrawCalls();
    }
    state.counters["draw_calls"] = calls;
}
BENCHMARK(BM_FrameOfScreenWithList20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
