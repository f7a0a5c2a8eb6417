#pragma once
// Small stand-in controls for the window system's own tests, registered under class names of
// their own so that they never replace the real control classes in the same test program.
#include <string>
#include <vector>

#include "platform/win/controls/control_defs.h"
#include "platform/win/window_system.h"
#include "platform/win/wnd.h"

namespace vrk::win::testing {

// A focusable field: tells its parent of focus changes like an edit does, keeps typed characters.
class TestField : public CWnd {
public:
    std::u16string typed;
    std::vector<std::string>* log = nullptr;

protected:
    UINT OnGetDlgCode() override { return DLGC_HASSETSEL | DLGC_WANTCHARS; }
    void OnSetFocus(CWnd*) override { NotifyParent(EN_SETFOCUS); }
    void OnKillFocus(CWnd*) override { NotifyParent(EN_KILLFOCUS); }
    void OnChar(UINT ch, UINT, UINT) override {
        typed += char16_t(ch);
        SetWindowText(GetWindowText() + char16_t(ch));
        NotifyParent(EN_CHANGE);
    }
    void OnLButtonDown(UINT, CPoint) override { SetFocus(); }
};

// A button that answers to its BS_ kind: push buttons click, radio buttons check, as the dialog
// manager expects of buttons.
class TestButton : public CWnd {
public:
    int check = 0;

protected:
    UINT OnGetDlgCode() override {
        switch (GetStyle() & BS_TYPEMASK) {
        case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        default: return DLGC_BUTTON;
        }
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case BM_CLICK:
            if ((GetStyle() & BS_TYPEMASK) == BS_AUTORADIOBUTTON) check = 1;
            NotifyParent(BN_CLICKED);
            return 0;
        case BM_GETCHECK: return check;
        case BM_SETCHECK: check = int(wParam); return 0;
        case WM_LBUTTONDOWN: SetCapture(); return 0;
        case WM_LBUTTONUP:
            if (GetCapture() == this) {
                vrk::win::releaseCapture();
                return SendMessage(BM_CLICK);
            }
            return 0;
        default: return CWnd::WindowProc(message, wParam, lParam);
        }
    }
};

inline void registerTestControls() {
    registerWindowClass(u"TestField", [] { return new TestField; });
    registerWindowClass(u"TestButton", [] { return new TestButton; });
}

}  // namespace vrk::win::testing
