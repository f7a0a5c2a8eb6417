// Fuzz target for the formula parser and printer (libFuzzer). Excluded from the library; the normal
// tests replay fuzz_corpus/formula/ through the same entry (fuzz_replay_test.cpp).
//
// Build it with the project (clang, -DVORKAN_FUZZ=ON, target formula_fuzz), or alone, since it
// needs only this folder and platform/os. A long run, from the top of the checkout:
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I. \
//     platform/spread/formula_fuzz.cpp \
//     $(ls platform/spread/*.cpp platform/os/*.cpp | grep -v -e _test.cpp -e _fuzz.cpp) \
//     -o /tmp/formula_fuzz
//   mkdir -p /tmp/formula_corpus && /tmp/formula_fuzz -max_total_time=3600 -max_len=65536 \
//     /tmp/formula_corpus platform/spread/fuzz_corpus/formula
// New findings land in /tmp/formula_corpus; a crash leaves crash-* beside; add the interesting ones
// to fuzz_corpus/formula/ so that the replay test keeps them fixed.
#include <cstddef>
#include <cstdint>

#include "platform/spread/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return vrk::spread::fuzz::formulaInput(data, size);
}
