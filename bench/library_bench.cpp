// Value tables of 10,000 sizes: written to and read from their ".pr" file, shown in an
// in-memory grid and in the grid control of the values page. items_per_second counts sizes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/settings/settings.h"
#include "module/library/memory_grid_access.h"
#include "module/library/prof_values_table.h"
#include "module/library/section_shapes.h"
#include "bench/bench_library.h"
#include "bench/grid_on_dialog.h"
#include "platform/os/fs.h"

namespace {

// Generates a table of hollow section sizes and times its way between file, memory and grid, first
// one step at a time and then in the combinations the values page uses. makeTable is the common
// source, and its distinct size names let the find benchmark expect one particular row. Benchmarks
// that touch the disk hold a ValuesLibrary, which has to exist before the first writeToFile
// because it points the settings at its temporary folder. Most steps check their result against
// kSizes, so a pass that loses rows is reported as an error.
constexpr int kSizes = 10000;

// A library folder of its own with its values folder.
struct ValuesLibrary : BenchLibrary {
    // The prof subfolder is created up front; fileSize looks for the written tables there.
    ValuesLibrary() : BenchLibrary({"prof"}) {}
    std::int64_t fileSize(const char* name) const {
        // Passing an error_code picks the overload of file_size that does not throw when the file
        // cannot be examined.
        std::error_code error;
        return static_cast<std::int64_t>(std::filesystem::file_size(root() / "prof" / name, error));
    }
};

// Rectangular hollow sections: h, b, t, r.
Vrk_ProfValuesTable makeTable() {
    Vrk_ProfValuesTable table;
    table.typeName = u"RHS";
    table.shape = u"10";
    table.columnNames = defaultColumnNames(table.shape);
    table.rows.setPhysicalLength(kSizes);
    for (int i = 0; i < kSizes; ++i) {
        // h runs through 100 values, 40 to 535, before b moves on by 3, so no pair of h and b
        // occurs twice in 10,000 rows and every name is unique. For i = 123, h is 155, b is 23 and
        // t is 4.
        const int h = 40 + (i % 100) * 5, b = 20 + (i / 100) * 3;
        const double t = 2 + (i % 7) * 0.5;
        Vrk_StringArray row;
        const Vrk_String sys = Vrk_String(h) + u"x" + Vrk_String(b) + u"x" + Vrk_String(t, 1, true);
        row.append(sys);
        row.append(i % 10 == 0 ? u"0" : u"1");
        // Two cells are already in place and four dimensions follow, so the loop fills the columns
        // in between. With n column names the row gets 2 + (n - 6) + 4 = n cells, one for each
        // column.
        for (int l = 2; l < table.columnNames.length() - 4; ++l)
            row.append(u"RHS " + sys);
        row.append(Vrk_String(h));
        row.append(Vrk_String(b));
        row.append(Vrk_String(t, 1, true));
        // The last dimension, r, is taken as twice the thickness.
        row.append(Vrk_String(2 * t, 1, true));
        table.rows.append(row);
    }
    return table;
}

void BM_ValuesTableWrite(benchmark::State& state) {
    ValuesLibrary library;
    const Vrk_ProfValuesTable table = makeTable();
    for (auto _ : state)
        if (!library.ok() || !table.writeToFile(u"RHS.pr"))
            state.SkipWithError("the table could not be written");
    state.SetItemsProcessed(state.iterations() * kSizes);
    // The size is read after the loop, while library is still alive, since its destructor removes
    // the folder.
    state.SetBytesProcessed(state.iterations() * library.fileSize("RHS.pr"));
}
BENCHMARK(BM_ValuesTableWrite)->Unit(benchmark::kMillisecond);

void BM_ValuesTableRead(benchmark::State& state) {
    ValuesLibrary library;
    if (!library.ok() || !makeTable().writeToFile(u"RHS.pr")) {
        state.SkipWithError("the table could not be written");
        return;
    }
    for (auto _ : state) {
        Vrk_ProfValuesTable table;
        // A read that succeeds but returns another number of rows also counts as a failure.
        if (!table.readFromFile(u"RHS.pr") || table.rows.length() != kSizes)
            state.SkipWithError("the table did not read back");
        benchmark::DoNotOptimize(table.rows.length());
    }
    state.SetItemsProcessed(state.iterations() * kSizes);
    state.SetBytesProcessed(state.iterations() * library.fileSize("RHS.pr"));
}
BENCHMARK(BM_ValuesTableRead)->Unit(benchmark::kMillisecond);

void BM_ValuesTableSetToSS(benchmark::State& state) {
    const Vrk_ProfValuesTable table = makeTable();
    // One grid serves all passes, so every pass after the first writes over cells that are already
    // filled.
    Vrk_MemoryGridAccess grid;
    for (auto _ : state)
        if (!table.setToSS(grid))
            state.SkipWithError("the table was not shown");
    state.SetItemsProcessed(state.iterations() * kSizes);
}
BENCHMARK(BM_ValuesTableSetToSS)->Unit(benchmark::kMillisecond);

// The same into the grid control a library editor shows, through the wrapper.
void BM_ValuesTableSetToGrid(benchmark::State& state) {
    const Vrk_ProfValuesTable table = makeTable();
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass gets a new grid, so that it is always an empty one that is filled. Holding it
        // by pointer lets the reset below destroy the dialog and reset the window system while the
        // clock is stopped.
        auto g = std::make_unique<GridOnDialog>();
        state.ResumeTiming();
        if (!table.setToSS(g->grid))
            state.SkipWithError("the table was not shown");
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSizes);
}
BENCHMARK(BM_ValuesTableSetToGrid)->Unit(benchmark::kMillisecond);

void BM_ValuesTableGetFromSS(benchmark::State& state) {
    Vrk_ProfValuesTable table = makeTable();
    Vrk_MemoryGridAccess grid;
    table.setToSS(grid);
    // The rows are read back into the same table that filled the grid, so its contents stay the
    // same from pass to pass.
    for (auto _ : state)
        if (!table.getFromSS(grid) || table.rows.length() != kSizes)
            state.SkipWithError("the table was not taken back");
    state.SetItemsProcessed(state.iterations() * kSizes);
}
BENCHMARK(BM_ValuesTableGetFromSS)->Unit(benchmark::kMillisecond);

// The values page of the section library editor on a table of 10,000 sizes, in the grid control
// it shows: loading the file into the grid, finding the last size from the top as the page's
// find does, and saving what the grid holds to the file again.
void BM_ValuesPageLoad(benchmark::State& state) {
    ValuesLibrary library;
    if (!library.ok() || !makeTable().writeToFile(u"RHS.pr")) {
        state.SkipWithError("the table could not be written");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<GridOnDialog>();
        state.ResumeTiming();
        Vrk_ProfValuesTable table;
        // The clock covers the read, the fill and the row count check together; only making and
        // destroying the dialog is left out.
        if (!table.readFromFile(u"RHS.pr") || !table.setToSS(g->grid) || g->grid.getRowCount() != kSizes)
            state.SkipWithError("the table was not loaded");
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSizes);
}
BENCHMARK(BM_ValuesPageLoad)->Unit(benchmark::kMillisecond);

void BM_ValuesPageFindLast(benchmark::State& state) {
    const Vrk_ProfValuesTable table = makeTable();
    GridOnDialog g;
    table.setToSS(g.grid);
    // The last row is 535x317x3.5, a name no other row has, so a match must be at row kSizes.
    const Vrk_String last = table.rows[kSizes - 1][0];
    for (auto _ : state) {
        // The find leaves the last row active, so without going back to the top the next pass
        // would not search the whole grid again.
        g.grid.SetActiveCell(1, 1);
        if (!g.grid.findNext(last, true) || g.grid.activeRow() != kSizes)
            state.SkipWithError("the last size was not found");
    }
    state.SetItemsProcessed(state.iterations() * kSizes);
}
BENCHMARK(BM_ValuesPageFindLast)->Unit(benchmark::kMillisecond);

void BM_ValuesPageSave(benchmark::State& state) {
    ValuesLibrary library;
    Vrk_ProfValuesTable table = makeTable();
    GridOnDialog g;
    table.setToSS(g.grid);
    for (auto _ : state) {
        // Each pass starts from a copy of the full table and then takes its rows from the grid;
        // the copying is part of the measured time.
        Vrk_ProfValuesTable saved = table;
        if (!library.ok() || !saved.getFromSS(g.grid) || !saved.writeToFile(u"RHS.pr"))
            state.SkipWithError("the table was not saved");
    }
    state.SetItemsProcessed(state.iterations() * kSizes);
}
BENCHMARK(BM_ValuesPageSave)->Unit(benchmark::kMillisecond);

}  // namespace
