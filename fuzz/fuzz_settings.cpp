// Feeds arbitrary bytes to the readers of the small setting texts, each through the program's
// resources as the game reads it: the input is cut at NUL bytes into "Setting/color_setting",
// "Setting/shop_list", "Heros/hero_remote" and "Heros/hero_height". The colour filter is built
// from its four numbers, the shop prefix, ranged flags and heights are read for every member.
// Besides crashes it checks that the colour matrix stays finite whatever the numbers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "FuzzSupport.h"
#include "engine/core/BoundedInput.h"
#include "engine/core/Resources.h"
#include "engine/ui/ColorFilter.h"
#include "game/base/ConvertUtils.h"

namespace {

namespace fs = std::filesystem;
using fuzzsupport::Check;
using Json = ConvertUtils::Json;

constexpr const char* kFiles[] = {"Setting/color_setting", "Setting/shop_list", "Heros/hero_remote", "Heros/hero_height"};

const fs::path& Dir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("emberline-fuzz-settings-" + std::to_string(::getpid()));
        fs::create_directories(d / "Setting");
        fs::create_directories(d / "Heros");
        engine::MainResources().SetRoots({d});
        return d;
    }();
    return dir;
}

float Adjust(float v) { return (v - 50.0f) / 50.0f; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const bool ready = (fuzzsupport::Quiet(), !Dir().empty());
    (void)ready;
    const auto parts = fuzzsupport::Split(std::string_view(reinterpret_cast<const char*>(bytes), size), 4);
    for (std::size_t i = 0; i < 4; ++i) {
        std::ofstream out(Dir() / (std::string(kFiles[i]) + ".json"), std::ios::binary | std::ios::trunc);
        out.write(parts[i].data(), static_cast<std::streamsize>(parts[i].size()));
    }

    // The colour filter, as the view manager reads it: four numbers, neutral when missing.
    const Json color = engine::ReadSettingJson(kFiles[0]);
    const Json* filter = color.is_object() ? ConvertUtils::Member(color, "filter") : nullptr;
    float f[4] = {50, 50, 50, 50};
    if (filter && filter->is_array())
        for (int i = 0; i < 4; ++i)
            if (static_cast<std::size_t>(i) < filter->size()) f[i] = ConvertUtils::GetArrayFloatNotNull(i, filter);
    engine::ui::ColorFilter cf;
    cf.AdjustBrightness(Adjust(f[0])).AdjustContrast(Adjust(f[1])).AdjustSaturation(Adjust(f[2])).AdjustHue(Adjust(f[3]));
    for (float m : cf.Matrix().m) Check(std::isfinite(m));

    const Json shop = engine::ReadSettingJson(kFiles[1]);
    if (!shop.is_discarded()) (void)ConvertUtils::GetDictStringNotNull("shopIdPrefix", shop);

    const Json remote = engine::ReadSettingJson(kFiles[2]);
    const Json height = engine::ReadSettingJson(kFiles[3]);
    for (const Json* j : {&remote, &height}) {
        if (!j->is_object()) continue;
        for (const auto& [key, value] : j->get_ref<const Json::object_t&>()) {
            (void)value;
            (void)ConvertUtils::GetDictBoolNotNull(key, remote);
            (void)ConvertUtils::GetDictFloatNotNull(key, height);
        }
    }
    return 0;
}
