#pragma once
// Fuzz entries of the host's readers (see platform/os/fuzz_support.h): records_fuzz and
// scenario_fuzz, with their seeds in fuzz_corpus/<name>/.
#include <cstddef>
#include <cstdint>

namespace vrk::host::fuzz {

// A record's JSON, for the record type the first byte picks: a read record writes JSON that
// reads back to the same JSON.
int recordsInput(const std::uint8_t* data, std::size_t size);
// Scenario scripts: a script that parses, written back from its commands' lines, parses to
// the same commands, and blocks never nest deeper than the limit.
int scenarioInput(const std::uint8_t* data, std::size_t size);

}  // namespace vrk::host::fuzz
