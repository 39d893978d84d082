#include "engine/ui/UIPackage.h"

#include <algorithm>

#include "engine/core/BoundedInput.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Controller.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GImage.h"
#include "engine/ui/GMovieClip.h"
#include "engine/ui/Root.h"
#include "engine/ui/TextureCache.h"
#include "engine/ui/UIJson.h"
#include "engine/ui/UIObjectFactory.h"

namespace engine::ui {
namespace {
// Held by unique_ptr so that a package keeps its address when the list grows; returned pointers
// and each item's owner rely on that.
std::vector<std::unique_ptr<UIPackage>>& Packages() {
    static std::vector<std::unique_ptr<UIPackage>> p;
    return p;
}
std::string& BranchName() {
    static std::string b;
    return b;
}
// Items being built, innermost last: a component that contains itself is refused, and so is
// a chain of components nested deeper than any screen needs (each level costs stack).
std::vector<const PackageItem*> g_building;
constexpr std::size_t kMaxNesting = 64;

// Walks the whole tree below o. A component without a "branch" controller, or without that page,
// keeps its selection, but its children are still visited.
void ApplyBranch(GObject& o, const std::string& branch) {
    if (!o.IsComponent()) return;
    auto& c = static_cast<GComponent&>(o);
    if (Controller* b = c.GetController("branch"); b && b->HasPage(branch)) b->SetSelectedPage(branch);
    for (int i = 0; i < c.NumChildren(); ++i) ApplyBranch(*c.GetChildAt(i), branch);
}
}  // namespace

std::string PackageItem::URL() const {
    return UIPackage::ItemURL(owner ? owner->Name() : std::string(), name);
}

std::string UIPackage::ItemURL(std::string_view pkg, std::string_view item) {
    return "ui://" + std::string(pkg) + "/" + std::string(item);
}

UIPackage* UIPackage::GetByName(std::string_view name) {
    for (auto& p : Packages())
        if (p->name_ == name) return p.get();
    return nullptr;
}

UIPackage* UIPackage::AddPackage(std::string_view resourcePath) {
    std::string_view name = resourcePath;
    // The last part of the path is the name looked up, so "ui/hero" returns an already loaded
    // "hero" without reading the file.
    if (auto slash = name.rfind('/'); slash != std::string_view::npos) name = name.substr(slash + 1);
    if (UIPackage* p = GetByName(name)) return p;
    bool refused = false;
    auto text = LoadLimitedText(MainResources(), resourcePath, limits::kUiPackage.bytes, &refused);
    if (refused) return nullptr;  // said already
    if (!text) {
        log::Error("UI: package not found: " + std::string(resourcePath) +
                   " (expected resources/" + std::string(resourcePath) + ".json)");
        return nullptr;
    }
    return AddPackageFromText(name, *text);
}

UIPackage* UIPackage::AddPackageFromText(std::string_view name, std::string_view text) {
    auto pkg = std::make_unique<UIPackage>();
    if (!pkg->Load(name, text)) return nullptr;
    // Checked after loading because the description's own "name" can differ from the one passed
    // in. On a clash the new package is discarded and the existing one returned, which keeps names
    // unique.
    if (UIPackage* old = GetByName(pkg->name_)) return old;
    Packages().push_back(std::move(pkg));
    return Packages().back().get();
}

// Destroys the items too, so no UIPackage or PackageItem pointer obtained earlier may be used
// after this.
void UIPackage::RemoveAllPackages() { Packages().clear(); }

bool UIPackage::Load(std::string_view name, std::string_view text) {
    JsonStatus status = JsonStatus::Ok;
    desc_ = ParseJson(text, limits::kUiPackage, "UI package " + std::string(name), &status);
    if (status == JsonStatus::Refused) return false;
    if (desc_.is_discarded() || !desc_.is_object()) {
        log::Error("UI: package " + std::string(name) + " is not a JSON object");
        return false;
    }
    // Set before the atlases load, because LoadAtlas puts it in its error message. The passed name
    // is just the default.
    name_ = js::Str(desc_, "name", name);
    // Sprites enter items_ ahead of components and clips, so a sprite wins when GetItem meets the
    // same name twice. An atlas that fails to load does not fail the package.
    if (const Json* atl = js::Get(desc_, "atlas")) {
        if (atl->is_string()) LoadAtlas(atl->get<std::string>());
        else if (atl->is_array())
            for (auto& a : *atl)
                if (a.is_string()) LoadAtlas(a.get<std::string>());
    }
    if (const Json* comps = js::Get(desc_, "components"); comps && comps->is_object()) {
        for (auto it = comps->begin(); it != comps->end(); ++it) {
            if (!it.value().is_object()) continue;
            auto item = std::make_unique<PackageItem>();
            item->owner = this;
            item->type = ItemType::Component;
            item->name = it.key();
            item->id = js::Str(it.value(), "id");
            item->kind = js::Str(it.value(), "kind", "component");
            // Points into desc_, which must therefore stay unchanged after loading.
            item->desc = &it.value();
            items_.push_back(std::move(item));
        }
    }
    if (const Json* clips = js::Get(desc_, "movieclips"); clips && clips->is_object()) {
        for (auto it = clips->begin(); it != clips->end(); ++it) {
            // Unlike components, an entry that is not an object still becomes a clip, with no
            // frames and the default interval, since the readers fall back to their defaults.
            auto item = std::make_unique<PackageItem>();
            item->owner = this;
            item->type = ItemType::MovieClip;
            item->name = it.key();
            item->id = js::Str(it.value(), "id");
            // The floor keeps a zero or negative interval from giving frames no duration.
            item->interval = std::max(0.001f, js::Num(it.value(), "interval", 0.1f));
            if (const Json* f = js::Get(it.value(), "frames"); f && f->is_array())
                for (auto& fr : *f)
                    if (fr.is_string()) item->frames.push_back(fr.get<std::string>());
            items_.push_back(std::move(item));
        }
    }
    return true;
}

void UIPackage::LoadAtlas(std::string_view logical) {
    bool refused = false;
    auto text = LoadLimitedText(MainResources(), logical, limits::kAtlas.bytes, &refused);
    if (refused) return;
    if (!text) {
        log::Error("UI: atlas not found: " + std::string(logical) + " (package " + name_ + ")");
        return;
    }
    JsonStatus status = JsonStatus::Ok;
    auto d = ParseJson(*text, limits::kAtlas, logical, &status);
    if (status == JsonStatus::Refused) return;
    if (d.is_discarded() || !d.is_object()) {
        log::Error("UI: atlas " + std::string(logical) + " is not a JSON object");
        return;
    }
    // All sprites of the atlas share this picture. It is null when the image cannot be loaded, yet
    // the items are still added with their rectangles, so their sizes remain known.
    const ImageData* img = TextureCache::Main().Load(js::Str(d, "image"));
    atlasDescs_.push_back(std::move(d));
    // Read on from the stored copy, as d has been moved from.
    const Json& ad = atlasDescs_.back();
    const Json* sprites = js::Get(ad, "sprites");
    if (!sprites || !sprites->is_object()) return;
    for (auto it = sprites->begin(); it != sprites->end(); ++it) {
        const Json& s = it.value();
        const Json* r = js::Get(s, "rect");
        auto rect = r ? js::QuadOf(*r) : std::nullopt;
        // A sprite needs a rectangle of four numbers or it is skipped; a malformed grid or opaque
        // area is merely left unset.
        if (!rect) continue;
        auto item = std::make_unique<PackageItem>();
        item->owner = this;
        item->type = ItemType::Image;
        item->name = it.key();
        item->atlas = img;
        item->rect = *rect;
        if (const Json* g = js::Get(s, "grid")) item->grid = js::QuadOf(*g);
        if (const Json* o = js::Get(s, "opaque")) item->opaque = js::QuadOf(*o);
        items_.push_back(std::move(item));
    }
}

// Names are searched through all items before any id, so an item named "a1" beats an earlier one
// whose id is "a1". Among equal names the first one loaded wins.
const PackageItem* UIPackage::GetItem(std::string_view nameOrId) const {
    for (auto& i : items_)
        if (i->name == nameOrId) return i.get();
    for (auto& i : items_)
        if (!i->id.empty() && i->id == nameOrId) return i.get();
    return nullptr;
}

// Finds items only in packages already loaded, and returns null without logging;
// CreateObjectFromURL adds the warning.
const PackageItem* UIPackage::GetItemByURL(std::string_view url) {
    constexpr std::string_view kScheme = "ui://";
    if (url.substr(0, kScheme.size()) != kScheme) return nullptr;
    url.remove_prefix(kScheme.size());
    auto slash = url.find('/');
    if (slash == std::string_view::npos) return nullptr;
    UIPackage* p = GetByName(url.substr(0, slash));
    return p ? p->GetItem(url.substr(slash + 1)) : nullptr;
}

// A bare reference is searched for in this package alone, while a full address can reach any
// loaded one.
const PackageItem* UIPackage::Resolve(std::string_view ref) const {
    if (ref.substr(0, 5) == "ui://") return GetItemByURL(ref);
    return GetItem(ref);
}

std::unique_ptr<GObject> UIPackage::CreateObject(std::string_view pkg, std::string_view item) {
    UIPackage* p = GetByName(pkg);
    const PackageItem* it = p ? p->GetItem(item) : nullptr;
    if (!it) {
        log::Warn("UI: no item " + std::string(item) + " in package " + std::string(pkg));
        return nullptr;
    }
    return CreateObject(*it);
}

std::unique_ptr<GObject> UIPackage::CreateObjectFromURL(std::string_view url) {
    const PackageItem* it = GetItemByURL(url);
    if (!it) {
        log::Warn("UI: no item at " + std::string(url));
        return nullptr;
    }
    return CreateObject(*it);
}

std::unique_ptr<GObject> UIPackage::CreateObject(const PackageItem& item) {
    switch (item.type) {
        case ItemType::Image: {
            auto img = std::make_unique<GImage>();
            img->SetSprite(&item);
            img->SetSize(item.rect.w, item.rect.h);
            return img;
        }
        case ItemType::MovieClip: {
            auto mc = std::make_unique<GMovieClip>();
            mc->SetClip(&item);
            return mc;
        }
        case ItemType::Component: break;
    }
    // Compared by item address. If A holds B and B holds A, the inner A finds [A, B] here and is
    // refused, so callers must accept a null child.
    if (std::find(g_building.begin(), g_building.end(), &item) != g_building.end()) {
        log::Error("UI: component " + item.URL() + " contains itself; the inner copy is left out");
        return nullptr;
    }
    // With 64 components already open, the 65th is refused.
    if (g_building.size() >= kMaxNesting) {
        log::Error("UI: component " + item.URL() + " is nested more than " + std::to_string(kMaxNesting) +
                   " components deep; it is left out");
        return nullptr;
    }
    // Listed before construction, so that nested components created meanwhile can see it, and
    // removed afterwards so that siblings may use the same item again.
    g_building.push_back(&item);
    auto c = UIObjectFactory::NewComponent(item);
    c->ConstructFromItem(item);
    g_building.pop_back();
    return c;
}

// Stores the name even when there is no main root yet, then switches the pages of the objects
// already on the stage. An empty branch clears the name but leaves the selected pages as they are.
void UIPackage::SetBranch(std::string_view branch) {
    BranchName() = std::string(branch);
    if (branch.empty()) return;
    if (Root* r = Root::Main()) ApplyBranch(r->Stage(), BranchName());
}

const std::string& UIPackage::Branch() { return BranchName(); }

}  // namespace engine::ui
