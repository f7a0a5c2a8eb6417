// Fuzz target (libFuzzer) for the macro editor record's JSON reader: any text either gives a
// record that survives the round trip and whose rows can all be read, or is refused and leaves
// the record as it was.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/macro/edit_constr_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    EditConstrData record;
    record.currentModule = u"kept";
    const EditConstrData before = record;
    if (!record.fromJson(std::string_view(reinterpret_cast<const char*>(data), size))) {
        if (!(record == before)) __builtin_trap();
        return 0;
    }
    EditConstrData back;
    if (!back.fromJson(record.toJson()) || !(back == record)) __builtin_trap();
    // Rows whose lists disagree are refused, never read past.
    Vrk_EditConstraint c;
    for (int row = -1; row <= record.constraintCount(); ++row) record.constraintOfRow(row, c);
    return 0;
}
