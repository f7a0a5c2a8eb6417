// A bill of a large building: 100,000 lines with a sub-total every 50, written through the bill
// output (hidden grid, saved with its settings) and the saved file read back. Reports lines per
// second and the size of the file.
//   vorkan-bench --benchmark_filter=Bill
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/bill/bill.h"
#include "core/files/home_path.h"
#include "module/frame/module_entry.h"
#include "module/spreadsheet/ss_bill_output.h"
#include "platform/spread/sheet.h"
#include "platform/spread/sheet_file.h"
#include "platform/win/window_system.h"

namespace {

// Builds a bill of made-up lines, feeds it through HvSSBillOutput into a file in a temporary
// folder and loads that file into a fresh Sheet. largeBill runs before the clock starts, so the
// timed loop holds the set-up of the output, the feed with its save, and the reading back. The
// loop runs with a main window registered and the library attached; both are undone afterwards,
// and the folder is removed last.
Vrk_Bill largeBill(int lines) {
    Vrk_Bill bill;
    for (const char16_t* c : {u"Position", u"Part", u"Grade", u"Count", u"Length", u"Mass", u"Macro"}) bill.columns.append(c);
    for (int k : {3, 3, 3, 1, 1, 2, 3}) bill.kinds.append(k);
    bill.subTotalEvery = 50;
    // Counted from 1, columns 4 and 6 are Count and Mass.
    bill.sumColumns.append(4);
    bill.sumColumns.append(6);
    bill.subTotalLabel = u"Sub-total";
    const char16_t* parts[] = {u"HEA 240", u"PL 20x240", u"M20x70 8.8", u"IPE 300", u"PL 10x120"};
    for (int i = 0; i < lines; ++i) {
        Vrk_StringArray values;
        values.append(Vrk_String(u"P") + Vrk_String(i + 1));
        values.append(parts[i % 5]);
        values.append(u"S355");
        values.append(Vrk_String(1 + i % 8));
        // The factor 37 spreads the lengths over 100 to 6099, so that neighbouring lines differ: i
        // = 10 gives length 470, with count 3 and mass 13.5.
        values.append(Vrk_String(100 + (i * 37) % 6000));
        values.append(Vrk_String(0.5 + (i % 97) * 1.3, 1));
        values.append(u"Beam splice");
        bill.lines.push_back(values);
    }
    return bill;
}

void BM_BillWriteAndReopen(benchmark::State& state) {
    const int lines = int(state.range(0));
    Vrk_Bill bill = largeBill(lines);
    std::string folder = (std::filesystem::temp_directory_path() / "vorkan-bill-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string file = folder + "/bill.sss";
    // The bill takes the home-path form of the name, while file keeps the plain path for file_size
    // below.
    bill.fileName = vrk::files::toHomePath(file);
    CWnd main;
    main.CreateEx(0, u"AfxFrameOrView", u"host", WS_OVERLAPPEDWINDOW, RECT{0, 0, 800, 600}, nullptr, 0);
    vrk::win::setMainWindow(&main);
    vrk::ui::libraryAttach();
    std::int64_t rows = 0;
    for (auto _ : state) {
        HvSSBillOutput out;
        out.init(bill.fileName, bill.columns, bill.kinds, bill.kinds, u"", {}, {});
        if (bill.feed(out) != Acad::eOk) state.SkipWithError("the bill was not saved");
        vrk::spread::Sheet reopened;
        if (!vrk::spread::loadSheet(reopened, bill.fileName.view()).ok()) state.SkipWithError("no reopen");
        rows = reopened.rowCount();
    }
    state.counters["lines"] = double(lines);
    state.counters["rows"] = double(rows);
    // The time behind this rate covers writing and reopening together, not the write alone.
    state.counters["lines/s"] = benchmark::Counter(double(lines), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["file_MB"] = double(std::filesystem::file_size(file)) / 1e6;
    vrk::ui::libraryDetach();
    vrk::win::setMainWindow(nullptr);
    main.DestroyWindow();
    vrk::win::resetWindowSystem();
    std::filesystem::remove_all(folder);
}
// Iterations(1) makes each size a single write and reopen, so the figures are not averaged over
// repeated passes.
BENCHMARK(BM_BillWriteAndReopen)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
