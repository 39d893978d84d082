#pragma once
// What a package hands to the objects it builds: the package and component being built, for
// string-source keys and for resolving the items the elements name.
#include <string>

namespace engine::ui {

class UIPackage;

struct BuildContext {
    const UIPackage* package = nullptr;
    std::string item;  // name of the component item being built
    // Key of a text in the string source: "<package>/<item>/<element>".
    std::string TextKey(const std::string& element) const;
};

}  // namespace engine::ui
