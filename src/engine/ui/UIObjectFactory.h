#pragma once
// Which class is made for what: the game registers its component classes per package item
// ("ui://hero/英雄列表项" -> a subclass of the item's kind), the rest comes from the kind.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/ui/GObject.h"

namespace engine::ui {

class GComponent;
struct PackageItem;
struct BuildContext;

class UIObjectFactory {
public:
    using Creator = std::function<std::unique_ptr<GComponent>()>;

    // By item address ("ui://pkg/item", item by name or id) or by package and item name.
    static void SetPackageItemExtension(std::string_view url, Creator creator);
    static void SetPackageItemExtension(std::string_view pkg, std::string_view item, Creator creator);
    template <typename T>
    static void Register(std::string_view pkg, std::string_view item) {
        SetPackageItemExtension(pkg, item, [] { return std::make_unique<T>(); });
    }
    static void ClearExtensions();

    // An empty component of the item's registered class, or of its kind.
    static std::unique_ptr<GComponent> NewComponent(const PackageItem& item);
    // An element of a component description, by its "type".
    static std::unique_ptr<GObject> NewElement(const Json& e, const BuildContext& ctx);
};

}  // namespace engine::ui
