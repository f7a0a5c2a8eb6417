// Costs of the core's strings that grow with the user's data: searching ignoring case (the
// grids' find), number formatting (every value cell) and appending to arrays (table files).
#include <benchmark/benchmark.h>

#include "core/strings/string_helpers.h"
#include "core/strings/vrk_array.h"
#include "core/strings/vrk_string.h"

namespace {

// Repeats a Latin, a Cyrillic and a Greek piece of 12, 6 and 7 UTF-16 units until the text has at
// least n. The last piece is added whole, so the text may run over: n = 256 gives ten full rounds
// (250) plus 12, which is 262.
Vrk_String mixedText(int n) {
    std::u16string s;
    const std::u16string_view pieces[] = {u"Beam IPE200 ", u"\u0411\u0430\u043B\u043A\u0430 ", u"\u03A3\u03C4\u03CD\u03BB\u03BF\u03C2 "};
    for (int i = 0; static_cast<int>(s.size()) < n; ++i)
        s += pieces[i % 3];
    return Vrk_String(std::move(s));
}

void BM_FindIgnoringCase(benchmark::State& state) {
    const Vrk_String hay = mixedText(static_cast<int>(state.range(0)));
    // Apart from case and the form of the last sigma, this matches the Greek word and the space
    // after it. Only the x rules a match out, as the next piece starts with B.
    const Vrk_String needle(u"\u03C3\u03C4\u03CD\u03BB\u03BF\u03C3 x");  // never found: scans everything
    for (auto _ : state)
        benchmark::DoNotOptimize(hay.find(needle, 0, false));
    // Counted from the real length, which can exceed the argument, at two bytes per UTF-16 unit.
    state.SetBytesProcessed(state.iterations() * hay.length() * 2);
}
BENCHMARK(BM_FindIgnoringCase)->Range(1 << 8, 1 << 18);

void BM_EqualIgnoringCase(benchmark::State& state) {
    const Vrk_String a = mixedText(static_cast<int>(state.range(0)));
    const Vrk_String b = a.toUpper();
    for (auto _ : state)
        benchmark::DoNotOptimize(a.equal(b, false));
    state.SetBytesProcessed(state.iterations() * a.length() * 2);
}
BENCHMARK(BM_EqualIgnoringCase)->Range(1 << 8, 1 << 18);

void BM_FormatDouble(benchmark::State& state) {
    double v = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Vrk_String(v, 2));
        // A new value each time (0, 1.37, 2.74), so the numbers formatted get longer as the run
        // goes on.
        v += 1.37;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatDouble);

void BM_AppendToStringArray(benchmark::State& state) {
    const Vrk_String cell(u"6000.00");
    for (auto _ : state) {
        // A fresh array in each iteration, so its growth from empty is part of the time.
        Vrk_StringArray a;
        for (int i = 0; i < state.range(0); ++i)
            a.append(cell);
        benchmark::DoNotOptimize(a.length());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AppendToStringArray)->Range(1 << 8, 1 << 18);

void BM_SplitAndJoinLines(benchmark::State& state) {
    Vrk_StringArray lines;
    // Each line holds four fields between separators; i = 5 gives IPE5, 6005, 1 and project.
    for (int i = 0; i < state.range(0); ++i)
        lines.append(Vrk_String::format(u"IPE%d\u00BF%d\u00BF1\u00BFproject", i, 6000 + i));
    for (auto _ : state) {
        Vrk_Array<Vrk_StringArray> rows = arrToArrArr(lines, u'\u00BF');
        benchmark::DoNotOptimize(arrArrToArr(rows, u'\u00BF').length());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SplitAndJoinLines)->Range(1 << 8, 1 << 16);

}  // namespace
