// Fuzz target for the sheet file reader (libFuzzer). Excluded from the library; the normal
// tests replay fuzz_corpus/file/ through the same entry (fuzz_replay_test.cpp).
//
// Build it with the project (clang, -DVORKAN_FUZZ=ON, target file_fuzz), or alone, since it
// needs only this folder and platform/os. A long run, from the top of the checkout:
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I. \
//     platform/spread/file_fuzz.cpp \
//     $(ls platform/spread/*.cpp platform/os/*.cpp | grep -v -e _test.cpp -e _fuzz.cpp) \
//     -o /tmp/file_fuzz
//   mkdir -p /tmp/file_corpus && /tmp/file_fuzz -max_total_time=3600 -max_len=65536 \
//     /tmp/file_corpus platform/spread/fuzz_corpus/file
// New findings land in /tmp/file_corpus; a crash leaves crash-* beside; add the interesting ones
// to fuzz_corpus/file/ so that the replay test keeps them fixed.
#include <cstddef>
#include <cstdint>

#include "platform/spread/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return vrk::spread::fuzz::fileInput(data, size);
}
