/*
 * Answers two questions about the library from its files, without a Runner or a loaded module.
 * libraryMain() checks the words, turns slashes into backslashes and hands the name to the
 * function for that subcommand, which prints one result to a line.
 */
#include "host/library_commands.h"

#include <ostream>

#include "core/files/files.h"
#include "module/designer/dlg_designer_data.h"
#include "module/library/prof_values_table.h"

namespace vrk::host {

namespace {

const char* const kUsage =
    "usage: vorkan-host layout NAME    (the control names of a designed layout)\n"
    "       vorkan-host sizes TYPE     (the active sizes of a section type)\n";

// Names are given with either separator; the library speaks backslashes.
Vrk_String libraryName(const std::string& word) {
    Vrk_String name = Vrk_String::fromUtf8(word);
    name.replaceSubString(u"/", u"\\");
    return name;
}

int layoutNames(const Vrk_String& name, std::ostream& out, std::ostream& err) {
    // `Bolts/Bolt group` arrives here as `Bolts\Bolt group` and becomes that path below the
    // designer's root folder, with .txt added.
    const Vrk_String file = getDesignerRootFolder() + name + u".txt";
    if (!fileExists(file)) {
        err << "vorkan-host: no layout " << file << "\n";
        return 1;
    }
    Vrk_StringArray names;
    GetImageDlgCtrlNames(file, names);
    for (const Vrk_String& n : names) out << n << "\n";
    return 0;
}

int activeSizes(const Vrk_String& type, std::ostream& out, std::ostream& err) {
    Vrk_ProfValuesTable table;
    // The table is given the file name alone, such as IPE.pr; the folder is added only for the
    // message.
    if (!table.readFromFile(type + u".pr")) {
        err << "vorkan-host: no value table " << Vrk_ProfValuesTable::valuesFolder() << type << ".pr\n";
        return 1;
    }
    Vrk_StringArray sizes;
    table.getFilteredSysNames(sizes);
    for (const Vrk_String& s : sizes) out << s << "\n";
    return 0;
}

}  // namespace

bool isLibraryCommand(const std::string& word) { return word == "layout" || word == "sizes"; }

int libraryMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The count is tested first, so args[0] and args[1] exist wherever they are read.
    if (args.size() != 2 || !isLibraryCommand(args[0])) {
        err << kUsage;
        return 2;
    }
    const Vrk_String name = libraryName(args[1]);
    return args[0] == "layout" ? layoutNames(name, out, err) : activeSizes(name, out, err);
}

}  // namespace vrk::host
