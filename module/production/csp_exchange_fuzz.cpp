// Fuzz target (libFuzzer) for the cutting-stock exchange reader. The tests replay
// fuzz_corpus/exchange/ through the same entry. Build with the project (clang, -DVORKAN_FUZZ=ON,
// target csp_exchange_fuzz) and run, from the top of the checkout:
//   build-fuzz/bin/csp_exchange_fuzz -max_total_time=600 -max_len=4096 /tmp/csp_corpus \
//     module/production/fuzz_corpus/exchange
#include <cstddef>
#include <cstdint>

#include "module/production/csp_exchange.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return vrk::ui::csp::fuzzExchangeFile(data, size);
}
