// libFuzzer target: the registry file (platform/win/fuzz_entry.h).
#include "platform/win/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return vrk::win::fuzz::registryInput(data, size);
}
