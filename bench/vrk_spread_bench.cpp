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

void BM_VrkSpreadGrowInSteps(benchmark::State& state) {
    const int rows = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<GridDialog>();
        state.ResumeTiming();
        for (int n = 101; n <= rows; n += 100) g->grid.setRowCount(n);
        benchmark::DoNotOptimize(g->grid.getRowCount());
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
    state.counters["rows/s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_VrkSpreadGrowInSteps)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_VrkSpreadGrowAtOnce(benchmark::State& state) {
    const int rows = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<GridDialog>();
        state.ResumeTiming();
        g->grid.setRowCount(rows);
        benchmark::DoNotOptimize(g->grid.getRowCount());
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
    state.counters["rows/s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_VrkSpreadGrowAtOnce)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
