// The macro records at the size of a large macro: one tab of N cells. What a page does on every
// change (differences against the tab as it was) and what samples and fixtures do (a JSON round
// trip), reported per cell; both must grow linearly:
//   vorkan-bench --benchmark_filter=Macro
#include <benchmark/benchmark.h>

#include "core/macro/macro_json.h"

namespace {

MacroData bigMacro(int cells) {
    MacroData m;
    m.macroNames = {u"Big"};
    MacroTabData tab;
    tab.tabName = u"General";
    for (int i = 0; i < cells; ++i) {
        MacroCell c;
        c.name = Vrk_String(u"Var") + Vrk_String(i);
        c.caption = Vrk_String(u"Variable ") + Vrk_String(i);
        c.value = Vrk_String(i * 0.25, 2);
        c.ctrlRef = -(i + 1);
        tab.cells.append(c);
    }
    m.tabs.append(tab);
    return m;
}

void perCell(benchmark::State& state) {
    state.counters["cells"] = double(state.range(0));
    state.counters["cells/s"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}

void MacroDifferences(benchmark::State& state) {
    const MacroData before = bigMacro(int(state.range(0)));
    MacroData now = before;
    now.tabs[0].cells[int(state.range(0)) / 2].value = u"changed";
    Vrk_StringArray names;
    AcArray<int> changes, profChanges;
    for (auto _ : state) {
        now.tabs[0].differences(before.tabs[0], names, changes, profChanges);
        benchmark::DoNotOptimize(changes.length());
    }
    if (changes.length() != 1)
        state.SkipWithError("the change was not found");
    perCell(state);
}
BENCHMARK(MacroDifferences)->Arg(1000)->Arg(10000);

void MacroJsonRoundTrip(benchmark::State& state) {
    const MacroData m = bigMacro(int(state.range(0)));
    MacroData read;
    for (auto _ : state) {
        const std::string text = toJson(m);
        if (!fromJson(text, read))
            state.SkipWithError("the record did not read back");
    }
    if (!(read == m))
        state.SkipWithError("the record changed on the way");
    perCell(state);
}
BENCHMARK(MacroJsonRoundTrip)->Arg(1000)->Arg(10000);

}  // namespace
