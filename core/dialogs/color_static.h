#pragma once
// CColorStatic: a label in colours of its own, for texts that must stand out (a warning, a
// value that differs). Without colours set it looks like any label.
#include "platform/win/controls/static.h"
#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/syscolor.h"

class CColorStatic : public CStatic {
public:
    void SetTextColor(COLORREF color);
    // CLR_INVALID: the dialog's background shows through.
    void SetBkColor(COLORREF color);
    COLORREF GetTextColor() const { return text_; }
    COLORREF GetBkColor() const { return back_; }

protected:
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnPaint(CDC* dc) override;

private:
    COLORREF text_ = GetSysColor(COLOR_BTNTEXT);
    COLORREF back_ = CLR_INVALID;
};
