/*
 * Owns the one main window of the CAD program and decides when it takes the keyboard focus.
 * Callers reach it through hostMainWindow(), which creates it when needed.
 */
#include "platform/cad/host_window.h"

#include <memory>

#include "platform/win/dialog.h"
#include "platform/win/window_system.h"

namespace vrk::cad {
namespace {

class MainFrame : public CWnd {};

std::unique_ptr<MainFrame>& frame() {
    static std::unique_ptr<MainFrame> f;
    return f;
}

}  // namespace

CWnd& hostMainWindow() {
    auto& f = frame();
    // The object can outlive its window, so both are checked; a stale object is replaced.
    if (!f || !f->IsWindow()) {
        f = std::make_unique<MainFrame>();
        f->CreateEx(0, u"AfxFrameOrView", u"Drawing1.dwg", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, vrk::win::kScreenWidth, vrk::win::kScreenHeight),
                    nullptr, 0);
        vrk::win::setMainWindow(f.get());
    }
    return *f;
}

void destroyHostMainWindow() {
    auto& f = frame();
    // Unregistered before the object is deleted, so that no pointer to it stays behind.
    if (f && f->IsWindow()) vrk::win::setMainWindow(nullptr);
    f.reset();
}

bool hostWantsFocus() {
    CWnd& main = hostMainWindow();
    CWnd* focused = CWnd::GetFocus();
    // With no focused window top is null, nobody is asked, and the main window takes the focus.
    CWnd* top = focused ? focused->GetTopLevelParent() : nullptr;
    if (top == &main) return false;
    if (top && top->SendMessage(WM_ACAD_KEEPFOCUS)) return false;
    main.SetFocus();
    return true;
}

}  // namespace vrk::cad

HWND adsw_acadMainWnd() { return vrk::cad::hostMainWindow().GetSafeHwnd(); }
CWnd* acedGetAcadFrame() { return &vrk::cad::hostMainWindow(); }
