// The live view's latency: from a key the page sent to the window's new PNG ready for the page,
// for a 700 x 700 dialog of 60 labelled edit fields. Each iteration types a character or erases
// it again, so that every frame differs.
//   vorkan-bench --benchmark_filter=Live
#include <benchmark/benchmark.h>

#include "host/live/session.h"
#include "platform/win/controls/control_defs.h"
#include "platform/win/dialog.h"
#include "platform/win/resources.h"
#include "platform/win/window_system.h"

namespace {

using namespace vrk::win;
using vrk::host::live::Input;
using vrk::host::live::Session;

constexpr UINT kTemplate = 9100;
constexpr int kRows = 30;

ResourceTable& liveTable() {
    static ResourceTable table("live-bench");
    // 700 x 700 pixels of client area in dialog units (1.5 and 1.625 pixels to a unit).
    DialogTemplate t{.id = kTemplate, .cx = 467, .cy = 431, .caption = u"Connection",
                     .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE};
    for (int i = 0; i < kRows; ++i) {
        const int y = 5 + 13 * i;
        t.items.push_back(rc::ltext(u"Variable", IDC_STATIC, 5, y + 2, 60, 8));
        t.items.push_back(rc::editText(33000 + i, 70, y, 150, 12, ES_AUTOHSCROLL | WS_TABSTOP));
        t.items.push_back(rc::ltext(u"Offset", IDC_STATIC, 240, y + 2, 60, 8));
        t.items.push_back(rc::editText(33100 + i, 305, y, 150, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    }
    table.addDialog(std::move(t));
    return table;
}

void BM_LiveInputToFrame(benchmark::State& state) {
    resetWindowSystem();
    const HINSTANCE instance = registerResources(liveTable());
    {
        Session session;
        session.start();
        CDialog d;
        d.Create(kTemplate);
        d.GetDlgItem(33000)->SetFocus();
        session.publish();
        RECT r{};
        d.GetClientRect(&r);
        bool erase = false;
        int encoded = 0;
        for (auto _ : state) {
            Input in;
            if (erase) {
                in.kind = Input::Kind::Key;
                in.vk = VK_BACK;
            } else {
                in.kind = Input::Kind::Text;
                in.text = u"8";
            }
            erase = !erase;
            session.queue(std::move(in));
            session.handleQueued();
            encoded += session.publish();
        }
        state.counters["frames"] = encoded;
        state.SetLabel("client " + std::to_string(r.right) + " x " + std::to_string(r.bottom) + " px");
        d.DestroyWindow();
        session.uninstall();
    }
    resetWindowSystem();
    unregisterResources(instance);
}
BENCHMARK(BM_LiveInputToFrame)->Unit(benchmark::kMillisecond);

}  // namespace
