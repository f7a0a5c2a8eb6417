/*
 * Feeds arbitrary bytes to the module's readers and checks what must hold for any input, chiefly
 * that data written out and read back is unchanged. Each entry point returns 0 and reports a
 * broken rule through `require`. The layout and profile table entries go through files in a
 * scratch library folder, which `ScratchLibrary` puts in force for the run. The other two parse
 * text in memory.
 */
#include "module/fuzz_entry.h"

#include <optional>
#include <string>

#include "core/files/home_path.h"
#include "core/settings/settings.h"
#include "module/designer/dlg_designer_data.h"
#include "module/library/memory_grid_access.h"
#include "module/library/prof_values_table.h"
#include "module/settings/settings_records_json.h"
#include "module/spreadsheet/simple_props_list.h"
#include "module/spreadsheet/ss_settings.h"
#include "platform/cad/command_line.h"
#include "platform/os/fs.h"
#include "platform/os/fuzz_support.h"

namespace vrk::ui::fuzz {
namespace {

using os::fuzz::require;

// The library folder of the scratch folder for the life of the object, with the settings read
// again on both ends; the readers' complaints on the command line are dropped afterwards.
class ScratchLibrary {
public:
    ScratchLibrary() {
        // Set before the reload, which is what makes the settings take up the scratch folder.
        lib_.emplace("VORKAN_LIB_DIR", os::fuzz::scratchFolder() + "/lib");
        gSettings.reload();
    }
    ~ScratchLibrary() {
        lib_.reset();
        gSettings.reload();
        vrk::cad::clearCommandLine();
    }
    ScratchLibrary(const ScratchLibrary&) = delete;
    ScratchLibrary& operator=(const ScratchLibrary&) = delete;

private:
    // Optional so that the destructor can undo the variable before it reloads; a plain member
    // would be undone only after the destructor's body, and the reload would still see the scratch
    // folder.
    std::optional<os::fuzz::ScopedEnv> lib_;
};

std::string readBack(const std::string& path) {
    auto text = os::readFile(path);
    require(text.ok());
    return *text;
}

// Rejected text must leave the record as it was, which is compared through its JSON form. Accepted
// text is not checked further.
template <typename Record>
void readInto(std::string_view text) {
    Record record;
    const std::string before = toJson(record);
    if (!fromJson(text, record)) require(toJson(record) == before);
}

}  // namespace

int layoutInput(const std::uint8_t* data, std::size_t size) {
    ScratchLibrary library;
    const std::string folder = "lib/Dialog Templates/Dialog Design/";
    const std::string in = os::fuzz::scratchFile(folder + "in.txt", os::fuzz::bytes(data, size));
    const std::string out = os::fuzz::scratchFolder() + "/" + folder + "out.txt";
    const std::string again = os::fuzz::scratchFolder() + "/" + folder + "again.txt";

    Vrk_DlgDesignerData layout;
    require(layout.readFromFile(files::toHomePath(in), false));
    // Every control comes from a line of the file.
    require(std::size_t(layout.getNrControls()) <= size);
    Vrk_StringArray names;
    // The names are not examined; the call puts the same bytes through a second reader.
    GetImageDlgCtrlNames(files::toHomePath(in), names);

    require(layout.writeToFile(files::toHomePath(out)));
    Vrk_DlgDesignerData back;
    require(back.readFromFile(files::toHomePath(out), false));
    require(back.getNrControls() == layout.getNrControls());
    require(back.writeToFile(files::toHomePath(again)));
    // The second output is compared with the first, not with the input, because arbitrary bytes
    // need not have the form the writer produces.
    require(readBack(again) == readBack(out));
    return 0;
}

int profValuesTableInput(const std::uint8_t* data, std::size_t size) {
    ScratchLibrary library;
    os::fuzz::scratchFile("lib/prof/F.pr", os::fuzz::bytes(data, size));
    Vrk_ProfValuesTable table;
    // Rejecting the bytes is a valid outcome, so the run ends here without a failure.
    if (!table.readFromFile(u"F.pr")) return 0;

    Vrk_StringArray names;
    table.getSysNames(names);
    table.getFilteredSysNames(names);
    // Goes one past both ends on purpose: with 3 rows it asks for -1 to 3.
    for (int row = -1; row <= table.rows.length(); ++row) (void)table.getfilteredIdx(row);
    int found = 0;
    if (!names.isEmpty()) (void)table.findSysName(names[0], found);
    for (int col = -1; col <= table.columnNames.length(); ++col) (void)table.getColumn(names, col);

    require(table.writeToFile(u"G.pr"));
    Vrk_ProfValuesTable back;
    back.shape = table.shape;  // a file too short for its header keeps the old one
    back.columnNames = table.columnNames;
    require(back.readFromFile(u"G.pr"));
    require(back.shape == table.shape && back.columnNames == table.columnNames && back.rows == table.rows);

    Vrk_MemoryGridAccess grid;
    const bool shown = table.setToSS(grid);
    require(shown == !table.rows.isEmpty());
    // Reading back from the grid is required only when there are both rows and columns, and only
    // the row count is compared.
    if (shown && !table.columnNames.isEmpty()) require(back.getFromSS(grid) && back.rows.length() == table.rows.length());

    // For an empty table the index is -1, and the insertion must succeed there too.
    require(table.insertRow(table.rows.length() - 1));
    table.removeInactiveEntries();
    return 0;
}

int ssSettingsInput(const std::uint8_t* data, std::size_t size) {
    Vrk_SimplePropsList list;
    list.fromText(Vrk_String::fromCp1252(os::fuzz::bytes(data, size)));
    const Vrk_String text = list.toText();
    Vrk_SimplePropsList back;
    // The number of entries returned must match the first parse, and the text must no longer
    // change.
    require(back.fromText(text) == list.length() && back.toText() == text);

    HvSSSettings settings;
    settings.fromList(list);
    // Names and values are parallel lists, so their lengths must agree whatever was read.
    require(settings.varNames.length() == settings.varValues.length());
    require(!settings.toText().isEmpty());  // nothing read can hold the separator
    return 0;
}

int settingsRecordsJsonInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = os::fuzz::bytes(data, size);
    // The same text goes to all three record types, so each reader also meets text that suits
    // another.
    readInto<HvGridDlgData>(text);
    readInto<HvLookUpDlgData>(text);
    readInto<HvSelectImageDlgData>(text);
    return 0;
}

}  // namespace vrk::ui::fuzz
