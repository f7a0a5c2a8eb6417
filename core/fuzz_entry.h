#pragma once
// Fuzz entries of the core's readers (see platform/os/fuzz_support.h). Each has a target
// <name>_fuzz.cpp beside its reader and seeds in that folder's fuzz_corpus/<name>/.
#include <cstddef>
#include <cstdint>

namespace vrk::core::fuzz {

// The levels record's JSON: a refused text leaves the record as it was, a read one round-trips.
int levelsInput(const std::uint8_t* data, std::size_t size);
// Key/value property files: what reads writes and reads back equal.
int propertiesInput(const std::uint8_t* data, std::size_t size);
// Table files: the same for their rows.
int tableInput(const std::uint8_t* data, std::size_t size);
// Exchange files of lines: the same for their lines.
int exchangeInput(const std::uint8_t* data, std::size_t size);
// The settings file: any text gives settings whose folders are absolute and end in "/".
int settingsInput(const std::uint8_t* data, std::size_t size);
// The texts tables (dialog, messages and macro translations): any text gives tables to look up.
int textsInput(const std::uint8_t* data, std::size_t size);
// Macro records in JSON: a refused text leaves the record, a read one round-trips.
int macroJsonInput(const std::uint8_t* data, std::size_t size);
// Macro property files, read into a sample macro: what a read record writes reads back into it
// changing nothing.
int macroPropsInput(const std::uint8_t* data, std::size_t size);
// The macro editor's record in JSON: a refused text leaves the record, a read one round-trips
// and its rows are all read without reading past a list.
int editConstrDataInput(const std::uint8_t* data, std::size_t size);
// Marking point group files: what reads writes and reads back equal; a refused file leaves the
// points as they were.
int dstvPointsInput(const std::uint8_t* data, std::size_t size);
// The cutting-stock record in JSON: a refused text leaves the record, a read one round-trips and
// its rows all belong to its projects.
int csp2DlgDataInput(const std::uint8_t* data, std::size_t size);

}  // namespace vrk::core::fuzz
