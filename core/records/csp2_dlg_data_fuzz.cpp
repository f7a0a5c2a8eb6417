// libFuzzer target: the cutting-stock record in JSON (core/fuzz_entry.h).
#include "core/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return vrk::core::fuzz::csp2DlgDataInput(data, size);
}
