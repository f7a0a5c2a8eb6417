/*
 * Turns a JSON bill record into a saved spreadsheet, and shows such a spreadsheet again in a grid
 * dialog. The writing side has one core, writeBill, which reads and parses the record, opens the
 * output grid, feeds the bill and fills a summary. The command line and the scenario call both go
 * through it: one prints the summary, the other copies it into its call record. Showing a bill is
 * separate and starts from the file alone.
 */
#include "host/bill_command.h"

#include "core/bill/bill.h"
#include "core/files/files.h"
#include "core/files/home_path.h"
#include "module/spreadsheet/dlg_formula.h"
#include "module/spreadsheet/dlg_string_array.h"
#include "module/spreadsheet/ss_bill_output.h"
#include "platform/os/fs.h"

namespace vrk::host {

bool writeBill(const std::string& recordPath, const std::string& outFile, BillSummary& summary, std::string& error) {
    os::Result<std::string> text = os::readFile(recordPath);
    if (!text) {
        error = text.message();
        return false;
    }
    Vrk_Bill bill;
    if (!bill.fromJson(*text, &error)) {
        error = recordPath + ": " + error;
        return false;
    }
    // The summary keeps the absolute path for messages, while the bill and its output work with
    // the home-path form made from it.
    summary.file = os::absolutePath(outFile);
    bill.fileName = files::toHomePath(summary.file);
    HvSSBillOutput output;
    const Acad::ErrorStatus started =
        output.init(bill.fileName, bill.columns, bill.kinds, bill.kinds, bill.settingsName, bill.varNames, bill.varValues);
    if (started != Acad::eOk) {
        error = "the bill output has no grid (status " + std::to_string(int(started)) + ")";
        return false;
    }
    // Declared outside the condition below, so that the pointer given to setVars stays valid while
    // the bill is fed.
    AcTransaction transaction;
    if (bill.pictures) output.setVars(-1, 0, 0, true, true, &bill, &transaction);
    summary.status = int(bill.feed(output));
    // The counts are filled before the status is tested, so a caller gets them for a failed save
    // too.
    summary.lines = int(bill.lines.size());
    summary.rows = output.rowCount();
    if (summary.status != 0) {
        error = "the bill was not saved to " + summary.file + " (status " + std::to_string(summary.status) + ")";
        return false;
    }
    return true;
}

bool callWriteBill(BillCall& call) {
    BillSummary summary;
    std::string error;
    const bool ok = writeBill(call.record.toUtf8(), call.file.toUtf8(), summary, error);
    call.rows = summary.rows;
    // A failure before the feed leaves summary.status at 0 and is reported as 1; a feed that ends
    // with status 3 is reported as 3.
    call.status = ok ? 0 : summary.status ? summary.status : 1;
    return ok;
}

bool callShowBill(BillView& view) {
    const Vrk_String path = files::toHomePath(os::absolutePath(view.file.toUtf8()));
    ReadSSFile(path, view.title, view.columns, view.rows);
    // An empty column list counts as a failed read, and no dialog is opened.
    if (view.columns.isEmpty()) return false;
    // The title is the sheet's first cell; the caption names the file.
    return startGridDialog(view.columns, Vrk_StringArray(), view.rows, false, u"", getFileName(path));
}

bool billCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    BillSummary summary;
    std::string error;
    // The caller must pass at least two words, the record and then the output file.
    if (!writeBill(args[0], args[1], summary, error)) {
        err << "vorkan-host bill: " << error << "\n";
        return false;
    }
    out << "bill: " << summary.lines << " lines, " << summary.rows << " rows written to " << summary.file << "\n";
    return true;
}

}  // namespace vrk::host
