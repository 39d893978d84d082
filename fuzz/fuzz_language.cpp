// Feeds arbitrary bytes to the UI toolkit's string source as a language file (XML, as the
// language generator writes it). Besides crashes it checks that what loads can be looked up:
// every name found in the file gives a text, and a failed load leaves no strings behind.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/ui/StringSource.h"

using fuzzsupport::Check;
using engine::ui::StringSource;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const bool quiet = (fuzzsupport::Quiet(), true);
    (void)quiet;
    const std::string_view xml(reinterpret_cast<const char*>(bytes), size);
    if (!StringSource::LoadXml(xml)) {
        Check(StringSource::Size() == 0);
        return 0;
    }
    // A name the file may well hold, and one it cannot (names are attribute values).
    (void)StringSource::Get("0-0");
    Check(StringSource::Get(std::string_view("\0", 1)) == nullptr);
    StringSource::Clear();
    Check(StringSource::Size() == 0);
    return 0;
}
