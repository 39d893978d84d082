// Feeds arbitrary bytes to the configuration loader's pieces as table files: the table parser
// (against the library's own), every container type, every record, the field readers and the
// text formatter, past the loader's depth and size check. The input is split at its first
// NUL byte into a base file and an overlay file. Besides crashes it checks the promises the
// rules lean on: lookups never fail, positions clamp, missing keys are not stored.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/BoundedInput.h"
#include "engine/core/Log.h"
#include "game/base/ConvertUtils.h"
#include "game/base/LogUtils.h"
#include "game/config/ConfigHash.h"
#include "game/config/ConfigHashList.h"
#include "game/config/ConfigJson.h"
#include "game/config/ConfigList.h"
#include "game/config/Constant.h"
#include "game/config/DungeonBuy.h"
#include "game/config/EquipDrop.h"
#include "game/config/EquipDungeon.h"
#include "game/config/EquipInfo.h"
#include "game/config/EquipLevel.h"
#include "game/config/EquipStar.h"
#include "game/config/Hero.h"
#include "game/config/HeroEvolve.h"
#include "game/config/HeroLevel.h"
#include "game/config/HeroWakeUp.h"
#include "game/config/JingyanDungeon.h"
#include "game/config/Lesson.h"
#include "game/config/Monster.h"
#include "game/config/Partner.h"
#include "game/config/PlayLevel.h"
#include "game/config/QianghuashiDungeon.h"
#include "game/config/SummonPool.h"
#include "game/config/Thing.h"
#include "game/config/Tips.h"
#include "game/config/TupoDungeon.h"

namespace {

using Json = BaseConfig::Json;

void Check(bool ok) {
    if (!ok) std::abort();
}

constexpr std::string_view kAbsentKey = "\x01not a key";

template <typename T>
void Hash(const Json* base, const Json* overlay) {
    const ConfigHash<T> table(base, overlay);
    Check(table.Keys().size() == table.Count() && table.Values().size() == table.Count());
    for (std::size_t i = 0; i < table.Keys().size(); ++i) {
        Check(table.Contains(table.Keys()[i]));
        Check(&table[table.Keys()[i]] == &table.Values()[i]);
    }
    Check(!table.Contains(kAbsentKey) || (base->is_object() && base->contains(kAbsentKey)));
    (void)table[kAbsentKey];
    Check(table.Count() == ConfigHash<T>(base, overlay).Count());
}

template <typename T>
void List(const ConfigList<T>& list) {
    if (list.Empty()) {
        (void)list[0];
        return;
    }
    Check(&list[-1] == &list.Array().front());
    Check(&list[static_cast<long long>(list.Count())] == &list.Array().back());
    Check(&list[1LL << 40] == &list.Array().back());
}

template <typename T>
void HashList(const Json* base, const Json* overlay) {
    const ConfigHashList<T> table(base, overlay);
    Check(table.Keys().size() == table.Count());
    for (const auto& key : table.Keys()) List(table[key]);
    Check(table[kAbsentKey].Empty() || table.Contains(kAbsentKey));
    List(ConfigList<T>(base, overlay));
}

template <typename T>
void Record(const Json* base, const Json* overlay) {
    const T record(base, overlay);
    (void)record;
}

void Readers(const Json& data) {
    if (data.is_object()) {
        for (const auto& [key, value] : data.get_ref<const Json::object_t&>()) {
            (void)value;
            (void)ConvertUtils::GetDictString(key, data);
            (void)ConvertUtils::GetDictStringNotNullI18N(key, &data, &data);
            const auto i = ConvertUtils::GetDictInt(key, data);
            Check(ConvertUtils::GetDictIntNotNull(key, data) == i.value_or(0));
            const auto f = ConvertUtils::GetDictFloat(key, data);
            const float g = ConvertUtils::GetDictFloatNotNull(key, data);
            Check(f ? *f == g : g == 0.0f);
            (void)ConvertUtils::GetDictBoolNotNull(key, data);
        }
    }
    for (int index = -1; index < 4; ++index) (void)ConvertUtils::GetArrayFloatNotNull(index, data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(bytes), size);
    const auto cut = input.find('\0');
    const std::string_view baseText = input.substr(0, cut);
    const std::string_view overlayText = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);

    // What the loader refuses (too deep or too large) never reaches the parser; the rest must
    // build exactly the library parser's tree.
    static const bool quiet = (engine::log::SetMinimum(engine::log::Level::Error), true);
    (void)quiet;
    if (!engine::AdmitJson(baseText, engine::limits::kTable, "base") ||
        !engine::AdmitJson(overlayText, engine::limits::kTable, "overlay"))
        return 0;
    std::string error;
    const Json base = ConfigJson::Parse(baseText, &error);
    const Json reference = Json::parse(baseText, nullptr, false);
    Check(reference.is_discarded() ? base.is_null() && !error.empty() : base == reference && error.empty());

    const Json overlay = ConfigJson::Parse(overlayText);
    const Json* b = &base;
    const Json* o = overlay.is_null() ? nullptr : &overlay;

    Record<config::Constant>(b, o);
    Record<config::Tips>(b, o);
    Hash<config::JingyanDungeon>(b, o);
    Hash<config::TupoDungeon>(b, o);
    Hash<config::QianghuashiDungeon>(b, o);
    Hash<config::EquipDungeon>(b, o);
    HashList<config::EquipDrop>(b, o);
    Hash<config::DungeonBuy>(b, o);
    Hash<config::EquipInfo>(b, o);
    Hash<config::EquipLevel>(b, o);
    HashList<config::EquipStar>(b, o);
    Hash<config::Hero>(b, o);
    Hash<config::HeroLevel>(b, o);
    Hash<config::HeroEvolve>(b, o);
    HashList<config::HeroWakeUp>(b, o);
    HashList<config::Partner>(b, o);
    Hash<config::Lesson>(b, o);
    Hash<config::Monster>(b, o);
    Hash<config::PlayLevel>(b, o);
    Hash<config::SummonPool>(b, o);
    Hash<config::Thing>(b, o);
    Record<config::Lesson>(b, o);
    Record<config::Thing>(b, o);
    Readers(base);

    // The same bytes as a format text: never fails, and text without braces comes back as is.
    const std::string text(baseText);
    const std::string formatted = LogUtils::FormatStr(text, {7, std::int64_t{-9000000000}, 2.5f, 0.125, std::string("x")});
    if (text.find_first_of("{}") == std::string::npos) Check(formatted == text);
    return 0;
}
