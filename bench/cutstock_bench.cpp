// Cutting stock at scale: a project of 100,000 parts rows shown in a grid, stored back, written
// as an exchange file and read again; and the optimiser on 10,000 parts, with the bars it used
// against the lower bound (total length over bar length). items_per_second counts rows or parts.
#include <benchmark/benchmark.h>

#include <random>

#include "bench/bench_library.h"
#include "bench/grid_on_dialog.h"
#include "host/optimise.h"
#include "module/production/csp_exchange.h"

namespace {

// Times two sides of cutting stock: moving a parts table between memory, a grid and a file, and
// planning the cuts for a random parts list. partsTable supplies the three table benchmarks, which
// work on its project 1. The optimiser has a parts list of its own, and its last plan goes through
// checkCuttingPlan after the timed loop, before the counters are worked out from it.
constexpr int kRows = 100000;

DlgCSP2Table partsTable() {
    DlgCSP2Table t;
    t.headers = {u"Section", u"Length", u"Count"};
    Vrk_Array<Vrk_StringArray> rows;
    rows.setPhysicalLength(kRows);
    // Sections cycle through IPE100 to IPE480 in steps of 20, lengths stay within 500 to 7499 and
    // counts within 1 to 5; row 21 (i = 20) is IPE100 again, with length 1240 and count 1.
    for (int i = 0; i < kRows; ++i)
        rows.append(Vrk_StringArray{Vrk_String(u"IPE") + Vrk_String(100 + (i % 20) * 20), Vrk_String(500 + (i * 37) % 7000),
                                    Vrk_String(1 + i % 5)});
    t.storeProject(1, rows);
    return t;
}

void BM_CspShowProject(benchmark::State& state) {
    const DlgCSP2Table table = partsTable();
    GridOnDialog g;
    for (auto _ : state)
        vrk::ui::csp::showProject(g.grid, table, 1);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_CspShowProject)->Unit(benchmark::kMillisecond);

void BM_CspStoreProject(benchmark::State& state) {
    DlgCSP2Table table = partsTable();
    GridOnDialog g;
    // The grid is filled once, outside the timing, so each pass stores the same rows back.
    vrk::ui::csp::showProject(g.grid, table, 1);
    for (auto _ : state)
        vrk::ui::csp::storeProject(g.grid, table, 1);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_CspStoreProject)->Unit(benchmark::kMillisecond);

void BM_CspExportImport(benchmark::State& state) {
    BenchLibrary library({"Cutting Stock/P"});
    DlgCSP2Table table = partsTable();
    const Vrk_String path = vrk::ui::csp::projectFolder(u"P") + u"Stock1.shp";
    for (auto _ : state) {
        // The import goes into the table that was just exported, so each pass writes what the one
        // before read. The row count catches an import that loses rows or adds to the old ones.
        if (!library.ok() || !vrk::ui::csp::writeTableFile(path, table, 1) ||
            !vrk::ui::csp::readTableFile(path, table, 1) || table.rows.length() != kRows)
            state.SkipWithError("the exchange file did not go through");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_CspExportImport)->Unit(benchmark::kMillisecond);

void BM_CspOptimise(benchmark::State& state) {
    const int parts = int(state.range(0));
    // The fixed seed gives the same parts on every run, which keeps timings and bar counts
    // comparable.
    std::mt19937 random(7);
    std::uniform_int_distribution<long long> length(300, 5800);
    std::vector<vrk::host::CspPart> list;
    long long total = 0;
    for (int i = 0; i < parts; ++i) {
        list.push_back({"IPE200", length(random), 1});
        total += list.back().length;
    }
    const std::vector<vrk::host::CspStock> stock = {{"IPE200", 12000, -1}};
    vrk::host::CspPlan plan;
    std::string error;
    for (auto _ : state)
        if (!vrk::host::solveCuttingStock(list, stock, plan, error))
            state.SkipWithError(error.c_str());
    if (!vrk::host::checkCuttingPlan(list, stock, plan, error))
        state.SkipWithError(error.c_str());
    state.counters["bars"] = double(plan.bars.size());
    // Adding 11999 rounds the division up to whole bars: a total of 24000 gives 2, and 24001 gives
    // 3.
    state.counters["lower_bound"] = double((total + 11999) / 12000);
    state.counters["waste_percent"] = 100.0 * double(plan.waste()) / double(plan.barLength());
    state.SetItemsProcessed(state.iterations() * parts);
}
BENCHMARK(BM_CspOptimise)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
