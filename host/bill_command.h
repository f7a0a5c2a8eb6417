#pragma once
// The host as the core's bill generator: a bill of materials from a JSON record (core/bill/bill.h)
// fed line by line through the module's HvSSBillOutput into a spreadsheet file, and that file
// read back into the module's grid dialog.
#include <ostream>
#include <string>
#include <vector>

#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"

namespace vrk::host {

struct BillSummary {
    int lines = 0;     // bill lines fed
    int rows = 0;      // rows of the saved grid
    int status = 0;    // onEndFeed's status, 0 when saved
    std::string file;  // where it went (a Linux path)
};

// Feeds the bill record at `recordPath` into `outFile` (a relative path is taken from the working
// folder). False with `error` set when the record cannot be read or the bill is not saved.
bool writeBill(const std::string& recordPath, const std::string& outFile, BillSummary& summary, std::string& error);

// A scenario's record: `record` and `file` as for writeBill; `rows` and `status` come back.
struct BillCall {
    Vrk_String record;
    Vrk_String file;
    int rows = 0;
    int status = -1;
};
bool callWriteBill(BillCall& call);

// A saved bill shown in the grid dialog: ReadSSFile, then startGridDialog on its columns and rows
// with the file's name as caption. False when the file cannot be read.
struct BillView {
    Vrk_String file;
    Vrk_String title;
    Vrk_StringArray columns;
    Vrk_Array<Vrk_StringArray> rows;
};
bool callShowBill(BillView& view);

// `vorkan-host bill RECORD.json OUT.sss` once the module is loaded: the summary on `out`.
bool billCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vrk::host
