/*
 * Feeds raw bytes to the core's readers and checks their promises with `require`. The usual course
 * is to keep a copy of the record, read the input, demand an unchanged record if it was refused,
 * and otherwise write the result, read it back and compare. Targets that are filled before reading
 * hold a "kept" value, so that a reader that clears them too early is noticed. Files go to the
 * scratch folder. The entries that depend on gSettings point the environment there inside an inner
 * block, reload, and reload once more after the block.
 */
#include "core/fuzz_entry.h"

#include <string>

#include "core/files/files.h"
#include "core/files/properties_list.h"
#include "core/files/table_file.h"
#include "core/macro/edit_constr_data.h"
#include "core/macro/macro_json.h"
#include "core/production/dstv_points.h"
#include "core/records/csp2_dlg_data.h"
#include "core/records/levels_dlg_data.h"
#include "core/settings/settings.h"
#include "core/texts/texts.h"
#include "platform/cad/command_line.h"
#include "platform/os/fs.h"
#include "platform/os/fuzz_support.h"

namespace vrk::core::fuzz {
namespace {

using os::fuzz::require;

Vrk_String scratch(const std::string& name, std::string_view data) {
    return Vrk_String::fromUtf8(os::fuzz::scratchFile(name, data));
}

// Only builds the name; the file comes into being when the writer under test saves to it.
Vrk_String scratchPath(const std::string& name) {
    return Vrk_String::fromUtf8(os::fuzz::scratchFolder() + "/" + name);
}

// Readers report bad lines on the command line; its transcript must not grow for ever.
struct QuietCommandLine {
    // A destructor does the clearing so that the early returns of the entries are covered too.
    ~QuietCommandLine() { vrk::cad::clearCommandLine(); }
};

// The path "/" alone passes, as its one character is both first and last.
bool endsInSlash(const std::string& path) { return !path.empty() && path.front() == '/' && path.back() == '/'; }

}  // namespace

int levelsInput(const std::uint8_t* data, std::size_t size) {
    HvLevelsDlgData levels;
    int index = -1;
    // A level is added first because an empty record would hide a reader that clears the old
    // contents before it refuses the text.
    levels.addLevel(u"kept", index);
    const HvLevelsDlgData before = levels;
    if (!levels.fromJson(os::fuzz::bytes(data, size))) {
        require(levels == before);
        return 0;
    }
    // A read record survives the round trip and its absolute heights can be computed.
    HvLevelsDlgData back;
    // The && order matters: the comparison counts only once the second read has succeeded.
    require(back.fromJson(levels.toJson()) && back == levels);
    Vrk_String name, reference;
    double value = 0, second = 0;
    for (int i = 0; i < levels.count(); ++i) require(levels.getLevelData(i, name, reference, value, second));
    return 0;
}

int propertiesInput(const std::uint8_t* data, std::size_t size) {
    QuietCommandLine quiet;
    Vrk_PropertiesList list;
    list.setProperty(u"kept", 1);
    const Vrk_PropertiesList before = list;
    // Any status but eOk is a refusal, whatever its cause, and must leave the one "kept" entry as
    // the whole list.
    if (list.readFromFile(scratch("in.txt", os::fuzz::bytes(data, size))) != Acad::eOk) {
        require(list == before);
        return 0;
    }
    const Vrk_String out = scratchPath("out.txt");
    require(list.writeToFile(out) == Acad::eOk);
    Vrk_PropertiesList back;
    require(back.readFromFile(out) == Acad::eOk && back == list);
    // Looks each key up by name after fetching it by position, which checks the lookup against the
    // stored order.
    for (int i = 0; i < list.length(); ++i) require(list.hasProperty(list.keyAt(i)));
    return 0;
}

int tableInput(const std::uint8_t* data, std::size_t size) {
    QuietCommandLine quiet;
    Vrk_String name = u"kept";
    Vrk_Array<Vrk_StringArray> rows;
    if (!readFile(scratch("in.tab", os::fuzz::bytes(data, size)), name, rows)) {
        // `rows` began empty, so a refusal after some good lines must not leave those lines
        // behind.
        require(name == u"kept" && rows.isEmpty());
        return 0;
    }
    // The scratch file is "in.tab", so its base name without the extension must have replaced
    // "kept".
    require(name == u"in");
    const Vrk_String out = scratchPath("out.tab");
    if (!writeFile(out, rows)) return 0;  // a cell the format cannot hold is refused, not written
    Vrk_Array<Vrk_StringArray> back;
    // `name` is reused as a mere receiver here; only the rows are compared.
    require(readFile(out, name, back) && back == rows);
    return 0;
}

int exchangeInput(const std::uint8_t* data, std::size_t size) {
    QuietCommandLine quiet;
    Vrk_StringArray lines;
    // A refusal ends the run with no check on `lines`, unlike the property and table entries.
    if (!ObjectExportReadFile(scratch("in.txt", os::fuzz::bytes(data, size)), lines)) return 0;
    const Vrk_String out = scratchPath("out.txt");
    if (!ObjectExportWriteFile(out, lines)) {
        // Only a line break the line splitting left inside a line is refused.
        bool broken = false;
        for (const Vrk_String& line : lines) broken = broken || line.find(u'\n') >= 0 || line.find(u'\r') >= 0;
        require(broken);
        return 0;
    }
    Vrk_StringArray back;
    require(ObjectExportReadFile(out, back) && back == lines);
    return 0;
}

int settingsInput(const std::uint8_t* data, std::size_t size) {
    QuietCommandLine quiet;
    {
        os::fuzz::ScopedEnv config("XDG_CONFIG_HOME", os::fuzz::scratchFolder() + "/config");
        os::fuzz::ScopedEnv lib("VORKAN_LIB_DIR", "");
        os::fuzz::ScopedEnv install("VORKAN_INSTALL_DIR", "");
        os::fuzz::scratchFile("config/vorkan/settings.txt", os::fuzz::bytes(data, size));
        gSettings.reload();
        // Makes sure the fuzzed file is the one in use; otherwise the checks below would examine
        // some other settings.
        require(gSettings.filePath() == os::fuzz::scratchFolder() + "/config/vorkan/settings.txt");
        require(endsInSlash(gSettings.libDirPath()) && endsInSlash(gSettings.vrkDirPath()));
        require(!gSettings.language().isEmpty());
        for (char16_t letter = u'A'; letter <= u'Y'; ++letter) {
            const std::string folder = gSettings.driveFolder(letter);
            // Read as "if configured, then absolute and ending in a slash"; a letter without a
            // configured folder is not judged.
            require(!gSettings.driveConfigured(letter) || endsInSlash(folder));
        }
        // Z stands outside the loop above because its folder must be empty whatever the input
        // says.
        require(gSettings.driveFolder(u'Z').empty());
        require(gSettings.inLibrary(u"x.txt").endsWith(u"\\x.txt"));
    }
    // Comes after the inner block so that the shared gSettings is loaded again without the scratch
    // environment and the next entry does not inherit this input.
    gSettings.reload();
    return 0;
}

int textsInput(const std::uint8_t* data, std::size_t size) {
    QuietCommandLine quiet;
    // The input is every table of English and of a second language at once.
    const std::string_view bytes = os::fuzz::bytes(data, size);
    // Three files for each of two languages make six tables with the same bytes, so one input
    // reaches the reading of both languages.
    for (const char* file : {"dialog.txt", "messages.txt", "macros.txt"}) {
        os::fuzz::scratchFile(std::string("install/texts/English/") + file, bytes);
        os::fuzz::scratchFile(std::string("install/texts/Other/") + file, bytes);
    }
    os::fuzz::scratchFile("install/texts/languages.txt", bytes);
    {
        os::fuzz::ScopedEnv config("XDG_CONFIG_HOME", os::fuzz::scratchFolder() + "/config");
        os::fuzz::ScopedEnv install("VORKAN_INSTALL_DIR", os::fuzz::scratchFolder() + "/install");
        os::fuzz::scratchFile("config/vorkan/settings.txt", "language = Other\n");
        // Must follow the writing of the tables and the settings file, which selects the second
        // language for the lookups below.
        gSettings.reload();
        // Zero, a negative number and large ones are looked up alongside small ones. The results
        // are dropped, as no particular text can be expected from arbitrary tables.
        for (int n : {0, 1, 2, 100, 1000, -1}) {
            (void)dialString(n);
            (void)string(n);
        }
        Vrk_StringArray languages;
        gMacroLangs.GetAllLanguages(languages);
        (void)gMacroLangs.GetString(u"", u"Plate");
        (void)gMacroLangs.GetStringChopSymbols(u"Section", u" Plate 10x20:", true, u"x");
    }
    gSettings.reload();
    return 0;
}

int macroJsonInput(const std::uint8_t* data, std::size_t size) {
    MacroData record;
    record.title = u"kept";
    const MacroData before = record;
    std::string error;
    if (!fromJson(os::fuzz::bytes(data, size), record, &error)) {
        // A refusal must also explain itself: an empty message fails the run even when the record
        // is intact.
        require(record == before && !error.empty());
        return 0;
    }
    MacroData back;
    require(fromJson(toJson(record), back) && back == record);
    return 0;
}

int editConstrDataInput(const std::uint8_t* data, std::size_t size) {
    EditConstrData record;
    record.currentModule = u"kept";
    const EditConstrData before = record;
    if (!record.fromJson(os::fuzz::bytes(data, size))) {
        require(record == before);
        return 0;
    }
    EditConstrData back;
    require(back.fromJson(record.toJson()) && back == record);
    // Rows whose lists disagree are refused, never read past.
    Vrk_EditConstraint c;
    // Starts one before the first row and ends one past the last: for a count of 3 it asks for -1,
    // 0, 1, 2, 3. The results are ignored because a refused row is a valid outcome.
    for (int row = -1; row <= record.constraintCount(); ++row)
        record.constraintOfRow(row, c);
    return 0;
}

int dstvPointsInput(const std::uint8_t* data, std::size_t size) {
    QuietCommandLine quiet;
    {
        // The group files live in the library's "DSTV Points" folder: a library in the scratch folder.
        os::fuzz::ScopedEnv lib("VORKAN_LIB_DIR", os::fuzz::scratchFolder() + "/library");
        // The file name without ".dat" is the group name given to readFromFile below, and the file
        // has to exist before that call.
        os::fuzz::scratchFile("library/DSTV Points/Fuzz.dat", os::fuzz::bytes(data, size));
        gSettings.reload();
        DlgDstvPoints files;
        Vrk_DstvPointInfo kept;
        kept.setName(u"kept");
        Vrk_Array<Vrk_DstvPointInfo> points{kept};
        const Vrk_Array<Vrk_DstvPointInfo> before = points;
        if (!files.readFromFile(u"Fuzz", points)) {
            require(points == before);
        } else {
            Vrk_Array<Vrk_DstvPointInfo> back;
            // The round trip uses a second group, "Again", so the input file is not overwritten by
            // the result.
            require(files.writeToFile(u"Again", points) && files.readFromFile(u"Again", back) && back == points);
        }
    }
    gSettings.reload();
    return 0;
}

int csp2DlgDataInput(const std::uint8_t* data, std::size_t size) {
    DlgCSP2Data record;
    record.addProject(u"kept");
    const DlgCSP2Data before = record;
    if (!record.fromJson(os::fuzz::bytes(data, size))) {
        require(record == before);
        return 0;
    }
    DlgCSP2Data back;
    require(back.fromJson(record.toJson()) && back == record);
    // Each table row refers to a project by number, and a record that was accepted must be able to
    // find that project.
    for (const DlgCSP2Table& table : record.tables)
        for (int project : table.rowProject)
            require(record.indexOf(project) >= 0);
    return 0;
}

int macroPropsInput(const std::uint8_t* data, std::size_t size) {
    QuietCommandLine quiet;
    // Loaded on the first call and reused, so later inputs do not read the file again. A sample
    // that cannot be read fails at once instead of making the later checks meaningless.
    static const MacroData sample = [] {
        MacroData m;
        auto text = os::readFile(std::string(VORKAN_SOURCE_DIR) + "/samples/records/macros/beam_splice.json");
        require(text.ok() && fromJson(*text, m));
        return m;
    }();
    // A copy for each run keeps the values of one input out of the next.
    MacroData record = sample;
    int missed = -1;
    if (!record.readFromFile(scratch("in.txt", os::fuzz::bytes(data, size)), missed)) {
        // -1 is a mark that a successful read replaces with a count of zero or more, so a refusal
        // must leave it alone.
        require(record == sample && missed == -1);
        return 0;
    }
    require(missed >= 0);
    const Vrk_String out = scratchPath("out.txt");
    require(record.writeToFile(out));
    // Every value written finds its place again, and changes nothing.
    MacroData again = record;
    // Starting from a copy of `record` means a value that reads back differently shows up in the
    // comparison, and `missed` must be 0 because the file was written from that same record.
    require(again.readFromFile(out, missed) && missed == 0 && again == record);
    return 0;
}

}  // namespace vrk::core::fuzz
