/*
 * Loads a sheet, recalculates it, prints its values as CSV and saves it on request. The file
 * extension alone selects the reader and the writer, which is how a run converts between CSV and
 * the grid control's format. Failures come back as os::Status to calcMain, which prints them and
 * chooses the exit status. Printing and saving differ for CSV: the printed text holds values, the
 * saved file holds formulas.
 */
#include "host/calc.h"

#include <filesystem>
#include <iostream>

#include "platform/os/fs.h"
#include "platform/os/utf.h"
#include "platform/spread/csv.h"
#include "platform/spread/sheet.h"
#include "platform/spread/sheet_file.h"

namespace vrk::host {
namespace {

bool isCsv(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // The cast matters because tolower is undefined for negative char values, which bytes of a
    // UTF-8 name can be. With the lowering, "A.CSV" counts as CSV too.
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".csv";
}

std::u16string controlPath(const std::string& path) { return os::utf8ToUtf16(std::filesystem::absolute(path).string()); }

os::Status load(const std::string& path, spread::Sheet& sheet) {
    if (!isCsv(path)) return spread::loadSheet(sheet, controlPath(path));
    os::Result<std::string> text = os::readFile(path);
    if (!text) return text.status();
    os::Status status = spread::readCsv(text.value(), sheet);
    // The parser is given the text without its path, so the path is added to its message here.
    if (!status) return os::Status::failure(path + ": " + status.message());
    return status;
}

// CSV keeps formulas as "=" and their A1 text, so that reading it back gives the same sheet.
std::string csvWithFormulas(const spread::Sheet& sheet) {
    spread::Sheet out;
    // This copy only carries text to the CSV writer, so nothing in it needs calculating.
    out.setAutoRecalc(false);
    out.setColCount(sheet.colCount());
    out.setRowCount(sheet.rowCount());
    sheet.forEachCell([&](const spread::Sheet::CellView& c) {
        // Data cells count from 1 in both directions; cells with a lower index are kept out of the
        // CSV.
        if (c.col < 1 || c.row < 1) return;
        if (c.formula) out.setText(c.col, c.row, u"=" + spread::printFormula(*c.formula, c.col, c.row, spread::RefStyle::A1));
        else out.setText(c.col, c.row, sheet.text(c.col, c.row, spread::TextKind::Value));
    });
    return spread::writeCsv(out);
}

os::Status save(const std::string& path, const spread::Sheet& sheet) {
    if (isCsv(path)) return os::writeFileAtomic(path, csvWithFormulas(sheet));
    return spread::saveSheet(sheet, controlPath(path));
}

}  // namespace

int calcMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string file, saveTo;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--save" && i + 1 < args.size()) saveTo = args[++i];
        else if (file.empty() && !args[i].starts_with("--")) file = args[i];
        else file.clear(), i = args.size();
    }
    if (file.empty()) {
        err << "usage: vorkan-host calc FILE [--save OUT]\n";
        return 2;
    }
    spread::Sheet sheet;
    if (os::Status s = load(file, sheet); !s) {
        err << "vorkan-host calc: " << s.message() << "\n";
        return 1;
    }
    if (!isCsv(file)) sheet.recalcAll();  // a CSV sheet is recalculated as it is read
    out << spread::writeCsv(sheet);
    // The values are already printed at this point, so a failed save returns 1 with complete
    // output on `out`.
    if (!saveTo.empty()) {
        if (os::Status s = save(saveTo, sheet); !s) {
            err << "vorkan-host calc: " << s.message() << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace vrk::host

int runCalc(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 2; i < argc; ++i) args.emplace_back(argv[i]);
    return vrk::host::calcMain(args, std::cout, std::cerr);
}
