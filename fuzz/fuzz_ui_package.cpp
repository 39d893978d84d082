// Feeds arbitrary bytes to the UI toolkit as a package: the input is cut at its first NUL byte
// into a package description and the text of its atlas "UI/fuzz_atlas" (a 64 x 64 picture lies
// beside it). Every item of the package is built, laid out at two sizes, its controllers moved
// through their pages, its transitions played, and drawn. Besides crashes and undefined
// behaviour it checks that building never leaves an object half made (every child has its
// parent) and that a package loads the same way twice.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "FuzzSupport.h"
#include "engine/core/Resources.h"
#include "engine/render/Textures.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GObject.h"
#include "engine/ui/Root.h"
#include "engine/ui/TextureCache.h"
#include "engine/ui/Transition.h"
#include "engine/ui/UIPackage.h"

namespace {

namespace fs = std::filesystem;
using fuzzsupport::Check;
using namespace engine::ui;

const fs::path& Dir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("emberline-fuzz-ui-" + std::to_string(::getpid()));
        fs::create_directories(d / "UI");
        std::vector<uint8_t> white(64 * 64 * 4, 255);
        engine::WritePng((d / "UI/fuzz_atlas.png").string(), white, 64, 64);
        engine::MainResources().SetRoots({d});
        return d;
    }();
    return dir;
}

void Exercise(GObject& o, int depth) {
    if (!o.IsComponent() || depth > 80) return;
    auto& c = static_cast<GComponent&>(o);
    for (int i = 0; i < c.NumChildren(); ++i) {
        GObject* child = c.GetChildAt(i);
        Check(child != nullptr && child->Parent() == &c);
        Exercise(*child, depth + 1);
    }
    for (int i = 0; i < c.NumControllers(); ++i) {
        Controller* ctrl = c.GetControllerAt(i);
        for (int p = 0; p < ctrl->PageCount(); ++p) ctrl->SetSelectedIndex(p);
    }
    for (int i = 0; i < c.NumTransitions(); ++i) c.GetTransitionAt(i)->Play();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const bool ready = (fuzzsupport::Quiet(), !Dir().empty());
    (void)ready;
    const auto parts = fuzzsupport::Split(std::string_view(reinterpret_cast<const char*>(bytes), size), 2);
    {
        std::ofstream atlas(Dir() / "UI/fuzz_atlas.json", std::ios::binary | std::ios::trunc);
        atlas.write(parts[1].data(), static_cast<std::streamsize>(parts[1].size()));
    }

    UIPackage::RemoveAllPackages();
    TextureCache::Main().Clear();
    UIPackage* pkg = UIPackage::AddPackageFromText("fuzz", parts[0]);
    if (pkg) {
        const std::size_t items = pkg->Items().size();
        UIPackage::RemoveAllPackages();
        pkg = UIPackage::AddPackageFromText("fuzz", parts[0]);
        Check(pkg != nullptr && pkg->Items().size() == items);
    }
    if (!pkg) return 0;

    Root root;
    Root::SetMain(&root);
    fuzzsupport::NullDrawRenderer renderer;
    int built = 0;
    for (const auto& item : pkg->Items()) {
        if (++built > 64) break;
        auto object = UIPackage::CreateObject(*item);
        if (!object) continue;
        GObject& placed = root.AddChild(std::move(object));
        Exercise(placed, 0);
        for (float scale : {1.0f, 0.5f}) {
            placed.SetSize(placed.Width() * scale + 1, placed.Height() * scale + 1);
            root.Update(0.016f);
            root.Update(0.5f);
            renderer.BeginFrame(720, 1280, {});
            root.Draw(renderer);
            renderer.EndFrame();
        }
    }
    root.Stage().RemoveChildren();
    GObject::FlushDisposed();
    Root::SetMain(nullptr);
    return 0;
}
