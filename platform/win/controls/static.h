#pragma once
// "STATIC": text labels (left, centred, right, word-wrapped or one line), pictures (a bitmap or
// an icon), and plain rectangles and frames. With SS_NOTIFY a click tells the parent
// STN_CLICKED; without it the mouse passes through to what lies below.
#include "platform/win/controls/control_defs.h"
#include "platform/win/controls/paint.h"
#include "platform/win/wnd.h"

class CStatic : public CWnd {
public:
    BOOL Create(std::u16string_view text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);

    HICON SetIcon(HICON icon);
    HICON GetIcon() const { return picture_.icon; }
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const { return picture_.bitmap; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnPaint(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    UINT OnGetDlgCode() override { return DLGC_STATIC; }

private:
    vrk::win::paint::Picture picture_;
};
