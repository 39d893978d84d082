/*
 * Holds one program-wide table of replacement texts, filled from a language XML. Load reads the
 * resource under a byte limit and passes it to LoadXml, which empties the table before parsing, so
 * a failed load leaves no texts behind and Get then returns null.
 */
#include "engine/ui/StringSource.h"

#include <pugixml.hpp>

#include <map>

#include "engine/core/BoundedInput.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine::ui {
namespace {
// Built on first use; std::less<> lets Get search with a string_view without making a string.
std::map<std::string, std::string, std::less<>>& Strings() {
    static std::map<std::string, std::string, std::less<>> s;
    return s;
}
}  // namespace

bool StringSource::Load(std::string_view code) {
    std::string path = "Language/" + std::string(code);
    bool refused = false;
    auto text = LoadLimitedText(MainResources(), path, limits::kLanguageBytes, &refused);
    if (refused) {
        Clear();
        return false;
    }
    if (!text) {
        Clear();
        log::Warn("UI: no language file " + path + "; the packages' own texts are used");
        return false;
    }
    return LoadXml(*text);
}

bool StringSource::LoadXml(std::string_view xml) {
    Clear();
    // Checked here too, because LoadXml can be called directly, without the limit in Load.
    if (xml.size() > limits::kLanguageBytes) {
        log::Warn("refused a language file of " + std::to_string(xml.size() / limits::kMiB) +
                  " MB; the packages' own texts are used");
        return false;
    }
    pugi::xml_document doc;
    auto res = doc.load_buffer(xml.data(), xml.size());
    if (!res) {
        log::Warn(std::string("UI: language file is not XML: ") + res.description());
        return false;
    }
    for (pugi::xml_node n : doc.child("resources").children("string")) {
        const char* name = n.attribute("name").value();
        if (!*name) continue;
        // When a name occurs twice, the later text wins.
        Strings()[name] = n.text().get();
    }
    return true;
}

void StringSource::Clear() { Strings().clear(); }

// The pointer holds until the next Clear or load, both of which empty the table.
const std::string* StringSource::Get(std::string_view key) {
    auto& s = Strings();
    if (s.empty()) return nullptr;
    auto it = s.find(key);
    return it == s.end() ? nullptr : &it->second;
}

size_t StringSource::Size() { return Strings().size(); }

}  // namespace engine::ui
