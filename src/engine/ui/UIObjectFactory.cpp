/*
 * Picks the class for a package item or for one element of a component description and creates it.
 * NewComponent tries a registered creator and then the item's kind; NewElement goes by the
 * element's type and passes nested components to UIPackage::CreateObject, which comes back to
 * NewComponent. Registrations live in one static map without locking and affect only components
 * built after them.
 */
#include "engine/ui/UIObjectFactory.h"

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/BuildContext.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GGraph.h"
#include "engine/ui/GGroup.h"
#include "engine/ui/GImage.h"
#include "engine/ui/GLabel.h"
#include "engine/ui/GList.h"
#include "engine/ui/GLoader.h"
#include "engine/ui/GLoader3D.h"
#include "engine/ui/GMovieClip.h"
#include "engine/ui/GProgressBar.h"
#include "engine/ui/GRichTextField.h"
#include "engine/ui/GSlider.h"
#include "engine/ui/GTextField.h"
#include "engine/ui/GTextInput.h"
#include "engine/ui/UIJson.h"
#include "engine/ui/UIPackage.h"

namespace engine::ui {
namespace {
// A function-local static is built on first use, so registering from another file's static
// initialiser works too.
std::map<std::string, UIObjectFactory::Creator, std::less<>>& Extensions() {
    static std::map<std::string, UIObjectFactory::Creator, std::less<>> m;
    return m;
}
std::string Key(std::string_view pkg, std::string_view item) {
    return std::string(pkg) + "/" + std::string(item);
}
}  // namespace

void UIObjectFactory::SetPackageItemExtension(std::string_view url, Creator creator) {
    constexpr std::string_view kScheme = "ui://";
    if (url.substr(0, kScheme.size()) == kScheme) url.remove_prefix(kScheme.size());
    auto slash = url.find('/');
    if (slash == std::string_view::npos) {
        log::Warn("UI: not an item address: " + std::string(url));
        return;
    }
    SetPackageItemExtension(url.substr(0, slash), url.substr(slash + 1), std::move(creator));
}

void UIObjectFactory::SetPackageItemExtension(std::string_view pkg, std::string_view item,
                                              Creator creator) {
    // A second registration for the same key replaces the first.
    Extensions()[Key(pkg, item)] = std::move(creator);
}

void UIObjectFactory::ClearExtensions() { Extensions().clear(); }

std::unique_ptr<GComponent> UIObjectFactory::NewComponent(const PackageItem& item) {
    const std::string pkg = item.owner ? item.owner->Name() : std::string();
    auto& ext = Extensions();
    auto it = ext.find(Key(pkg, item.name));
    // A creator registered under the name wins over one under the id. Items without an id skip
    // this lookup, which would otherwise search for the bare "pkg/" key.
    if (it == ext.end() && !item.id.empty()) it = ext.find(Key(pkg, item.id));
    if (it != ext.end() && it->second) {
        // A creator that returns null falls through to the kind, and an unknown kind gives a plain
        // GComponent, so the result is not null unless make_unique throws; CreateObject
        // dereferences it unchecked.
        if (auto c = it->second()) return c;
    }
    const std::string& k = item.kind;
    if (k == "button") return std::make_unique<GButton>();
    if (k == "label") return std::make_unique<GLabel>();
    if (k == "progressBar") return std::make_unique<GProgressBar>();
    if (k == "slider") return std::make_unique<GSlider>();
    return std::make_unique<GComponent>();
}

std::unique_ptr<GObject> UIObjectFactory::NewElement(const Json& e, const BuildContext& ctx) {
    const std::string type = js::Str(e, "type", "component");
    if (type == "image") {
        auto img = std::make_unique<GImage>();
        if (ctx.package) {
            const PackageItem* it = ctx.package->Resolve(js::Str(e, "src"));
            // If the source is missing or is not an image, the element is still made, without a
            // sprite or size.
            if (it && it->type == ItemType::Image) {
                img->SetSprite(it);
                img->SetSize(it->rect.w, it->rect.h);
            }
        }
        return img;
    }
    if (type == "text") return std::make_unique<GTextField>();
    if (type == "richtext") return std::make_unique<GRichTextField>();
    if (type == "input") return std::make_unique<GTextInput>();
    if (type == "loader") return std::make_unique<GLoader>();
    if (type == "loader3d") return std::make_unique<GLoader3D>();
    if (type == "graph") return std::make_unique<GGraph>();
    if (type == "group") return std::make_unique<GGroup>();
    if (type == "list") return std::make_unique<GList>();
    if (type == "movieclip") {
        auto mc = std::make_unique<GMovieClip>();
        if (ctx.package) {
            const PackageItem* it = ctx.package->Resolve(js::Str(e, "src"));
            if (it && it->type == ItemType::MovieClip) mc->SetClip(it);
        }
        return mc;
    }
    if (type == "component") {
        std::string src = js::Str(e, "src");
        const PackageItem* it = ctx.package ? ctx.package->Resolve(src) : UIPackage::GetItemByURL(src);
        if (!it) {
            log::Warn("UI: " + ctx.item + ": element " + js::Str(e, "name") + " uses unknown item " + src);
            // Keep the element so lookups by name still find something.
            return std::make_unique<GComponent>();
        }
        // Can be null when the item contains itself or is nested too deep. The result follows the
        // item's own type, so a sprite here gives a GImage.
        return UIPackage::CreateObject(*it);
    }
    log::Warn("UI: " + ctx.item + ": unknown element type " + type);
    return nullptr;
}

}  // namespace engine::ui
