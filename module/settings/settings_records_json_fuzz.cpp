// Fuzz target (libFuzzer) for the settings records' JSON readers: any text is read or refused,
// and a refused text leaves the record as it was.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "module/settings/settings_records_json.h"

namespace {

template <typename Record>
void readInto(std::string_view text) {
    Record record;
    const std::string before = vrk::ui::toJson(record);
    if (!vrk::ui::fromJson(text, record) && vrk::ui::toJson(record) != before) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    readInto<HvGridDlgData>(text);
    readInto<HvLookUpDlgData>(text);
    readInto<HvSelectImageDlgData>(text);
    return 0;
}
