// libFuzzer target: the cutting-stock exchange files (csp_exchange.h); the tests replay
// fuzz_corpus/csp_exchange/ through the same entry.
#include <cstddef>
#include <cstdint>

#include "module/production/csp_exchange.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return vrk::ui::csp::fuzzExchangeFile(data, size);
}
