#pragma once
// One item of a UI package: a component description, an atlas sprite or a movie clip.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine::ui {

class UIPackage;
struct ImageData;

enum class ItemType { Component, Image, MovieClip };

struct PackageItem {
    const UIPackage* owner = nullptr;
    ItemType type = ItemType::Component;
    std::string name;
    std::string id;  // optional short id; "ui://pkg/<id>" works as well as the name

    // Component: its kind ("component", "button", "label", "progressBar", "slider") and description.
    std::string kind = "component";
    const nlohmann::ordered_json* desc = nullptr;

    // Image: where in which atlas, and the nine-slice insets (left, top, right, bottom).
    const ImageData* atlas = nullptr;
    Rect rect{};
    std::optional<Rect> grid;  // x = left, y = top, w = right, h = bottom insets
    std::optional<Rect> opaque;  // its wholly opaque part, in its own pixels

    // Movie clip: sprite names in order and seconds per frame.
    std::vector<std::string> frames;
    float interval = 0.1f;

    std::string URL() const;
};

}  // namespace engine::ui
