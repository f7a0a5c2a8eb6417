#pragma once
#include <cstddef>
#include <cstdint>

// Fuzz entries of the grid engine's readers (see platform/os/fuzz_support.h): file_fuzz,
// formula_fuzz and csv_fuzz, with their seeds in fuzz_corpus/<name>/. A broken promise (a file
// that loads but does not survive saving and loading again, a formula whose printed form reads
// back differently) aborts.
namespace vrk::spread::fuzz {

int fileInput(const std::uint8_t* data, std::size_t size);
int formulaInput(const std::uint8_t* data, std::size_t size);
// Comma-separated text: what reads writes, and what it writes reads back to the same text.
int csvInput(const std::uint8_t* data, std::size_t size);

}  // namespace vrk::spread::fuzz
