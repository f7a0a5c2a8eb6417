// libFuzzer target: formulas as typed into a cell (platform/spread/fuzz_entry.h).
#include "platform/spread/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return vrk::spread::fuzz::formulaInput(data, size);
}
