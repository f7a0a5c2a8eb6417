// Fuzz target for the values table (libFuzzer): any bytes as a ".pr" file are read, worked on
// with every operation that walks the rows, shown in a grid and written back; what was written
// must read back as it was. Build with the project (clang, -DVORKAN_FUZZ=ON, target
// prof_values_table_fuzz) and run, from the top of the checkout:
//   build-fuzz/bin/prof_values_table_fuzz -max_total_time=600 -max_len=4096 /tmp/pr_corpus samples/library/prof
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/settings/settings.h"
#include "module/library/memory_grid_access.h"
#include "module/library/prof_values_table.h"
#include "platform/os/fs.h"

namespace {

// A values folder of its own for the whole run.
const std::string& valuesFolder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorkan-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        std::filesystem::create_directories(pattern + "/prof");
        setenv("VORKAN_LIB_DIR", pattern.c_str(), 1);
        gSettings.reload();
        return pattern + "/prof/";
    }();
    return folder;
}

void check(bool condition) {
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = valuesFolder() + "F.pr";
    if (!vrk::os::writeFileAtomic(path, std::string_view(reinterpret_cast<const char*>(data), size)).ok())
        return 0;
    Vrk_ProfValuesTable table;
    if (!table.readFromFile(u"F.pr"))
        return 0;

    Vrk_StringArray names;
    table.getSysNames(names);
    table.getFilteredSysNames(names);
    for (int row = -1; row <= table.rows.length(); ++row)
        (void)table.getfilteredIdx(row);
    int found = 0;
    if (!names.isEmpty())
        (void)table.findSysName(names[0], found);
    for (int col = -1; col <= table.columnNames.length(); ++col)
        (void)table.getColumn(names, col);

    check(table.writeToFile(u"G.pr"));
    Vrk_ProfValuesTable back;
    back.shape = table.shape;  // a file too short for its header keeps the old one
    back.columnNames = table.columnNames;
    check(back.readFromFile(u"G.pr"));
    check(back.shape == table.shape && back.columnNames == table.columnNames && back.rows == table.rows);

    Vrk_MemoryGridAccess grid;
    const bool shown = table.setToSS(grid);
    check(shown == !table.rows.isEmpty());
    if (shown && !table.columnNames.isEmpty())
        check(back.getFromSS(grid) && back.rows.length() == table.rows.length());

    check(table.insertRow(table.rows.length() - 1));
    table.removeInactiveEntries();
    return 0;
}
