// libFuzzer target: comma-separated text (platform/spread/fuzz_entry.h).
#include "platform/spread/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return vrk::spread::fuzz::csvInput(data, size);
}
