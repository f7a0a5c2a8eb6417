// Designed layouts of 25 and 100 controls (100 is the most a layout can bind): written to and
// read from their file, and all their live controls drawn on a dialog as a macro page does.
//   vorkan-bench --benchmark_filter=Designer
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>


#include "bench/bench_library.h"
#include "core/strings/string_helpers.h"
#include "module/designer/dlg_designer_data.h"
#include "platform/win/dialog.h"
#include "platform/win/window_system.h"

namespace {

constexpr int kPictureW = 800, kPictureH = 1000;

// The layout root of a library folder of its own.
struct Library : BenchLibrary {
    Library() : BenchLibrary({"Dialog Templates/Dialog Design"}) {}
};

// Every control type in turn, in rows of four, each with its texts.
void fill(Vrk_DlgDesignerData& layout, int count) {
    layout.firstResId = Vrk_DlgDesignerData::kFirstResId;
    layout.lastResId = Vrk_DlgDesignerData::kLastResId;
    layout.pictureWidth = kPictureW;
    layout.pictureHeight = kPictureH;
    for (int i = 0; i < count; ++i) {
        Vrk_DesignerControl c;
        c.type = Vrk_ControlType(i % kControlTypeCount);
        const double x = 10 + (i % 4) * 190, y = 10 + (i / 4) * 36;
        layout.setTopLeftX(c, x);
        layout.setTopLeftY(c, y);
        layout.setBottomRightX(c, x + 170);
        layout.setBottomRightY(c, y + 20);
        c.contents = Vrk_String(u"Variable") + Vrk_String(i);
        c.setSplitExtComboList(u"Group;part 2;part 3;part 4;five");
        c.comboItems = stringArr(u"S235", u"S355", u"S460");
        layout.append(c);
    }
}

Vrk_String layoutFile() { return getDesignerRootFolder() + u"Bench.txt"; }

void BM_DesignerWriteLayout(benchmark::State& state) {
    Library library;
    Vrk_DlgDesignerData layout;
    fill(layout, int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(layout.writeToFile(layoutFile()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel("controls written");
}
BENCHMARK(BM_DesignerWriteLayout)->Arg(25)->Arg(100);

void BM_DesignerReadLayout(benchmark::State& state) {
    Library library;
    {
        Vrk_DlgDesignerData layout;
        fill(layout, int(state.range(0)));
        layout.writeToFile(layoutFile());
    }
    for (auto _ : state) {
        Vrk_DlgDesignerData layout;
        layout.firstResId = Vrk_DlgDesignerData::kFirstResId;
        layout.lastResId = Vrk_DlgDesignerData::kLastResId;
        benchmark::DoNotOptimize(layout.readFromFile(layoutFile(), false));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel("controls read");
}
BENCHMARK(BM_DesignerReadLayout)->Arg(25)->Arg(100);

// Sorting the tab order, removing the windows drawn before and drawing every control again.
void BM_DesignerDrawLiveControls(benchmark::State& state) {
    {
        CDialog dialog;
        vrk::win::DialogTemplate t;
        t.caption = u"Macro page";
        t.cx = kPictureW * 2 / 3;
        t.cy = kPictureH * 8 / 13;
        t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
        dialog.CreateIndirect(t);
        Vrk_DlgDesignerData layout;
        fill(layout, int(state.range(0)));
        layout.initialize(dialog.GetSafeHwnd(), 33000, 33099, 0, 0, 0, 0, 0, false);
        for (auto _ : state) {
            layout.redrawAllControls();
            benchmark::DoNotOptimize(layout.drawnControls.data());
        }
    }
    vrk::win::resetWindowSystem();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel("controls drawn");
}
BENCHMARK(BM_DesignerDrawLiveControls)->Arg(25)->Arg(100);

}  // namespace
