// The large sheet of a bill of materials or a cutting list, as `vorkan-host calc` meets it: N rows
// of four columns, a value, a derived value (=A1*2+1), a running total down the column
// (=B2+C1) and a ten-row window (=SUM(A1:A10)). Each step of the whole-process run is measured
// on its own, with the plain reading of the same bytes beside the CSV read for scale:
//   vorkan-bench --benchmark_filter=BigSheet
// The whole process itself: bench/bigsheet.sh.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <array>
#include <string>

#include "platform/os/utf.h"
#include "platform/spread/csv.h"
#include "platform/spread/sheet.h"
#include "platform/spread/sheet_file.h"

namespace {

using namespace vrk::spread;

constexpr int kCols = 4;

// The four fields of row r, as the CSV has them.
std::array<std::string, kCols> rowFields(int r) {
    std::string value = std::to_string(r * 0.5 + 1);  // "1.500000"
    value.erase(value.find_last_not_of('0') + 1);
    if (value.back() == '.') value.pop_back();
    const std::string n = std::to_string(r);
    return {value, "=A" + n + "*2+1", r == 1 ? "=B1" : "=B" + n + "+C" + std::to_string(r - 1),
            "=SUM(A" + n + ":A" + std::to_string(r + 9) + ")"};
}

std::string csvText(int rows) {
    std::string out;
    for (int r = 1; r <= rows; ++r) {
        const auto fields = rowFields(r);
        for (int c = 0; c < kCols; ++c) out += fields[std::size_t(c)] + (c + 1 < kCols ? "," : "\n");
    }
    return out;
}

// Made cell by cell, as a dialog fills it.
Sheet buildSheet(int rows) {
    Sheet s;
    s.setAutoRecalc(false);
    s.setColCount(kCols);
    s.setRowCount(rows);
    for (int r = 1; r <= rows; ++r) {
        const auto fields = rowFields(r);
        for (int c = 0; c < kCols; ++c) s.enter(c + 1, r, vrk::os::utf8ToUtf16(fields[std::size_t(c)]));
    }
    return s;
}

// Bytes the heap holds now (small blocks and mapped ones alike).
std::size_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void counters(benchmark::State& state, double bytes = 0) {
    state.counters["rows"] = double(state.range(0));
    state.counters["cells/s"] =
        benchmark::Counter(double(state.range(0)) * kCols, benchmark::Counter::kIsIterationInvariantRate);
    if (bytes > 0) state.counters["bytes/s"] = benchmark::Counter(bytes, benchmark::Counter::kIsIterationInvariantRate);
}

// The whole sheet made cell by cell, as a dialog fills it; with the heap it takes per cell
// once it is recalculated (cells, formulas, dependencies and number programs).
void BigSheetBuild(benchmark::State& state) {
    for (auto _ : state) {
        Sheet s = buildSheet(int(state.range(0)));
        benchmark::DoNotOptimize(s.cellCount());
    }
    counters(state);
    const std::size_t before = heapInUse();
    {
        Sheet s = buildSheet(int(state.range(0)));
        s.recalcAll();
        state.counters["heap bytes/cell"] = double(heapInUse() - before) / double(s.cellCount());
        state.counters["distinct formulas"] = double(s.distinctFormulas());
    }
}

// What reading the bytes costs with nothing made of them: a copy and a pass over every byte.
void BigSheetReadBytes(benchmark::State& state) {
    const std::string text = csvText(int(state.range(0)));
    for (auto _ : state) {
        std::string copy = text;
        std::size_t lines = 0;
        for (char c : copy) lines += c == '\n';
        benchmark::DoNotOptimize(lines);
    }
    counters(state, double(text.size()));
}

// Reading the CSV: every field parsed, the sheet made and recalculated.
void BigSheetCsvRead(benchmark::State& state) {
    const std::string text = csvText(int(state.range(0)));
    for (auto _ : state) {
        Sheet s;
        if (!readCsv(text, s).ok()) state.SkipWithError("CSV read failed");
        benchmark::DoNotOptimize(s.cellCount());
    }
    counters(state, double(text.size()));
}

// A full recalculation of a sheet just read, order and number programs still to be made, as
// the first one after a load.
void BigSheetCalc(benchmark::State& state) {
    const std::string bytes = [&] {
        Sheet s = buildSheet(int(state.range(0)));
        s.recalcAll();
        return saveSheetToBytes(s);
    }();
    std::uint64_t byProgram = 0, evaluated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Sheet s;
        if (!loadSheetFromBytes(bytes, s).ok()) state.SkipWithError("load failed");
        state.ResumeTiming();
        s.recalcAll();
        evaluated = s.evaluationCount();
        byProgram = s.programEvaluationCount();
    }
    counters(state);
    state.counters["by program"] = evaluated ? double(byProgram) / double(evaluated) : 0;
}

void BigSheetCsvWrite(benchmark::State& state) {
    Sheet s;
    const std::string text = csvText(int(state.range(0)));
    if (!readCsv(text, s).ok()) state.SkipWithError("CSV read failed");
    std::size_t bytes = 0;
    for (auto _ : state) bytes = writeCsv(s).size();
    counters(state, double(bytes));
}

void BigSheetFileSave(benchmark::State& state) {
    Sheet s = buildSheet(int(state.range(0)));
    s.recalcAll();
    std::size_t bytes = 0;
    for (auto _ : state) bytes = saveSheetToBytes(s).size();
    counters(state, double(bytes));
}

void BigSheetFileLoad(benchmark::State& state) {
    Sheet s = buildSheet(int(state.range(0)));
    s.recalcAll();
    const std::string bytes = saveSheetToBytes(s);
    for (auto _ : state) {
        Sheet loaded;
        if (!loadSheetFromBytes(bytes, loaded).ok()) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loaded.cellCount());
    }
    counters(state, double(bytes.size()));
}

// Two sizes: each figure grows linearly with the rows.
#define SIZES ->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)
BENCHMARK(BigSheetBuild) SIZES;
BENCHMARK(BigSheetReadBytes) SIZES;
BENCHMARK(BigSheetCsvRead) SIZES;
BENCHMARK(BigSheetCalc) SIZES;
BENCHMARK(BigSheetCsvWrite) SIZES;
BENCHMARK(BigSheetFileSave) SIZES;
BENCHMARK(BigSheetFileLoad) SIZES;

}  // namespace
