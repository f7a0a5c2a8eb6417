// The grid control's window on a sheet of 100,000 rows by 10 columns, per frame: painting the
// part that shows (800 by 600 pixels), and moving to the last cell (Ctrl+End) and painting there.
// Painting visits only the visible rows, so the cost must not grow with the sheet.
//   vorkan-bench --benchmark_filter=Grid
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/spread/window/spread_api.h"
#include "platform/spread/window/spread_wnd.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/snapshot.h"
#include "platform/win/window_system.h"

namespace {

using vrk::spread::CSpreadWnd;

struct BigGrid {
    explicit BigGrid(int rows) {
        grid->CreateEx(0, vrk::spread::kGridClassName, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0);
        const HWND h = grid->GetSafeHwnd();
        SSSetBool(h, SSB_REDRAW, false);
        SSSetMaxCols(h, 10);
        SSSetMaxRows(h, rows);
        vrk::spread::Sheet& s = *SSGetSheet(h);
        for (int r = 1; r <= rows; ++r) {
            s.setText(1, r, u"HEA 200");
            s.setNumber(2, r, r * 0.5);
            s.setNumber(3, r, r);
        }
        SSSetBool(h, SSB_REDRAW, true);
    }
    ~BigGrid() {
        grid->DestroyWindow();
        vrk::win::resetWindowSystem();
    }
    std::unique_ptr<CSpreadWnd> grid = std::make_unique<CSpreadWnd>();
};

void BM_GridPaintVisiblePart(benchmark::State& state) {
    BigGrid big(int(state.range(0)));
    vrk::win::Raster raster(800, 600);
    CDC dc(raster);
    for (auto _ : state) {
        vrk::win::paintWindowInto(*big.grid, dc, {0, 0});
        benchmark::DoNotOptimize(raster.data());
    }
    state.counters["rows"] = double(state.range(0));
    state.SetLabel("per frame");
}
BENCHMARK(BM_GridPaintVisiblePart)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_GridScrollToEndAndPaint(benchmark::State& state) {
    BigGrid big(int(state.range(0)));
    const HWND h = big.grid->GetSafeHwnd();
    vrk::win::Raster raster(800, 600);
    CDC dc(raster);
    bool atEnd = false;
    for (auto _ : state) {
        // Ctrl+End and Ctrl+Home in turn, as a person jumps to the end and back.
        vrk::win::setKeyDown(VK_CONTROL, true);
        big.grid->SendMessage(WM_KEYDOWN, atEnd ? VK_HOME : VK_END, 1);
        vrk::win::setKeyDown(VK_CONTROL, false);
        atEnd = !atEnd;
        vrk::win::paintWindowInto(*big.grid, dc, {0, 0});
        benchmark::DoNotOptimize(raster.data());
    }
    long col = 0, row = 0;
    SSGetActiveCell(h, &col, &row);
    state.counters["last row"] = double(row);
    state.counters["rows"] = double(state.range(0));
    state.SetLabel("per frame");
}
BENCHMARK(BM_GridScrollToEndAndPaint)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
