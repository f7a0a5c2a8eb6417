// libFuzzer target: scenario scripts (host/fuzz_entry.h).
#include "host/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return vrk::host::fuzz::scenarioInput(data, size);
}
