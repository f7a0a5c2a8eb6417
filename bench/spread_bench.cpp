// The grid engine at the size of a large bill: N rows by 10 columns, eight columns of numbers,
// column I a chain (I_r = I_{r-1} + A_r) and column J an aggregate over the row (SUM(A_r:H_r)).
// Run at two sizes to see that every figure grows linearly:
//   vorkan-bench --benchmark_filter=Sheet
#include <benchmark/benchmark.h>

#include <string>

#include "platform/os/utf.h"
#include "platform/spread/sheet.h"
#include "platform/spread/sheet_file.h"

namespace {

using namespace vrk::spread;

constexpr int kCols = 10;

std::u16string num(int n) { return vrk::os::utf8ToUtf16(std::to_string(n)); }

Sheet buildSheet(int rows) {
    Sheet s;
    s.setAutoRecalc(false);
    s.setColCount(kCols);
    s.setRowCount(rows);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= 8; ++c) s.setNumber(c, r, r * 0.5 + c);
        std::u16string row = num(r);
        s.setFormula(9, r, r == 1 ? u"A1" : u"I" + num(r - 1) + u"+A" + row);
        s.setFormula(10, r, u"SUM(A" + row + u":H" + row + u")");
    }
    return s;
}

void setCounters(benchmark::State& state, double cellsPerIteration) {
    state.counters["cells/s"] = benchmark::Counter(cellsPerIteration, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["rows"] = double(state.range(0));
}

void SheetBuild(benchmark::State& state) {
    for (auto _ : state) {
        Sheet s = buildSheet(int(state.range(0)));
        benchmark::DoNotOptimize(s.cellCount());
    }
    setCounters(state, double(state.range(0)) * kCols);
}

void SheetSave(benchmark::State& state) {
    Sheet s = buildSheet(int(state.range(0)));
    s.recalcAll();
    std::size_t bytes = 0;
    for (auto _ : state) bytes = saveSheetToBytes(s).size();
    setCounters(state, double(state.range(0)) * kCols);
    state.counters["bytes"] = double(bytes);
}

void SheetLoad(benchmark::State& state) {
    Sheet s = buildSheet(int(state.range(0)));
    s.recalcAll();
    std::string bytes = saveSheetToBytes(s);
    for (auto _ : state) {
        Sheet loaded;
        if (!loadSheetFromBytes(bytes, loaded).ok()) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loaded.cellCount());
    }
    setCounters(state, double(state.range(0)) * kCols);
}

// Every formula of the sheet, in dependency order (the order is kept between passes).
void SheetFullRecalc(benchmark::State& state) {
    Sheet s = buildSheet(int(state.range(0)));
    s.recalcAll();
    std::uint64_t before = s.evaluationCount(), byProgram = s.programEvaluationCount();
    for (auto _ : state) s.recalcAll();
    setCounters(state, double(state.range(0)) * 2);  // formula cells
    state.counters["evaluated"] = double(s.evaluationCount() - before) / double(state.iterations());
    // The share of them that ran as number programs.
    state.counters["by program"] = double(s.programEvaluationCount() - byProgram) / double(s.evaluationCount() - before);
}

// One number near the end of the chain: its chain tail and one aggregate are evaluated.
void SheetSingleChange(benchmark::State& state) {
    int rows = int(state.range(0));
    Sheet s = buildSheet(rows);
    s.recalcAll();
    s.setAutoRecalc(true);
    std::uint64_t before = s.evaluationCount();
    double v = 0;
    for (auto _ : state) s.setNumber(1, rows - 99, v += 1);
    state.counters["evaluated"] = double(s.evaluationCount() - before) / double(state.iterations());
    state.counters["rows"] = double(rows);
}

// The fitting the grid wrapper does: each column's widest preferred cell width.
void SheetFitColumns(benchmark::State& state) {
    Sheet s = buildSheet(int(state.range(0)));
    s.recalcAll();
    for (auto _ : state) {
        for (int c = 0; c <= s.colCount(); ++c) {
            int widest = 0;
            for (int r = 0; r <= s.rowCount(); ++r) widest = std::max(widest, s.preferredSize(c, r).width);
            s.setColWidthPixels(c, widest);
        }
    }
    setCounters(state, double(state.range(0) + 1) * (kCols + 1));
}

#define SIZES ->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)
BENCHMARK(SheetBuild) SIZES;
BENCHMARK(SheetSave) SIZES;
BENCHMARK(SheetLoad) SIZES;
BENCHMARK(SheetFullRecalc) SIZES;
BENCHMARK(SheetSingleChange)->Arg(50000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SheetFitColumns) SIZES;

}  // namespace
