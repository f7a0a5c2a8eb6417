#pragma once
#include <cstddef>
#include <cstdint>

// What the fuzz targets (file_fuzz.cpp, formula_fuzz.cpp) feed their input to. The normal
// tests replay the seed corpus through the same functions, so CI exercises them without a
// fuzzer. Each returns 0; a broken promise (a file that loads but does not survive saving
// and loading again, a formula whose printed form reads back differently) aborts, which is
// what a fuzzer reports.
namespace vrk::spread::fuzz {

int fileInput(const std::uint8_t* data, std::size_t size);
int formulaInput(const std::uint8_t* data, std::size_t size);

}  // namespace vrk::spread::fuzz
