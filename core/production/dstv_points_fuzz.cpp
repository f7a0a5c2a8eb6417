// libFuzzer target: marking point group files (core/fuzz_entry.h).
#include "core/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return vrk::core::fuzz::dstvPointsInput(data, size);
}
