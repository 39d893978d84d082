/*
 * Gives each test a small world of its own: package JSON and atlas pictures go to a temporary
 * directory, are loaded back through the resource system, and become objects on a Root that the
 * fixture owns. Resource roots, registries and the main root are global, so SetUp replaces them
 * and TearDown puts them back in a fixed order. A derived fixture calls the base SetUp first, then
 * TestPackage, and only then Show.
 */
#pragma once
// Shared fixture for the UI toolkit tests: a scratch resource root for package files, a clean
// package registry, and a renderer that records what reached it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/render/Textures.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GObject.h"
#include "engine/ui/Root.h"
#include "engine/ui/StringSource.h"
#include "engine/ui/UIObjectFactory.h"
#include "engine/ui/UIPackage.h"

namespace uitest {

namespace fs = std::filesystem;
using namespace engine;
using namespace engine::ui;

// Keeps every batch the renderer was handed, with the colour matrix and clip in force.
class RecordingRenderer final : public Renderer {
public:
    // One submitted batch with the state of that moment. Everything is held by value, so later
    // changes to the renderer do not alter it.
    struct Batch {
        TextureId tex;
        ColorMatrix matrix;
        std::optional<Rect> clip;
        std::vector<Vertex> verts;
    };
    std::vector<Batch> batches;

    // The pixels are dropped; only an id for the given size is allocated.
    TextureId CreateTexture(int w, int h, const uint8_t*, bool) override { return Allocate(w, h, 0); }
    void UpdateTexture(TextureId, int, int, const uint8_t*) override {}
    void DestroyTexture(TextureId) override {}
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    bool IsNull() const override { return false; }

public:
    void SubmitBatch(TextureId tex, const std::vector<Vertex>& v) override {
        batches.push_back({tex, matrix_, clip_, v});
    }
    void ApplyState() override {}
    void Clear(Color, int, int) override {}
};

// A small package exercising most element kinds; sprites come from a 64x64 white atlas.
inline const char* kTestAtlasSprites = R"({"white": {"rect": [0, 0, 16, 16]},
    "solid": {"rect": [0, 32, 32, 32], "grid": [8, 8, 8, 8], "opaque": [4, 4, 24, 24]},
    "frame": {"rect": [16, 0, 32, 32], "grid": [8, 8, 8, 8]}})";
// Tests rely on these numbers. List items are 50 high with a gap of 10, so rows start every 60 px
// and ten of them take 590 px in a 300 px view. The tab gears name only what differs on page b, so
// page a falls back to each child's own values.
inline const char* kTestPackage = R"({
  "name": "t",
  "atlas": "UI/t_atlas",
  "movieclips": {"blink": {"frames": ["white", "frame", "white"], "interval": 0.1}},
  "components": {
    "Item": {"kind": "button", "size": [200, 50], "children": [
      {"type": "image", "name": "bg", "src": "frame", "size": [200, 50], "relations": ["size"]},
      {"type": "text", "name": "title", "text": "item", "size": [200, 50], "align": "center"}]},
    "Grip": {"kind": "button", "size": [40, 40], "children": [
      {"type": "image", "name": "bg", "src": "white", "size": [40, 40]}]},
    "Slider": {"kind": "slider", "size": [400, 40], "progress": {"max": 100, "value": 0},
      "slider": {"wholeNumbers": true}, "children": [
      {"type": "image", "name": "bar", "src": "white", "size": [400, 40]},
      {"type": "component", "src": "Grip", "name": "grip"}]},
    "Panel": {"size": [600, 800],
      "controllers": [{"name": "tab", "pages": ["a", "b"]}, {"name": "branch", "pages": ["default", "en"]}],
      "children": [
        {"type": "graph", "name": "bg", "size": [600, 800], "fill": "#3b2a1a"},
        {"type": "component", "src": "Item", "name": "tabA", "xy": [0, 0], "title": "A",
         "relatedController": "tab", "relatedPage": "a"},
        {"type": "component", "src": "Item", "name": "tabB", "xy": [200, 0], "title": "B",
         "relatedController": "tab", "relatedPage": "b"},
        {"type": "text", "name": "label", "text": "Lv.{level}", "xy": [0, 60],
         "gears": {"display": {"controller": "tab", "pages": ["a"]},
                   "xy": {"controller": "tab", "pages": {"b": [100, 100]}},
                   "text": {"controller": "branch", "pages": {"en": "Level {level}"}}}},
        {"type": "image", "name": "star", "src": "white", "xy": [0, 120],
         "gears": {"look": {"controller": "tab", "pages": {"b": {"alpha": 0.5, "grayed": true}}}}},
        {"type": "list", "name": "list", "item": "Item", "xy": [0, 200], "size": [200, 300], "lineGap": 10},
        {"type": "group", "name": "grp"},
        {"type": "graph", "name": "inGroup", "group": "grp", "xy": [400, 400], "size": [10, 10]}
      ],
      "transitions": [{"name": "t0", "items": [
        {"time": 0, "target": "star", "type": "alpha", "from": 0, "to": 1, "duration": 0.5, "ease": "linear"},
        {"time": 0.3, "type": "label", "label": "mid"},
        {"time": 1.0, "type": "label", "label": "end"}]}]
    }
  }
})";

class UiTest : public ::testing::Test {
public:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time in separate
        // directories.
        dir_ = fs::temp_directory_path() /
               ("emberline-ui-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended early may have left files under the same name.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "UI");
        // Saved before being replaced, so that TearDown can restore them.
        saved_ = MainResources().Roots();
        MainResources().SetRoots({dir_});
        Reset();
        Root::SetMain(&root);
    }
    void TearDown() override {
        // The global pointer goes first, then the objects are taken down and flushed while their
        // packages are still registered. Only after that are the registries cleared and the files
        // deleted.
        Root::SetMain(nullptr);
        root.Stage().RemoveChildren();
        GObject::FlushDisposed();
        Reset();
        MainResources().SetRoots(saved_);
        fs::remove_all(dir_);
    }
    // Clears state shared by the whole process. It runs before and after each test, so nothing one
    // test registers reaches the next.
    static void Reset() {
        UIPackage::RemoveAllPackages();
        UIObjectFactory::ClearExtensions();
        StringSource::Clear();
        UIPackage::SetBranch("");
    }
    UIPackage* TestPackage() {
        // The package names this atlas as UI/t_atlas, so the atlas files are written before it is
        // loaded.
        Atlas("t_atlas", kTestAtlasSprites);
        return Package("t", kTestPackage);
    }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir_ / rel).parent_path());
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before anything loads it.
        std::ofstream(dir_ / rel) << text;
    }
    // A package from its description; an atlas of a 64x64 white picture with the named sprites.
    UIPackage* Package(const std::string& name, const std::string& json) {
        Write("UI/" + name + ".json", json);
        return UIPackage::AddPackage("UI/" + name);
    }
    void Atlas(const std::string& name, const std::string& spritesJson) {
        // Four bytes a pixel, all 255, which is opaque white.
        std::vector<uint8_t> px(64 * 64 * 4, 255);
        WritePng((dir_ / "UI" / (name + ".png")).string(), px, 64, 64);
        Write("UI/" + name + ".json",
              R"({"image": "UI/)" + name + R"(.png", "sprites": )" + spritesJson + "}");
    }
    // Creates an item, puts it on the root and returns it as T. The item has to exist and be of
    // type T. The root takes the ownership, so the reference holds only while the object lives
    // there.
    template <typename T = GComponent>
    T& Show(std::string_view pkg, std::string_view item) {
        auto o = UIPackage::CreateObject(pkg, item);
        EXPECT_NE(o, nullptr) << pkg << "/" << item;
        auto* t = dynamic_cast<T*>(o.get());
        EXPECT_NE(t, nullptr);
        root.AddChild(std::move(o));
        return *t;
    }
    // Down and up at one point under one pointer id, with no move between, so it is a press and
    // not a drag.
    void Tap(Vec2 p, int id = 0) {
        root.HandlePointer({PointerEvent::Type::Down, p, 0, id});
        root.HandlePointer({PointerEvent::Type::Up, p, 0, id});
    }
    void Pointer(PointerEvent::Type t, Vec2 p, int id = 0) { root.HandlePointer({t, p, 0, id}); }

    Root root;
    fs::path dir_;
    std::vector<fs::path> saved_;
};

}  // namespace uitest
