#pragma once
// A UI package: the components, sprites and movie clips of one resource "UI/<name>", plus the
// package-wide state: the loaded packages, the branch and object creation.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/GObject.h"
#include "engine/ui/PackageItem.h"

namespace engine::ui {

class UIPackage {
public:
    // Loads the package description at a logical resource path ("UI/common") once; later calls
    // give the same package. Nothing when the description is missing or not JSON (logged).
    static UIPackage* AddPackage(std::string_view resourcePath);
    // From a description in memory; its atlases are still loaded from the resources.
    static UIPackage* AddPackageFromText(std::string_view name, std::string_view jsonText);
    static UIPackage* GetByName(std::string_view name);
    static void RemoveAllPackages();

    // "ui://pkg/item" (item by name or id), or nothing.
    static const PackageItem* GetItemByURL(std::string_view url);
    static std::string ItemURL(std::string_view pkg, std::string_view item);

    // New objects: components (with their registered classes), images and movie clips.
    // Nothing when the package or item is unknown.
    static std::unique_ptr<GObject> CreateObject(std::string_view pkg, std::string_view item);
    static std::unique_ptr<GObject> CreateObjectFromURL(std::string_view url);
    static std::unique_ptr<GObject> CreateObject(const PackageItem& item);
    template <typename T>
    static std::unique_ptr<T> CreateObjectAs(std::string_view pkg, std::string_view item) {
        auto o = CreateObject(pkg, item);
        if (auto* t = dynamic_cast<T*>(o.get())) {
            o.release();
            return std::unique_ptr<T>(t);
        }
        return nullptr;
    }

    // The package branch: every component's controller "branch" selects the page of that name
    // when it has one (set before building, and applied to what is on the main root).
    static void SetBranch(std::string_view branch);
    static const std::string& Branch();

    const std::string& Name() const { return name_; }
    const PackageItem* GetItem(std::string_view nameOrId) const;
    const std::vector<std::unique_ptr<PackageItem>>& Items() const { return items_; }
    // An item named by an element: "ui://pkg/item" or an item of this package.
    const PackageItem* Resolve(std::string_view ref) const;

private:
    bool Load(std::string_view name, std::string_view text);
    void LoadAtlas(std::string_view logical);
    std::string name_;
    nlohmann::ordered_json desc_;
    std::vector<nlohmann::ordered_json> atlasDescs_;
    std::vector<std::unique_ptr<PackageItem>> items_;
};

}  // namespace engine::ui
