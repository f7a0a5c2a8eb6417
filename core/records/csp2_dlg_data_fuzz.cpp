// Fuzz target (libFuzzer) for the cutting-stock record's JSON reader: any text either gives a
// record that survives the round trip, whose rows all belong to its projects, or is refused and
// leaves the record as it was.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/records/csp2_dlg_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DlgCSP2Data record;
    record.addProject(u"kept");
    const DlgCSP2Data before = record;
    if (!record.fromJson(std::string_view(reinterpret_cast<const char*>(data), size))) {
        if (!(record == before)) __builtin_trap();
        return 0;
    }
    DlgCSP2Data back;
    if (!back.fromJson(record.toJson()) || !(back == record)) __builtin_trap();
    for (const DlgCSP2Table& table : record.tables)
        for (int project : table.rowProject)
            if (record.indexOf(project) < 0) __builtin_trap();
    return 0;
}
