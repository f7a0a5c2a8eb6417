#pragma once
// Fuzz entries of the module's readers (see platform/os/fuzz_support.h). Each has a target
// <name>_fuzz.cpp beside its reader and seeds in that folder's fuzz_corpus/<name>/.
#include <cstddef>
#include <cstdint>

namespace vrk::ui::fuzz {

// Designed layout files with their control keys: what reads writes and reads back the same,
// and a file never gives more controls than it holds keys.
int layoutInput(const std::uint8_t* data, std::size_t size);
// Values tables (".pr"): read, worked on with every operation that walks the rows, shown in a
// grid and written back; what was written reads back as it was.
int profValuesTableInput(const std::uint8_t* data, std::size_t size);
// The spreadsheet settings text (a settings file or a corner cell's tag).
int ssSettingsInput(const std::uint8_t* data, std::size_t size);
// The settings dialogs' records in JSON: a refused text leaves the record as it was.
int settingsRecordsJsonInput(const std::uint8_t* data, std::size_t size);

}  // namespace vrk::ui::fuzz
