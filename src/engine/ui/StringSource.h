#pragma once
// Texts of one language that replace the texts written in the packages. An XML resource
// "Language/<code>":
//   <resources><string name="common/通用提示/okBtn">OK</string>...</resources>
// keyed "<package>/<component>/<element>" (the element's id, or its name). Load it before
// building components; texts already built keep theirs.
#include <string>
#include <string_view>

namespace engine::ui {

class StringSource {
public:
    // Loads "Language/<code>"; false (and no texts) when it is missing or not XML.
    static bool Load(std::string_view code);
    static bool LoadXml(std::string_view xml);
    static void Clear();
    // The text for a key, or nothing.
    static const std::string* Get(std::string_view key);
    static size_t Size();
};

}  // namespace engine::ui
