// A dialog of 200 controls (100 rows of a label and an edit field, as a large macro page has),
// per dialog: created from its template and destroyed, resized ten times, painted to a raster
// (also at 100 and 400 controls).
//   vorkan-bench --benchmark_filter=Dialog
#include <benchmark/benchmark.h>

#include "platform/win/controls/control_defs.h"
#include "platform/win/dialog.h"
#include "platform/win/gdi/bitmap.h"
#include "platform/win/snapshot.h"
#include "platform/win/window_system.h"

namespace {

using namespace vrk::win;

constexpr UINT kTemplate = 9000;

ResourceTable& bigTable(int controls) {
    static ResourceTable table("bench");
    DialogTemplate t{.id = kTemplate, .cx = 400, .cy = 20 + 7 * controls / 2, .caption = u"Large page",
                     .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME};
    for (int i = 0; i < controls / 2; ++i) {
        const int y = 5 + 7 * i;
        t.items.push_back(rc::ltext(u"Variable", IDC_STATIC, 5, y, 60, 6));
        t.items.push_back(rc::editText(33000 + i, 70, y, 120, 6, ES_AUTOHSCROLL));
    }
    table.addDialog(std::move(t));
    return table;
}

struct Fixture {
    explicit Fixture(int controls) : instance(registerResources(bigTable(controls))) {}
    ~Fixture() {
        resetWindowSystem();
        unregisterResources(instance);
    }
    HINSTANCE instance;
};

void BM_DialogCreateFromTemplate(benchmark::State& state) {
    Fixture f(int(state.range(0)));
    for (auto _ : state) {
        CDialog d;
        d.Create(kTemplate);
        benchmark::DoNotOptimize(d.GetSafeHwnd());
        d.DestroyWindow();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel("controls per dialog");
}
BENCHMARK(BM_DialogCreateFromTemplate)->Arg(200)->Arg(400);

void BM_DialogResize(benchmark::State& state) {
    Fixture f(int(state.range(0)));
    CDialog d;
    d.Create(kTemplate);
    int step = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i, ++step) d.SetWindowPos(nullptr, 0, 0, 600 + step % 50, 500 + step % 40, SWP_NOMOVE | SWP_NOZORDER);
    }
    state.SetItemsProcessed(state.iterations() * 10);
    state.SetLabel("resizes");
    d.DestroyWindow();
}
BENCHMARK(BM_DialogResize)->Arg(200);

void BM_DialogPaint(benchmark::State& state) {
    Fixture f(int(state.range(0)));
    CDialog d;
    d.Create(kTemplate);
    d.ShowWindow(SW_SHOW);
    for (auto _ : state) {
        Raster r = paintWindow(d);
        benchmark::DoNotOptimize(r.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel("controls painted");
    d.DestroyWindow();
}
// 100, 200 and 400 controls on a dialog that grows with them: the time per control (and per
// pixel) must stay the same.
BENCHMARK(BM_DialogPaint)->Arg(100)->Arg(200)->Arg(400);

}  // namespace
