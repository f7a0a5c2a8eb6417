// The grid wrapper growing a bill-sized grid of 10 columns to N rows: in steps of 100 rows, as the
// bill writer grows it, and in one step. Every new row is a copy of the last one, so the cost
// must grow linearly with the rows, not with their square.
//   vorkan-bench --benchmark_filter=VrkSpread
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/grid_on_dialog.h"

namespace {

// A bill-sized grid of 10 columns with one filled row, not repainted while it grows.
struct GridDialog : GridOnDialog {
    GridDialog() {
        SSSetBool(grid, SSB_REDRAW, false);
        grid.setColCount(10, false);
        grid.setRowCount(1);
        for (int col = 1; col <= 10; ++col) grid.setCellText(col, 1, u"HEA 200");
    }
};

// Times `grow` on a fresh grid in each iteration, leaving out making the grid and its going.
template <class Grow>
void timeGrowing(benchmark::State& state, Grow&& grow) {
    const int rows = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<GridDialog>();
        state.ResumeTiming();
        grow(g->grid, rows);
        benchmark::DoNotOptimize(g->grid.getRowCount());
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
    state.counters["rows/s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_VrkSpreadGrowInSteps(benchmark::State& state) {
    timeGrowing(state, [](Vrk_Spread& grid, int rows) {
        for (int n = 101; n <= rows; n += 100) grid.setRowCount(n);
    });
}
BENCHMARK(BM_VrkSpreadGrowInSteps)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_VrkSpreadGrowAtOnce(benchmark::State& state) {
    timeGrowing(state, [](Vrk_Spread& grid, int rows) { grid.setRowCount(rows); });
}
BENCHMARK(BM_VrkSpreadGrowAtOnce)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- a tall grid's columns and rows
// Reading and writing whole columns and rows, fitting everything to the contents, and a search
// that has to pass every cell, on a grid of 100,000 rows; each reports its time per row.

constexpr int kTallColumns = 4;

Vrk_StringArray rowTexts(int rows, const char16_t* prefix) {
    Vrk_StringArray texts;
    for (int r = 1; r <= rows; ++r) texts.append(Vrk_String(prefix) + Vrk_String::format(u"%d", r));
    return texts;
}

// A grid of four filled columns, not repainted.
struct TallGrid : GridOnDialog {
    explicit TallGrid(int rows) {
        SSSetBool(grid, SSB_REDRAW, false);
        grid.setColCount(kTallColumns, false);
        grid.setRowCount(rows);
        const Vrk_StringArray texts = rowTexts(rows, u"HEA ");
        for (int col = 1; col <= kTallColumns; ++col) grid.setColumn(col, texts, true);
    }
};

void perRow(benchmark::State& state, int rows) {
    state.counters["rows"] = double(rows);
    state.counters["time/row"] =
        benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_VrkSpreadSetColumn(benchmark::State& state) {
    const int rows = int(state.range(0));
    TallGrid g(rows);
    const Vrk_StringArray texts = rowTexts(rows, u"IPE ");
    for (auto _ : state) benchmark::DoNotOptimize(g.grid.setColumn(2, texts, true));
    perRow(state, rows);
}
BENCHMARK(BM_VrkSpreadSetColumn)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_VrkSpreadGetColumn(benchmark::State& state) {
    const int rows = int(state.range(0));
    TallGrid g(rows);
    for (auto _ : state) {
        Vrk_StringArray texts;
        benchmark::DoNotOptimize(g.grid.getColumn(2, texts));
        benchmark::DoNotOptimize(texts.length());
    }
    perRow(state, rows);
}
BENCHMARK(BM_VrkSpreadGetColumn)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_VrkSpreadGetAllRows(benchmark::State& state) {
    const int rows = int(state.range(0));
    TallGrid g(rows);
    for (auto _ : state) {
        Vrk_Array<Vrk_StringArray> all;
        benchmark::DoNotOptimize(g.grid.getAllRows(all));
        benchmark::DoNotOptimize(all.length());
    }
    perRow(state, rows);
}
BENCHMARK(BM_VrkSpreadGetAllRows)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_VrkSpreadAutoFitAll(benchmark::State& state) {
    const int rows = int(state.range(0));
    TallGrid g(rows);
    for (auto _ : state) benchmark::DoNotOptimize(g.grid.autoFitAll());
    perRow(state, rows);
}
BENCHMARK(BM_VrkSpreadAutoFitAll)->Arg(100000)->Unit(benchmark::kMillisecond);

// The only hit is in the last cell, so the search reads every cell before it.
void BM_VrkSpreadFindNextToTheLastCell(benchmark::State& state) {
    const int rows = int(state.range(0));
    TallGrid g(rows);
    g.grid.setCellText(kTallColumns, rows, u"needle");
    for (auto _ : state) {
        g.grid.SetEditMode(false);
        g.grid.SetActiveCell(1, 1);
        if (!g.grid.findNext(u"NEEDLE") || g.grid.activeRow() != rows) state.SkipWithError("the last cell was not found");
    }
    perRow(state, rows);
}
BENCHMARK(BM_VrkSpreadFindNextToTheLastCell)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
