// Fuzz target (libFuzzer) for the levels record's JSON reader: any text either gives a record
// whose operations all work or is refused and leaves the record as it was.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/records/levels_dlg_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HvLevelsDlgData levels;
    int index = -1;
    levels.addLevel(u"kept", index);
    const HvLevelsDlgData before = levels;
    if (!levels.fromJson(std::string_view(reinterpret_cast<const char*>(data), size))) {
        if (!(levels == before)) __builtin_trap();
        return 0;
    }
    // A read record must survive the round trip and its absolute heights must be computable.
    HvLevelsDlgData back;
    if (!back.fromJson(levels.toJson()) || !(back == levels)) __builtin_trap();
    Vrk_String name, reference;
    double value = 0, second = 0;
    for (int i = 0; i < levels.count(); ++i)
        if (!levels.getLevelData(i, name, reference, value, second)) __builtin_trap();
    return 0;
}
