// libFuzzer target: the settings dialogs' records in JSON (module/fuzz_entry.h).
#include "module/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return vrk::ui::fuzz::settingsRecordsJsonInput(data, size);
}
